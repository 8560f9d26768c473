// The diagram table walked whole: every key and menu control is found, has
// a field table of its own kind of axes, and its dialog plots it into a
// slot that then holds the key and that kind; the columns each entry needs
// are the ones it plots from, and a data set of just those draws it.

#include "diagram_plot_fixture.h"

#include "dataset/data_set.h"
#include "diagrams/diagram_registry.h"
#include "diagrams/field_tables.h"

#include <set>
#include <string>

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

// The operands a plotted column is made of.
QStringList OperandsOf(const PlottedColumn& c) {
    if (!c.derived) return {c.name};
    QStringList out{c.derived->a};
    if (!c.derived->b.isEmpty()) out << c.derived->b;
    return out;
}

// The name of the column a plotted column is drawn from.
QString ColumnNameOf(const PlottedColumn& c) { return c.derived ? c.derived->Name() : c.name; }

TEST_F(DiagramRegistry, EveryEntryPlotsFromTheColumnsItNeeds) {
    int fromNorm = 0;
    for (const DiagramEntry& e : Diagrams()) {
        SCOPED_TRACE(e.key.toStdString());
        EXPECT_EQ(DrawnFromCipwNorm(e.key), e.recipe.rule == ColumnRule::CipwNorm);
        if (!e.plotted) continue;
        if (e.recipe.rule == ColumnRule::CipwNorm) {
            ++fromNorm;
            EXPECT_TRUE(e.needs.isEmpty());
            EXPECT_TRUE(e.recipe.plots.empty());
            continue;
        }
        // One plotted column for each axis title or apex label.
        EXPECT_EQ(static_cast<qsizetype>(e.recipe.plots.size()), e.captions.size());
        // Everything plotted is made of needed columns; iron is found as
        // FeOtot or made from FeO and Fe2O3, and checked apart.
        for (const PlottedColumn& c : e.recipe.plots)
            for (const QString& operand : OperandsOf(c)) {
                const bool iron = operand == QLatin1String("FeOtot") && (PlotsIron(e) || c.derived);
                EXPECT_TRUE(e.needs.contains(operand) || iron) << operand.toStdString();
            }
        if (!e.recipe.refusal.isEmpty()) {
            EXPECT_TRUE(e.recipe.refusal.startsWith(QLatin1String("An Error Occurred: I'm not able to identify ")));
        }
    }
    EXPECT_EQ(fromNorm, 1);
    EXPECT_FALSE(DrawnFromCipwNorm("none"));
}

// A data set of exactly the columns an entry needs draws it, its axes on
// the plotted columns in the table's order and every derivation made; each
// needed column taken away is refused with the entry's message and title,
// and takes nothing.
TEST_F(DiagramRegistry, EachEntryIsDrawnFromItsNeedsAndRefusedWithoutOne) {
    for (const DiagramEntry& e : Diagrams()) {
        if (!e.plotted || e.recipe.rule == ColumnRule::CipwNorm) continue;
        SCOPED_TRACE(e.key.toStdString());
        QStringList columns = e.needs;
        if (PlotsIron(e) || e.recipe.rule == ColumnRule::FeOtotRatio) {
            if (!columns.contains(QLatin1String("FeOtot"))) columns << QStringLiteral("FeOtot");
        }
        auto plot = [&](const QStringList& names) {
            std::vector<std::string> storage;
            for (const QString& n : names) storage.push_back(n.toStdString());
            std::vector<const char*> pointers;
            for (const std::string& n : storage) pointers.push_back(n.c_str());
            const std::vector<double> row(names.size(), 5.0);
            Load(pointers, {row, row});
            prompter.ClearRecords();
            return e.dialog == DiagramDialog::Linear ? Linear(e.key) : LogTernary(e.key);
        };
        ASSERT_EQ(plot(columns), DiagramPlotOutcome::Drawn);
        const int g = state.graphs.CurrentGraph;
        for (const Derived& d : DerivationsOf(e)) {
            EXPECT_NE(FindColumn(state, d.Name()), kColumnNotFound) << d.Name().toStdString();
        }
        if (e.axes != DiagramAxes::Ternary) {
            const auto name = [&](int16_t c) { return state.ElementNames[static_cast<size_t>(c)]; };
            EXPECT_EQ(name(state.graphs.GraphXElement[g]), ColumnNameOf(e.recipe.plots[0]));
            EXPECT_EQ(name(state.graphs.GraphYElement[g]), ColumnNameOf(e.recipe.plots[1]));
        }
        CloseGraphWindow(state.graphs, g);

        for (const QString& missing : e.needs) {
            SCOPED_TRACE(missing.toStdString());
            QStringList fewer = columns;
            fewer.removeAll(missing);
            ASSERT_EQ(plot(fewer), DiagramPlotOutcome::Refused);
            const QString expected = e.recipe.refusal.isEmpty()
                                         ? QStringLiteral("An Error Occurred: I'm not able to identify ") + missing
                                         : e.recipe.refusal;
            ASSERT_EQ(prompter.records.size(), 1u);
            EXPECT_EQ(prompter.records[0].text, expected);
            EXPECT_EQ(prompter.records[0].title, e.recipe.refusalTitle);
            EXPECT_EQ(state.ElementCount, static_cast<int16_t>(fewer.size()));
            EXPECT_EQ(SlotsInUse(), 0);
        }
    }
}

}  // namespace
}  // namespace kalvora::test
