// The CIPW table window and the mass-balance windows, driven through the
// main window's menu as a user would.

#include "../shell/shell_ui_support.h"

#include "norms/cipw.h"
#include "norms/cipw_window.h"
#include "norms/mass_balance_window.h"
#include "norms/tholeiite_fixture.h"
#include "platform/flex_grid_widget.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QClipboard>
#include <QListWidget>
#include <QMenu>
#include <QStyle>
#include <QTest>

#include <charconv>
#include <map>
#include <string>

namespace kalvora::test {
namespace {

struct Sample {
    std::string name;
    std::map<std::string, double> values;
};

std::string Num(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

class NormsUi : public ShellUiTest {
protected:
    // Writes a data file of these columns and samples and opens it.
    void OpenData(const std::vector<std::string>& cols, const std::vector<Sample>& samples) {
        std::string t = std::to_string(cols.size()) + "," + std::to_string(samples.size()) + ",0,\r\n";
        t += "\"SAMPLE\",\"SYMBOL\",\"COLOR\",";
        for (const auto& c : cols) t += "\"" + c + "\",";
        t += "\r\n";
        for (const auto& s : samples) {
            t += "\"" + s.name + "\",1,1,1,";
            for (const auto& c : cols) {
                auto it = s.values.find(c);
                t += Num(it == s.values.end() ? 0.0 : it->second) + ",";
            }
            t += "\r\n";
        }
        const auto path = folder.path() / ("set" + std::to_string(++files_) + ".KVD");
        WriteFileBytes(path, t);
        OpenThroughMenu(QString::fromStdString(path.string()));
        ASSERT_EQ(state.DataLoaded, kTrue);
        ASSERT_EQ(state.SampleCount, static_cast<int>(samples.size()));
    }
    template <typename W>
    W* Existing(const char* name) {
        return qobject_cast<W*>(main->ExistingWindow(QString::fromLatin1(name)));
    }
    bool Shown(QWidget* w) {
        QMdiSubWindow* sub = w ? main->SubWindowOf(w) : nullptr;
        return sub && sub->isVisible() && w->isVisible();
    }
    int files_ = 0;
};

const std::vector<std::string>& kMajors = test::kMajorOxides;
const Sample kTholeiite = {"THOL", test::kTholeiiteOxides};

TEST_F(NormsUi, CipwTableCommandFillsTheWindowAndAddAppendsMinerals) {
    // The window is made at its first use, hidden; without data the command
    // does not show it and says why.
    main->Action(QStringLiteral("opzCIPWTABLE"))->trigger();
    EXPECT_FALSE(Shown(Existing<CipwTableWindow>("Form7")));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].first, kCipwNoData);
    prompter.records.clear();

    OpenData(kMajors, {kTholeiite, {"EMPTY", {}}});
    main->Action(QStringLiteral("opzCIPWTABLE"))->trigger();
    CipwTableWindow* w = Existing<CipwTableWindow>("Form7");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Shown(w));
    EXPECT_EQ(state.CipwDone, kTrue);
    const FlexGridModel& t = state.norms.CipwTable;
    EXPECT_EQ(t.Rows(), 3);
    EXPECT_EQ(t.TextMatrix(1, 0), QStringLiteral("THOL"));
    EXPECT_EQ(t.TextMatrix(1, 19), QStringLiteral("3.71"));
    EXPECT_EQ(t.TextMatrix(2, 31), QStringLiteral("0.0"));
    EXPECT_TRUE(Messages().empty());
    // No caption is cut off: each column is wider than its caption.
    QHeaderView* header = w->Grid()->horizontalHeader();
    for (int c = 1; c <= 32; ++c)
        EXPECT_GT(header->sectionSize(c - 1),
                  header->fontMetrics().horizontalAdvance(t.TextMatrix(0, c)) +
                      2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header))
            << t.TextMatrix(0, c).toStdString();

    // Quartz and Ca_Orthosilicate chosen (button 18 and 24), Add.
    QTest::mouseClick(w->MineralButton(18), Qt::LeftButton);
    QTest::mouseClick(w->MineralButton(24), Qt::LeftButton);
    QTest::mouseClick(w->MineralButton(3), Qt::LeftButton);
    QTest::mouseClick(w->MineralButton(3), Qt::LeftButton);  // twice: not chosen
    EXPECT_TRUE(w->Selected(18));
    EXPECT_FALSE(w->Selected(3));
    const int before = state.ElementCount;
    const int gridCols = state.DataGrid.Cols();
    QTest::mouseClick(w->AddButton(), Qt::LeftButton);
    ASSERT_EQ(state.ElementCount, before + 2);
    EXPECT_EQ(state.ElementNames[before + 1], QStringLiteral("Quartz"));
    EXPECT_EQ(state.ElementNames[before + 2], QStringLiteral("Ca_Orthosilicate"));
    EXPECT_EQ(state.SampleValues(1, before + 1), 3.71);
    EXPECT_EQ(state.SampleValues(2, before + 2), 0.0);
    EXPECT_EQ(state.DataGrid.Cols(), gridCols + 2);
    EXPECT_EQ(state.DataGrid.TextMatrix(0, gridCols), QStringLiteral("Quartz"));

    // One press of the space bar on a mineral button adds once.
    w->MineralButton(18)->setFocus();
    QTest::keyPress(w->MineralButton(18), Qt::Key_Space);
    EXPECT_EQ(state.ElementCount, before + 4);
    QTest::keyRelease(w->MineralButton(18), Qt::Key_Space);

    // Close keeps the window and its selection.
    QTest::mouseClick(w->CloseButton(), Qt::LeftButton);
    EXPECT_FALSE(Shown(w));
    main->Action(QStringLiteral("opzCIPWTABLE"))->trigger();
    EXPECT_EQ(Existing<CipwTableWindow>("Form7"), w);
    EXPECT_TRUE(w->Selected(24));

    // A new data set: the table fits it, the norm no longer stands.
    OpenData(kMajors, {kTholeiite});
    EXPECT_EQ(state.CipwDone, kFalse);
    EXPECT_EQ(state.norms.CipwTable.Rows(), 2);
    EXPECT_FALSE(Shown(w));
}

// The space bar in the table closes the window; the right button names the
// CIPW table for Copy Selection; the close box discards window, table and
// selection.
TEST_F(NormsUi, CipwWindowKeysPopupAndCloseBox) {
    OpenData(kMajors, {kTholeiite});
    main->Action(QStringLiteral("opzCIPWTABLE"))->trigger();
    QPointer<CipwTableWindow> w = Existing<CipwTableWindow>("Form7");
    ASSERT_TRUE(w);
    QTest::mouseClick(w->MineralButton(0), Qt::LeftButton);
    QTest::keyClick(w->Grid(), Qt::Key_Space);
    EXPECT_FALSE(Shown(w));
    main->Action(QStringLiteral("opzCIPWTABLE"))->trigger();
    emit w->Grid()->rightButtonReleased(QPoint(10, 10));
    EXPECT_EQ(state.PopupTable, QStringLiteral("CIPW"));
    main->Menu(QStringLiteral("mnuPopup1"))->hide();

    main->SubWindowOf(w)->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(state.norms.CipwTable.TextMatrix(1, 1), QString());
    main->Action(QStringLiteral("opzCIPWTABLE"))->trigger();
    CipwTableWindow* again = Existing<CipwTableWindow>("Form7");
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->Selected(0));
    EXPECT_EQ(state.norms.CipwTable.TextMatrix(1, 1), QStringLiteral("0.54"));
}

// The report grid's selection goes to the clipboard through "copy".
TEST_F(NormsUi, CopyOfTheReportGrid) {
    main->Action(QStringLiteral("opzMassBalance"))->trigger();
    MassBalanceWindow* w = Existing<MassBalanceWindow>("Form30");
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->Button(4), Qt::LeftButton);  // nothing chosen: captions and zero totals
    ASSERT_TRUE(Messages().empty());
    w->ReportModel().SetCurrentCell(2, 1);
    w->ReportModel().SetSelectionEnd(5, 3);  // report rows 1 to 4, columns 0 to 2
    main->Action(QStringLiteral("opzCopyStromer"))->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("RECAL.\tANALYSES\t(WT.%)\r\t\t\rOXIDE\tINIT\tFINAL\rTOT\t0\t0"));
}

// The Operation window's CIPW button computes the norm and shows the table.
TEST_F(NormsUi, OperationWindowCipwButton) {
    OpenData(kMajors, {kTholeiite});
    main->Action(QStringLiteral("opzElabInput"))->trigger();
    QWidget* op = main->ExistingWindow(QStringLiteral("Form6"));
    ASSERT_NE(op, nullptr);
    auto* button = op->findChild<QPushButton*>(QStringLiteral("Command15"));
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_EQ(state.CipwDone, kTrue);
    EXPECT_TRUE(Shown(Existing<CipwTableWindow>("Form7")));
    EXPECT_EQ(state.norms.CipwTable.TextMatrix(1, 9), QStringLiteral("4.85"));
    EXPECT_EQ(state.norms.CipwResults(1, 12), 25.96f);
}

TEST_F(NormsUi, FailedNormLeavesCipwDoneClear) {
    OpenData({"SiO2", "MgO"}, {{"A", {{"SiO2", 50}}}});
    main->Action(QStringLiteral("opzCIPWTABLE"))->trigger();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].first, kCipwMissingSpecies);
    EXPECT_EQ(state.CipwDone, kFalse);
    EXPECT_TRUE(Shown(Existing<CipwTableWindow>("Form7")));
}

// The mass-balance road: oxides, both magmas from samples, three phases,
// Calculate; the report gives back the amounts the final magma was made with.
TEST_F(NormsUi, MassBalanceThroughItsSelectionWindows) {
    const std::vector<std::string> cols = {"SiO2", "Al2O3", "FeOtot", "MgO", "CaO", "K2O"};
    const double init[5] = {50, 15, 10, 10, 15};
    const double phases[3][5] = {{40, 0, 10, 50, 0}, {50, 32, 0, 0, 18}, {52, 3, 6, 17, 22}};
    const double x[3] = {-10, -20, -5};
    Sample si{"INIT", {}}, fi{"FINAL", {}};
    std::vector<Sample> ph = {{"OL", {}}, {"PL/1", {}}, {"CPX", {}}};
    for (int i = 0; i < 5; ++i) {
        si.values[cols[i]] = init[i];
        double v = init[i] / 100, sum = 1;
        for (int j = 0; j < 3; ++j) {
            v += x[j] / 100 * phases[j][i] / 100;
            sum += x[j] / 100;
            ph[j].values[cols[i]] = phases[j][i];
        }
        fi.values[cols[i]] = v / sum * 100;
    }
    OpenData(cols, {si, fi, ph[0], ph[1], ph[2]});

    main->Action(QStringLiteral("opzMassBalance"))->trigger();
    MassBalanceWindow* w = Existing<MassBalanceWindow>("Form30");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Shown(w));
    // Before the oxides are chosen, Select Magmas and Select Phases do nothing.
    QTest::mouseClick(w->Button(2), Qt::LeftButton);
    QTest::mouseClick(w->Button(3), Qt::LeftButton);
    EXPECT_FALSE(Shown(Existing<QWidget>("Form32")));
    EXPECT_FALSE(Shown(Existing<QWidget>("Form33")));

    QTest::mouseClick(w->Button(1), Qt::LeftButton);
    OxideSelectionWindow* ox = Existing<OxideSelectionWindow>("Form31");
    ASSERT_TRUE(Shown(ox));
    // TiO2 has no column: refused by name, nothing chosen, the window stays.
    QTest::mouseClick(ox->OxideButton(1), Qt::LeftButton);
    QTest::mouseClick(ox->OkButton(), Qt::LeftButton);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].first, QStringLiteral("An Error Occurred: the data set has no column TiO2"));
    EXPECT_TRUE(Shown(ox));
    EXPECT_EQ(state.norms.MassBalanceOxidesChosen, 0);
    QTest::mouseClick(ox->OxideButton(1), Qt::LeftButton);  // TiO2 off again
    prompter.ClearRecords();
    for (int b : {6, 0, 2, 3, 5}) QTest::mouseClick(ox->OxideButton(b), Qt::LeftButton);  // CaO first: order kept
    QTest::mouseClick(ox->OkButton(), Qt::LeftButton);
    EXPECT_FALSE(Shown(ox));
    EXPECT_EQ(w->RowLabel(1)->text(), QStringLiteral("SiO2"));
    EXPECT_EQ(w->RowLabel(5)->text(), QStringLiteral("CaO"));
    EXPECT_EQ(w->RowLabel(6)->text(), QStringLiteral("TOT"));

    QTest::mouseClick(w->Button(2), Qt::LeftButton);
    MagmaSelectionWindow* mg = Existing<MagmaSelectionWindow>("Form32");
    ASSERT_TRUE(Shown(mg));
    for (int magma = 1; magma <= 2; ++magma) {
        mg->SelectFromSamplesClick(magma);
        mg->SelectFromSamplesClick(magma);
        ASSERT_EQ(mg->List(magma)->count(), 5);  // each sample once
        mg->List(magma)->setCurrentRow(magma - 1);
        EXPECT_FALSE(mg->List(magma)->isVisible());
    }
    EXPECT_EQ(w->Box(1, 1)->text(), QStringLiteral("50"));
    EXPECT_EQ(w->Box(1, 6)->text(), QStringLiteral("100"));
    EXPECT_TRUE(w->InitialHeader()->isVisible());
    QTest::keyClick(mg->List(1), Qt::Key_Space);
    EXPECT_FALSE(Shown(mg));

    QTest::mouseClick(w->Button(3), Qt::LeftButton);
    PhaseSelectionWindow* phw = Existing<PhaseSelectionWindow>("Form33");
    ASSERT_TRUE(Shown(phw));
    for (int j = 0; j < 3; ++j) {
        phw->SelectClick(j);
        ASSERT_TRUE(phw->List()->isVisible());
        phw->List()->setCurrentRow(2 + j);
        EXPECT_EQ(phw->SelectButton(j)->text(), QString::fromStdString(ph[static_cast<size_t>(j)].name));
    }
    EXPECT_EQ(phw->CountLabel()->text(), QStringLiteral("3"));
    EXPECT_TRUE(std::filesystem::exists(folder.data() / "phases" / "PL%2F1.txt"));
    QTest::mouseClick(phw->OkButton(), Qt::LeftButton);
    EXPECT_EQ(w->PhaseHeader(2)->text(), QStringLiteral("PL/1"));
    EXPECT_EQ(w->Box(4, 2)->text(), QStringLiteral("32"));
    EXPECT_EQ(w->Box(4, 6)->text(), QStringLiteral("100"));

    QTest::mouseClick(w->Button(4), Qt::LeftButton);
    EXPECT_TRUE(Messages().empty());
    const int m = 5;
    EXPECT_EQ(w->ReportCell(1, 0), QStringLiteral("RECAL."));
    EXPECT_EQ(w->ReportCell(3, 4), QStringLiteral("PL/1"));
    EXPECT_EQ(w->ReportCell(2 * m + 18, 0), QStringLiteral("OL"));
    EXPECT_EQ(w->ReportCell(2 * m + 18, 1), QStringLiteral("-10"));
    EXPECT_EQ(w->ReportCell(2 * m + 19, 1), QStringLiteral("-20"));
    EXPECT_EQ(w->ReportCell(2 * m + 20, 1), QStringLiteral("-5"));
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "res.txt"));

    // The space bar in the report grid calculates again; choosing the oxides
    // again clears the values taken for the old ones.
    QTest::mouseClick(w->Button(1), Qt::LeftButton);
    QTest::mouseClick(ox->OxideButton(0), Qt::LeftButton);
    QTest::mouseClick(ox->OkButton(), Qt::LeftButton);
    EXPECT_EQ(state.norms.MassBalanceInitialTotal, 0.0f);
    EXPECT_EQ(state.norms.MassBalancePhaseCount, 0);
    EXPECT_FALSE(w->Box(1, 1)->isVisible());
    QTest::keyClick(w->ReportGrid(), Qt::Key_Space);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Messages()[0].first.startsWith(QStringLiteral("An Error Occurred: ")));
    EXPECT_EQ(w->ReportCell(2 * m + 18, 1), QStringLiteral("-10"));  // the report stays

    // The space bar in a value box of columns 1 to 9 calculates; in the
    // phase-8 column it does not.
    QTest::keyClick(w->Box(9, 3), Qt::Key_Space);
    EXPECT_EQ(Messages().size(), 2u);
    QTest::keyClick(w->Box(10, 3), Qt::Key_Space);
    EXPECT_EQ(Messages().size(), 2u);

    // A magma read from a file of name and value pairs.
    WriteFileBytes(folder.path() / "magma.txt", "SiO2,47.5\r\nMgO\r\n3\r\n");
    QTest::mouseClick(w->Button(2), Qt::LeftButton);
    prompter.openAnswers.push_back(QString::fromStdString((folder.path() / "magma.txt").string()));
    mg->OpenFileClick(2);
    ASSERT_FALSE(prompter.records.empty());
    EXPECT_EQ(prompter.records.back().title, QStringLiteral("Open Data file for Final Magma(.txt) ..."));
    EXPECT_EQ(w->Box(2, 1)->text(), QStringLiteral("47.5"));
    EXPECT_EQ(w->Box(2, 2)->text(), QStringLiteral("47.5"));  // the total row of one oxide
    EXPECT_EQ(state.norms.MassBalanceFinalTotal, 47.5f);
}

}  // namespace
}  // namespace kalvora::test
