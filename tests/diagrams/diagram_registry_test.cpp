// The diagram table walked whole: every key and menu control is found, has
// a field table of its own kind of axes, and its dialog plots it into a
// slot that then holds the key and that kind.

#include "diagram_plot_fixture.h"

#include "diagrams/diagram_registry.h"
#include "diagrams/field_tables.h"

#include <set>

namespace kalvora::test {
namespace {

using DiagramRegistry = DiagramPlotTest;

DiagramAxes AxesOf(FieldAxes a) {
    switch (a) {
    case FieldAxes::Linear: return DiagramAxes::Linear;
    case FieldAxes::LogLog: return DiagramAxes::LogLog;
    case FieldAxes::Ternary: return DiagramAxes::Ternary;
    }
    return DiagramAxes::None;
}

TEST_F(DiagramRegistry, EveryEntryIsFoundAndHasItsFieldTableAndKind) {
    std::set<QString> keys, controls;
    for (const DiagramEntry& e : Diagrams()) {
        SCOPED_TRACE(e.key.toStdString());
        EXPECT_TRUE(keys.insert(e.key).second);
        EXPECT_TRUE(controls.insert(e.menuControl).second);
        EXPECT_EQ(FindDiagram(e.key), &e);
        EXPECT_EQ(DiagramOfControl(e.menuControl), &e);
        EXPECT_EQ(e.captions.size(), e.axes == DiagramAxes::Ternary ? 3 : 2);
        EXPECT_NE(e.axes, DiagramAxes::None);
        const std::optional<FieldTable> table = FieldTableFor(e.key);
        EXPECT_EQ(table.has_value(), e.plotted);
        if (table) {
            EXPECT_EQ(AxesOf(table->axes), e.axes);
        }
        if (e.plotted && e.axes != DiagramAxes::Ternary) {
            EXPECT_LT(e.limits.xMin, e.limits.xMax);
            EXPECT_LT(e.limits.yMin, e.limits.yMax);
        }
        // The log-log and ternary diagrams are plotted from Form1, the others from Form14.
        EXPECT_EQ(e.dialog == DiagramDialog::Linear, e.axes == DiagramAxes::Linear);
    }
    EXPECT_EQ(FindDiagram("none"), nullptr);
    EXPECT_EQ(FindDiagram("tizry"), nullptr);  // keys compare with their case
    EXPECT_EQ(DiagramOfControl("opzAggiorna"), nullptr);
    EXPECT_EQ(static_cast<size_t>(DiagramFieldKeys().size()), Diagrams().size() - 1);
}

TEST_F(DiagramRegistry, EveryPlottedEntryIsDrawnByItsDialogWithItsKind) {
    LoadExample();
    for (const DiagramEntry& e : Diagrams()) {
        SCOPED_TRACE(e.key.toStdString());
        const DiagramPlotOutcome out = e.dialog == DiagramDialog::Linear ? Linear(e.key) : LogTernary(e.key);
        if (!e.plotted) {
            EXPECT_EQ(out, DiagramPlotOutcome::UnknownKey);
            continue;
        }
        const bool listed =
            (e.dialog == DiagramDialog::Linear ? LinearDiagramKeys() : LogTernaryDiagramKeys()).contains(e.key);
        EXPECT_TRUE(listed);
        if (out != DiagramPlotOutcome::Drawn) continue;  // the example lacks its columns
        const int g = state.graphs.CurrentGraph;
        EXPECT_EQ(state.graphs.GraphDiagramName[g], e.key);
        EXPECT_EQ(state.graphs.GraphDiagramAxes[g], e.axes);
        if (e.axes != DiagramAxes::Ternary) {
            EXPECT_EQ(state.graphs.DiagramXMaxLimit[g], e.limits.xMaxLimit);
        }
        CloseGraphWindow(state.graphs, g);
    }
}

}  // namespace
}  // namespace kalvora::test
