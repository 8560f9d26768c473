// The graph window's mouse on screen, inside the main window: a move over
// a registered point fills the status bar and shows the marker, a right
// click shows the popup once with the items of the graph's kind, a click
// clears the read-out, a double click runs the case of the graph's kind,
// and a press delivers the hovered sample to the window that asked.

#include "shell/shell_ui_support.h"

#include "canvas/graph_window.h"
#include "canvas/graph_window_events.h"
#include "canvas/kalplot.h"
#include "plots/model_curves.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <functional>
#include <vector>

namespace kalvora::test {
namespace {

class GraphWindowMouseTest : public ShellUiTest {
protected:
    // A 500 by 300 linear X-Y graph in the first free slot with one point
    // registered at (150, 200).
    FRMPICTURE* XYGraph() {
        const int g = TakeGraphSlot(state.graphs, prompter);
        state.graphs.GraphIsXY[g] = kTrue;
        state.graphs.GraphDiagramName[g] = "none";
        state.graphs.GraphAxisMode[g] = "normx-normy";
        QString file = GraphMetafileBase(state, g);
        Kalplot& kp = KalplotObj(state);
        kp.NewRectGraph(file, 500, 300);
        kp.Finegraph();
        kp.MostraSpecifiche = true;
        const int n = ++state.graphs.GraphPointCount[g];
        state.points.PointScreenX(n, g) = 150;
        state.points.PointScreenY(n, g) = 200;
        state.points.PointDataX(n, g) = 52.5f;
        state.points.PointDataY(n, g) = 7.25f;
        state.points.PointSampleName(n, g) = "B12";
        QApplication::processEvents();
        return qobject_cast<FRMPICTURE*>(main->GraphSubWindow(g));
    }
};

TEST_F(GraphWindowMouseTest, MoveOverAPointFillsTheStatusBarAndAClickClearsIt) {
    FRMPICTURE* w = XYGraph();
    ASSERT_NE(w, nullptr);
    // A real mouse move over the point (picture1 is one unit per pixel, y up).
    PictureBox& p1 = w->Model().picture1;
    const QPointF px = p1.ToPixels(151, 201);
    QTest::mouseMove(&w->Pictures(), px.toPoint());
    QApplication::processEvents();
    EXPECT_EQ(main->PanelText(1), "Sample: B12");
    EXPECT_EQ(main->PanelText(2), "X = 52.50");
    EXPECT_EQ(main->PanelText(3), "Y = 7.25");
    EXPECT_TRUE(p1.ShapeAt(GraphWindowModel::kShape1).visible);
    EXPECT_EQ(state.GraphWindow.HoverSampleName, "B12");
    EXPECT_EQ(state.graphs.HoverGraph, w->Slot());

    w->PictureClick(1);
    EXPECT_EQ(main->PanelText(1), "");
    EXPECT_FALSE(p1.ShapeAt(GraphWindowModel::kShape1).visible);
    EXPECT_EQ(state.GraphWindow.HoverSampleName, "B12");  // kept
}

// The hover lasts while the mouse is on the point: a move off it, or a
// redraw of its graph, takes away the marker, the read-out and the name,
// so the popup offers no "Change Model" and a press delivers nothing.  A
// redraw of another graph leaves it.
TEST_F(GraphWindowMouseTest, TheHoverEndsOffThePointAndAtEveryRedrawOfItsGraph) {
    struct Case {
        const char* what;
        std::function<void(FRMPICTURE&, FRMPICTURE&)> act;  // (hovered window, another window)
        bool ends;
    };
    // A redraw as the binary drivers make it (the model curves' drawing
    // clears both pictures first).
    auto redraw = [this](FRMPICTURE& w) {
        state.graphs.CurrentGraph = static_cast<int16_t>(w.Slot());
        QString file = GraphMetafileBase(state, w.Slot());
        Kalplot& kp = KalplotObj(state);
        kp.NewRectGraph(file, 500, 300);
        disegnaMOD(state, prompter);
        kp.Finegraph();
    };
    const std::vector<Case> cases = {
        {"a move off the point", [](FRMPICTURE& w, FRMPICTURE&) { w.PictureMouseMove(1, 400.5, 100.5); }, true},
        {"a move over another graph's empty space",
         [](FRMPICTURE&, FRMPICTURE& other) { other.PictureMouseMove(1, 400.5, 100.5); }, true},
        {"a move within the point's reach", [](FRMPICTURE& w, FRMPICTURE&) { w.PictureMouseMove(1, 301.5, 99.5); },
         false},
        {"a redraw of the graph", [redraw](FRMPICTURE& w, FRMPICTURE&) { redraw(w); }, true},
        {"a redraw of only the inner picture", [](FRMPICTURE& w, FRMPICTURE&) { w.Model().Picture2.Cls(); }, true},
        {"a redraw of another graph", [redraw](FRMPICTURE&, FRMPICTURE& other) { redraw(other); }, false},
    };
    FRMPICTURE* w = XYGraph();
    FRMPICTURE* other = XYGraph();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(other, nullptr);
    const int g = w->Slot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A model point of the graph at (300, 100), besides B12.
        state.graphs.GraphPointCount[g] = 2;
        state.points.PointScreenX(2, g) = 300;
        state.points.PointScreenY(2, g) = 100;
        state.points.PointSampleName(2, g) = "MODEL:  1";
        w->PictureMouseMove(1, 300.5, 100.5);
        ASSERT_EQ(main->PanelText(1), "Sample: MODEL:  1");
        ASSERT_TRUE(w->Model().picture1.ShapeAt(GraphWindowModel::kShape1).visible);
        ASSERT_EQ(state.GraphWindow.HoverSampleName, "MODEL:  1");

        c.act(*w, *other);
        EXPECT_EQ(w->Model().picture1.ShapeAt(GraphWindowModel::kShape1).visible, !c.ends);
        EXPECT_EQ(main->PanelText(1).isEmpty(), c.ends);
        EXPECT_EQ(main->PanelText(2).isEmpty(), c.ends);
        EXPECT_EQ(state.GraphWindow.HoverSampleName.isEmpty(), c.ends);
        // The popup of a release here offers "Change Model" only on the point.
        state.graphs.CurrentGraph = static_cast<int16_t>(g);
        w->PictureRelease(1, Qt::RightButton);
        EXPECT_EQ(main->Action("opzCangeModel")->isVisible(), !c.ends);
        main->Menu("mnuPopupGraph")->hide();
        w->PictureMouseMove(1, 400.5, 100.5);  // the mouse leaves, for the next case
    }
    // A press after the mouse left B12 delivers nothing.
    w->PictureMouseMove(1, 150.5, 200.5);
    w->PictureMouseMove(1, 400.5, 100.5);
    state.GraphWindow.picks.PickC0 = kTrue;
    w->PicturePress(2, Qt::LeftButton);
    EXPECT_EQ(state.GraphWindow.picks.PickC0, kTrue);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(GraphWindowMouseTest, RightClickShowsThePopupOnceWithTheItemsOfTheKind) {
    FRMPICTURE* w = XYGraph();
    ASSERT_NE(w, nullptr);
    QMenu* menu = main->Menu("mnuPopupGraph");
    ASSERT_NE(menu, nullptr);
    int shown = 0;
    QObject::connect(menu, &QMenu::aboutToShow, [&] { ++shown; });
    state.graphs.CurrentGraph = static_cast<int16_t>(w->Slot());
    main->SetPanelText(1, "Sample: MODEL:  2");
    w->PictureRelease(1, Qt::RightButton);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(main->Action("opzmode")->isVisible());
    EXPECT_TRUE(main->Action("opzEliminaMod")->isVisible());
    EXPECT_FALSE(main->Action("opzModSpi")->isVisible());
    EXPECT_TRUE(main->Action("opzCangeModel")->isVisible());  // the status bar names a model point
    EXPECT_EQ(state.graphs.ClickedGraph, w->Slot());
    menu->hide();

    // An REE graph: Modify Spider instead of the model items.
    state.graphs.GraphIsXY[w->Slot()] = kFalse;
    state.graphs.GraphIsREE[w->Slot()] = kTrue;
    w->PicturePress(2, Qt::RightButton);
    w->PictureRelease(2, Qt::RightButton);  // the release of the same click opens nothing more
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(main->Action("opzModSpi")->isVisible());
    EXPECT_FALSE(main->Action("opzmode")->isVisible());
    menu->hide();
}

TEST_F(GraphWindowMouseTest, DoubleClickRunsTheCaseOfTheKind) {
    FRMPICTURE* w = XYGraph();
    ASSERT_NE(w, nullptr);
    std::vector<std::pair<GraphDoubleClick, int>> calls;
    // Only these two cases are listened to.
    QObject::disconnect(&state.events, &AppEvents::graphDoubleClicked, nullptr, nullptr);
    QObject listener;
    QObject::connect(&state.events, &AppEvents::graphDoubleClicked, &listener, [&calls](GraphDoubleClick c, int s) {
        if (c == GraphDoubleClick::XYOptions || c == GraphDoubleClick::PatternYRange) calls.emplace_back(c, s);
    });
    w->PictureDoubleClick(1);
    state.graphs.GraphIsXY[w->Slot()] = kFalse;
    state.graphs.GraphIsSpider[w->Slot()] = kTrue;
    w->PictureDoubleClick(1);
    w->PictureDoubleClick(2);  // Modify Spider: no handler installed, nothing happens
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], std::make_pair(GraphDoubleClick::XYOptions, w->Slot()));
    EXPECT_EQ(calls[1], std::make_pair(GraphDoubleClick::PatternYRange, w->Slot()));
}

TEST_F(GraphWindowMouseTest, PressDeliversTheHoveredSampleToTheAskingWindow) {
    FRMPICTURE* w = XYGraph();
    ASSERT_NE(w, nullptr);
    // The Models window's combo box "Parent C0".
    auto* combo = main->Window("Form12")->findChild<QComboBox*>("Combo1");
    ASSERT_NE(combo, nullptr);
    state.GraphWindow.picks.PickC0 = kTrue;

    // Without the marker shown (no point hovered) a press serves nothing.
    w->PicturePress(1, Qt::LeftButton);
    EXPECT_EQ(state.GraphWindow.picks.PickC0, kTrue);

    w->PictureMouseMove(1, 150.5, 200.5);
    w->PicturePress(1, Qt::LeftButton);
    EXPECT_EQ(state.GraphWindow.picks.PickC0, 0);
    EXPECT_EQ(combo->currentText(), "B12");
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back().first, "B12 Selected");
}

// After a load the graph still shows the earlier data set: a move over its
// points names nothing and a press delivers nothing, until it is drawn again.
TEST_F(GraphWindowMouseTest, AGraphOfAnEarlierDataSetReadsOutNothingUntilDrawnAgain) {
    FRMPICTURE* w = XYGraph();
    ASSERT_NE(w, nullptr);
    const int g = w->Slot();
    // The Models window's combo box "Parent C0".
    auto* combo = main->Window("Form12")->findChild<QComboBox*>("Combo1");
    ASSERT_NE(combo, nullptr);
    combo->setCurrentText(QString());
    w->PictureMouseMove(1, 150.5, 200.5);  // hovered before the load
    ASSERT_EQ(state.GraphWindow.HoverSampleName, "B12");
    for (int i = 1; i <= 3; ++i) main->SetPanelText(i, QString());

    emit state.events.dataSetInstalled();  // what every open and import does once the new set is in
    EXPECT_EQ(state.GraphWindow.HoverSampleName, "");
    state.GraphWindow.picks.PickC0 = kTrue;
    for (int picture : {1, 2}) {
        SCOPED_TRACE(picture);
        w->PictureMouseMove(picture, 150.5, 200.5);
        EXPECT_EQ(main->PanelText(1), "");
        EXPECT_FALSE(w->Model().picture1.ShapeAt(GraphWindowModel::kShape1).visible);
        w->PicturePress(picture, Qt::LeftButton);
        EXPECT_EQ(state.GraphWindow.picks.PickC0, kTrue);
    }
    // A name hovered elsewhere and the press on this graph: still nothing.
    state.GraphWindow.HoverSampleName = "B12";
    state.graphs.HoverGraph = static_cast<int16_t>(g);
    EXPECT_TRUE(ServePicks(state, 2).empty());
    EXPECT_EQ(combo->currentText(), "");

    // Drawn again from the data set now loaded: it reads out again.
    state.graphs.CurrentGraph = static_cast<int16_t>(g);
    QString file = GraphMetafileBase(state, g);
    Kalplot& kp = KalplotObj(state);
    kp.NewRectGraph(file, 500, 300);
    kp.Finegraph();
    const int n = ++state.graphs.GraphPointCount[g];
    state.points.PointScreenX(n, g) = 150;
    state.points.PointScreenY(n, g) = 200;
    state.points.PointSampleName(n, g) = "N1";
    w->PictureMouseMove(1, 150.5, 200.5);
    EXPECT_EQ(main->PanelText(1), "Sample: N1");
    w->PicturePress(1, Qt::LeftButton);
    EXPECT_EQ(state.GraphWindow.picks.PickC0, 0);
    EXPECT_EQ(combo->currentText(), "N1");
}

TEST_F(GraphWindowMouseTest, DoubleClickFillsTheOptionsDialogFromTheGraph) {
    FRMPICTURE* w = XYGraph();
    ASSERT_NE(w, nullptr);
    const int g = w->Slot();
    state.ElementCount = 2;
    state.ElementNames[1] = "Rb";
    state.ElementNames[2] = "Sr";
    GraphState& gs = state.graphs;
    gs.GraphXElement[g] = 1;
    gs.GraphYElement[g] = 2;
    gs.GraphXMin[g] = 0.5;
    gs.GraphXMax[g] = 2000;
    gs.GraphYMin[g] = 0;
    gs.GraphYMax[g] = 100;
    gs.GraphAxisMode[g] = "logx-logy";
    // The options dialog the main window installs, found by its controls' names.
    QWidget* form = main->Window("Form4");
    ASSERT_NE(form, nullptr);
    auto edit = [form](const char* name) { return form->findChild<QLineEdit*>(name); };
    QLineEdit* text7 = edit("Text7");
    QLineEdit* text8 = edit("Text8");
    QLineEdit* text9 = edit("Text9");
    QLineEdit* text11 = edit("Text11");
    auto* label8 = form->findChild<QLabel*>("Label8");
    auto* combo1 = form->findChild<QComboBox*>("Combo1");
    auto* combo6 = form->findChild<QComboBox*>("Combo6");
    for (QObject* o : std::initializer_list<QObject*>{text7, text8, text9, text11, label8, combo1, combo6})
        ASSERT_NE(o, nullptr);

    w->PictureDoubleClick(1);
    EXPECT_EQ(text8->text(), "4");   // Int(Log10(2000)) + 1
    EXPECT_EQ(text7->text(), "-1");  // Int(Log10(0.5))
    EXPECT_EQ(text9->text(), "/");   // a minimum of 0
    EXPECT_EQ(label8->text(), "LOG");
    EXPECT_EQ(combo1->count(), 2);
    EXPECT_EQ(combo1->currentText(), "Rb");
    EXPECT_TRUE(text11->isHidden());  // log-log graphs are square: the preset instead
    EXPECT_FALSE(combo6->isHidden());
    EXPECT_EQ(gs.ClickedGraph, g);
    EXPECT_TRUE(form->isVisible());
}

}  // namespace
}  // namespace kalvora::test
