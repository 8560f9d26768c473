// The roads from the graph popup: "Refresh" over graphs of three kinds and
// "Change Simbol/Color" with its dialog (picks, Cancel, OK, the space bar).

#include "shell/shell_ui_support.h"

#include "canvas/canvas_test_util.h"
#include "canvas/graph_window.h"
#include "canvas/graph_window_model.h"
#include "diagrams/diagram_plots.h"
#include "plots/binary_plot.h"
#include "plots/triangular_plot.h"
#include "redraw/symbol_colour_dialog.h"

#include <QTest>

#include <filesystem>

namespace kalvora::test {
namespace {

// Runs the popup's actions through the main window and checks their effect on the graphs, the data
// table and the symbol dialog. The actions take their graph from ClickedGraph and their sample
// from HoverSampleName, so both are set in the shared state beforehand. Picks in the dialog go
// straight into the sample's table row, symbol in column 1 and colour in column 2; OK then redraws
// and Cancel restores the codes. Setting a graph's point count to 0 serves as the probe for a
// redraw, since drawing fills it again.
class RedrawUiTest : public ShellUiTest {
protected:
    // Looked up on each call, so no test holds a stale pointer; the result is null when there is
    // no such window or it has another type.
    SymbolColourDialog* Form5() { return qobject_cast<SymbolColourDialog*>(main->ExistingWindow("Form5")); }
    // Both the sub-window and the dialog inside it have to be visible. A null dialog counts as not
    // shown, so the check works whether closing hides or removes it.
    bool Shown(QWidget* w) {
        QMdiSubWindow* sub = w ? main->SubWindowOf(w) : nullptr;
        return sub && sub->isVisible() && w->isVisible();
    }
    int Binary() {
        // An EXPECT, because a fatal assertion can be used only in a function that returns void.
        EXPECT_EQ(PlotBinary(state, prompter, BinaryPlotTexts{"SiO2", "MgO", "LIN", "LIN", "500", "300", "Med", "2"}),
                  PlotOutcome::Drawn);
        return state.graphs.CurrentGraph;
    }
    // The popup's "Change Simbol/Color" over sample `name` of graph g.
    void ChangeSymbolOf(int g, const QString& name) {
        state.graphs.ClickedGraph = static_cast<int16_t>(g);
        state.GraphWindow.HoverSampleName = name;
        // The action reports true even when the hover name opens no dialog, so callers also check
        // Shown or the messages.
        ASSERT_TRUE(main->RunAction("opzCambiaSimbolo"));
    }
    void Click(int box) { QTest::mouseClick(Form5()->Box(box), Qt::LeftButton); }
    // The graph number follows "g10" directly: graph 1 writes g101.wmf.
    std::filesystem::path Metafile(int g) { return folder.data() / ("g10" + std::to_string(g) + ".wmf"); }
};

TEST_F(RedrawUiTest, RefreshRedrawsGraphsOfThreeKindsAndTheirMetafiles) {
    OpenExample();
    const int binary = Binary();
    ASSERT_EQ(PlotTriangular(state, prompter, TriangularPlotTexts{"SiO2", "MgO", "Al2O3", "500x500", "Med", "1"}),
              PlotOutcome::Drawn);
    const int ternary = state.graphs.CurrentGraph;
    DiagramDialogTexts t{"500", "350", "500x500", "Med", "2", "1"};
    ASSERT_EQ(PlotLogTernaryDiagram(state, prompter, "AFM-Irvine", t), DiagramPlotOutcome::Drawn);
    const int afm = state.graphs.CurrentGraph;
    const int points = state.graphs.GraphPointCount[binary];
    // The first drawings already wrote these files. Removing them makes their existence afterwards
    // proof that the Refresh wrote them anew.
    for (int g : {binary, ternary, afm}) std::filesystem::remove(Metafile(g));
    state.graphs.GraphPointCount[binary] = 0;
    // The ternary diagram was drawn last and is current, so another graph is made current to show
    // that Refresh restores the choice.
    state.graphs.CurrentGraph = static_cast<int16_t>(binary);
    prompter.ClearRecords();
    ASSERT_TRUE(main->RunAction("opzAggiorna"));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(state.graphs.CurrentGraph, binary);
    EXPECT_EQ(state.graphs.GraphPointCount[binary], points);
    EXPECT_GT(state.graphs.GraphPointCount[ternary], 0);
    EXPECT_GT(state.graphs.GraphPointCount[afm], 0);
    for (int g : {binary, ternary, afm}) {
        SCOPED_TRACE(g);
        ASSERT_TRUE(std::filesystem::exists(Metafile(g)));
        EXPECT_EQ(state.graphs.GraphMetafileValid[g], kTrue);
        KALVORA_EXPECT_CONVERTS(Metafile(g));
    }
}

TEST_F(RedrawUiTest, ChangeSymbolPicksThenOkRedrawsInTheNewSymbol) {
    OpenExample();
    const int g = Binary();
    const QString name = state.SampleNames[3];
    const QString oldSymbol = state.DataGrid.TextMatrix(3, 1);
    const QString oldColour = state.DataGrid.TextMatrix(3, 2);
    // The picks below are symbol 10 and colour 5. If the sample already had those codes, the
    // checks would pass without any pick taking effect.
    ASSERT_NE(oldSymbol, "10");
    ASSERT_NE(oldColour, "5");
    const int points = state.graphs.GraphPointCount[g];
    ChangeSymbolOf(g, name);
    ASSERT_NE(Form5(), nullptr);
    EXPECT_TRUE(Shown(Form5()));
    EXPECT_TRUE(Form5()->windowTitle().isEmpty());
    EXPECT_EQ(Form5()->SampleLabel->text(), "Sample: " + name);
    EXPECT_EQ(Form5()->Command1->text(), "Ok (SpBar)");
    EXPECT_EQ(Form5()->Box(9)->Colour(), QColor(0, 0, 0));  // colour code 1 in pure black
    // Picks write the table at once; Cancel puts the codes back and draws
    // nothing.
    state.graphs.GraphPointCount[g] = 0;
    Click(23);  // symbol 10
    Click(13);  // colour 5
    EXPECT_EQ(state.DataGrid.TextMatrix(3, 1), "10");
    EXPECT_EQ(state.DataGrid.TextMatrix(3, 2), "5");
    // Box 22 previews the symbol just picked.
    EXPECT_EQ(Form5()->Box(22)->Glyph(), 10);
    Form5()->Command2->click();
    EXPECT_FALSE(Shown(Form5()));
    EXPECT_EQ(state.DataGrid.TextMatrix(3, 1), oldSymbol);
    EXPECT_EQ(state.DataGrid.TextMatrix(3, 2), oldColour);
    // Still the 0 set before the picks: neither a pick nor Cancel redrew the graph.
    EXPECT_EQ(state.graphs.GraphPointCount[g], 0);
    // Again, on another sample first: the dialog names each.
    ChangeSymbolOf(g, state.SampleNames[4]);
    EXPECT_EQ(Form5()->SampleLabel->text(), "Sample: " + state.SampleNames[4]);
    Form5()->Command2->click();
    // "only this sample", OK with the space bar on Cancel; the dialog
    // opened from a hover over the sample's point, whose marker and name
    // the redraw ends.
    auto* window = qobject_cast<FRMPICTURE*>(main->GraphSubWindow(g));
    ASSERT_NE(window, nullptr);
    // The count is put back by hand, since nothing was redrawn after it was set to 0 and the hover
    // below needs points to find.
    state.graphs.GraphPointCount[g] = static_cast<int16_t>(points);
    int point = 0;
    // Points are numbered by drawing order, not by table row, so the sample is searched by name; 0
    // means that it was not drawn.
    for (int i = 1; i <= points; ++i)
        if (state.points.PointSampleName(i, g) == name) point = i;
    ASSERT_NE(point, 0);
    // Half a unit beside the stored position is enough to hit the point.
    window->PictureMouseMove(1, state.points.PointScreenX(point, g) + 0.5, state.points.PointScreenY(point, g) + 0.5);
    ASSERT_EQ(state.GraphWindow.HoverSampleName, name);
    ASSERT_TRUE(window->Model().picture1.ShapeAt(GraphWindowModel::kShape1).visible);
    // ChangeSymbolOf is not used here because it would overwrite the hover name that the mouse
    // move has just set.
    state.graphs.ClickedGraph = static_cast<int16_t>(g);
    ASSERT_TRUE(main->RunAction("opzCambiaSimbolo"));
    state.graphs.GraphPointCount[g] = 0;
    // Box 41 shows the symbol the sample had when the dialog opened, which after the Cancel is the
    // old one again.
    EXPECT_EQ(Form5()->Box(41)->Glyph(), oldSymbol.toInt());
    Form5()->Option2->setChecked(true);
    Click(4);  // symbol 5
    // Space on a focused button normally presses that button, which here would cancel. The dialog
    // has to treat the key as OK instead.
    QTest::keyClick(Form5()->Command2, Qt::Key_Space);
    EXPECT_FALSE(Shown(Form5()));
    EXPECT_EQ(state.DataGrid.TextMatrix(3, 1), "5");
    EXPECT_EQ(state.graphs.GraphPointCount[g], points);  // redrawn
    EXPECT_EQ(state.GraphWindow.HoverSampleName, "");
    EXPECT_FALSE(window->Model().picture1.ShapeAt(GraphWindowModel::kShape1).visible);
    // Guards the check of symbol 5 above: had the sample started with 5, that check would prove
    // nothing.
    EXPECT_NE(oldSymbol, "5");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(RedrawUiTest, TheActualColourOfColourCodeOneIsThePaletteColour) {
    OpenExample();
    const int g = Binary();
    state.DataGrid.SetTextMatrix(2, 2, "1");
    ChangeSymbolOf(g, state.SampleNames[2]);
    // Box 39 shows the sample's current colour as the graphs draw it, (1, 1, 1) for code 1, while
    // the pick box for the same code shows pure black. The two must not be merged into one lookup.
    EXPECT_EQ(Form5()->Box(39)->Colour(), QColor(1, 1, 1));
    EXPECT_EQ(Form5()->Box(9)->Colour(), QColor(0, 0, 0));
    // A hover name of no sample, or none (the mouse over empty space), opens
    // nothing and says why.
    Form5()->Command2->click();
    // The dialog was closed just before, so it can be visible in this loop only if the action
    // opened it again.
    for (const QString& hover : {QStringLiteral("MODEL:  1"), QString()}) {
        prompter.ClearRecords();
        ChangeSymbolOf(g, hover);
        EXPECT_FALSE(Shown(Form5()));
        ASSERT_EQ(Messages().size(), 1u) << hover.toStdString();
        EXPECT_TRUE(Messages()[0].first.startsWith("An Error Occurred: no sample is under the mouse"));
    }
}

}  // namespace
}  // namespace kalvora::test
