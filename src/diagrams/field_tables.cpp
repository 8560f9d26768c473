/*
 * Builds the boundaries, field names and legends of the diagrams from coordinates written in the
 * code. FieldTableFor looks a key up in a list of maker functions and runs the one that matches;
 * the maker passes its rows through Segments, Chain, Labels, TernaryLabels and Legend, and Table
 * puts the results together. Tables are made anew at each call, so a caller owns what it gets. The
 * one thing kept between calls is the key list of DiagramFieldKeys, which takes its order from the
 * diagram registry.
 */
#include "diagrams/field_tables.h"

#include "diagrams/diagram_registry.h"

#include <array>
#include <initializer_list>

namespace kalvora {

namespace {

// Colours are plain ints copied as they are into lines, labels and legend lines; nothing here
// checks or converts them.
constexpr int kBlack = 0;
constexpr int kBlue = 1;
constexpr int kCyan = 3;
constexpr int kLightRed = 12;

// Lets a boundary be written as four bare numbers, start point then end point; Segments adds the
// third coordinate.
struct SegmentRow {
    double x1, y1, x2, y2;
};
struct LabelRow {
    double x, y;
    const char* text;
};
// A position inside a triangle takes three values, in the same order as the vertices of that
// diagram's chains.
struct TernaryLabelRow {
    double a, b, c;
    const char* text;
};
// Holds a height and no horizontal position, so a table decides just how high a legend line
// stands.
struct LegendRow {
    double height;
    const char* text;
};

// One two-vertex line per listed segment.
std::vector<FieldLine> Segments(std::initializer_list<SegmentRow> rows, int colour = kBlack) {
    std::vector<FieldLine> lines;
    // The third coordinate is 0 because these rows are for X-Y diagrams. The row {0, 20, 100, 20}
    // becomes a line from (0, 20, 0) to (100, 20, 0). Rows that share an end point still give
    // separate lines, so moving a junction means changing every row that names it.
    for (const SegmentRow& r : rows) lines.push_back({colour, {{r.x1, r.y1, 0}, {r.x2, r.y2, 0}}});
    return lines;
}

// One line through the vertices in the order given. It does not close itself: an outline that must
// close repeats its first vertex at the end. The list's storage ends with the calling expression,
// so the line takes its own copy of the vertices. X-Y diagrams write two numbers per vertex and
// leave the third to FieldPoint.
FieldLine Chain(int colour, std::initializer_list<FieldPoint> vertices) { return {colour, vertices}; }

// One colour and one size hold for the whole list; a diagram whose names differ in colour has to
// fill its labels itself, as CrY does.
std::vector<FieldLabel> Labels(std::initializer_list<LabelRow> rows, int colour, double size) {
    std::vector<FieldLabel> labels;
    for (const LabelRow& r : rows) labels.push_back({{r.x, r.y, 0}, QString::fromLatin1(r.text), colour, size});
    return labels;
}

// Colour and size are fixed at black and 10, so the rows carry positions and text alone.
std::vector<FieldLabel> TernaryLabels(std::initializer_list<TernaryLabelRow> rows) {
    std::vector<FieldLabel> labels;
    for (const TernaryLabelRow& r : rows) labels.push_back({{r.a, r.b, r.c}, QString::fromLatin1(r.text), kBlack, 10});
    return labels;
}

std::vector<FieldLegendLine> Legend(std::initializer_list<LegendRow> rows) {
    std::vector<FieldLegendLine> legend;
    for (const LegendRow& r : rows) legend.push_back({r.height, QString::fromLatin1(r.text), kBlack, 10});
    return legend;
}

// Labels and legend may be left out and are then empty. Fields of FieldTable that are not set here
// keep their defaults, which is why a maker that needs labelAfterEachLine switches it on in the
// returned table.
FieldTable Table(const char* key, FieldAxes axes, std::vector<FieldLine> lines, std::vector<FieldLabel> labels = {},
                 std::vector<FieldLegendLine> legend = {}) {
    FieldTable t;
    t.key = QString::fromLatin1(key);
    t.axes = axes;
    // The lists come in by value and are moved on, so the rows built by the helpers are not copied
    // a second time.
    t.lines = std::move(lines);
    t.labels = std::move(labels);
    t.legend = std::move(legend);
    return t;
}

// ---------------------------------------------------------------------------
// Q'(F')-ANOR after Streckeisen and Le Maitre (1979); K2O-SiO2 after
// Peccerillo and Taylor (1976) and after Middlemost (1975)

FieldTable Strelemaitre() {
    // The first four rows are horizontals across the whole width, at y 20, 0, 5 and -10. The steep
    // boundaries bend at y = 0 and are therefore written in two parts that meet there, at x 17.5,
    // 31.5, 50, 70 and 87: the first climbs from (7.4, -40) to (17.5, 0) and leans back to (5.3,
    // 50). A new x at the bend must go into both parts.
    return Table("Strelemaitre", FieldAxes::Linear,
                 Segments({{0, 20, 100, 20},
                           {0, 0, 100, 0},
                           {0, 5, 100, 5},
                           {0, -10, 100, -10},
                           {7.4, -40, 17.5, 0},
                           {17.5, 0, 5.3, 50},
                           {30, -10, 31.5, 0},
                           {31.5, 0, 8.5, 50},
                           {31.5, -40, 40, -10},
                           {46, -10, 50, 0},
                           {50, 0, 24.5, 50},
                           {60, -40, 70, 0},
                           {70, 0, 50, 50},
                           {75.5, -40, 87, 0},
                           {87, 0, 70.5, 50}}),
                 Labels({{60, 40, "Dacite"},
                         {35, 40, "Rhyo-Dacite"},
                         {75, 15, "Andesite"},
                         {82, 4, "Basalt"},
                         {7, 40, "Rhyolite"},
                         {3, 4, "Trachyte"},
                         {0, -15, "Phonolite"},
                         {15, -20, "TephriPhonolite"},
                         {45, -20, "Tephrite"},
                         {68, -20, "Basanite"},
                         {38, 4, "Latite"},
                         {72, -1, "Hawaite"},
                         {52, -1, "Mugearite"}},
                        kBlack, 9));
}

// The high-K / shoshonitic boundary is that of the published diagram: (50,
// 2.0) to (56, 3.2) through (52, 2.4), then to (70, 4.8) through (63, 4.0).
FieldTable PecceTay() {
    // The point (56, 3.2) ends one row and starts the next, and also lies on the vertical at x =
    // 56. The verticals at 52, 56 and 63 run from 0 to 6 regardless of the sloping lines, so they
    // need no change when a slope is moved.
    return Table("PecceTay", FieldAxes::Linear,
                 Segments({{50, 0.3, 70, 1.3},
                           {50, 1.2, 70, 3.1},
                           {50, 2.0, 56, 3.2},
                           {56, 3.2, 70, 4.8},
                           {52, 0, 52, 6},
                           {56, 0, 56, 6},
                           {63, 0, 63, 6}}),
                 Labels({{51, 5.5, "Shoshonitic series"},
                         {54, 2.6, "High-K Calc-Alkaline series"},
                         {57, 1.5, "Calc-Alkaline series"},
                         {60, 0.4, "Tholeiitic series"}},
                        kBlack, 9));
}

FieldTable Middle() {
    // The names sit above, between and below the two lines. At x = 48 the upper line is at 0.66 +
    // 4 * 0.125 = 1.16 and the lower one near 0.27, so the name at 0.85 falls between them. Moving
    // a line may call for moving a name.
    return Table(
        "Middle", FieldAxes::Linear, Segments({{44, 0.66, 54, 1.91}, {44, 0.1281, 54, 0.4951}}),
        Labels({{46, 2.5, "Alkalic Rocks"}, {48, 0.85, "Sub Alkalic Rocks"}, {50, 0.2, "Low K - Sub Alkalic Rocks"}},
               kBlack, 9));
}

// ---------------------------------------------------------------------------
// TAS after Le Bas et al. (1986) and after Cox, Bell and Pankhurst (1979);
// andesite types after Gill (1981); SiO2 against FeOtot/MgO after
// Miyashiro (1974)

FieldTable LeBas() {
    // Fields share their corners: (57.6, 11.7) and (52, 5) each stand in four rows, and a change
    // to one row alone would open a gap. A label is a single line of text, so a longer name is
    // split over rows 0.6 apart in y, as "Basaltic", "Trachy-" and "andesite" at 7.9, 7.3 and 6.7.
    return Table(
        "LeBas", FieldAxes::Linear,
        Segments({{41, 0, 41, 3},         {41, 3, 41, 7},        {41, 7, 45, 9.4},       {45, 9.4, 48.4, 11.5},
                  {48.4, 11.5, 52.5, 14}, {45, 0, 45, 3},        {45, 3, 45, 5},         {45, 5, 49.4, 7.3},
                  {49.4, 7.3, 53, 9.3},   {53, 9.3, 57.6, 11.7}, {57.6, 11.7, 61, 13.5}, {45, 5, 52, 5},
                  {52, 5, 57, 5.9},       {57, 5.9, 63, 7},      {63, 7, 69, 8},         {73.5, 3, 69, 8},
                  {69, 8, 69, 13},        {63, 2, 63, 7},        {63, 7, 57.6, 11.7},    {57.6, 11.7, 52.5, 14},
                  {52.5, 14, 49, 15.5},   {57, 1.5, 57, 5.9},    {57, 5.9, 53, 9.3},     {53, 9.3, 48.4, 11.5},
                  {52, 0, 52, 5},         {52, 5, 49.4, 7.3},    {49.4, 7.3, 45, 9.4},   {45, 3, 41, 3}}),
        Labels({{65, 4.2, "Dacite"},
                {57.6, 4, "Andesite"},
                {52.4, 3.8, "Basaltic"},
                {52.3, 3.2, "Andesite"},
                {47, 3.25, "Basalt"},
                {41.5, 2.2, "Picro"},
                {41.4, 1.6, "Basalt"},
                {47.4, 6.25, "Trachy"},
                {47.4, 5.65, "Basalt"},
                {50.6, 7.9, "Basaltic"},
                {50.6, 7.3, "Trachy-"},
                {50.8, 6.7, "andesite"},
                {56, 9, "Trachy-"},
                {56, 8.4, "andesite"},
                {71, 8, "Rhyolite"},
                {63, 11, "Trachyte"},
                {62, 10, "Trachydacite"},
                {55, 14, "Phonolite"},
                {49.1, 12, "TephriPhonolite"},
                {40, 12.5, "Foidite"},
                {45.7, 9.7, "Phonotephrite"},
                {43, 8, "Tephrite"},
                {42, 7, "Basanite"}},
               kBlack, 9));
}

// The boundaries shared by the volcanic and the plutonic names.  Eight rows
// go back over the row before them; they are kept, so the calls are those
// of the published listing.
std::vector<FieldLine> CoxSegments() {
    // The 36 rows give 36 lines but 28 distinct segments; {63, 3.5, 63, 7}, for example, retraces
    // {63, 7, 63, 3.5}. Anyone who moves such a segment has to change both rows, or the old
    // boundary stays visible beside the new one.
    return Segments({{52, 1.7, 52, 5.7},   {52, 5.7, 53, 7},     {53, 7, 57, 9},       {57, 9, 62, 10},
                     {62, 10, 65, 9},      {65, 9, 70, 5.5},     {69, 11.8, 65, 9},    {65, 9, 63, 7},
                     {63, 7, 63, 3.5},     {63, 3.5, 63, 7},     {63, 7, 55, 5.7},     {55, 5.7, 55, 1.7},
                     {55, 1.7, 55, 5.7},   {55, 5.7, 44.5, 5.7}, {44.5, 5.7, 41, 3},   {41, 3, 44.5, 5.7},
                     {44.5, 5.7, 46, 7},   {46, 7, 53, 7},       {53, 7, 46, 7},       {46, 7, 48, 8.5},
                     {48, 8.5, 45.5, 9.5}, {45.5, 9.5, 48, 8.5}, {48, 8.5, 50, 9.3},   {50, 9.3, 57, 9},
                     {57, 9, 50, 9.3},     {50, 9.3, 55, 11.3},  {55, 11.3, 49, 15},   {49, 15, 55, 11.3},
                     {55, 11.3, 58, 11.3}, {62, 14, 58, 11.3},   {58, 11.3, 62, 10},   {39, 4, 44, 8.5},
                     {44, 8.5, 41, 9.5},   {41, 9.5, 44, 8.5},   {44, 8.5, 45.5, 9.5}, {45.5, 9.5, 51.5, 13.5}});
}

FieldTable CoxV() {
    // The volcanic names. The boundaries come from CoxSegments, so an edit there moves the fields
    // of coxP too, and the names of both tables should then be checked against them.
    return Table(
        "coxV", FieldAxes::Linear, CoxSegments(),
        Labels({{65, 6, "Dacite"},     {57.6, 4, "Andesite"},   {51.5, 3.8, "Basaltic"},    {51.5, 3.2, "Andesite"},
                {45, 4.2, "Basalt"},   {56, 8, "Trachy-"},      {56, 7.4, "Andesite"},      {67, 9, "Rhyolite"},
                {61, 12, "Trachyte"},  {54.5, 14, "Phonolite"}, {49, 11.8, "Phono-"},       {49, 11.2, "tephrite"},
                {43, 8, "Tephrite"},   {42, 7, "Basanite"},     {53.5, 10.4, "Benmoreite"}, {49, 8.5, "Mugearite"},
                {47, 6.8, "Hawaiite"}, {41, 12, "Phonolitic"},  {41, 11.4, "Nephelinite"},  {35, 8.4, "Nephelinite"}},
               kBlack, 9));
}

FieldTable CoxP() {
    // The plutonic names over the same boundaries as coxV. The names are fewer and placed afresh,
    // so the two label lists do not correspond row by row.
    return Table("coxP", FieldAxes::Linear, CoxSegments(),
                 Labels({{64.5, 6.2, "Quarz"},
                         {64.5, 5.6, "Diorite"},
                         {57.6, 4, "Diorite"},
                         {45, 4.2, "Gabbro"},
                         {52.5, 8, "Syeno-Diorite"},
                         {67, 9, "Granite"},
                         {61, 12, "Syenite"},
                         {53.9, 14.2, "Nepheline-"},
                         {54.7, 13.6, "Syenite"},
                         {53.5, 10.4, "Syenite"},
                         {47, 6.8, "Gabbro"},
                         {38.5, 8.4, "ijolite"}},
                        kBlack, 9));
}

FieldTable Gill() {
    // Has boundaries but no names. The upper edge rises from (53, 2.55) to (63, 4), and the
    // divider at x = 57 stops exactly on it: 2.55 + 0.4 * 1.45 = 3.13. If the edge is moved, that
    // end has to be worked out again. The two inner lines run the full width from 53 to 63 and
    // cross the divider.
    return Table("gill", FieldAxes::Linear,
                 Segments({{53, 0, 53, 2.55},
                           {53, 2.55, 63, 4},
                           {63, 4, 63, 0},
                           {57, 0, 57, 3.13},
                           {53, 1.58, 63, 2.4},
                           {53, 0.54, 63, 1}}));
}

FieldTable Myas() {
    // X is the FeOtot/MgO ratio and Y is SiO2, so the silica values 48 to 65 are the second number
    // of each pair. The four rows follow practically one straight line: x grows by 0.781 for each
    // 5 in y, and by 0.312 for the last 2.
    return Table(
        "Myas", FieldAxes::Linear,
        Segments({{0.813, 48, 1.594, 53}, {1.594, 53, 2.375, 58}, {2.375, 58, 3.156, 63}, {3.156, 63, 3.468, 65}}),
        Labels({{3, 50, "Tholeiitic"}, {0.5, 60, "Calc-Alkaline"}}, kBlack, 9));
}

// ---------------------------------------------------------------------------
// mantle end members: a box and its name per end member

struct EndMember {
    const char* name;
    // Each centre is used as x or y depending on the diagram, so one corrected value here moves
    // the box in every diagram built by EndMemberBoxes.
    double sr, nd, pb;  // centres on 87Sr/86Sr, 143Nd/144Nd, 206Pb/204Pb
};
// The order here is the order of the boxes and of their names. The outer braces belong to
// std::array, the next pair to the array inside it.
constexpr std::array<EndMember, 4> kEndMembers{{{"DMM", 0.7022, 0.5133, 18},
                                                {"HIMU", 0.70285, 0.51285, 21.8},
                                                {"EM-I", 0.7053, 0.51236, 18},
                                                {"EM-II", 0.7078, 0.51258, 19}}};
// Half the side of a box, the same for the four end members. DMM on the Sr axis therefore runs
// from 0.7022 - 0.0003 = 0.7019 to 0.7025, and on the Pb axis from 17.85 to 18.15.
constexpr double kHalfSr = 0.0003, kHalfNd = 0.00004, kHalfPb = 0.15;

// Says which centre and which half width an axis takes. Centre and HalfWidth treat whatever is
// neither Sr nor Nd as Pb, so a further ratio needs a branch in both.
enum class Ratio { Sr, Nd, Pb };

double Centre(const EndMember& m, Ratio r) { return r == Ratio::Sr ? m.sr : r == Ratio::Nd ? m.nd : m.pb; }
double HalfWidth(Ratio r) { return r == Ratio::Sr ? kHalfSr : r == Ratio::Nd ? kHalfNd : kHalfPb; }

// Left edge upward, top edge rightward, right edge downward, bottom edge
// leftward; the name hangs from the lower-left corner.
void AddBox(FieldTable& t, const char* name, double xl, double xh, double yl, double yh) {
    // Five vertices for four sides: the lower-left corner is repeated to close the box.
    t.lines.push_back(Chain(kBlack, {{xl, yl, 0}, {xl, yh, 0}, {xh, yh, 0}, {xh, yl, 0}, {xl, yl, 0}}));
    // One label goes in with each line, so label i names line i; tables that set
    // labelAfterEachLine depend on this pairing.
    t.labels.push_back({{xl, yl, 0}, QString::fromLatin1(name), kBlack, 9});
}

// Makes a box per end member for any two of the three ratios, x first. With Pb and Nd, HIMU comes
// out as 21.65 to 21.95 by 0.51281 to 0.51289. The key is only stored in the table; it does not
// choose the ratios, so the caller must pass ratios that fit it.
FieldTable EndMemberBoxes(const char* key, Ratio x, Ratio y) {
    FieldTable t = Table(key, FieldAxes::Linear, {});
    t.labelAfterEachLine = true;
    for (const EndMember& m : kEndMembers) {
        const double cx = Centre(m, x), cy = Centre(m, y), hx = HalfWidth(x), hy = HalfWidth(y);
        AddBox(t, m.name, cx - hx, cx + hx, cy - hy, cy + hy);
    }
    return t;
}

// These boxes are given by their edges, in the order x low, x high, y low, y high, because their
// sizes differ: DMM is 2.3 by 0.33 and HIMU 1 by 0.08. The shared half widths could not express
// that. BSE appears in this table alone, so it is not in kEndMembers.
FieldTable LeadBoxes() {
    FieldTable t = Table("206Pb204PbVs207Pb204Pb", FieldAxes::Linear, {});
    t.labelAfterEachLine = true;
    AddBox(t, "DMM", 15.5, 17.8, 15.12, 15.45);
    AddBox(t, "HIMU", 21, 22, 15.82, 15.9);
    AddBox(t, "EM-I", 16.7, 17.8, 15.36, 15.52);
    AddBox(t, "EM-II", 18.5, 19.6, 15.62, 15.72);
    AddBox(t, "BSE", 17.6, 18, 15.55, 15.7);
    return t;
}

// ---------------------------------------------------------------------------
// trace-element discrimination diagrams of basalts (Pearce and Cann 1973,
// Pearce 1982) and granites (Pearce et al. 1984)

FieldTable TaYbThYb() {
    // The coloured chains do not repeat their first vertex and so stay open: the red one starts at
    // (10, 8.5) and ends at (7, 20). Coordinates must be above 0, since a logarithmic axis has no
    // place for zero or less.
    return Table("TaYbThYb", FieldAxes::LogLog,
                 {Chain(kLightRed, {{10, 8.5}, {0.96, 0.55}, {0.37, 0.18}, {0.21, 0.42}, {0.48, 1.1}, {7, 20}}),
                  Chain(kBlue, {{0.035, 0.013}, {0.95, 0.6}, {2.4, 1.8}, {1.5, 3.5}, {0.49, 1}, {0.017, 0.02}}),
                  Chain(kBlack, {{0.9, 0.22}, {0.32, 0.85}}), Chain(kBlack, {{1.8, 0.63}, {0.7, 2.1}}),
                  Chain(kCyan, {{0.6, 100},
                                {0.021, 1.2},
                                {0.024, 0.019},
                                {0.13, 0.13},
                                {0.18, 0.19},
                                {0.18, 0.3},
                                {0.24, 0.78},
                                {0.95, 4}}),
                  Chain(kBlack, {{0.016, 0.32}, {0.18, 0.3}}), Chain(kBlack, {{0.017, 4}, {0.77, 3}})},
                 Labels({{0.018, 5.5, "SHO"},
                         {0.018, 3.7, "CA"},
                         {0.016, 0.45, "CA"},
                         {0.016, 0.29, "TH"},
                         {0.8, 0.2, "TH"},
                         {0.9, 0.3, "TR"},
                         {1.5, 0.6, "TR"},
                         {1.8, 0.9, "ALK"},
                         {0.11, 10, "VAB"},
                         {5, 8.5, "WPB"},
                         {0.05, 0.05, "MORB"}},
                        kBlue, 6));
}

FieldTable CrY() {
    // The blue and red outlines start and end at y = 10 and are open along that level, while the
    // cyan one returns to (26, 68) and closes.
    FieldTable t = Table("CrY", FieldAxes::LogLog,
                         {Chain(kBlue, {{11, 10}, {10, 68}, {10, 1400}, {20, 1400}, {30, 200}, {40, 10}}),
                          Chain(kLightRed, {{27, 10}, {27, 68}, {20, 1000}, {30, 900}, {49, 100}, {49, 10}}),
                          Chain(kCyan, {{26, 68}, {61, 68}, {55, 500}, {30, 950}, {19, 1050}, {26, 68}})});
    // Filled by hand because each name takes the colour of its outline. The order must follow the
    // lines above, blue, red, cyan, for label i to belong to line i.
    t.labels = {{{15, 100, 0}, QStringLiteral("VAB"), kBlue, 6},
                {{40, 30, 0}, QStringLiteral("WPB"), kLightRed, 6},
                {{44, 250, 0}, QStringLiteral("MORB"), kCyan, 6}};
    t.labelAfterEachLine = true;
    return t;
}

FieldTable TiZrPearce() {
    // The fields are bounded by several chains together: the first ends at (78, 6400), where the
    // last begins, and the last ends at (39, 3100), where the second begins. These shared points
    // must be changed in both places. The explanations of the letters are ordinary labels, set at
    // x = 0 from y = 20000 down in steps of 1000, so they are placed in data units and not by the
    // legend.
    return Table("TiZrPearce", FieldAxes::Linear,
                 {Chain(kBlack, {{12, 1700}, {18, 4600}, {52, 8500}, {78, 6400}}),
                  Chain(kBlack, {{39, 3100},
                                 {31, 4100},
                                 {84, 10400},
                                 {131, 13000},
                                 {167, 10900},
                                 {131, 7100},
                                 {192, 6600},
                                 {190, 3400},
                                 {113, 2400},
                                 {65, 2400},
                                 {12, 1700}}),
                  Chain(kBlack, {{65, 2400}, {65, 5400}, {89, 7400}, {113, 7400}, {135, 7100}}),
                  Chain(kBlack, {{78, 6400}, {39, 3100}})},
                 Labels({{18, 3100, "A"},
                         {52, 6400, "B"},
                         {113, 5400, "C"},
                         {113, 10400, "D"},
                         {0, 20000, "A: Island-Arc Tholeiites"},
                         {0, 19000, "B: MORB, Calc-Alkali Basalts and Island-Arc Tholeiites"},
                         {0, 18000, "C: Calc-Alkali Basalts"},
                         {0, 17000, "D: MORB"}},
                        kBlack, 9));
}

FieldTable NbY() {
    // Three boundaries meet at (50, 10). The fourth starts at (25, 25), which lies on the first
    // one only on logarithmic axes: there the line from (1, 2000) to (50, 10) passes x = 25 near y
    // = 25.6, while on linear axes it would pass near 1025. End points taken from this table
    // cannot be reused on linear axes.
    return Table("NbY", FieldAxes::LogLog,
                 Segments({{1, 2000, 50, 10}, {40, 1, 50, 10}, {50, 10, 1000, 100}, {25, 25, 1000, 400}}),
                 Labels({{2, 10, "VAG+syn-COLG"}, {150, 7, "ORG"}, {20, 250, "WPG"}}, kBlack, 10));
}

FieldTable TaYb() {
    // Four rows meet at (3, 2) and three at (5, 1); the short row between the two points joins
    // them, so moving either one also means editing that row.
    return Table(
        "TaYb", FieldAxes::LogLog,
        Segments({{0.55, 20, 3, 2}, {0.1, 0.35, 3, 2}, {3, 2, 5, 1}, {5, 0.05, 5, 1}, {5, 1, 100, 7}, {3, 2, 100, 20}}),
        Labels({{0.2, 3, "syn-COLG"}, {0.9, 0.5, "VAG"}, {5, 10, "WPG"}, {10, 0.5, "ORG"}}, kBlack, 10));
}

FieldTable RbYNb() {
    // The steep boundary is cut at (51.5, 8) because another starts there, and its slope changes
    // at that point: x goes from 55 to 51.5 above it and from 51.5 to 50 below.
    return Table(
        "Rb(YNb)", FieldAxes::LogLog,
        Segments({{2, 80, 55, 300}, {55, 300, 400, 2000}, {55, 300, 51.5, 8}, {51.5, 8, 50, 1}, {51.5, 8, 2000, 400}}),
        Labels({{5, 1000, "syn-COLG"}, {7, 20, "VAG"}, {100, 120, "WPG"}, {130, 9, "ORG"}}, kBlack, 10));
}

// The syn-COLG / WPG boundary runs from (6, 200) to (50, 2000).
FieldTable RbYbTa() {
    // The boundary at x = 6 is one row from y = 200 down to 1. The last row starts on it at (6, 8)
    // without cutting it, which holds as long as the boundary stays vertical.
    return Table("Rb(YbTa)", FieldAxes::LogLog,
                 Segments({{0.5, 140, 6, 200}, {6, 200, 50, 2000}, {6, 200, 6, 1}, {6, 8, 200, 400}}),
                 Labels({{1, 800, "syn-COLG"}, {1, 15, "VAG"}, {10, 110, "WPG"}, {20, 9, "ORG"}}, kBlack, 10));
}

// ---------------------------------------------------------------------------
// ternary diagrams: AFM after Kuno (1968) and Irvine and Baragar (1971);
// Ti-Zr-Y and Ti-Zr-Sr after Pearce and Cann (1973); Nb-Zr-Y after Meschede
// (1986); Th-Hf-Ta after Wood (1980)

FieldTable AfmKuno() {
    // One open curve without names. The three values of a vertex are percentages that add up to
    // 100, as 24 + 72 + 4, and the third rises from 4 to 40 along the curve; a corrected vertex
    // should keep both properties.
    return Table("AFM-Kuno", FieldAxes::Ternary,
                 {Chain(kBlack, {{24, 72, 4},
                                 {39.5, 50, 10.5},
                                 {50, 34.5, 15.5},
                                 {57, 21.5, 21.5},
                                 {58, 16.5, 25.5},
                                 {55.5, 12.5, 32},
                                 {50.5, 9.5, 40}})});
}

FieldTable AfmIrvine() {
    // Built like the Kuno curve, so that the two boundaries can be compared: triples adding up to
    // 100, with the third value rising from 5 to 50.
    return Table("AFM-Irvine", FieldAxes::Ternary,
                 {Chain(kBlack, {{36.2, 58.8, 5},
                                 {42.4, 47.6, 10},
                                 {52.6, 29.6, 17.8},
                                 {54.6, 25.4, 20},
                                 {54.6, 21.4, 24},
                                 {52.8, 19.4, 27.8},
                                 {51.1, 18.9, 30},
                                 {43.4, 16.6, 40},
                                 {35, 15, 50}})});
}

FieldTable TiZrY() {
    // The first chain returns to its start (24, 55.5, 20.5) at the eleventh vertex and then goes
    // on through the inside to (48, 24, 28), drawing the outline and one inner boundary in a
    // single stroke. The two short chains run from that inner boundary to the outline and separate
    // A, B and C.
    return Table("TiZrY", FieldAxes::Ternary,
                 {Chain(kBlack, {{24, 55.5, 20.5},
                                 {28, 59, 13},
                                 {50, 38.5, 11.5},
                                 {48, 24, 28},
                                 {39, 20.5, 40.5},
                                 {30, 26, 44},
                                 {19, 40, 41},
                                 {10, 55, 35},
                                 {10, 62.5, 27.5},
                                 {16, 63, 21},
                                 {24, 55.5, 20.5},
                                 {29.5, 45, 25.5},
                                 {42.5, 30, 27.5},
                                 {48, 24, 28}}),
                  Chain(kBlack, {{42.5, 30, 27.5}, {30, 26, 44}}), Chain(kBlack, {{29.5, 45, 25.5}, {19, 40, 41}})},
                 TernaryLabels({{44, 26, 30, "A"}, {34, 33, 33, "B"}, {20, 55, 25, "C"}, {44, 46, 20, "D"}}),
                 Legend({{100, "A: Islan-Arc Tholeiites"},
                         {95, "B: MORB"},
                         {90, "C: Calc-Alkali Basalts"},
                         {85, "D: Within Plate Basalts"}}));
}

FieldTable TiZrSr() {
    // The first chain closes on (31, 55, 14). The second cuts across from outline vertex to
    // outline vertex, and the third branches off its second vertex (24, 35, 41) and ends on the
    // outline at (5, 15, 80).
    return Table("TiZrSr", FieldAxes::Ternary,
                 {Chain(kBlack, {{31, 55, 14},
                                 {40, 45.5, 14.5},
                                 {45, 33, 22},
                                 {41, 27, 32},
                                 {34, 15.5, 50.5},
                                 {20.5, 11, 68.5},
                                 {5, 15, 80},
                                 {9.5, 53, 37.5},
                                 {24, 53.5, 22.5},
                                 {31, 55, 14}}),
                  Chain(kBlack, {{24, 53.5, 22.5}, {24, 35, 41}, {31, 28, 41}, {41, 27, 32}}),
                  Chain(kBlack, {{24, 35, 41}, {16, 20, 65}, {5, 15, 80}})},
                 TernaryLabels({{25, 20, 55, "A"}, {15, 44, 41, "B"}, {31, 39, 30, "C"}}),
                 Legend({{100, "A: Islan-Arc Tholeiites"}, {95, "B: Calc-Alkali Basalts"}, {90, "C: MORB"}}));
}

FieldTable NbZrY() {
    // The outer chain stays open on purpose of its geometry: both ends have 0 as first value and
    // so lie on a side of the triangle, which completes the outline. The inner chains start and
    // end on vertices of other chains. A letter with two legend lines has its second one indented
    // by blanks, so the seven lines explain five letters.
    return Table(
        "NbZrY", FieldAxes::Ternary,
        {Chain(kBlack, {{0, 50, 50},
                        {3, 53, 44},
                        {12, 60, 28},
                        {34, 52.5, 13.5},
                        {79, 14, 7},
                        {56.5, 16.5, 27},
                        {50, 17, 33},
                        {22, 21, 57},
                        {0, 23, 77}}),
         Chain(kBlack, {{3, 53, 44}, {22, 37, 41}, {24, 33.5, 42.5}, {22, 21, 57}}),
         Chain(kBlack, {{12, 60, 28}, {35, 37.5, 27.5}, {50, 17, 33}}),
         Chain(kBlack, {{12, 60, 28}, {50, 33, 17}, {56.5, 16.5, 27}}),
         Chain(kBlack, {{22, 37, 41}, {31, 36, 33}, {35, 37.5, 27.5}})},
        TernaryLabels(
            {{60, 25, 15, "AI"}, {45, 36, 19, "AII"}, {31, 30, 39, "B"}, {20, 50, 30, "C"}, {10, 35, 55, "D"}}),
        Legend({{100, "AI: Within Pl. Alk. Basalts"},
                {95, "AII: Within Pl. Alk. Basalts"},
                {90, "       Within Pl. Tholeiites"},
                {85, "B: E-Type MORB"},
                {80, "C: Within Pl. Tholeiites"},
                {75, "     Volc. Arc Basalts"},
                {70, "D: N-Type MORB"}}));
}

FieldTable ThHfTa() {
    // The first chain crosses the triangle from side to side: its ends, (85, 15, 0) and (0, 95,
    // 5), each have a zero value. The second starts at (69, 20, 11) and ends at (77, 15, 8),
    // neighbouring vertices of the first, whose segment between them closes the outline. The last
    // two chains divide that outline into A, B and C.
    return Table("ThHfTa", FieldAxes::Ternary,
                 {Chain(kBlack, {{85, 15, 0}, {77, 15, 8}, {69, 20, 11}, {24.5, 56.5, 19}, {0, 95, 5}}),
                  Chain(kBlack, {{69, 20, 11},
                                 {46, 35, 19},
                                 {24.5, 55.5, 20},
                                 {20, 57, 23},
                                 {8, 63, 29},
                                 {12, 40, 48},
                                 {20, 32, 48},
                                 {33, 27, 40},
                                 {42.5, 13.5, 44},
                                 {55, 5, 40},
                                 {65, 7, 28},
                                 {87.5, 3, 9.5},
                                 {77, 15, 8}}),
                  Chain(kBlack, {{20, 57, 23}, {33, 27, 40}}), Chain(kBlack, {{46, 35, 19}, {65, 7, 28}})},
                 TernaryLabels({{77, 10, 13, "A"}, {46, 27, 27, "B"}, {20, 45, 35, "C"}, {30, 65, 5, "D"}}),
                 Legend({{100, "A: N-Type MORB"},
                         {95, "B: E-Type MORB"},
                         {90, "     Within Pl. Tholeiites"},
                         {85, "C: Alk. Within Pl. Basalts"},
                         {80, "D: Volc. Arc Basalts"}}));
}

}  // namespace

// Adds up the segments of the lines only; names and legend do not count, and a table without lines
// gives 0.
int FieldTable::SegmentCount() const {
    int n = 0;
    for (const FieldLine& l : lines) n += l.SegmentCount();
    return n;
}

const QStringList& DiagramFieldKeys() {
    // Filled at the first call and then kept for the life of the program, so the returned
    // reference stays valid. To find out whether a key has fields, a whole table is built and
    // dropped, which is a reason to do this once.
    static const QStringList keys = [] {
        QStringList k;
        // Walks the registry and not the entries below, so the keys come out in registry order and
        // a table whose key is not registered is left out.
        for (const DiagramEntry& e : Diagrams())
            if (FieldTableFor(e.key)) k << e.key;
        return k;
    }();
    return keys;
}

// Gives nullopt for a key without a row, such as 206Pb204PbVs208Pb204Pb, so callers have to test
// the result before using it.
std::optional<FieldTable> FieldTableFor(const QString& key) {
    using Maker = FieldTable (*)();
    // The key stands twice, here to find the row and inside the maker to fill the table's own key;
    // the two must be kept the same. A lambda fits Maker only while it captures nothing.
    struct Entry {
        const char* key;
        Maker make;
    };
    static const Entry entries[] = {
        {"87Sr86SrVs143Nd144Nd", [] { return EndMemberBoxes("87Sr86SrVs143Nd144Nd", Ratio::Sr, Ratio::Nd); }},
        {"206Pb204PbVs143Nd144Nd", [] { return EndMemberBoxes("206Pb204PbVs143Nd144Nd", Ratio::Pb, Ratio::Nd); }},
        {"206Pb204PbVs87Sr86Sr", [] { return EndMemberBoxes("206Pb204PbVs87Sr86Sr", Ratio::Pb, Ratio::Sr); }},
        {"206Pb204PbVs207Pb204Pb", &LeadBoxes},
        {"Strelemaitre", &Strelemaitre},
        {"PecceTay", &PecceTay},
        {"Middle", &Middle},
        {"LeBas", &LeBas},
        {"coxV", &CoxV},
        {"coxP", &CoxP},
        {"gill", &Gill},
        {"Myas", &Myas},
        {"TaYbThYb", &TaYbThYb},
        {"CrY", &CrY},
        {"TiZrPearce", &TiZrPearce},
        {"NbY", &NbY},
        {"TaYb", &TaYb},
        {"Rb(YNb)", &RbYNb},
        {"Rb(YbTa)", &RbYbTa},
        {"AFM-Kuno", &AfmKuno},
        {"AFM-Irvine", &AfmIrvine},
        {"TiZrY", &TiZrY},
        {"TiZrSr", &TiZrSr},
        {"NbZrY", &NbZrY},
        {"ThHfTa", &ThHfTa},
    };
    // The comparison is exact, case included: "coxV" finds its table and "CoxV" does not. Only the
    // matching maker runs.
    for (const Entry& e : entries)
        if (key == QLatin1String(e.key)) return e.make();
    return std::nullopt;
}

}  // namespace kalvora
