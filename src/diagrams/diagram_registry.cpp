/*
 * Holds the table that describes each diagram: its key, menu control, dialog, axes, needed
 * columns, limits, captions and the recipe for its plotted columns. Diagrams builds the table
 * once, and the lookups by key or by menu control scan it and return pointers into it. The other
 * functions answer questions about an entry, such as which columns it derives or whether it plots
 * iron, so plotting code need not test for keys. SetGraphDiagram carries the result over to a
 * graph slot by storing the key together with its axes.
 */
#include "diagrams/diagram_registry.h"

#include "platform/prompter.h"

namespace kalvora {

namespace {

using D = DiagramDialog;
using A = DiagramAxes;
using R = ColumnRule;
using O = OutsideCount;

// The empty second member marks a column that is read from the data set as it stands.
PlottedColumn Column(const char* name) { return {QString::fromLatin1(name), std::nullopt}; }
// The name is only the first operand, so Made(DivideBy("Ti", 100)) is named "Ti". Code that goes
// by the name must test derived first, as PlotsIron does.
PlottedColumn Made(const Derived& d) { return {d.a, d}; }
// The rebuild's own wording of the column missing: a second blank before
// its name (one graph's rebuild), another title (the Refresh).
PlottedColumn SecondBlank(PlottedColumn c) {
    // The column comes in and goes out by value, so these wrappers can be nested around one
    // another, as for Zr in the TiZrY entry.
    c.rebuildSecondBlank = true;
    return c;
}
PlottedColumn RefreshTitled(PlottedColumn c, const char* title) {
    c.refreshTitle = QString::fromLatin1(title);
    return c;
}

// clang-format off
std::vector<DiagramEntry> MakeDiagrams() {
    // Called without a name, this gives the start of the message; each entry appends its own list
    // of columns to it.
    const QString identify = CannotIdentify(QString());
    const QString siO2K2O = identify + "SiO2 or K2O";
    const QString tas = identify + "SiO2 or K2O or Na2O";
    // Shared by the three alkali-silica entries. The order is part of the AlkaliSum rule: silica
    // on X first, then the sum on Y, which has to be a derived column because the plot code
    // dereferences it.
    const std::vector<PlottedColumn> silicaAlkalies = {Column("SiO2"), Made(Sum("Na2O", "K2O"))};
    // Listed as F, A, M to match the captions of the two AFM entries, which label the top, left
    // and right apexes in that order.
    const std::vector<PlottedColumn> afm = {Column("FeOtot"), Made(Sum("Na2O", "K2O")), Column("MgO")};
    // Fields are filled by position. The limits read X minimum, maximum and step, the same for Y,
    // then the option limits as X maximum and minimum, Y maximum and minimum. PecceTay thus has X
    // from 50 to 70 by 5 and Y from 0 to 6 by 1. Plotted columns and captions must keep the same
    // order, X then Y or top, left, right. A recipe without a refusal text makes DiagramNeedsMet
    // name the first missing column instead.
    return {
        {"87Sr86SrVs143Nd144Nd", "opz87Sr86SrVs143Nd144Nd", D::Linear, A::Linear, {"87Sr/86Sr", "143Nd/144Nd"},
         {0.7, 0.71, 0.002, 0.512, 0.5136, 0.0005, 0.71, 0.7, 0.5135, 0.512}, {"87Sr/86Sr", "143Nd/144Nd"},
         {R::Listed, {Column("87Sr/86Sr"), Column("143Nd/144Nd")}, identify + "87Sr/86Sr or 143Nd/144Nd",
          kProgramTitle, O::Isotope}},
        {"206Pb204PbVs143Nd144Nd", "opz206Pb204PbVs143Nd144Nd", D::Linear, A::Linear, {"206Pb/204Pb", "143Nd/144Nd"},
         {17.5, 22.5, 0.5, 0.512, 0.5136, 0.0005, 17.5, 22.5, 0.5135, 0.512}, {"206Pb/204Pb", "143Nd/144Nd"},
         {R::Listed, {Column("206Pb/204Pb"), Column("143Nd/144Nd")}, identify + "206Pb/204Pb or 143Nd/144Nd",
          kProgramTitle, O::Isotope}},
        {"206Pb204PbVs87Sr86Sr", "opz206Pb204PbVs87Sr86Sr", D::Linear, A::Linear, {"206Pb/204Pb", "87Sr/86Sr"},
         {17.5, 22.5, 0.5, 0.7, 0.71, 0.002, 17.5, 22.5, 0.71, 0.7}, {"206Pb/204Pb", "87Sr/86Sr"},
         {R::Listed, {Column("206Pb/204Pb"), Column("87Sr/86Sr")}, identify + "206Pb/204Pb or 87Sr/86Sr",
          kProgramTitle, O::Isotope}},
        {"206Pb204PbVs207Pb204Pb", "opz206Pb204PbVs207Pb204Pb", D::Linear, A::Linear, {"206Pb/204Pb", "207Pb/204Pb"},
         {15, 23, 1, 15, 16, 0.1, 15, 23, 16, 15}, {"206Pb/204Pb", "207Pb/204Pb"},
         {R::Listed, {Column("206Pb/204Pb"), Column("207Pb/204Pb")}, identify + "206Pb/204Pb or 207Pb/204Pb",
          kProgramTitle, O::Isotope}},
        // Plotted from the CIPW norm, computed when the menu item is chosen.
        {"Strelemaitre", "opzQFANOR", D::Linear, A::Linear, {},
         {0, 100, 10, -40, 50, 10, 100, 0, 50, -40}, {"ANOR", "Q'-F'"}, {R::CipwNorm}},
        {"PecceTay", "opzPecceTaylor", D::Linear, A::Linear, {"SiO2", "K2O"},
         {50, 70, 5, 0, 6, 1, 70, 50, 6, 0}, {"SiO2", "K2O"},
         {R::Listed, {Column("SiO2"), Column("K2O")}, siO2K2O, kProgramTitle, O::FirstOutsidePositive}},
        {"Middle", "opzMiddle", D::Linear, A::Linear, {"SiO2", "K2O"},
         {44, 54, 2, 0, 4, 1, 54, 44, 4, 0}, {"SiO2", "K2O"},
         {R::Listed, {Column("SiO2"), Column("K2O")}, siO2K2O, kProgramTitle, O::FirstOutsidePositive}},
        {"LeBas", "opzTASLeBas", D::Linear, A::Linear, {"SiO2", "Na2O", "K2O"},
         {35, 77, 5, 0, 16, 2, 77, 35, 16, 0}, {"SiO2", "(Na2O+K2O)"},
         {R::AlkaliSum, silicaAlkalies, tas, "attention", O::EarlyTest}},
        {"coxV", "opzAlkaliesSilicaCoxV", D::Linear, A::Linear, {"SiO2", "Na2O", "K2O"},
         {35, 76, 5, 0, 17, 2, 76, 35, 17, 0}, {"SiO2", "(Na2O+K2O)"},
         {R::AlkaliSum, silicaAlkalies, tas, "Error", O::SampleTest}},
        {"coxP", "opzAlkaliesSilicaCoxP", D::Linear, A::Linear, {"SiO2", "Na2O", "K2O"},
         {35, 76, 5, 0, 17, 2, 76, 35, 17, 0}, {"SiO2", "(Na2O+K2O)"},
         {R::AlkaliSum, silicaAlkalies, tas, "Error", O::SampleTest}},
        {"gill", "opzAndesiteTypeaGill", D::Linear, A::Linear, {"SiO2", "K2O"},
         {50, 65, 2, 0, 4, 0.5, 65, 50, 4, 0}, {"SiO2", "K2O"},
         {R::Listed, {Column("SiO2"), Column("K2O")}, siO2K2O, "Error", O::SampleTest, "attention"}},
        // Each missing column refused alone.
        {"Myas", "opzSiO2FM", D::Linear, A::Linear, {"SiO2", "FeOtot", "MgO"},
         {0, 5, 0.5, 48, 65, 2, 5, 0, 65, 48}, {"(FeOtot/MgO)", "SiO2"},
         {R::FeOtotRatio, {Made(Ratio("FeOtot", "MgO")), Column("SiO2")}, {}, "Error", O::FirstOutsidePositive}},
        {"TaYbThYb", "opzTaYbThYb", D::LogTernary, A::LogLog, {"Yb", "Ta", "Th"},
         {0.01, 10, 100, 0.01, 100, 100, 9, 0.011, 99, 0.011}, {"Ta/Yb", "Th/Yb"},
         {R::Listed, {Made(Ratio("Ta", "Yb")), Made(Ratio("Th", "Yb"))}, identify + "Yb or Th or Ta"}},
        // The lower X limit of the options dialog is 1.1 times the axis
        // minimum, as for the other keys, so the dialog accepts the values
        // it is filled with.
        {"CrY", "opzCrY", D::LogTernary, A::LogLog, {"Y", "Cr"},
         {10, 100, 100, 10, 3000, 100, 90, 11, 2900, 11}, {"Y", "Cr"},
         {R::Listed, {Column("Y"), Column("Cr")}, identify + "Y or Cr"}},
        {"TiZrPearce", "opzTiZrBin", D::Linear, A::Linear, {"Zr", "Ti"},
         {0, 200, 20, 0, 20000, 2000, 200, 0, 20000, 0}, {"Zr", "Ti"},
         {R::Listed, {Column("Zr"), Column("Ti")}, identify + "Ti or Zr", "Error", O::SampleTest, "Error"}},
        {"NbY", "opzNbY", D::LogTernary, A::LogLog, {"Y", "Nb"},
         {1, 1000, 100, 1, 10000, 100, 900, 1.1, 9000, 1.1}, {"Y", "Nb"},
         {R::Listed, {Column("Y"), Column("Nb")}, identify + "Y or Nb"}},
        {"TaYb", "opzTaYb", D::LogTernary, A::LogLog, {"Yb", "Ta"},
         {0.1, 100, 10, 0.1, 100, 10, 90, 0.11, 90, 0.11}, {"Yb", "Ta"},
         {R::Listed, {Column("Yb"), Column("Ta")}, identify + "Ta or Yb"}},
        {"Rb(YNb)", "opzRbYNb", D::LogTernary, A::LogLog, {"Rb", "Y", "Nb"},
         {1, 10000, 100, 1, 10000, 100, 9000, 1.1, 9000, 1.1}, {"(Y + Nb)", "Rb"},
         {R::Listed, {Made(Sum("Y", "Nb")), Column("Rb")}}},
        {"Rb(YbTa)", "opzRbYbTa", D::LogTernary, A::LogLog, {"Rb", "Yb", "Ta"},
         {0.1, 1000, 10, 1, 10000, 100, 900, 0.11, 9000, 1.1}, {"(Yb + Ta)", "Rb"},
         {R::Listed, {Made(Sum("Yb", "Ta")), Column("Rb")}}},
        // Iron as FeOtot, or FeO or Fe2O3 to compute it, besides these.
        {"AFM-Kuno", "opzAFM1968", D::LogTernary, A::Ternary, {"Na2O", "K2O", "MgO"}, {}, {"F", "A", "M"},
         {R::Listed, afm}},
        {"AFM-Irvine", "opzAFM1971", D::LogTernary, A::Ternary, {"Na2O", "K2O", "MgO"}, {}, {"F", "A", "M"},
         {R::Listed, afm}},
        {"TiZrY", "opzTiZrY", D::LogTernary, A::Ternary, {"Ti", "Zr", "Y"}, {}, {"Ti/100", "Zr", "Y*3"},
         {R::Listed, {RefreshTitled(Made(DivideBy("Ti", 100)), "Error!"),
                      RefreshTitled(SecondBlank(Column("Zr")), "Error!"),
                      RefreshTitled(Made(Times("Y", 3)), "Error!")}}},
        {"TiZrSr", "opzTiZrSr", D::LogTernary, A::Ternary, {"Ti", "Zr", "Sr"}, {}, {"Ti/100", "Zr", "Sr/2"},
         {R::Listed, {RefreshTitled(Made(DivideBy("Ti", 100)), "Errore!"), RefreshTitled(Column("Zr"), "Errore!"),
                      Made(DivideBy("Sr", 2))}}},
        {"NbZrY", "opzNbZrY", D::LogTernary, A::Ternary, {"Nb", "Zr", "Y"}, {}, {"Nb*2", "Zr/4", "Y"},
         {R::Listed, {Made(Times("Nb", 2)), Made(DivideBy("Zr", 4)), SecondBlank(Column("Y"))}}},
        {"ThHfTa", "opzThHfTa", D::LogTernary, A::Ternary, {"Hf", "Th", "Ta"}, {}, {"Hf/3", "Th", "Ta"},
         {R::Listed, {SecondBlank(Made(DivideBy("Hf", 3))), Column("Th"), Column("Ta")}}},
        // The menu stores this key, but the dialog has no diagram for it.
        {"206Pb204PbVs208Pb204Pb", "opz206Pb204PbVs208Pb204Pb", D::Linear, A::Linear, {"206Pb/204Pb", "208Pb/204Pb"},
         {}, {"206Pb/204Pb", "208Pb/204Pb"}, {}, false},
    };
}
// clang-format on

}  // namespace

// The list is built on the first call and is const afterwards, so the entry pointers handed out
// below stay valid for the rest of the run.
const std::vector<DiagramEntry>& Diagrams() {
    static const std::vector<DiagramEntry> entries = MakeDiagrams();
    return entries;
}

const DiagramEntry* FindDiagram(const QString& key) {
    // The comparison is exact, including case. An unknown key gives nullptr, which callers have to
    // test before using the entry.
    for (const DiagramEntry& e : Diagrams())
        if (e.key == key) return &e;
    return nullptr;
}

const DiagramEntry* DiagramOfControl(const QString& control) {
    // Takes the menu control's name, such as "opzMiddle", where FindDiagram takes the key
    // "Middle".
    for (const DiagramEntry& e : Diagrams())
        if (e.menuControl == control) return &e;
    return nullptr;
}

bool DrawnFromCipwNorm(const QString& key) {
    const DiagramEntry* e = FindDiagram(key);
    // False for an unknown key as well as for a diagram drawn from columns.
    return e && e->recipe.rule == ColumnRule::CipwNorm;
}

bool PlotsIron(const DiagramEntry& e) {
    // The derived test keeps "Myas" out: its ratio FeOtot/MgO is also named "FeOtot", but it is a
    // derived column. The two AFM entries, which plot FeOtot itself, give true.
    for (const PlottedColumn& c : e.recipe.plots)
        if (!c.derived && c.name == QLatin1String("FeOtot")) return true;
    return false;
}

std::vector<Derived> DerivationsOf(const DiagramEntry& e) {
    std::vector<Derived> out;
    // Keeps the order of the plotted columns. "TaYbThYb" gives Ta/Yb and Th/Yb, and "PecceTay"
    // gives an empty list. A plain FeOtot is not included even when it has to be computed, so
    // callers counting new columns add it themselves.
    for (const PlottedColumn& c : e.recipe.plots)
        if (c.derived) out.push_back(*c.derived);
    return out;
}

QStringList DiagramKeysOf(DiagramDialog dialog) {
    QStringList keys;
    // Keys come out in table order. An entry with plotted set to false is left out here but can
    // still be found with FindDiagram.
    for (const DiagramEntry& e : Diagrams())
        if (e.dialog == dialog && e.plotted) keys << e.key;
    return keys;
}

void SetGraphDiagram(GraphState& gs, int g, const QString& key) {
    // Key and axes are written together so that they always agree. A key the table does not hold
    // is still stored, with None as its axes.
    const DiagramEntry* e = FindDiagram(key);
    gs.GraphDiagramName[g] = key;
    gs.GraphDiagramAxes[g] = e ? e->axes : DiagramAxes::None;
}

}  // namespace kalvora
