// The legend window, the search on a graph, the export of graphs and
// selections and the project commands, driven through the main window's
// menu items as a user would.

#include "../shell/shell_ui_support.h"

#include "canvas/graph_window_model.h"
#include "canvas/kalplot.h"
#include "canvas/graph_slots.h"
#include "output/graph_export.h"
#include "output/graph_search.h"
#include "output/graph_search_window.h"
#include "output/legend_window.h"
#include "state/text_record_file.h"
#include "support/list_checks.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMimeData>
#include <QTest>

#include <string>
#include <utility>
#include <vector>

namespace kalvora::test {
namespace {

using Pairs = std::vector<std::pair<int, int>>;

// Works the legend window, the graph search, the exports and the project commands through menu
// actions and clicks, and checks the state, the files, the clipboard and the messages that result.
// OpenPairs writes and opens a small data file; graphs are set up directly in their slots instead
// of being plotted. The prompter takes its answers from queues, which a test fills before it
// triggers an action, and records what was asked, so the records are cleared before a step whose
// messages are to be counted.
class OutputUi : public ShellUiTest {
protected:
    // Opens a data file of one column whose samples have these codes.
    void OpenPairs(const Pairs& pairs, const std::vector<std::string>& names = {}) {
        // The first line gives the number of elements, of samples and of stored legend labels,
        // here none. A sample row then holds name, symbol, colour, a further 1 and the element
        // value.
        std::string t = "1," + std::to_string(pairs.size()) + ",0,\r\n\"SAMPLE\",\"SYMBOL\",\"COLOR\",\"SiO2\",\r\n";
        for (size_t i = 0; i < pairs.size(); ++i) {
            const std::string name = i < names.size() ? names[i] : "S" + std::to_string(i + 1);
            t += "\"" + name + "\"," + std::to_string(pairs[i].first) + "," + std::to_string(pairs[i].second) +
                 ",1,50,\r\n";
        }
        // Each call gets a file name of its own, so one test can open several data sets in turn.
        const auto path = folder.path() / ("pairs" + std::to_string(++files_) + ".KVD");
        WriteFileBytes(path, t);
        OpenThroughMenu(QString::fromStdString(path.string()));
        // A failed assertion leaves only this helper, not the test that called it; the test's own
        // checks then run on whatever was loaded.
        ASSERT_EQ(state.DataLoaded, kTrue);
        // Drops what opening the file recorded, so that Messages() counts only what the test does
        // next.
        prompter.ClearRecords();
    }
    // Null when the window does not exist. A hidden window is still returned, so Shown is needed
    // to tell whether it can be seen.
    LegendWindow* Legend() { return qobject_cast<LegendWindow*>(main->ExistingWindow(QStringLiteral("Form20"))); }
    GraphSearchWindow* Search() {
        return qobject_cast<GraphSearchWindow*>(main->ExistingWindow(QStringLiteral("Form22")));
    }
    bool Shown(QWidget* w) {
        QMdiSubWindow* sub = w ? main->SubWindowOf(w) : nullptr;
        return sub && sub->isVisible();
    }
    std::string Bytes(const std::filesystem::path& p) { return ReadFileBytes(p); }
    // A graph slot whose drawing left a complete metafile.
    void GraphWithMetafile(int g, const std::string& bytes) {
        (void)state.graphs.GraphWindows(g);
        state.graphs.GraphSlotUsed[g] = 1;
        // The bytes need not form a real picture, as copy and save hand them on unchanged. Both
        // this file and the valid flag are needed for an export.
        WriteFileBytes(GraphMetafilePath(state, g), bytes);
        state.graphs.GraphMetafileValid[g] = -1;
    }
    // Gives an empty string both for a clipboard without data and for one that holds something
    // other than a metafile.
    std::string ClipboardPicture() {
        const QMimeData* m = QGuiApplication::clipboard()->mimeData();
        if (!m || !m->hasFormat("image/emf")) return {};
        const QByteArray b = m->data("image/emf");
        return std::string(b.constData(), static_cast<size_t>(b.size()));
    }
    int files_ = 0;
};

// ------------------------------------------------------------- legend --

TEST_F(OutputUi, LegendFromThePlotMenuShowsTheDistinctPairs) {
    OpenPairs({{0, 4}, {3, 5}, {3, 5}, {1, 2}, {3, 2}, {-2, 7}, {12, 12}});
    main->Action(QStringLiteral("opzleg"))->trigger();
    LegendWindow* w = Legend();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Shown(w));
    EXPECT_EQ(w->WidthTwips(), 1890);
    EXPECT_EQ(state.LegendCount, 4);
    const char* codes[] = {" 3-5", " 1-2", " 3-2", " 12-12"};
    for (int k = 1; k <= 4; ++k) {
        // Code boxes count down while entries count up: entry 1 is in Label1(59), entry 4 in
        // Label1(56), and 55 is the first unused one. Pictures count up from 0, so entry k has
        // Picture1(k - 1).
        EXPECT_EQ(w->Label1(60 - k)->text(), codes[k - 1]) << k;
        EXPECT_FALSE(w->Label1(60 - k)->isHidden()) << k;
        EXPECT_FALSE(w->Picture1(k - 1)->isHidden()) << k;
    }
    EXPECT_EQ(w->Picture1(0)->Code(), 3);
    // The colour code 5 is looked up in the palette; the picture holds the resulting colour, not
    // the code.
    EXPECT_EQ(w->Picture1(0)->Colour(), state.Palette[5]);
    EXPECT_TRUE(w->Label1(55)->isHidden());
    // The build writes the list as well, without any further command. Pairs with no stored label
    // get an empty quoted text.
    EXPECT_EQ(Bytes(folder.path() / "legend.txt"), "3,5,\"\"\r\n1,2,\"\"\r\n3,2,\"\"\r\n12,12,\"\"\r\n");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(OutputUi, EveryRoadToTheLegendRunsTheSameBuild) {
    // Without a data set none shows a legend, and each says why.
    for (const char* road : {"opzleg", "opzleg1", "Toolbar1_18"}) {
        prompter.ClearRecords();
        // The toolbar button is reached by number and the two menu items by name, so the road's
        // name decides how it is triggered.
        if (QString(road).startsWith("Toolbar")) main->ToolbarButton(18)->trigger();
        else main->Action(QString::fromLatin1(road))->trigger();
        EXPECT_EQ(Legend(), nullptr) << road;
        ASSERT_EQ(Messages().size(), 1u) << road;
        EXPECT_EQ(Messages()[0].first, QStringLiteral("An Error Occurred: open an input file first")) << road;
    }
    OpenPairs({{1, 1}});
    for (const char* road : {"opzleg1", "Toolbar1_18"}) {
        // Hidden before each road, or a window left over from the previous one would pass the
        // check.
        if (Legend()) main->HideChild(Legend());
        if (QString(road).startsWith("Toolbar")) main->ToolbarButton(18)->trigger();
        else main->Action(QString::fromLatin1(road))->trigger();
        ASSERT_NE(Legend(), nullptr) << road;
        EXPECT_TRUE(Shown(Legend())) << road;
    }
    main->HideChild(Legend());
    // Refresh runs the whole build, and so brings the hidden window back.
    QTest::mouseClick(Legend()->Command4(), Qt::LeftButton);
    EXPECT_TRUE(Shown(Legend()));
    // The legend's Refresh once the data set is gone says why it keeps
    // what it shows.
    state.DataLoaded = kFalse;
    prompter.ClearRecords();
    QTest::mouseClick(Legend()->Command4(), Qt::LeftButton);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].first, QStringLiteral("An Error Occurred: open an input file first"));
    // The failed Refresh leaves the entry of the earlier build in place instead of setting the
    // count to 0.
    EXPECT_EQ(state.LegendCount, 1);
    QTest::mouseClick(Legend()->Command1(), Qt::LeftButton);
    EXPECT_FALSE(Shown(Legend()));
}

TEST_F(OutputUi, LegendWidthsAndTheThirtyEntryMessage) {
    struct Case {
        int pairs;
        int width;
        bool message;
    };
    // Eleven entries need a second column and thirty a third. The message comes as soon as thirty
    // are reached, although they still fit; of 34 pairs the last four are left out.
    const Case cases[] = {{11, 3700, false}, {30, 5590, true}, {34, 5590, true}};
    for (const Case& c : cases) {
        Pairs p;
        // Symbol and colour come from remainder and quotient by 12, so no two pairs are equal: i =
        // 12 gives (1,2) where i = 0 gave (1,1).
        for (int i = 0; i < c.pairs; ++i) p.emplace_back(1 + i % 12, 1 + i / 12);
        OpenPairs(p);
        main->Action(QStringLiteral("opzleg"))->trigger();
        // The width is in twips, while the position checked at the end is in pixels, at 15 twips
        // each.
        EXPECT_EQ(Legend()->WidthTwips(), c.width) << c.pairs;
        EXPECT_EQ(state.LegendCount, std::min(c.pairs, 30));
        const auto m = Messages();
        if (c.message) {
            ASSERT_EQ(m.size(), 1u) << c.pairs;
            EXPECT_EQ(m[0].first, "Attention. More then 30 symbol are present.");
            EXPECT_EQ(m[0].second, "Attention");
        } else {
            EXPECT_TRUE(m.empty()) << c.pairs;
        }
    }
    // Slot 11 is the first of the second column.
    EXPECT_EQ(Legend()->Picture1(10)->x(), 1824 / 15);
}

TEST_F(OutputUi, LabelEditorStoresOnEnterAndOnAnotherBoxAndRefreshDropsTheText) {
    OpenPairs({{3, 5}, {1, 2}});
    main->Action(QStringLiteral("opzleg"))->trigger();
    LegendWindow* w = Legend();
    // The space bar types a blank; Enter or the keypad's Enter stores.
    const std::pair<Qt::Key, const char*> enters[] = {{Qt::Key_Return, "Rhyolite dome"}, {Qt::Key_Enter, "Basalt"}};
    for (const auto& [key, label] : enters) {
        SCOPED_TRACE(label);
        // A mouse press on a label box opens the one editor, Text1, on top of that box.
        QTest::mousePress(w->Label1(0), Qt::LeftButton);
        ASSERT_TRUE(w->Text1()->isVisible());
        EXPECT_EQ(w->Text1()->pos(), w->Label1(0)->pos());
        // On the second round the editor opens with the label stored by the first, which has to go
        // before the new one is typed.
        w->Text1()->clear();
        for (const QString& word : QString::fromLatin1(label).split(' ')) {
            // The blank is sent as a press of the space bar, to show that this key types into the
            // label and does not store it.
            if (!w->Text1()->text().isEmpty()) QTest::keyClick(w->Text1(), Qt::Key_Space);
            QTest::keyClicks(w->Text1(), word);
        }
        EXPECT_TRUE(w->Text1()->isVisible()) << "the space bar stored the label";
        QTest::keyClick(w->Text1(), key);
        EXPECT_FALSE(w->Text1()->isVisible());
        EXPECT_EQ(w->Label1(0)->text(), label);
        EXPECT_EQ(state.LegendLabel[1], label);
        // The pair of the slot is stored along with the text, since labels are later looked up by
        // symbol and colour and not by position.
        EXPECT_EQ(state.StoredLegendSymbol[1], 3);
        EXPECT_EQ(state.StoredLegendColour[1], 5);
    }

    // A mouse-down on another box stores the open edit and moves the editor.
    QTest::mousePress(w->Label1(1), Qt::LeftButton);
    QTest::keyClicks(w->Text1(), "Andesite");
    // This one press does two things: it stores "Andesite" for box 1 and opens box 0 with its own
    // label, "Basalt".
    QTest::mousePress(w->Label1(0), Qt::LeftButton);
    EXPECT_EQ(w->Label1(1)->text(), "Andesite");
    EXPECT_EQ(state.StoredLegendSymbol[2], 1);
    EXPECT_EQ(w->Text1()->text(), "Basalt");
    // EditedLegendLabel holds the box index, which counts from 0, while LegendLabel counts from 1.
    EXPECT_EQ(state.EditedLegendLabel, 0);

    // A code box takes no edit.
    QTest::mousePress(w->Label1(58), Qt::LeftButton);
    // Label1(58) shows the codes of entry 2. The index must stay at 0, as an edit stored for a
    // code box would belong to no label.
    EXPECT_EQ(state.EditedLegendLabel, 0);

    // Refresh drops what is typed; the slots show their pairs' labels.
    w->Text1()->setText("typed, never stored");
    QTest::mouseClick(w->Command4(), Qt::LeftButton);
    EXPECT_FALSE(w->Text1()->isVisible());
    EXPECT_EQ(w->Label1(0)->text(), "Basalt");
    // Refresh writes the list again, now with the stored labels; the typed text that was never
    // stored does not reach the file.
    EXPECT_EQ(Bytes(folder.path() / "legend.txt"), "3,5,\"Basalt\"\r\n1,2,\"Andesite\"\r\n");
}

TEST_F(OutputUi, ListAndPictureWriteTheLabelEachSlotShows) {
    // Stored (3,5) Basalt first and (1,2) Andesite second, in a data file;
    // the table gives (1,2) first.
    std::string t = "1,2,2,\r\n\"SAMPLE\",\"SYMBOL\",\"COLOR\",\"SiO2\",\r\n\"A\",1,2,1,50,\r\n\"B\",3,5,1,50,\r\n";
    // Label rows hold the text, then the colour, then the symbol, the other way round from the
    // sample rows: "Basalt",5,3 belongs to symbol 3 in colour 5.
    t += "\"Basalt\",5,3\r\n\"Andesite\",2,1\r\n";
    WriteFileBytes(folder.path() / "l.KVD", t);
    OpenThroughMenu(QString::fromStdString((folder.path() / "l.KVD").string()));
    main->Action(QStringLiteral("opzleg"))->trigger();
    LegendWindow* w = Legend();
    EXPECT_EQ(w->Label1(0)->text(), "Andesite");
    EXPECT_EQ(w->Label1(1)->text(), "Basalt");
    EXPECT_EQ(Bytes(folder.path() / "legend.txt"), "1,2,\"Andesite\"\r\n3,5,\"Basalt\"\r\n");
    // The labels handed to the list and the picture count from 1, while the boxes that show them
    // count from 0.
    const LegendLabels shown = w->ShownLabels();
    EXPECT_EQ(shown[1], "Andesite");
    EXPECT_EQ(shown[2], "Basalt");
}

TEST_F(OutputUi, LegendCopyAndSave) {
    OpenPairs({{3, 5}, {1, 2}});
    main->Action(QStringLiteral("opzleg"))->trigger();
    LegendWindow* w = Legend();
    QTest::mouseClick(w->Command2(), Qt::LeftButton);
    const std::string copied = ClipboardPicture();
    // Copy goes through the picture file in the data folder, and the clipboard holds exactly its
    // bytes.
    EXPECT_EQ(copied, Bytes(folder.data() / "legend"));
    EXPECT_FALSE(copied.empty());
    const QMimeData* m = QGuiApplication::clipboard()->mimeData();
    // The same picture is offered under further format names, since programs differ in the one
    // they ask for.
    EXPECT_TRUE(m->hasFormat("image/x-emf"));
    EXPECT_TRUE(m->hasFormat("application/x-openoffice-emf;windows_formatname=\"Image EMF\""));

    // "x.EMF" gets ".emf"; the dialog asks with the legend's own texts.
    const QString chosen = QString::fromStdString((folder.path() / "x.EMF").string());
    prompter.saveAnswers.push_back(chosen);
    QTest::mouseClick(w->Command3(), Qt::LeftButton);
    const auto saved = folder.path() / "x.EMF.emf";
    EXPECT_EQ(Bytes(saved), Bytes(folder.data() / "legend"));
    EXPECT_EQ(Bytes(saved), copied);  // both frames fit the drawing
    ASSERT_FALSE(prompter.records.empty());
    EXPECT_EQ(prompter.records.back().title, "Salva Legenda (.emf) ...");
    EXPECT_EQ(prompter.records.back().filter, "*.emf");
    // The text recorded with the request is the file name proposed to the user.
    EXPECT_EQ(prompter.records.back().text, "Legend.emf");

    // Cancel writes no chosen file and shows nothing.
    prompter.ClearRecords();
    // An empty answer stands for Cancel in the dialog.
    prompter.saveAnswers.push_back(std::nullopt);
    QTest::mouseClick(w->Command3(), Qt::LeftButton);
    EXPECT_TRUE(Messages().empty());

    // A path that cannot be written is reported.
    prompter.saveAnswers.push_back(QString::fromStdString((folder.path() / "no" / "such" / "x").string()));
    // The folders "no" and "such" do not exist, so the chosen file cannot be created.
    QTest::mouseClick(w->Command3(), Qt::LeftButton);
    const auto msgs = Messages();
    // The records were last cleared before the cancelled save, so this single message also
    // confirms that Cancel gave none.
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_TRUE(msgs[0].first.startsWith("An Error Occurred: ")) << msgs[0].first.toStdString();
    EXPECT_EQ(msgs[0].second, "Error");
}

TEST_F(OutputUi, ABuildThatCannotWriteItsListChangesNothing) {
    OpenPairs({{3, 5}});
    main->Action(QStringLiteral("opzleg"))->trigger();
    // Hidden after the first build, so that the check at the end can tell whether the failing
    // build shows the window.
    main->HideChild(Legend());
    OpenPairs({{7, 7}, {8, 8}});
    std::filesystem::remove(folder.path() / "legend.txt");
    // A folder under the name of the list file makes writing it fail.
    std::filesystem::create_directory(folder.path() / "legend.txt");
    const int16_t countBefore = state.LegendCount;  // as the load left it
    main->Action(QStringLiteral("opzleg"))->trigger();
    const auto m = Messages();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_TRUE(m[0].first.startsWith("An Error Occurred: ")) << m[0].first.toStdString();
    EXPECT_EQ(m[0].second, "Error");
    // State and window must still hold (3,5) from the first build. A change to the build that
    // filled the slots before the list was written would leave 7 and 8 here.
    EXPECT_EQ(state.LegendSymbol[1], 3);
    EXPECT_EQ(state.LegendSymbol[2], 0);
    EXPECT_EQ(state.LegendCount, countBefore);
    EXPECT_EQ(Legend()->Label1(59)->text(), " 3-5");
    EXPECT_TRUE(Legend()->Label1(58)->isHidden());
    EXPECT_FALSE(Shown(Legend()));
}

TEST_F(OutputUi, TheCloseBoxUnloadsAndTheNextBuildMakesTheWindowAgain) {
    OpenPairs({{1, 1}});
    main->Action(QStringLiteral("opzleg"))->trigger();
    // QPointer turns null when the object is destroyed, which is how the test tells unloading from
    // mere hiding.
    QPointer<LegendWindow> first = Legend();
    main->SubWindowOf(first)->close();
    QApplication::processEvents();
    // A deferred delete is not carried out by processEvents when no event loop is running, so it
    // is sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    main->Action(QStringLiteral("opzleg"))->trigger();
    ASSERT_NE(Legend(), nullptr);
    EXPECT_TRUE(Shown(Legend()));
}

// ------------------------------------------------------------- search --

TEST_F(OutputUi, SearchOpensOnTheGraphOfThePopupBlinksByATimerAndAsksAfterEachFind) {
    // Three samples against the six points of the graph set up below, so the finds at points 4 and
    // 6 lie past the sample count.
    OpenPairs({{1, 1}, {1, 1}, {1, 1}});
    GraphState& gs = state.graphs;
    GraphWindowModel& graph = gs.GraphWindows(2);
    gs.GraphSlotUsed[2] = 1;
    gs.GraphIsXY[2] = -1;
    gs.GraphAxisMode[2] = "normx-normy";
    const char* names[] = {"MODEL:  1", "MODEL:  1", "MODEL:  1", "Basalt", "", "Andesite"};
    gs.GraphPointCount[2] = 6;
    for (int n = 1; n <= 6; ++n) state.points.PointSampleName(n, 2) = names[n - 1];
    graph.Show();
    gs.CurrentGraph = 2;
    main->Action(QStringLiteral("opzPick"))->trigger();
    GraphSearchWindow* w = Search();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Shown(w));
    EXPECT_EQ(state.SearchGraph, 2);
    // The list leaves out the unnamed fifth point and keeps the three equal model names: 5 of 6.
    ASSERT_EQ(w->Combo1()->count(), 5);
    EXPECT_EQ(w->Combo1()->itemText(3), "Basalt");
    EXPECT_EQ(w->Combo1()->currentText(), "");
    // No waiting between blink steps, so the test does not take as long as the blinking a user
    // sees.
    w->stepMs = 0;
    // Lets the program run until the search ends (at most 30 s).
    auto ends = [w](int ms = 30000) {
        QElapsedTimer t;
        t.start();
        while (w->Searching() && t.elapsed() < ms) QCoreApplication::processEvents();
        // False means that the time ran out with the search still going. The loop has to process
        // events itself, since the blinking runs on a timer.
        return !w->Searching();
    };
    // Each colour the marker takes.
    PictureBox& p1 = graph.picture1;
    // The count below starts from this colour; with any other initial fill the first change would
    // be counted wrongly.
    ASSERT_EQ(p1.ShapeAt(GraphWindowModel::kShape1).fill, kMarkLightRed);
    QRgb last = kMarkLightRed;
    int changes = 0;
    QObject listener;
    QObject::connect(&p1, &PictureBox::changed, &listener, [&] {
        const QRgb f = p1.ShapeAt(GraphWindowModel::kShape1).fill;
        // The signal also comes for changes that leave the fill alone, so only a different colour
        // counts. With 50 cycles a find gives 100 changes plus the closing red, and two finds give
        // 202.
        if (f != last) ++changes;
        last = f;
    });

    // The mouse moves over another graph: the search still serves graph 2.
    gs.CurrentGraph = 5;
    w->Combo1()->setEditText("a");
    // "a" stands twice in Basalt: Yes goes on to the second place in the same name, and No ends
    // the search there.
    prompter.messageAnswers = {MsgAnswer::Yes, MsgAnswer::No};
    QTest::mouseClick(w->Command1(), Qt::LeftButton);
    // The click returns at once: the marker blinks while the program answers.
    EXPECT_TRUE(w->Searching());
    EXPECT_TRUE(Messages().empty());
    // At most the first blink colour may be set before the click returns; the rest has to come
    // from the timer.
    EXPECT_LE(changes, 1);
    ASSERT_TRUE(ends());
    const auto m = Messages();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].first, "Basalt Found.  Continue Search?");
    EXPECT_EQ(m[0].second, kProgramTitle);
    EXPECT_EQ(main->PanelText(1), "Sample: Basalt");
    // Two finds, each magenta and yellow 50 times, then light red.
    EXPECT_EQ(changes, 2 * (2 * kSingleMarkerCycles + 1));
    EXPECT_EQ(p1.ShapeAt(GraphWindowModel::kShape1).fill, kMarkLightRed);
    EXPECT_TRUE(p1.ShapeAt(GraphWindowModel::kShape1).visible);
    EXPECT_FALSE(Shown(w));  // No hides the window
    // and leaves the graph searched in front, not the data window.
    QMdiArea* area = main->findChild<QMdiArea*>();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->activeSubWindow(), main->GraphSubWindow(2));

    // The space bar in the list searches the text as it stands, and the
    // blank then reaches the text.
    main->ShowChild(w);
    prompter.ClearRecords();
    w->Combo1()->setEditText("Andesite");
    w->Combo1()->setFocus();
    prompter.messageAnswers = {MsgAnswer::Yes};
    QTest::keyClick(w->Combo1(), Qt::Key_Space);
    EXPECT_EQ(w->Combo1()->currentText(), "Andesite ");
    ASSERT_TRUE(ends());
    // One question proves that the search took the text before the blank was added, because
    // "Andesite " with a blank is part of no name.
    EXPECT_EQ(Messages().size(), 1u);

    // Cancel while a marker blinks ends the search: no question comes.
    prompter.ClearRecords();
    w->Combo1()->setEditText("Basalt");
    QTest::mouseClick(w->Command1(), Qt::LeftButton);
    ASSERT_TRUE(w->Searching());
    QTest::mouseClick(w->Command2(), Qt::LeftButton);
    EXPECT_FALSE(w->Searching());
    EXPECT_FALSE(Shown(w));
    // Gives a timer step that was still pending the chance to run; with a step of 0 ms it would
    // have asked its question by now.
    QTest::qWait(20);
    EXPECT_TRUE(Messages().empty());
    // Cancel can come while the marker is magenta or yellow, and still has to leave it in its
    // resting colour.
    EXPECT_EQ(p1.ShapeAt(GraphWindowModel::kShape1).fill, kMarkLightRed);

    // The graph closed while its marker blinks: the search ends, asking nothing.
    main->ShowChild(w);
    // The list still holds "Basalt" from the cancelled search, so this starts the same search
    // again.
    QTest::mouseClick(w->Command1(), Qt::LeftButton);
    ASSERT_TRUE(w->Searching());
    CloseGraphWindow(gs, 2);
    ASSERT_TRUE(ends(5000));
    EXPECT_TRUE(Messages().empty());
}

// ------------------------------------------------------------- export --

TEST_F(OutputUi, CopyGraphPutsTheMetafileOnTheClipboardOrLeavesItEmpty) {
    GraphWithMetafile(12, "EMF bytes of graph 12");
    state.graphs.HoverGraph = 12;
    main->Action(QStringLiteral("opzcopia"))->trigger();
    EXPECT_EQ(ClipboardPicture(), "EMF bytes of graph 12");
    // Copying takes the graph under the mouse and makes it the current one.
    EXPECT_EQ(state.graphs.CurrentGraph, 12);

    struct Case {
        const char* what;
        std::function<void()> spoil;
    };
    // A metafile needs both its file and its valid flag. Each case takes away one of them, so
    // neither check can stand in for the other.
    const Case cases[] = {
        {"missing", [this] { std::filesystem::remove(GraphMetafilePath(state, 12)); }},
        {"incomplete", [this] { state.graphs.GraphMetafileValid[12] = 0; }},
    };
    for (const Case& c : cases) {
        // Sets up a complete metafile again, as the case before has spoiled it.
        GraphWithMetafile(12, "EMF bytes of graph 12");
        c.spoil();
        // Puts something on the clipboard first: an empty one afterwards shows that the copy
        // cleared it, and did not merely fail to fill it.
        QGuiApplication::clipboard()->setText("something");
        main->Action(QStringLiteral("opzcopia"))->trigger();
        EXPECT_EQ(ClipboardPicture(), "") << c.what;
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "") << c.what;
        EXPECT_TRUE(Messages().empty()) << c.what;
    }
}

TEST_F(OutputUi, SaveGraphNamesAndFailures) {
    GraphWithMetafile(12, "EMF bytes of graph 12");
    state.graphs.HoverGraph = 12;
    state.graphs.CurrentGraph = 12;
    const std::pair<const char*, const char*> names[] = {
        {"fig", "fig.wmf"}, {"fig.wmf", "fig.wmf"}, {"fig.WMF", "fig.WMF.wmf"}};
    // ".wmf" is added unless the name already ends in it in lower case. The bytes are copied as
    // they are, whatever the name.
    for (const auto& [chosen, saved] : names) {
        prompter.saveAnswers.push_back(QString::fromStdString((folder.path() / chosen).string()));
        main->Action(QStringLiteral("opzSalvaGrafico"))->trigger();
        EXPECT_EQ(Bytes(folder.path() / saved), "EMF bytes of graph 12") << chosen;
        // The proposed name carries the number of the graph.
        EXPECT_EQ(LastOf(prompter.records, "prompter's records").text, "graph_12.wmf");
        EXPECT_EQ(LastOf(prompter.records, "prompter's records").title, "Salva grafico (.wmf) ...");
    }
    EXPECT_TRUE(Messages().empty());

    prompter.saveAnswers.push_back(std::nullopt);
    main->Action(QStringLiteral("opzSalvaGrafico"))->trigger();
    EXPECT_TRUE(Messages().empty());

    state.graphs.GraphMetafileValid[12] = 0;
    prompter.saveAnswers.push_back(QString::fromStdString((folder.path() / "cut").string()));
    main->Action(QStringLiteral("opzSalvaGrafico"))->trigger();
    // Unlike Copy, which stays silent about an incomplete metafile, Save reports it, and it must
    // not leave a file behind.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "cut.wmf"));
    auto m = Messages();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_TRUE(m[0].first.startsWith("An Error Occurred: ")) << m[0].first.toStdString();
    EXPECT_EQ(m[0].second, "Error");
}

TEST_F(OutputUi, EachCopyItemCopiesItsGridWithCarriageReturnsBetweenRows) {
    OpenPairs({{1, 1}, {1, 1}});
    // Fills two rows of three cells, enlarging the grid only where it is too small. Row 0 and
    // column 0 are left out of the block.
    auto fill = [](FlexGridModel& g) {
        const char* cells[2][3] = {{"a", "b", "c"}, {"d", "e", "f"}};
        if (g.Rows() < 3) g.SetRows(3);
        if (g.Cols() < 4) g.SetCols(4);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c) g.SetTextMatrix(r + 1, c + 1, cells[r][c]);
        // The current cell and the end of the selection are opposite corners of the block to be
        // copied, both included.
        g.SetCurrentCell(1, 1);
        g.SetSelectionEnd(2, 3);
    };
    fill(state.DataGrid);
    for (const char* item : {"opzcopiasel2", "opzCopiaSelezione"}) {
        // Cleared for each item, or the second would pass on the text copied by the first.
        QGuiApplication::clipboard()->clear();
        state.PopupTable = "DATI";
        main->Action(QString::fromLatin1(item))->trigger();
        // Tabs stand between cells and one carriage return between rows, with no line feed and
        // nothing after the last row.
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "a\tb\tc\rd\te\tf") << item;
    }
    // The data table's popup item copies nothing after another grid's popup.
    QGuiApplication::clipboard()->setText("kept");
    state.PopupTable = "CIPW";
    main->Action(QStringLiteral("opzcopiasel2"))->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
    // The CIPW popup copies the CIPW grid, not the data table.
    state.norms.CipwTable.SetRows(3);
    state.norms.CipwTable.SetCols(4);
    state.norms.CipwTable.SetTextMatrix(1, 1, "Q");
    state.norms.CipwTable.SetCurrentCell(1, 1);
    state.norms.CipwTable.SetSelectionEnd(1, 1);
    // This item follows PopupTable, which is still "CIPW", whereas the item tried before it serves
    // the data table alone. A selection of one cell gives its bare text.
    main->Action(QStringLiteral("opzCopiaSelezione"))->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Q");
}

// ------------------------------------------------------------ project --

TEST_F(OutputUi, ProjectItemsSaveAndOpenByNameAndRedrawOnce) {
    OpenPairs({{3, 2}, {1, 12}}, {"B1", "B2"});
    (void)state.graphs.GraphWindows(1);
    state.graphs.GraphSlotUsed[1] = 1;
    // The highest slot in use decides whether a project has graphs to redraw; the last part of the
    // test sets it to 0 for that reason.
    state.graphs.HighestGraphSlot = 1;
    state.graphs.GraphIsXY[1] = -1;
    state.graphs.GraphAxisMode[1] = "normx-normy";
    state.graphs.GraphDiagramName[1] = "none";
    // The data file has a single element, so it serves for both axes.
    state.graphs.GraphXElement[1] = 1;
    state.graphs.GraphYElement[1] = 1;
    state.graphs.GraphPlotWidth[1] = 500;
    state.graphs.GraphPlotHeight[1] = 300;
    state.graphs.GraphXMax[1] = 100;
    state.graphs.GraphYMax[1] = 100;
    state.graphs.GraphXStep[1] = 10;
    state.graphs.GraphYStep[1] = 10;
    state.graphs.GraphSymbolSize[1] = 4;
    state.graphs.GraphSymbolLineWidth[1] = 1;
    state.graphs.GraphLineWidth[1] = 1;
    // The two items are hidden in the menu, so they are run by name through RunAction instead of
    // being triggered.
    EXPECT_FALSE(main->Action(QStringLiteral("opzSaveproj"))->isVisible());
    EXPECT_FALSE(main->Action(QStringLiteral("opzProject"))->isVisible());
    const QString path = QString::fromStdString((folder.path() / "w.prj").string());
    prompter.saveAnswers.push_back(path);
    ASSERT_TRUE(main->RunAction(QStringLiteral("opzSaveproj")));
    EXPECT_EQ(LastOf(prompter.records, "prompter's records").title, "Save Data(.PRJ) ...");
    // The name chosen ends in ".prj", which does not count as the upper-case ending, so ".PRJ" is
    // added after it.
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "w.prj.PRJ"));
    EXPECT_TRUE(Messages().empty());

    // Each drawing of the graph completes one metafile.
    Kalplot& kp = KalplotObj(state);
    // The number is noted before the project is opened, and the difference from it gives the
    // drawings made since.
    const uint32_t drawn = kp.hemf;
    auto refreshes = [&kp, drawn] { return static_cast<int>(kp.hemf - drawn); };
    prompter.openAnswers.push_back(path + ".PRJ");
    ASSERT_TRUE(main->RunAction(QStringLiteral("opzProject")));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(refreshes(), 1);
    EXPECT_TRUE(DataShown());
    EXPECT_EQ(state.SampleNames[2], "B2");

    // A file that cannot be read: the message, and the work as it was.
    WriteFileBytes(folder.path() / "bad.PRJ", "2,2,");
    prompter.openAnswers.push_back(QString::fromStdString((folder.path() / "bad.PRJ").string()));
    main->RunAction(QStringLiteral("opzProject"));
    const auto m = Messages();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_TRUE(m[0].first.startsWith("An Error Occurred: ")) << m[0].first.toStdString();
    EXPECT_EQ(m[0].second, "Error");
    EXPECT_EQ(state.DataLoaded, kTrue);
    // Still 1: the failed opening must not redraw the graphs of the work that stays.
    EXPECT_EQ(refreshes(), 1);
    // The base name is the file name without its ".PRJ", so "w.prj.PRJ" leaves "w.prj".
    EXPECT_TRUE(state.DataFileBaseName.endsWith("w.prj"));

    // Without a graph slot nothing is redrawn.
    state.graphs.HighestGraphSlot = 0;
    const QString bare = QString::fromStdString((folder.path() / "bare.PRJ").string());
    prompter.saveAnswers.push_back(bare);
    main->RunAction(QStringLiteral("opzSaveproj"));
    prompter.openAnswers.push_back(bare);
    main->RunAction(QStringLiteral("opzProject"));
    // The records were not cleared after the bad file, so the one message counted is still that
    // one, and saving and opening the bare project added none.
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_EQ(refreshes(), 1);
}

}  // namespace
}  // namespace kalvora::test

namespace kalvora::test {
namespace {

// The round trip through the menu items: the graph comes back with
// its mixing model, drawn again from the recreated model files.
TEST_F(OutputUi, ProjectRoundTripRedrawsTheModelCurveFromItsRecreatedFiles) {
    std::string t = "2,2,1,\r\n\"SAMPLE\",\"SYMBOL\",\"COLOR\",\"SiO2\",\"Sr\",\r\n";
    // The value -12345.67 marks an element as missing, so B2 has no SiO2 and cannot be placed on
    // the graph. The label row gives colour 2 before symbol 3.
    t += "\"B1\",3,2,1,48.5,350,\r\n\"B2\",1,12,1,-12345.67,120,\r\n\"Basalts\",2,3\r\n";
    WriteFileBytes(folder.path() / "b.KVD", t);
    OpenThroughMenu(QString::fromStdString((folder.path() / "b.KVD").string()));
    ASSERT_EQ(state.DataLoaded, kTrue);
    GraphState& gs = state.graphs;
    (void)gs.GraphWindows(1);
    gs.GraphSlotUsed[1] = 1;
    gs.HighestGraphSlot = 1;
    gs.GraphIsXY[1] = -1;
    gs.GraphAxisMode[1] = "normx-normy";
    gs.GraphDiagramName[1] = "none";
    gs.GraphXElement[1] = 1;
    // SiO2 is on the x axis and Sr on the y axis, so a point needs both values to be drawn.
    gs.GraphYElement[1] = 2;
    gs.GraphPlotWidth[1] = 500;
    gs.GraphPlotHeight[1] = 300;
    gs.GraphXMin[1] = 40;
    gs.GraphXMax[1] = 80;
    gs.GraphXStep[1] = 10;
    gs.GraphYMin[1] = 0;
    // The axes, 40 to 80 and 0 to 400, take in B1 at (48.5,350) and the whole model curve.
    gs.GraphYMax[1] = 400;
    gs.GraphYStep[1] = 100;
    gs.GraphSymbolSize[1] = 4;
    gs.GraphSymbolLineWidth[1] = 1;
    gs.GraphLineWidth[1] = 1;
    gs.GraphModelXRow[1] = 1;
    gs.GraphModelYRow[1] = 2;
    gs.GraphModelCount[1] = 1;
    std::string d = "Mixing\r\n";
    for (int i = 0; i < 9; ++i) d += "/\r\n";
    // The 2 counts the element names that follow it.
    d += " 2 \r\nSiO2\r\nSr\r\n/\r\n/\r\n";
    std::string c =
        " 2            11            1             0             1             2             0             1 \r\n";
    c += "SiO2\r\nSr\r\n";
    // Eleven steps from (70,120) to (48.5,350): 70 - 21.5 and 120 + 230. The curve thus ends on
    // B1, and the number of steps must agree with the 11 in the heading line.
    for (int s = 0; s <= 10; ++s)
        c += " " + NumberText(70 - 2.15 * s).toStdString() + " \r\n " + NumberText(120 + 23.0 * s).toStdString() +
             " \r\n";
    WriteFileBytes(state.DataFolder() / "1modelExplain1.txt", d);
    WriteFileBytes(state.DataFolder() / "1modello1.txt", c);

    const QString path = QString::fromStdString((folder.path() / "rt.PRJ").string());
    prompter.saveAnswers.push_back(path);
    main->RunAction(QStringLiteral("opzSaveproj"));
    ASSERT_TRUE(Messages().empty());
    // Both model files are removed after saving, so the ones found later can only have been
    // written from the project.
    std::filesystem::remove(state.DataFolder() / "1modelExplain1.txt");
    std::filesystem::remove(state.DataFolder() / "1modello1.txt");
    // Set to 0 so that the points counted at the end come from the redraw and not from before.
    gs.GraphPointCount[1] = 0;
    prompter.openAnswers.push_back(path);
    main->RunAction(QStringLiteral("opzProject"));
    // Turns any message shown while opening into a failure that carries its text.
    for (const auto& m : Messages()) ADD_FAILURE() << m.first.toStdString();
    // The label stored in the data file has to come back with its pair, symbol 3 in colour 2.
    EXPECT_EQ(LegendLabelOfPair(state, {3, 2}), "Basalts");
    EXPECT_TRUE(std::filesystem::exists(state.DataFolder() / "1modelExplain1.txt"));
    EXPECT_TRUE(std::filesystem::exists(state.DataFolder() / "1modello1.txt"));
    // The redraw registered the 11 model points and B1 (B2 lacks SiO2).
    QStringList names;
    for (int n = 1; n <= gs.GraphPointCount[1]; ++n) names << state.points.PointSampleName(n, 1);
    // One registered point for each step of the curve, all under the model's name with its two
    // blanks.
    EXPECT_EQ(names.count("MODEL:  1"), 11) << names.join("|").toStdString();
    EXPECT_TRUE(names.contains("B1"));
}

}  // namespace
}  // namespace kalvora::test
