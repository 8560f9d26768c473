// The CIPW table window and the mass-balance windows, driven through the
// main window's menu as a user would.

#include "../shell/shell_ui_support.h"

#include "norms/cipw.h"
#include "norms/cipw_window.h"
#include "norms/mass_balance.h"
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
    // Opens a data set of an initial magma INIT, three phases named `phases`
    // and the final magma FINAL made from INIT by taking away 10 %, 20 % and
    // 5 % of the phases, over the first five of `cols` (the sixth, if any,
    // left at 0): the fixture of the mass-balance road.
    void OpenMassBalanceSuite(const std::vector<std::string>& cols, const std::string (&phases)[3]) {
        const double init[5] = {50, 15, 10, 10, 15};
        const double composition[3][5] = {{40, 0, 10, 50, 0}, {50, 32, 0, 0, 18}, {52, 3, 6, 17, 22}};
        const double x[3] = {-10, -20, -5};
        Sample si{"INIT", {}}, fi{"FINAL", {}};
        std::vector<Sample> ph = {{phases[0], {}}, {phases[1], {}}, {phases[2], {}}};
        for (int i = 0; i < 5; ++i) {
            si.values[cols[i]] = init[i];
            double v = init[i] / 100, sum = 1;
            for (int j = 0; j < 3; ++j) {
                v += x[j] / 100 * composition[j][i] / 100;
                sum += x[j] / 100;
                ph[j].values[cols[i]] = composition[j][i];
            }
            fi.values[cols[i]] = v / sum * 100;
        }
        OpenData(cols, {si, fi, ph[0], ph[1], ph[2]});
    }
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
    // A report as a calculation leaves it (report cell (r, c) at (r + 1, c + 1)).
    const char* rows[4][3] = {
        {"RECAL.", "ANALYSES", "(WT.%)"}, {"", "", ""}, {"OXIDE", "INIT", "FINAL"}, {"TOT", "0", "0"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) w->ReportModel().SetTextMatrix(r + 2, c + 1, QString::fromLatin1(rows[r][c]));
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
    const std::string phaseNames[3] = {"OL", "PL/1", "CPX"};
    OpenMassBalanceSuite(cols, phaseNames);

    main->Action(QStringLiteral("opzMassBalance"))->trigger();
    MassBalanceWindow* w = Existing<MassBalanceWindow>("Form30");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Shown(w));
    // Before the oxides are chosen, Select Magmas, Select Phases and
    // Calculate open nothing and fill no report: each says why.
    const QString chooseOxides = QStringLiteral(
        "An Error Occurred: no oxide is chosen: choose the oxides (Select Oxides), then the magmas and the phases");
    prompter.ClearRecords();
    for (int b : {2, 3, 4}) {
        QTest::mouseClick(w->Button(b), Qt::LeftButton);
        ASSERT_EQ(Messages().size(), 1u) << b;
        EXPECT_EQ(Messages()[0].first, chooseOxides) << b;
        prompter.ClearRecords();
    }
    EXPECT_FALSE(Shown(Existing<QWidget>("Form32")));
    EXPECT_FALSE(Shown(Existing<QWidget>("Form33")));
    EXPECT_EQ(w->ReportCell(0, 0), QString());
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "res.txt"));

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
        EXPECT_EQ(phw->SelectButton(j)->text(), QString::fromStdString(phaseNames[j]));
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

// The choices of the mass balance belong to the data set they were made
// from: a load of another data set, or the close of the data window, drops
// them from the windows and their variables, and the selection lists offer
// the samples of the data set loaded.
TEST_F(NormsUi, MassBalanceChoicesFollowTheLoadedDataSet) {
    const std::vector<std::string> cols = {"SiO2", "MgO", "CaO"};
    const std::vector<Sample> first = {{"INIT", {{"SiO2", 50}, {"MgO", 10}, {"CaO", 12}}},
                                       {"FINAL", {{"SiO2", 55}, {"MgO", 5}, {"CaO", 9}}},
                                       {"OL", {{"SiO2", 40}, {"MgO", 50}, {"CaO", 0.1}}}};
    const std::vector<Sample> second = {{"NEW1", {{"SiO2", 60}, {"MgO", 2}, {"CaO", 5}}},
                                        {"NEW2", {{"SiO2", 61}, {"MgO", 1}, {"CaO", 4}}}};
    const QString chooseOxides = QStringLiteral(
        "An Error Occurred: no oxide is chosen: choose the oxides (Select Oxides), then the magmas and the phases");
    enum Road { Load, Close };
    for (const Road road : {Load, Close}) {
        SCOPED_TRACE(road == Load ? "load" : "close");
        OpenData(cols, first);
        main->Action(QStringLiteral("opzMassBalance"))->trigger();
        MassBalanceWindow* w = Existing<MassBalanceWindow>("Form30");
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w->Button(1), Qt::LeftButton);
        auto* ox = Existing<OxideSelectionWindow>("Form31");
        ASSERT_NE(ox, nullptr);
        for (int b : {0, 5, 6}) QTest::mouseClick(ox->OxideButton(b), Qt::LeftButton);  // SiO2, MgO, CaO
        QTest::mouseClick(ox->OkButton(), Qt::LeftButton);
        ASSERT_EQ(state.norms.MassBalanceOxideCount, 3);
        QTest::mouseClick(w->Button(2), Qt::LeftButton);
        auto* mg = Existing<MagmaSelectionWindow>("Form32");
        ASSERT_NE(mg, nullptr);
        mg->SelectFromSamplesClick(1);
        mg->List(1)->setCurrentRow(0);
        mg->SelectFromSamplesClick(2);  // the final magma's list left open
        QTest::mouseClick(w->Button(3), Qt::LeftButton);
        auto* ph = Existing<PhaseSelectionWindow>("Form33");
        ASSERT_NE(ph, nullptr);
        ph->SelectClick(0);
        ph->List()->setCurrentRow(2);
        ASSERT_EQ(ph->SelectButton(0)->text(), QStringLiteral("OL"));
        ph->SelectClick(1);  // the phase list left open
        ASSERT_TRUE(w->Box(1, 1)->isVisible());
        ASSERT_EQ(state.norms.MassBalancePhaseCount, 1);

        if (road == Load) {
            OpenData(cols, second);
        } else {
            prompter.messageAnswers.push_back(MsgAnswer::No);
            ASSERT_TRUE(DataFrame()->close());
            QApplication::processEvents();
            ASSERT_EQ(state.DataLoaded, kFalse);
        }
        const NormsState& nm = state.norms;
        EXPECT_NE(nm.MassBalanceOxidesChosen, kTrue);
        EXPECT_EQ(nm.MassBalanceOxideCount, 0);
        EXPECT_EQ(nm.MassBalancePhaseCount, 0);
        EXPECT_EQ(nm.MassBalanceInitialTotal, 0.0f);
        EXPECT_EQ(nm.MassBalancePhaseNames[1], QString());
        for (int r = 1; r <= 4; ++r) {
            EXPECT_TRUE(w->RowLabel(r)->isHidden()) << r;
            EXPECT_TRUE(w->Box(1, r)->isHidden()) << r;
            EXPECT_TRUE(w->Box(3, r)->isHidden()) << r;
        }
        EXPECT_TRUE(w->PhaseHeader(1)->isHidden());
        EXPECT_EQ(ph->SelectButton(0)->text(), QStringLiteral("Select"));
        EXPECT_FALSE(ph->ButtonChosen(0));
        EXPECT_EQ(ph->CountLabel()->text(), QStringLiteral("0"));
        EXPECT_EQ(ph->List()->count(), 0);
        EXPECT_EQ(mg->List(2)->count(), 0);
        prompter.ClearRecords();
        QTest::mouseClick(w->Button(4), Qt::LeftButton);
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0].first, chooseOxides);
        if (road == Load) {
            // The lists offer the samples of the data set loaded.
            QTest::mouseClick(w->Button(1), Qt::LeftButton);
            QTest::mouseClick(ox->OxideButton(0), Qt::LeftButton);
            QTest::mouseClick(ox->OkButton(), Qt::LeftButton);
            mg->SelectFromSamplesClick(1);
            ASSERT_EQ(mg->List(1)->count(), 2);
            EXPECT_EQ(mg->List(1)->item(0)->text(), QStringLiteral("NEW1"));
            ph->SelectClick(0);
            ASSERT_EQ(ph->List()->count(), 2);
            EXPECT_EQ(ph->List()->item(1)->text(), QStringLiteral("NEW2"));
            main->HideChild(ph);
            main->HideChild(mg);
        }
    }
}

// Long phase names show whole (or, past what the box can hold, cut in the
// middle with the whole name in the tooltip) on the Select buttons and the
// phase headers, and every report column is as wide as its widest text.
TEST_F(NormsUi, MassBalanceTextsFitTheirBoxes) {
    const std::vector<std::string> cols = {"SiO2", "Al2O3", "FeOtot", "MgO", "CaO"};
    const std::string names[3] = {"Olivine Fo88", "Plagioclase An65 core", "Clinopyroxene (augite) rim of 12"};
    OpenMassBalanceSuite(cols, names);
    main->Action(QStringLiteral("opzMassBalance"))->trigger();
    MassBalanceWindow* w = Existing<MassBalanceWindow>("Form30");
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->Button(1), Qt::LeftButton);
    auto* ox = Existing<OxideSelectionWindow>("Form31");
    for (int b : {0, 2, 3, 5, 6}) QTest::mouseClick(ox->OxideButton(b), Qt::LeftButton);
    QTest::mouseClick(ox->OkButton(), Qt::LeftButton);
    QTest::mouseClick(w->Button(2), Qt::LeftButton);
    auto* mg = Existing<MagmaSelectionWindow>("Form32");
    for (int magma = 1; magma <= 2; ++magma) {
        mg->SelectFromSamplesClick(magma);
        mg->List(magma)->setCurrentRow(magma - 1);
    }
    mg->OkClick();
    QTest::mouseClick(w->Button(3), Qt::LeftButton);
    auto* phw = Existing<PhaseSelectionWindow>("Form33");
    for (int j = 0; j < 3; ++j) {
        phw->SelectClick(j);
        phw->List()->setCurrentRow(2 + j);
    }
    auto fits = [](const QWidget* box, const QString& shown, bool wrap) {
        const QRect need = QFontMetrics(box->font())
                               .boundingRect(QRect(0, 0, box->width() - (wrap ? 0 : 8), box->height()),
                                             Qt::AlignCenter | (wrap ? Qt::TextWordWrap : 0), shown);
        return need.width() <= box->width() - (wrap ? 0 : 8) && need.height() <= box->height();
    };
    for (int j = 0; j < 3; ++j) {
        const QString name = QString::fromStdString(names[j]);
        QPushButton* b = phw->SelectButton(j);
        EXPECT_EQ(b->toolTip(), name) << j;
        EXPECT_TRUE(fits(b, b->text(), false)) << b->text().toStdString();
        // Cut only where even the smallest font cannot hold the name.
        if (b->text() != name) {
            EXPECT_LE(b->font().pointSizeF(), 6.0) << j;
        }
    }
    EXPECT_EQ(phw->SelectButton(0)->text(), QStringLiteral("Olivine Fo88"));
    // A chosen button releases its own phase, whatever it shows, and is
    // "Select" again; chosen again, the phase comes back.
    phw->SelectClick(2);
    EXPECT_EQ(state.norms.MassBalancePhaseCount, 2);
    EXPECT_EQ(state.norms.MassBalancePhaseNames[2], QString::fromStdString(names[1]));
    EXPECT_EQ(phw->SelectButton(2)->text(), QStringLiteral("Select"));
    EXPECT_EQ(phw->SelectButton(2)->toolTip(), QString());
    phw->SelectClick(2);
    phw->List()->setCurrentRow(4);
    EXPECT_EQ(state.norms.MassBalancePhaseNames[3], QString::fromStdString(names[2]));
    QTest::mouseClick(phw->OkButton(), Qt::LeftButton);
    for (int k = 1; k <= 3; ++k) {
        QLabel* h = w->PhaseHeader(k);
        EXPECT_EQ(h->text(), QString::fromStdString(names[k - 1])) << k;
        EXPECT_EQ(h->toolTip(), QString::fromStdString(names[k - 1])) << k;
    }
    EXPECT_TRUE(fits(w->PhaseHeader(2), w->PhaseHeader(2)->text(), true));

    prompter.ClearRecords();
    QTest::mouseClick(w->Button(4), Qt::LeftButton);
    ASSERT_TRUE(Messages().empty()) << Messages()[0].first.toStdString();
    const FlexGridWidget* grid = w->ReportGrid();
    const QFontMetrics fm(grid->font());
    int checked = 0;
    for (int row = 0; row < kMassBalanceReportRows; ++row)
        for (int col = 0; col < kMassBalanceReportCols; ++col) {
            const QString t = w->ReportCell(row, col);
            if (t.isEmpty()) continue;
            ++checked;
            // (report column c is the view's column c: the model's column 0
            // is the hidden header)
            EXPECT_LE(fm.horizontalAdvance(t), grid->columnWidth(col)) << row << "," << col << " " << t.toStdString();
        }
    EXPECT_GT(checked, 50);
    EXPECT_EQ(w->ReportCell(3, 5), QString::fromStdString(names[2]));
}

}  // namespace
}  // namespace kalvora::test
