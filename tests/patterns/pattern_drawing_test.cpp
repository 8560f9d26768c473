// Pattern drawing: the decade bounds, the pattern store, the glyphs'
// metafile points and records, the dispatch and the highlight.

#include "canvas/canvas_test_util.h"
#include "canvas/graph_slots.h"
#include "canvas/graph_window_model.h"
#include "canvas/kalplot.h"
#include "models/modelli.h"
#include "patterns/pattern_drawing.h"
#include "patterns/patterns_test_util.h"
#include "patterns/ree.h"
#include "patterns/spider.h"
#include "platform/recording_surface.h"
#include "state/log10.h"

#include <cmath>
#include <limits>

namespace kalvora::test {
namespace {

TEST(PatternDecades, WholePartAtExactPowersAndElsewhere) {
    for (int k = -12; k <= 20; ++k) {
        SCOPED_TRACE(k);
        const int expected = k >= 1 ? k - 1 : (k == 0 ? 0 : k);
        EXPECT_EQ(DecadeWholePart(Pow10(static_cast<long double>(k))), expected);
    }
    const struct {
        double v;
        int whole;
    } rows[] = {{0.02, -2}, {35.7, 1}, {0.5, -1}, {200, 2}, {99.9999, 1}, {0.0011, -3}, {0, 0}, {-5, 0}};
    for (const auto& r : rows) EXPECT_EQ(DecadeWholePart(r.v), r.whole) << r.v;
}

TEST(PatternDecades, MetafileTransform) {
    EXPECT_EQ(PatternXm(PatternKind::Ree, 1, 15), 100);
    EXPECT_EQ(PatternXm(PatternKind::Ree, 8, 15), 300);
    EXPECT_EQ(PatternXm(PatternKind::Ree, 15, 15), 500);
    EXPECT_EQ(PatternXm(PatternKind::Spider, 1, 20), 100);
    EXPECT_EQ(PatternXm(PatternKind::Spider, 20, 20), 480);
    EXPECT_EQ(PatternXm(PatternKind::Spider, 3, 10), 180);
    const PatternDecades d{0, 3};
    EXPECT_DOUBLE_EQ(PatternYm(1, d, 0.6), 170);
    EXPECT_DOUBLE_EQ(PatternYm(3, d, 0.6), 10);
    EXPECT_DOUBLE_EQ(PatternYm(0, d, 0.6), 250);
}

TEST(PatternStore, StoredLogarithmHasOneDecimal) {
    EXPECT_EQ(PatternLogOf(std::log10(35.7)), 1.6f);
    EXPECT_EQ(PatternLogOf(std::log10(0.02)), -1.7f);
    EXPECT_EQ(PatternLogOf(std::log10(1.1)), 0.0f);
    EXPECT_EQ(PatternLogOf(std::log10(0.9)), 0.0f);
}

TEST(PatternGlyphs, MetafilePolylinePoints) {
    using P = std::vector<QPoint>;
    const double xm2 = 100 + 400.0 / 14;
    const struct {
        const char* name;
        PatternGlyph glyph;
        double xm, ym, rm;
        P points;
    } rows[] = {
        {"triangle up", PatternGlyph::TriangleUp, 300, 210.5, 4, P{{304, 214}, {300, 206}, {296, 214}, {304, 214}}},
        {"triangle down", PatternGlyph::TriangleDown, 300, 210.5, 4, P{{304, 206}, {300, 214}, {296, 206}, {304, 206}}},
        {"rhombus", PatternGlyph::Rhombus, 300, 210.5, 2,
         P{{298, 210}, {300, 214}, {302, 210}, {300, 206}, {298, 210}}},
        {"hexagon", PatternGlyph::Hexagon, 300, 210.5, 2,
         P{{299, 212}, {301, 212}, {302, 210}, {301, 208}, {299, 208}, {298, 210}, {299, 212}}},
        {"hexagon 3", PatternGlyph::Hexagon, 100, 50, 3,
         P{{98, 53}, {102, 53}, {103, 50}, {102, 47}, {98, 47}, {97, 50}, {98, 53}}},
        {"minus", PatternGlyph::Minus, 100, 77, 4, P{{104, 77}, {96, 77}}},
        {"plus", PatternGlyph::Plus, 300, 100, 6, P{{306, 100}, {294, 100}, {300, 100}, {300, 94}, {300, 106}}},
        {"asterisk", PatternGlyph::Asterisk, xm2, 210.5, 2,
         P{{131, 210},
           {127, 210},
           {129, 210},
           {129, 208},
           {129, 212},
           {129, 210},
           {131, 212},
           {129, 210},
           {127, 208},
           {129, 210},
           {127, 212},
           {131, 208}}},
        {"cross", PatternGlyph::Cross, 300, 100, 2,
         P{{302, 102}, {300, 100}, {298, 98}, {300, 100}, {298, 102}, {302, 98}}},
        {"square with diagonals", PatternGlyph::SquareDiagonals, 300, 100, 2,
         P{{302, 102}, {300, 100}, {298, 98}, {300, 100}, {298, 102}, {302, 98}}},
        {"filled square", PatternGlyph::FilledSquare, 300, 100, 2, P{}},
    };
    for (const auto& r : rows) EXPECT_EQ(GlyphPolylinePoints(r.glyph, r.xm, r.ym, r.rm), r.points) << r.name;
}

TEST(PatternGlyphs, SymbolCodes) {
    for (int c = 1; c <= 12; ++c) EXPECT_EQ(static_cast<int>(*GlyphOfSymbolCode(c)), c);
    for (int c : {0, 13, -1}) EXPECT_FALSE(GlyphOfSymbolCode(c).has_value());
}

// An REE graph in slot 1, 500 by 300 pixels, decades 0 to 3, every REE
// marked present, with a recorder in front of its metafile.
class PatternGraphTest : public PatternsDataTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(EnsureGuiApplication());
        PatternsDataTest::SetUp();
        for (int k = 1; k <= 15; ++k) state.patterns.ReeMarkerColour[k] = kMarkerPresent;
        for (int i = 1; i <= 30; ++i) state.patterns.SpiderMarkerColour[i] = kMarkerPresent;
        SetReference(2);
        kp.SetMetafileRecorder(&meta);
        state.ResetPalette();
    }
    void TearDown() override {
        if (kp.MetaOpen()) kp.Finegraph();
        kp.SetMetafileRecorder(nullptr);
    }
    void OpenGraph(bool ree, int lineWidth = 1, int symbolWidth = 1, int16_t spiderCount = 0) {
        GraphState& gs = state.graphs;
        gs.CurrentGraph = 1;
        gs.GraphSlotUsed[1] = 1;
        gs.GraphYMin[1] = 0.1;
        gs.GraphYMax[1] = 1000;
        gs.GraphLineWidth[1] = static_cast<int16_t>(lineWidth);
        gs.GraphSymbolLineWidth[1] = static_cast<int16_t>(symbolWidth);
        gs.GraphSpiderSampleCount[1] = 2;
        QString file = GraphMetafileBase(state, 1);
        if (ree) kp.REENewSpiderREEGraph(file, 500, 300, "COND-Haskin et al.(1968)");
        else kp.NewSpiderGraph(file, 500, 300, "ref", spiderCount);
        meta.Clear();
    }
    // A sample with every REE at normalised 10 (raw 20) but those given.
    int TenSample(const QString& name, std::map<QString, double> over = {}) {
        std::map<QString, double> v;
        for (int k = 1; k <= 15; ++k) v[state.ReeNames[k]] = 20;
        for (auto& [k, x] : over) v[k] = x;
        return Sample(name, v);
    }
    QStringList Lines(const QString& prefix) const {
        QStringList out;
        for (const QString& l : meta.Lines())
            if (l.startsWith(prefix)) out << l;
        return out;
    }
    Kalplot& kp = KalplotObj(state);
    RecordingSurface meta;
};

TEST_F(PatternGraphTest, FilledCirclePatternRecordsAndDraws) {
    OpenGraph(true, 2);
    const int s = TenSample("A", {{"Eu", kMissingValue}});
    ReeObj(state).DeterminaValoriREE(s);
    const QRgb red = qRgb(255, 0, 0);
    ASSERT_EQ(REE_InsertPoint(state, s, 4, red, red, 3, prompter), PatternResult::Drawn);
    EXPECT_EQ(state.patterns.PatternCount, 1);
    EXPECT_EQ(state.patterns.PatternSample[1][1], float(s));
    for (int i = 1; i <= 15; ++i) EXPECT_EQ(state.graphs.PatternLog[1][i][1], 1.0f) << i;
    // Glyphs at the 14 elements with a value of their own; none at Eu.
    const QStringList ellipses = Lines("Ellipse");
    ASSERT_EQ(ellipses.size(), 14);
    EXPECT_EQ(ellipses[0], "Ellipse (96,166)-(104,174)");
    EXPECT_FALSE(ellipses.contains("Ellipse (267,166)-(275,174)"));  // Eu at x 271.4: none
    EXPECT_TRUE(ellipses.contains("Ellipse (296,166)-(304,174)"));   // Gd at 300
    // 14 segments, each back to the previous vertex, in a pen 15 wide.
    const QStringList segments = Lines("Polyline");
    ASSERT_EQ(segments.size(), 14);
    EXPECT_EQ(segments[0], "Polyline (129,170) (100,170)");
    EXPECT_EQ(segments[13], "Polyline (500,170) (471,170)");
    EXPECT_EQ(Lines("CreatePen style 0 width 15 colour 0000ff").size(), 14);
    EXPECT_EQ(meta.LiveObjects(), 0);
}

TEST_F(PatternGraphTest, LegendFormDrawsEveryElementUnderItsOwnNumber) {
    OpenGraph(true);
    const int s = TenSample("A", {{"Eu", kMissingValue}});
    ReeObj(state).DeterminaValoriREE(s);
    state.patterns.ReeMarkerColour[7] = 0;  // an element marked absent
    const QRgb red = qRgb(255, 0, 0);
    REE_CerPienL(state, 7, 0.2, 0.1, 4, red, red, prompter);
    // Not counted, no sample recorded, but the store holds pattern 7 at every element.
    EXPECT_EQ(state.patterns.PatternCount, 0);
    EXPECT_EQ(state.patterns.PatternSample[1][7], 0.0f);
    for (int i = 1; i <= 15; ++i) EXPECT_EQ(state.graphs.PatternLog[1][i][7], 1.0f) << i;
    // A glyph at every element, Eu and the absent one included, and the line joining them.
    EXPECT_EQ(Lines("Ellipse").size(), 15);
    EXPECT_EQ(Lines("Polyline (129,170) (100,170)").size(), 1);
    EXPECT_EQ(meta.LiveObjects(), 0);
}

TEST_F(PatternGraphTest, EveryGlyphRecordsItsPrimitivesAndCleansUp) {
    OpenGraph(true, 1, 2);
    const int s = TenSample("A");
    const QRgb c = qRgb(0, 128, 0);
    struct Row {
        int code;
        QString firstGlyphRecord;  // the record that draws the glyph at La (100, 170), size 4
    };
    const Row rows[] = {
        {1, "Polygon (96,166) (104,166) (104,174) (96,174) (96,166)"},
        {2, "Polyline (96,166) (104,166) (104,174) (96,174) (96,166)"},
        {3, "Ellipse (96,166)-(104,174)"},
        {4, "Ellipse (96,166)-(104,174)"},
        {5, "Polyline (104,174) (100,166) (96,174) (104,174)"},
        {6, "Polyline (104,166) (100,174) (96,166) (104,166)"},
        {7,
         "Polyline (104,170) (96,170) (100,170) (100,166) (100,174) (100,170) (104,174) (100,170) "
         "(96,166) (100,170) (96,174) (104,166)"},
        {8, "Polyline (104,170) (96,170) (100,170) (100,166) (100,174)"},
        {9, "Polyline (96,170) (100,178) (104,170) (100,162) (96,170)"},
        {10, "Polyline (104,174) (100,170) (96,166) (100,170) (96,174) (104,166)"},
        {11, "Polyline (104,170) (96,170)"},
        {12, "Polyline (96,166) (104,166) (104,174) (96,174) (96,166)"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        state.patterns.PatternCount = 0;
        meta.Clear();
        ReeObj(state).DeterminaValoriREE(s);
        ASSERT_EQ(REE_InsertPoint(state, s, 4, c, c, r.code, prompter), PatternResult::Drawn);
        QStringList draws;
        for (const QString& l : meta.Lines())
            if (l.startsWith("Polyline") || l.startsWith("Polygon") || l.startsWith("Ellipse")) draws << l;
        ASSERT_FALSE(draws.isEmpty());
        EXPECT_EQ(draws[0], r.firstGlyphRecord);
        // The glyph pens follow the symbol line width 2; segments are 1 wide.
        EXPECT_FALSE(Lines("CreatePen style 0 width 2 colour 008000").isEmpty() && r.code != 3);
        EXPECT_EQ(meta.LiveObjects(), 0);
    }
    // A polyline glyph: its brush, its pen, the polyline, then the pen and
    // the brush put back and deleted.
    state.patterns.PatternCount = 0;
    ReeObj(state).DeterminaValoriREE(s);
    meta.Clear();
    REE_InsertPoint(state, s, 4, c, c, 5, prompter);
    const QStringList first = meta.Lines().mid(0, 9);
    EXPECT_EQ(first, (QStringList{"CreateBrush solid colour 008000 -> 1", "Select 1 (was stock-brush)",
                                  "CreatePen style 0 width 2 colour 008000 -> 2", "Select 2 (was stock-pen)",
                                  "Polyline (104,174) (100,166) (96,174) (104,174)", "Select stock-pen (was 2)",
                                  "Delete 2", "Select stock-brush (was 1)", "Delete 1"}));
    // The open circle is drawn in the mask mode on a white brush.
    state.patterns.PatternCount = 0;
    meta.Clear();
    ReeObj(state).DeterminaValoriREE(s);
    REE_InsertPoint(state, s, 4, c, c, 4, prompter);
    EXPECT_FALSE(Lines("Rop2 9").isEmpty());
    EXPECT_FALSE(Lines("CreateBrush solid colour ffffff").isEmpty());
}

TEST_F(PatternGraphTest, InvalidPatternsAndTheFullStore) {
    OpenGraph(true);
    // A missing REE that the filling cannot reach: nothing drawn or counted.
    const int s = Sample("only La", {{"La", 20}});
    ReeObj(state).DeterminaValoriREE(s);
    EXPECT_EQ(REE_InsertPoint(state, s, 4, 0, 0, 3, prompter), PatternResult::NotValid);
    EXPECT_EQ(state.patterns.PatternCount, 0);
    EXPECT_TRUE(meta.Lines().isEmpty());
    // A normalised value that is not finite (NaN between infinite
    // neighbours, an infinity) is never drawn nor kept in the pattern store.
    const int t = TenSample("T");
    for (double bad : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        ReeObj(state).DeterminaValoriREE(t);
        state.patterns.ReeNormalized[4] = bad;
        EXPECT_EQ(REE_InsertPoint(state, t, 4, 0, 0, 3, prompter), PatternResult::NotValid) << bad;
        EXPECT_EQ(state.patterns.PatternCount, 0) << bad;
        EXPECT_TRUE(meta.Lines().isEmpty()) << bad;
    }
    // Symbol code 0 draws nothing.
    ReeObj(state).DeterminaValoriREE(t);
    EXPECT_EQ(REE_InsertPoint(state, t, 4, 0, 0, 0, prompter), PatternResult::NotValid);
    EXPECT_EQ(state.patterns.PatternCount, 0);
    // The 51st pattern of a graph is refused with a message.
    state.patterns.PatternCount = 50;
    EXPECT_EQ(REE_InsertPoint(state, t, 4, 0, 0, 3, prompter), PatternResult::StoreFull);
    EXPECT_EQ(state.patterns.PatternCount, 50);
    EXPECT_TRUE(meta.Lines().isEmpty());
    ASSERT_EQ(prompter.records.size(), 1u);
    EXPECT_TRUE(prompter.records[0].text.contains("50 patterns"));
}

TEST_F(PatternGraphTest, SpiderPatternSkipsAbsentElements) {
    std::string text = "6\n";
    for (int i = 1; i <= 6; ++i) text += "\"E" + std::to_string(i) + "\",2\n";
    ASSERT_TRUE(SpiderObj(state).CaricaNormalizzazioneSpider(TableFile("r.txt", text), prompter));
    OpenGraph(false, 1, 1, 6);
    const int s = Sample("A", {{"E1", 20}, {"E2", 20}, {"E3", 20}, {"E4", 20}, {"E6", 2000}});
    state.patterns.SpiderMarkerColour[5] = kMarkerAbsent;
    SpiderObj(state).DeterminaValoriSpider(s);
    ASSERT_EQ(Spider_InsertPoint(state, s, 4, 0, 0, 3, prompter), PatternResult::Drawn);
    EXPECT_EQ(Lines("Ellipse").size(), 5);
    const QStringList segments = Lines("Polyline");
    ASSERT_EQ(segments.size(), 4);
    // From element 4 (x 300) straight to element 6 (x 433); 1000 lies at 10.
    EXPECT_EQ(segments[3], "Polyline (433,10) (300,170)");
    EXPECT_EQ(state.graphs.PatternLog[1][5][1], 0.0f);
    EXPECT_EQ(state.graphs.PatternLog[1][6][1], 3.0f);
    // The highlight reloads the graph's own reference: another one loaded
    // meanwhile does not change it.
    state.graphs.GraphSpiderNormFile[1] = QString::fromStdString((folder.data() / "r.txt").string());
    ASSERT_TRUE(SpiderObj(state).CaricaNormalizzazioneSpider(TableFile("other.txt", "1\n\"X\",3\n"), prompter));
    QString status;
    SPIDER_Evidenzia(state, 1, [&](const QString& t) { status = t; });
    EXPECT_EQ(status, "Campione: A");
    EXPECT_EQ(state.patterns.SpiderElementCount, 6);
    const PictureBox& pic = state.graphs.GraphWindows(1).Picture2;
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(pic.ShapeAt(GraphWindowModel::kShape3First + i).visible, i != 5) << i;
    // A reference file that is gone ends the highlight quietly.
    std::filesystem::remove(folder.data() / "r.txt");
    status.clear();
    SPIDER_Evidenzia(state, 1, [&](const QString& t) { status = t; });
    EXPECT_TRUE(status.isEmpty());
    EXPECT_TRUE(prompter.records.empty());
}

TEST_F(PatternGraphTest, ModelPatternDrawsInTheModelsStyle) {
    OpenGraph(true, 1, 1);
    for (int k = 1; k <= 15; ++k) Column(state.ReeNames[k]);
    std::string text = "1,\"BAS-01\",0.5,2,255,5,6,65280,2\n";
    for (int k = 1; k <= 15; ++k) text += "\"" + state.ReeNames[k].toStdString() + "\",20\n";
    TableFile("SpiMod_1_1.txt", text);
    ASSERT_EQ(REE_InsertPointMOD(state, 1, prompter), PatternResult::Drawn);
    EXPECT_EQ(state.patterns.PatternSample[1][1], 0.0f);
    EXPECT_EQ(kp.LineWidth, 2);
    // Triangles of size 6 in the symbol colour (green), pen 2 wide; segments
    // in the line colour (red), 1 wide.
    const QStringList lines = meta.Lines();
    EXPECT_TRUE(lines.contains("Polyline (106,176) (100,164) (94,176) (106,176)"));
    EXPECT_FALSE(Lines("CreatePen style 0 width 2 colour 00ff00").isEmpty());
    EXPECT_FALSE(Lines("CreatePen style 0 width 1 colour 0000ff").isEmpty());
    EXPECT_EQ(meta.LiveObjects(), 0);
    EXPECT_EQ(REE_InsertPointMOD(state, 7, prompter), PatternResult::NotValid);

    // A style number beyond what it is drawn with makes the file unreadable:
    // nothing drawn, one message naming the file.
    for (const char* style : {"2,1E+300,5,6,65280,2", "2,255,5,6,-1,2", "2,255,5,1E+300,65280,2"}) {
        std::string bad = std::string("1,\"BAS-01\",0.5,") + style + "\n";
        for (int k = 1; k <= 15; ++k) bad += "\"" + state.ReeNames[k].toStdString() + "\",20\n";
        TableFile("SpiMod_1_2.txt", bad);
        prompter.records.clear();
        meta.Clear();
        EXPECT_EQ(REE_InsertPointMOD(state, 2, prompter), PatternResult::NotValid) << style;
        ASSERT_EQ(prompter.records.size(), 1u) << style;
        EXPECT_TRUE(prompter.records[0].text.contains("SpiMod_1_2.txt")) << style;
        EXPECT_TRUE(prompter.records[0].text.contains("out of range")) << style;
        EXPECT_TRUE(Lines("Polyline").isEmpty()) << style;
    }
}

TEST_F(PatternGraphTest, ModelPatternOfAFractionalCrystallisationModel) {
    OpenGraph(true, 1, 1);
    TenSample("parent");                                       // every REE 20, normalised 10
    for (int r = 1; r <= 15; ++r) state.models.ModelD[r] = 2;  // C = C0 * F^(D - 1) = 10 ppm at F 0.5
    ModelStyle style;
    style.ModelSymb = 3;
    style.ModelSymbSp = 4;
    ASSERT_TRUE(ModelliObj(state).SpiderFC(prompter, 1, QVariant(QStringLiteral("parent")), QVariant(0.5), style));
    ASSERT_EQ(state.graphs.GraphSpiderModelCount[1], 1);
    ASSERT_EQ(REE_InsertPointMOD(state, 1, prompter), PatternResult::Drawn);
    // Normalised 5 at every element: log 0.7 stored, a glyph at each.
    for (int i = 1; i <= 15; ++i) EXPECT_EQ(state.graphs.PatternLog[1][i][1], 0.7f) << i;
    EXPECT_EQ(Lines("Ellipse").size(), 15);
}

TEST_F(PatternGraphTest, HighlightFindsThePatternAndPlacesMarkers) {
    OpenGraph(true);
    const int a = TenSample("A", {{"Eu", 0}});
    const int b = TenSample("B", {{"La", 2000}});
    for (int s : {a, b}) {
        ReeObj(state).DeterminaValoriREE(s);
        REE_InsertPoint(state, s, 4, 0, 0, 3, prompter);
    }
    // Both patterns hold 1.0 at Ce; the first drawn wins.  La of B is 3.0.
    EXPECT_EQ(PatternUnderMouse(state, 1, 2.04, 0.98), std::optional<int>(1));
    EXPECT_EQ(PatternUnderMouse(state, 1, 0.93, 3.02), std::optional<int>(2));
    EXPECT_EQ(PatternUnderMouse(state, 1, 1.5, 1.0), std::nullopt);
    EXPECT_EQ(PatternUnderMouse(state, 1, 2.0, 1.3), std::nullopt);
    QString status;
    REE_Evidenzia(state, 1, [&](const QString& t) { status = t; });
    EXPECT_EQ(status, "Campione: A");
    // Markers Shape3(1..15) centred on the element positions at the stored
    // logarithms; none at Eu, which the sample lacks.
    const PictureBox& pic = state.graphs.GraphWindows(1).Picture2;
    for (int i = 1; i <= 15; ++i) {
        const PictureBox::Shape& m = pic.ShapeAt(GraphWindowModel::kShape3First + i);
        EXPECT_EQ(m.visible, i != 7) << i;
        if (i == 7) continue;
        EXPECT_EQ(m.x, i);
        EXPECT_EQ(m.y, 1.0);
        EXPECT_EQ(m.widthTwips, 120);
        EXPECT_EQ(m.heightTwips, 252);
    }
    // The point registry names the sample at its own index.
    EXPECT_EQ(state.points.PointSampleName(a, 1), "A");
    EXPECT_EQ(state.points.PointSampleName(b, 1), "B");
}

}  // namespace
}  // namespace kalvora::test
