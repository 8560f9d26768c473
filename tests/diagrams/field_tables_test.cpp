/*
 * Checks the tables of lines and texts that FieldTableFor gives for a diagram key, then what
 * Diagram records when it draws them. The table tests need no graph: they compare counts, whole
 * rows against a listing on disk, and chosen coordinates. Polylines are cut into two-point
 * segments first, so a row number in these tests counts segments from 1. The drawing tests share
 * the fixture's state and recorder and keep one order: fill slot 1, open the graph, clear the
 * record, call Diagram, read the recorded lines, then call Finegraph.
 */
#include "diagrams/diagram.h"
#include "diagrams/field_tables.h"

#include "canvas/canvas_graph_fixture.h"
#include "canvas/graph_slots.h"
#include "canvas/kalplot.h"
#include "platform/recording_surface.h"
#include "state/app_state.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace kalvora {
namespace {

// A table keeps its text in two lists: labels placed at a point, and legend lines that carry only
// a height. Both are drawn as text, so the expected counts add them.
int LabelCount(const FieldTable& t) { return static_cast<int>(t.labels.size() + t.legend.size()); }

// Returns a reference into the caller's optional, not a copy. With a temporary from FieldTableFor
// it is good only until the end of that statement, so callers copy the table or use it up in the
// same expression. A missing table throws, which fails the running test alone.
const FieldTable& Must(const std::optional<FieldTable>& t) {
    if (!t) throw std::runtime_error("no table");
    return *t;
}

// The segments of a table in drawing order, as (x1, y1, x2, y2).
std::vector<std::array<double, 4>> Segments(const FieldTable& t) {
    std::vector<std::array<double, 4>> out;
    // A line of n vertices gives n - 1 segments, so a closed box of five vertices gives 4. The
    // test k + 1 < size also covers an empty line, where size - 1 would wrap round because the
    // size is unsigned. The third coordinate of ternary points is dropped.
    for (const FieldLine& l : t.lines)
        for (size_t k = 0; k + 1 < l.vertices.size(); ++k)
            out.push_back({l.vertices[k].a, l.vertices[k].b, l.vertices[k + 1].a, l.vertices[k + 1].b});
    return out;
}

// Counts are in segments, not polylines: four closed boxes of five vertices make 16 segments, and
// a fifth box makes 20.
TEST(FieldTables, EveryKeyHasItsCountsAndKind) {
    struct Row {
        const char* key;
        FieldAxes axes;
        int segments, labels;
    };
    const std::vector<Row> rows = {
        {"87Sr86SrVs143Nd144Nd", FieldAxes::Linear, 16, 4},
        {"206Pb204PbVs143Nd144Nd", FieldAxes::Linear, 16, 4},
        {"206Pb204PbVs87Sr86Sr", FieldAxes::Linear, 16, 4},
        {"206Pb204PbVs207Pb204Pb", FieldAxes::Linear, 20, 5},
        {"Strelemaitre", FieldAxes::Linear, 15, 13},
        {"PecceTay", FieldAxes::Linear, 7, 4},
        {"Middle", FieldAxes::Linear, 2, 3},
        {"LeBas", FieldAxes::Linear, 28, 23},
        {"coxV", FieldAxes::Linear, 36, 20},
        {"coxP", FieldAxes::Linear, 36, 12},
        {"gill", FieldAxes::Linear, 6, 0},
        {"Myas", FieldAxes::Linear, 4, 2},
        {"TaYbThYb", FieldAxes::LogLog, 21, 11},
        {"CrY", FieldAxes::LogLog, 15, 3},
        {"TiZrPearce", FieldAxes::Linear, 18, 8},
        {"NbY", FieldAxes::LogLog, 4, 3},
        {"TaYb", FieldAxes::LogLog, 6, 4},
        {"Rb(YNb)", FieldAxes::LogLog, 5, 4},
        {"Rb(YbTa)", FieldAxes::LogLog, 4, 4},
        {"AFM-Kuno", FieldAxes::Ternary, 6, 0},
        {"AFM-Irvine", FieldAxes::Ternary, 8, 0},
        {"TiZrY", FieldAxes::Ternary, 15, 8},
        {"TiZrSr", FieldAxes::Ternary, 14, 6},
        {"NbZrY", FieldAxes::Ternary, 17, 12},
        {"ThHfTa", FieldAxes::Ternary, 18, 9},
    };
    // Has to stop the test on a mismatch, since the loop uses one index for both lists.
    ASSERT_EQ(DiagramFieldKeys().size(), static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].key);
        EXPECT_EQ(DiagramFieldKeys()[static_cast<int>(i)], QString::fromLatin1(rows[i].key));  // dispatch order
        const auto t = FieldTableFor(QString::fromLatin1(rows[i].key));
        ASSERT_TRUE(t.has_value());
        EXPECT_EQ(t->key, QString::fromLatin1(rows[i].key));
        EXPECT_EQ(t->axes, rows[i].axes);
        EXPECT_EQ(t->SegmentCount(), rows[i].segments);
        EXPECT_EQ(LabelCount(*t), rows[i].labels);
    }
    // The lookup is exact. A different case, an extra sign in the key or an unlisted pair of
    // ratios gives no table rather than the nearest one.
    for (const char* none : {"none", "", "lebas", "LEBAS", "206Pb204PbVs208Pb204Pb", "Rb(Y+Nb)"})
        EXPECT_FALSE(FieldTableFor(QString::fromLatin1(none)).has_value()) << none;
}

// ---------------------------------------------------------------------------
// the whole tables against their listing (tests/diagrams/field_tables.golden)

struct ListedTable {
    // The form both sides are brought to before they are compared. All of it is text, so numbers
    // are equal here when they print alike, not when their bits agree.
    std::string key, axes, order;
    std::vector<std::string> segments, labels, legend;  // one normalised line each
};

// Numbers as the listing writes them, rounded to 10 significant digits so
// that a box corner worked out as centre - half-width compares with its
// decimal text.
std::string Num(double v) {
    std::ostringstream s;
    s.precision(10);
    // Negative zero compares equal to 0, so it is replaced by plain 0.0 and cannot print as "-0".
    // With 10 digits, 0.7022 - 0.0003 prints as 0.7019 whatever its last bits are.
    s << (v == 0 ? 0.0 : v);
    return s.str();
}

std::string Point(const FieldPoint& p, bool ternary) {
    return Num(p.a) + " " + Num(p.b) + (ternary ? " " + Num(p.c) : "");
}

// Reads the listing's words back into the same normalised lines, so the
// comparison names the first row that differs.
std::vector<ListedTable> ReadListing(const std::filesystem::path& path) {
    // A row is a kind word, then numbers, then a quoted text for labels and legend lines. A
    // "table" row opens a new entry and the rows after it go into that entry, so the order of rows
    // in the listing matters.
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::vector<ListedTable> tables;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "table") {
            tables.emplace_back();
            words >> tables.back().key >> tables.back().axes >> tables.back().order;
            continue;
        }
        if (kind == "end") continue;
        // Without an entry to fill, back() below would be undefined, so a stray row is reported
        // with its text.
        if (tables.empty()) throw std::runtime_error("row before any table: " + line);
        ListedTable& t = tables.back();
        const bool ternary = t.axes == "ternary";
        const size_t quote = line.find('"');
        // The numbers are taken from between the kind word and the opening quote, so digits inside
        // a text are not read as values. The text runs to the last quote on the line, which keeps
        // quotes inside it.
        std::istringstream nums(quote == std::string::npos ? line.substr(kind.size())
                                                           : line.substr(kind.size(), quote - kind.size()));
        std::vector<double> v;
        for (double x; nums >> x;) v.push_back(x);
        const std::string text = quote == std::string::npos ? "" : line.substr(quote + 1, line.rfind('"') - quote - 1);
        // Builds the point that starts at index v[from]. A non-ternary point gets 0 as its third
        // part, which Point then leaves out.
        auto at = [&](size_t from) {
            return Point({v.at(from), v.at(from + 1), ternary ? v.at(from + 2) : 0.0}, ternary);
        };
        // The number of values tells whether a row is well formed. A segment is a colour and two
        // points, 5 values or 7 on a ternary table; a label is colour, size and one point, 4 or 5;
        // a legend line is colour, size and height, 3 on any axes. So "label 0 9 41 3" with a text
        // fits a linear table and is refused on a ternary one.
        const size_t dims = ternary ? 3 : 2;
        if (kind == "segment" && v.size() == 1 + 2 * dims)
            t.segments.push_back(Num(v[0]) + " | " + at(1) + " | " + at(1 + dims));
        else if (kind == "label" && v.size() == 2 + dims)
            t.labels.push_back(Num(v[0]) + " " + Num(v[1]) + " | " + at(2) + " | " + text);
        else if (kind == "legend" && v.size() == 3)
            t.legend.push_back(Num(v[0]) + " " + Num(v[1]) + " | " + Num(v[2]) + " | " + text);
        else throw std::runtime_error("unreadable row: " + line);
    }
    return tables;
}

// Writes a table in the same separators and field order as ReadListing. The rows are compared as
// strings, so a change to the layout in one of the two functions must be made in the other.
ListedTable Listed(const FieldTable& t) {
    ListedTable out;
    out.key = t.key.toStdString();
    out.axes = t.axes == FieldAxes::Linear ? "linear" : t.axes == FieldAxes::LogLog ? "loglog" : "ternary";
    out.order = t.labelAfterEachLine ? "labels-after-each-line" : "labels-last";
    const bool ternary = t.axes == FieldAxes::Ternary;
    // The colour is repeated on each segment and the ends of polylines are not marked, so two
    // lines of one colour that meet give the same rows as one longer line.
    for (const FieldLine& l : t.lines)
        for (size_t k = 0; k + 1 < l.vertices.size(); ++k)
            out.segments.push_back(Num(l.colour) + " | " + Point(l.vertices[k], ternary) + " | " +
                                   Point(l.vertices[k + 1], ternary));
    for (const FieldLabel& l : t.labels)
        out.labels.push_back(Num(l.colour) + " " + Num(l.size) + " | " + Point(l.at, ternary) + " | " +
                             l.text.toStdString());
    for (const FieldLegendLine& l : t.legend)
        out.legend.push_back(Num(l.colour) + " " + Num(l.size) + " | " + Num(l.height) + " | " + l.text.toStdString());
    return out;
}

void ExpectSameRows(const std::vector<std::string>& got, const std::vector<std::string>& want, const char* what) {
    // Does not stop on a difference in size: the rows both sides have are still compared, which
    // shows where the lists begin to differ. The shorter size bounds the loop, and rows are
    // reported counted from 1.
    EXPECT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < std::min(got.size(), want.size()); ++i) EXPECT_EQ(got[i], want[i]) << what << " " << i + 1;
}

TEST(FieldTables, EveryTableMatchesItsListing) {
    const std::vector<ListedTable> listing =
        ReadListing(test::SourceDir() / "tests" / "diagrams" / "field_tables.golden");
    // The listing must hold one table per key, in the order of DiagramFieldKeys, because the
    // tables are paired by position as well as looked up by key.
    ASSERT_EQ(listing.size(), static_cast<size_t>(DiagramFieldKeys().size()));
    for (size_t i = 0; i < listing.size(); ++i) {
        const ListedTable& want = listing[i];
        SCOPED_TRACE(want.key);
        EXPECT_EQ(DiagramFieldKeys()[static_cast<int>(i)].toStdString(), want.key);
        const auto table = FieldTableFor(QString::fromStdString(want.key));
        ASSERT_TRUE(table.has_value());
        const ListedTable got = Listed(*table);
        EXPECT_EQ(got.key, want.key);
        EXPECT_EQ(got.axes, want.axes);
        EXPECT_EQ(got.order, want.order);
        ExpectSameRows(got.segments, want.segments, "segment");
        ExpectSameRows(got.labels, want.labels, "label");
        ExpectSameRows(got.legend, want.legend, "legend");
    }
}

// The two series and granite boundaries that pass through published
// vertices: each vertex lies on the drawn boundary (in log units on the
// log-log graph).
TEST(FieldTables, BoundariesPassThroughTheirPublishedVertices) {
    struct Row {
        const char* key;
        // True where the boundary is straight in log10 of both coordinates, so that interpolation
        // has to be done on the logarithms.
        bool logs;
        std::vector<std::pair<double, double>> vertices;
        std::vector<int> segments;  // rows of the boundary, counted from 1
    };
    // The five PecceTay vertices lie on two straight runs, with a slope of 1.2 / 6 = 0.2 from 50
    // to 56 and of 1.6 / 14 from 56 to 70, so two segments can carry them all.
    const std::vector<Row> rows = {
        {"PecceTay", false, {{50, 2.0}, {52, 2.4}, {56, 3.2}, {63, 4.0}, {70, 4.8}}, {3, 4}},
        {"Rb(YbTa)", true, {{6, 200}, {50, 2000}}, {2}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        const auto all = Segments(Must(FieldTableFor(QString::fromLatin1(r.key))));
        auto f = [&](double v) { return r.logs ? std::log10(v) : v; };
        std::vector<std::array<double, 4>> boundary;
        for (int s : r.segments) {
            // Keeps the row number within the table before s - 1 is used as an index.
            ASSERT_LE(static_cast<size_t>(s), all.size());
            boundary.push_back(all[static_cast<size_t>(s - 1)]);
        }
        // The boundary spans exactly the first to the last vertex.
        EXPECT_EQ(boundary.front()[0], r.vertices.front().first);
        EXPECT_EQ(boundary.front()[1], r.vertices.front().second);
        EXPECT_EQ(boundary.back()[2], r.vertices.back().first);
        EXPECT_EQ(boundary.back()[3], r.vertices.back().second);
        for (const auto& [x, y] : r.vertices) {
            // Takes the first segment whose x range holds the vertex, so a vertex at a joint is
            // tested on the segment to its left. This needs segments that run from left to right;
            // one drawn the other way would not be found.
            const auto seg =
                std::find_if(boundary.begin(), boundary.end(), [&](const auto& s) { return s[0] <= x && x <= s[2]; });
            ASSERT_NE(seg, boundary.end()) << x;
            // t is the fraction of the way along the segment, in log units where asked. On a
            // segment from (50, 2.0) to (56, 3.2), x 52 gives t = 2 / 6 and onLine = 2.0 + 1.2 / 3
            // = 2.4. A vertical segment would make the divisor 0.
            const double t = (f(x) - f((*seg)[0])) / (f((*seg)[2]) - f((*seg)[0]));
            const double onLine = f((*seg)[1]) + t * (f((*seg)[3]) - f((*seg)[1]));
            EXPECT_NEAR(onLine, f(y), 1e-12) << "at " << x;
        }
    }
}

TEST(FieldTables, TasBoundariesFormTheirPaths) {
    const auto rows = Segments(Must(FieldTableFor("LeBas")));
    ASSERT_EQ(rows.size(), 28u);
    // Rows 1-5, 6-11, 12-15, 16-17, 18-21, 22-24, 25-27 are paths; 28 stands alone.
    const std::vector<int> pathStarts = {1, 6, 12, 16, 18, 22, 25, 28};
    // Starts at row 2 because each row is compared with the one before it; row r is at index r - 1
    // and its predecessor at r - 2.
    for (int r = 2; r <= 28; ++r) {
        const bool starts = std::find(pathStarts.begin(), pathStarts.end(), r) != pathStarts.end();
        const auto& prev = rows[static_cast<size_t>(r - 2)];
        const auto& cur = rows[static_cast<size_t>(r - 1)];
        const bool continues = prev[2] == cur[0] && prev[3] == cur[1];
        // Checks both directions: a row inside a path must begin exactly where the last one ended,
        // and a row that starts a path must not.
        EXPECT_EQ(continues, !starts) << "row " << r;
    }
    // The SiO2 boundaries: 41, 45 and 52 from the axis, 57 from 1.5, 63 from 2.
    EXPECT_EQ(rows[0], (std::array<double, 4>{41, 0, 41, 3}));
    EXPECT_EQ(rows[5], (std::array<double, 4>{45, 0, 45, 3}));
    EXPECT_EQ(rows[24], (std::array<double, 4>{52, 0, 52, 5}));
    EXPECT_EQ(rows[21], (std::array<double, 4>{57, 1.5, 57, 5.9}));
    EXPECT_EQ(rows[17], (std::array<double, 4>{63, 2, 63, 7}));
    EXPECT_EQ(rows[15], (std::array<double, 4>{73.5, 3, 69, 8}));
    EXPECT_EQ(rows[27], (std::array<double, 4>{45, 3, 41, 3}));
    // Held as a copy, for the optional behind the reference is gone when this statement ends.
    const FieldTable t = Must(FieldTableFor("LeBas"));
    EXPECT_EQ(t.labels[18].text, "TephriPhonolite");
    EXPECT_EQ(t.labels[18].at.a, 49.1);
    for (const FieldLabel& l : t.labels) {
        EXPECT_EQ(l.size, 9);
        EXPECT_EQ(l.colour, 0);
    }
}

TEST(FieldTables, CoxVolcanicAndPlutonicShareTheirBoundaries) {
    const FieldTable v = Must(FieldTableFor("coxV")), p = Must(FieldTableFor("coxP"));
    EXPECT_EQ(Segments(v), Segments(p));
    // Eight rows go back over the row before them.
    const auto rows = Segments(v);
    int repeats = 0;
    // Looks for a row that runs from the end of the row before it back to that row's start. Such
    // rows count among the 36 segments, so dropping them as duplicates would change the counts and
    // the listing.
    for (size_t r = 1; r < rows.size(); ++r)
        if (rows[r][0] == rows[r - 1][2] && rows[r][1] == rows[r - 1][3] && rows[r][2] == rows[r - 1][0] &&
            rows[r][3] == rows[r - 1][1])
            ++repeats;
    EXPECT_EQ(repeats, 8);
    // The plutonic names stand where the volcanic ones do.
    EXPECT_EQ(p.labels[2].at.a, v.labels[1].at.a);
    EXPECT_EQ(p.labels[9].at.b, v.labels[14].at.b);
    EXPECT_EQ(v.labels[19].text, "Nephelinite");
    EXPECT_EQ(v.labels[19].at.a, 35);
}

TEST(FieldTables, EndMemberBoxesFromTheirCentres) {
    const FieldTable sn = Must(FieldTableFor("87Sr86SrVs143Nd144Nd"));
    ASSERT_EQ(sn.lines.size(), 4u);
    EXPECT_TRUE(sn.labelAfterEachLine);
    const FieldLine& dmm = sn.lines[0];
    // Written as centre and half-width, like the boxes themselves, because the corners are
    // compared for exact equality below. The decimal 0.7019 might differ from 0.7022 - 0.0003 in
    // its last bit.
    const double xl = 0.7022 - 0.0003, xh = 0.7022 + 0.0003, yl = 0.5133 - 0.00004, yh = 0.5133 + 0.00004;
    // Must hold before the loop reads five vertices. The fifth repeats the first and closes the
    // box.
    ASSERT_EQ(dmm.vertices.size(), 5u);
    // Left edge up, top edge right, right edge down, bottom edge left.
    const std::vector<std::pair<double, double>> corners = {{xl, yl}, {xl, yh}, {xh, yh}, {xh, yl}, {xl, yl}};
    for (size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(dmm.vertices[k].a, corners[k].first) << k;
        EXPECT_EQ(dmm.vertices[k].b, corners[k].second) << k;
    }
    EXPECT_EQ(sn.labels[0].text, "DMM");
    // The name is anchored at the lower left corner of its box.
    EXPECT_EQ(sn.labels[0].at.a, xl);
    EXPECT_EQ(sn.labels[0].at.b, yl);
    // HIMU spans 21.65 to 21.95 on 206Pb/204Pb; DMM and EM-I share their span.
    const FieldTable ps = Must(FieldTableFor("206Pb204PbVs87Sr86Sr"));
    // The expected ends are decimals here, not the same sum, so the comparison allows for
    // rounding. Vertex 0 is the lower left corner and vertex 2 the upper right, which together
    // give the whole span.
    EXPECT_DOUBLE_EQ(ps.lines[1].vertices[0].a, 21.65);
    EXPECT_DOUBLE_EQ(ps.lines[1].vertices[2].a, 21.95);
    EXPECT_EQ(ps.lines[0].vertices[0].a, ps.lines[2].vertices[0].a);
    // The DMM box has the same 87Sr/86Sr span as X on one diagram and as Y on another.
    EXPECT_EQ(ps.lines[0].vertices[0].b, xl);
    EXPECT_EQ(ps.lines[0].vertices[2].b, xh);
    // Only the 207Pb diagram has BSE, and its DMM rectangle is fixed.
    const FieldTable pb = Must(FieldTableFor("206Pb204PbVs207Pb204Pb"));
    EXPECT_EQ(pb.labels.back().text, "BSE");
    EXPECT_EQ(pb.lines[0].vertices[0].a, 15.5);
    EXPECT_EQ(pb.lines[0].vertices[2].a, 17.8);
}

TEST(FieldTables, TraceElementAndTernaryDetails) {
    const FieldTable cry = Must(FieldTableFor("CrY"));
    EXPECT_TRUE(cry.labelAfterEachLine);
    EXPECT_EQ(cry.lines[2].vertices.front().a, cry.lines[2].vertices.back().a);  // closed
    EXPECT_EQ(cry.labels[1].colour, 12);
    const FieldTable tzp = Must(FieldTableFor("TiZrPearce"));
    EXPECT_EQ(tzp.labels[4].text, "A: Island-Arc Tholeiites");
    EXPECT_EQ(tzp.labels[4].at.b, 20000);
    const FieldTable nbzry = Must(FieldTableFor("NbZrY"));
    // The leading blanks are part of the legend text and are compared too, so trimming the table's
    // strings would fail here.
    EXPECT_EQ(nbzry.legend[2].text, "       Within Pl. Tholeiites");
    EXPECT_EQ(nbzry.legend[5].text, "     Volc. Arc Basalts");
    EXPECT_EQ(nbzry.legend[6].height, 70);
    const FieldTable tzs = Must(FieldTableFor("TiZrSr"));
    // The three parts of this vertex add up to 101, so the table must hold them as entered:
    // rescaling them to 100 would fail here.
    EXPECT_EQ(tzs.lines[2].vertices[1].a + tzs.lines[2].vertices[1].b + tzs.lines[2].vertices[1].c, 101);
    const FieldTable tby = Must(FieldTableFor("TaYbThYb"));
    EXPECT_EQ(tby.lines[4].vertices[0].b, 100);
    for (const FieldLabel& l : tby.labels) EXPECT_EQ(l.size, 6);
}

// ---------------------------------------------------------------------------
// drawing

class DiagramDrawing : public test::CanvasGraphTest {};

TEST_F(DiagramDrawing, TasOnALinearGraph) {
    // The limits used in the positions below: x from 35 to 77, 42 units wide, and y from 0 to 16.
    Slot(1, 35, 77, 0, 16);
    state.graphs.GraphLineWidth[1] = 1;
    QString file = File(1);
    kp.NewRectGraph(file, 500, 350);
    // Drops what opening the graph recorded, so that the counts below are of the field lines and
    // texts alone.
    meta.Clear();
    EXPECT_TRUE(Diagram(state, "LeBas", prompter));
    const QStringList lines = MetaLines("Polyline");
    ASSERT_EQ(lines.size(), 28);
    // Row 15 ends and row 16 ends at (69, 8): x 100 + 400 x 34 / 42, y 10 + 280 - 280 / 2.
    EXPECT_TRUE(lines[14].endsWith("(424,150)")) << lines[14].toStdString();
    // Row 1 rises from the SiO2 axis at 41: x 100 + 400 x 6 / 42.
    EXPECT_EQ(lines[0], "Polyline (157,290) (157,238)");
    const QStringList texts = MetaLines("TextOut");
    ASSERT_EQ(texts.size(), 23);
    EXPECT_TRUE(texts[0].endsWith("\"Dacite\""));
    // Every segment before any label.
    int lastLine = -1, firstText = -1;
    const QStringList all = meta.Lines();
    // lastLine is overwritten by each line while firstText keeps its first hit, so one comparison
    // covers all pairs. Had no text been drawn, firstText would stay at -1 and the comparison
    // would fail.
    for (int i = 0; i < all.size(); ++i) {
        if (all[i].startsWith("Polyline")) lastLine = i;
        if (all[i].startsWith("TextOut") && firstText < 0) firstText = i;
    }
    EXPECT_LT(lastLine, firstText);
    kp.Finegraph();
    KALVORA_EXPECT_CONVERTS(GraphMetafilePath(state, 1));
}

TEST_F(DiagramDrawing, CrYWritesEachLabelAfterItsLine) {
    Slot(1, 10 + 1e-10, 3000 - 1e-10, 10 + 1e-10, 3000 - 1e-10);
    QString file = File(1);
    kp.NewLogLogGraph(file, 2, prompter);
    meta.Clear();
    EXPECT_TRUE(Diagram(state, "CrY", prompter));
    QStringList order;
    // Pens, fonts and other records are passed over; only the sequence of lines and texts is kept.
    for (const QString& l : meta.Lines())
        if (l.startsWith("Polyline")) order << "L";
        else if (l.startsWith("TextOut")) order << "T";
    // Three polylines of five segments, each followed by its own label: 15 lines and 3 texts, the
    // counts the table has.
    EXPECT_EQ(order.join(""), "LLLLLTLLLLLTLLLLLT");
    kp.Finegraph();
}

TEST_F(DiagramDrawing, TernaryFieldsLettersThenLegend) {
    Slot(1, 0, 0, 0, 0);
    state.graphs.GraphDiagramName[1] = "TiZrY";
    // Set to 2, unlike the 1 of the linear test, so that the pen check below can tell the graph's
    // width from a pen of width 1.
    state.graphs.GraphLineWidth[1] = 2;
    state.graphs.GraphApexTop[1] = "Ti/100";
    state.graphs.GraphApexLeft[1] = "Zr";
    state.graphs.GraphApexRight[1] = "Y*3";
    QString file = File(1);
    kp.NewTriplot(file, 2, prompter);
    meta.Clear();
    EXPECT_TRUE(Diagram(state, "TiZrY", prompter));
    EXPECT_EQ(MetaLines("Polyline").size(), 15);
    const QStringList texts = MetaLines("TextOut");
    // Placed labels and legend lines together make 8 texts. The letters come first, up to index 3,
    // and the legend begins at index 4.
    ASSERT_EQ(texts.size(), 8);
    EXPECT_TRUE(texts[3].endsWith("\"D\""));
    EXPECT_TRUE(texts[4].endsWith("\"A: Islan-Arc Tholeiites\""));
    // Boundaries in the graph's line width in the metafile too.
    for (const QString& p : MetaLines("CreatePen")) EXPECT_TRUE(p.contains("width 2")) << p.toStdString();
    // Without this the loop over the pens would also pass when no pen had been recorded.
    EXPECT_FALSE(MetaLines("CreatePen").isEmpty());
    kp.Finegraph();
    KALVORA_EXPECT_CONVERTS(GraphMetafilePath(state, 1));
}

TEST_F(DiagramDrawing, KeysWithoutFieldsDrawNothing) {
    Slot(1, 35, 77, 0, 16);
    QString file = File(1);
    kp.NewRectGraph(file, 500, 350);
    meta.Clear();
    for (const char* key : {"none", "", "lebas", "206Pb204PbVs208Pb204Pb"})
        EXPECT_FALSE(Diagram(state, key, prompter)) << key;
    // Nothing at all may be recorded, not even a pen, and no message is shown: a key without
    // fields is an ordinary case that the caller learns from the result.
    EXPECT_TRUE(meta.Lines().isEmpty());
    EXPECT_TRUE(prompter.MessageTexts().empty());
    kp.Finegraph();
}

}  // namespace
}  // namespace kalvora
