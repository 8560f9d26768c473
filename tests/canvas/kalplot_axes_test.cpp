// The axes of every graph kind: the tick walks, the label texts on screen
// and in the metafile, the decades of logarithmic, REE and spider axes, and
// the refusal of axes that cannot be walked.

#include "canvas/canvas_graph_fixture.h"
#include "canvas/graph_window_model.h"

#include <QRegularExpression>

namespace kalvora::test {
namespace {

class AxesTest : public CanvasGraphTest {
protected:
    // Slot 1 as a linear plot, its window made, then both recorders cleared.
    void Linear(double xmin, double xmax, double xstep, double ymin, double ymax, double ystep, int W = 500,
                int H = 300) {
        Slot(1, xmin, xmax, ymin, ymax);
        state.graphs.GraphXStep[1] = xstep;
        state.graphs.GraphYStep[1] = ystep;
        QString f = File(1);
        kp.NewRectGraph(f, static_cast<int16_t>(W), static_cast<int16_t>(H));
        Record();
    }
    void Record() {
        GraphWindowModel& w = state.graphs.GraphWindows(1);
        w.picture1.AttachRecorder(&screen);
        w.Picture2.AttachRecorder(&upper);
        meta.Clear();
        screen.Clear();
        upper.Clear();
    }
    void TearDown() override {
        if (state.graphs.HasGraphWindow(1)) {
            state.graphs.GraphWindows(1).picture1.AttachRecorder(nullptr);
            state.graphs.GraphWindows(1).Picture2.AttachRecorder(nullptr);
        }
        CanvasGraphTest::TearDown();
    }
    // Texts of the TextOut records of a recording, in order.
    static QStringList Texts(const RecordingSurface& r) {
        QStringList out;
        static const QRegularExpression re(QStringLiteral("^TextOut \\(-?\\d+,-?\\d+\\) \"(.*)\"$"));
        for (const QString& l : LinesStartingWith(r, "TextOut")) out << re.match(l).captured(1);
        return out;
    }
    // TextOut records as "x,y text".
    static QStringList PlacedTexts(const RecordingSurface& r) {
        QStringList out;
        static const QRegularExpression re(QStringLiteral("^TextOut \\((-?\\d+),(-?\\d+)\\) \"(.*)\"$"));
        for (const QString& l : LinesStartingWith(r, "TextOut")) {
            const auto m = re.match(l);
            out << m.captured(1) + "," + m.captured(2) + " " + m.captured(3);
        }
        return out;
    }
    RecordingSurface screen, upper;
};

// ---------------------------------------------------------------- linear --

TEST_F(AxesTest, LinearAxesFromZeroToTenStepTwo) {
    Linear(0, 10, 2, 0, 10, 5);
    ASSERT_TRUE(kp.assi());
    // Metafile: the two axis lines, then per X tick two inward ticks.
    const QStringList lines = MetaLines("Polyline");
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], "Polyline (100,270) (500,270)");
    EXPECT_EQ(lines[1], "Polyline (80,250) (80,10)");
    QStringList topTicks;
    for (const QString& l : lines)
        if (l.endsWith(",5)") && l.contains(",1) ")) topTicks << l;
    EXPECT_EQ(topTicks,
              (QStringList{"Polyline (100,1) (100,5)", "Polyline (180,1) (180,5)", "Polyline (260,1) (260,5)",
                           "Polyline (340,1) (340,5)", "Polyline (420,1) (420,5)", "Polyline (500,1) (500,5)"}));
    // X labels below the frame (the blank before a positive value dropped),
    // Y labels in their plain form.
    EXPECT_EQ(PlacedTexts(meta), (QStringList{"95,277 0", "175,277 2", "255,277 4", "335,277 6", "415,277 8",
                                              "495,277 10", "45,245 0", "45,125 5", "45,5 10"}));
    // Screen: six X labels printed with their blanks, then three Y labels,
    // then the axis letters.
    EXPECT_EQ(Texts(screen), (QStringList{" 0 ", " 2 ", " 4 ", " 6 ", " 8 ", " 10 ", " 0 ", " 5 ", " 10 ", "X", "Y"}));
}

TEST_F(AxesTest, TickWalkReachesTheEndOfAWholeNumberOfSteps) {
    struct Case {
        double xmax, step;
        int ticks;  // on screen and in the metafile alike
    };
    // n = (max - min) / step; the counter is summed, and a sum that ends a
    // hair beyond the axis end (n = 6, 7, 9, 11, 13, 15) still draws its tick.
    const Case cases[] = {{10, 2, 6}, {8.4, 1, 9}, {6, 1, 7},   {7, 1, 8},   {8, 1, 9},
                          {9, 1, 10}, {11, 1, 12}, {13, 1, 14}, {15, 1, 16}, {12, 1, 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xmax);
        Linear(0, c.xmax, c.step, 0, 1, 1);
        ASSERT_TRUE(kp.assi());
        int metaTop = 0;
        for (const QString& l : MetaLines("Polyline"))
            if (l.contains(",1) (") && l.endsWith(",5)")) ++metaTop;
        EXPECT_EQ(metaTop, c.ticks);
        // Screen X labels are the first texts; the two Y labels (0, 1) and X, Y follow.
        EXPECT_EQ(Texts(screen).size(), c.ticks + 2 + 2);
        kp.Finegraph();
    }
}

// X 45 to 80 step 5: seven additions of 500/7 give 600.0000000000001 on
// screen and 500.00000000000006 in the metafile; the 80 is drawn in both.
TEST_F(AxesTest, AxisFortyFiveToEightyStepFiveHasItsEighty) {
    Linear(45, 80, 5, 0, 1, 1);
    ASSERT_TRUE(kp.assi());
    const QStringList t = Texts(screen);
    ASSERT_GE(t.size(), 8);
    EXPECT_EQ(t.mid(0, 8), (QStringList{" 45 ", " 50 ", " 55 ", " 60 ", " 65 ", " 70 ", " 75 ", " 80 "}));
    EXPECT_EQ(t[8], " 0 ");  // then the Y axis
    EXPECT_TRUE(LinesStartingWith(screen, "Polyline").contains("Polyline (600,350) (600,355)"))
        << LinesStartingWith(screen, "Polyline").join('|').toStdString();
    const QStringList m = PlacedTexts(meta);
    EXPECT_TRUE(m.contains("495,277 80")) << m.join('|').toStdString();
    EXPECT_TRUE(MetaLines("Polyline").contains("Polyline (500,1) (500,5)"));

    // And a Y axis of the same kind, walking downwards.
    kp.Finegraph();
    Linear(0, 1, 1, 45, 80, 5);
    ASSERT_TRUE(kp.assi());
    EXPECT_TRUE(PlacedTexts(meta).contains("45,5 80")) << PlacedTexts(meta).join('|').toStdString();
    EXPECT_TRUE(Texts(screen).contains(" 80 "));
}

TEST_F(AxesTest, RangeNotAWholeNumberOfStepsEndsShortOfMax) {
    Linear(35, 77, 5, 0, 1, 1);
    ASSERT_TRUE(kp.assi());
    const QStringList t = Texts(screen);
    ASSERT_GE(t.size(), 9);
    EXPECT_EQ(t.mid(0, 9), (QStringList{" 35 ", " 40 ", " 45 ", " 50 ", " 55 ", " 60 ", " 65 ", " 70 ", " 75 "}));
    EXPECT_EQ(t[9], " 0 ");  // Y starts; no tick carries 77
}

TEST_F(AxesTest, LabelTextsOfFractionsAndNegatives) {
    Linear(-1, 0, 1.0 / 3.0, 0, 0.3000000000000001, 0.1);
    ASSERT_TRUE(kp.assi());
    const QStringList t = Texts(screen);
    // Screen: 8 decimals at most, no zero before the period.
    EXPECT_EQ(t.mid(0, 3), (QStringList{"-1 ", "-.66666667 ", "-.33333333 "}));
    EXPECT_TRUE(t.contains(" .3 "));
    const QStringList m = Texts(meta);
    // Metafile: the value itself, 15 significant digits; minus signs kept.
    ASSERT_GE(m.size(), 2);
    EXPECT_EQ(m[0], "-1");
    EXPECT_EQ(m[1], "-.666666666666667");
    EXPECT_TRUE(m.contains("0.3")) << m.join('|').toStdString();
}

TEST_F(AxesTest, ReversedRangeOrNegativeSpacingDrawsAxisLinesOnly) {
    Linear(10, 0, 2, 0, 10, -5);
    ASSERT_TRUE(kp.assi());
    EXPECT_EQ(MetaLines("Polyline"), (QStringList{"Polyline (100,270) (500,270)", "Polyline (80,250) (80,10)"}));
    EXPECT_EQ(Texts(meta), QStringList());
    EXPECT_EQ(Texts(screen), (QStringList{"X", "Y"}));
}

TEST_F(AxesTest, AxesThatCannotBeWalkedAreRefusedWhole) {
    struct Case {
        double xmin, xmax, xstep, ymin, ymax, ystep;
    };
    const Case cases[] = {{5, 5, 1, 0, 1, 1},  // zero X range
                          {0, 1, 1, 3, 3, 1},  // zero Y range
                          {0, 1, 0, 0, 1, 1},  // zero X spacing
                          {0, 1, 1, 0, 1, std::numeric_limits<double>::quiet_NaN()}};
    for (const Case& c : cases) {
        Linear(c.xmin, c.xmax, c.xstep, c.ymin, c.ymax, c.ystep);
        EXPECT_FALSE(kp.assi());
        EXPECT_TRUE(meta.Lines().isEmpty());
        EXPECT_TRUE(screen.Lines().isEmpty());
        kp.Finegraph();
    }
}

TEST_F(AxesTest, TitlesOnScreenAndInTheMetafile) {
    Linear(0, 10, 2, 0, 10, 5);
    kp.asseXTitle("SiO2", 10);
    kp.asseYTitle("MgO", 10);
    EXPECT_EQ(PlacedTexts(meta), (QStringList{"250,300 SiO2", "10,140 MgO"}));
    EXPECT_EQ(Texts(screen), (QStringList{"X= SiO2", "Y= MgO"}));
    // The Y title reads upwards.
    const QStringList fonts = MetaLines("CreateFont");
    ASSERT_EQ(fonts.size(), 2);
    EXPECT_TRUE(fonts[1].contains("escapement 900")) << fonts[1].toStdString();
}

// ----------------------------------------------------------- logarithmic --

TEST_F(AxesTest, LogXDecadesAndTheirLabels) {
    Slot(1, 0.5, 2000, 0, 10);
    state.graphs.GraphYStep[1] = 5;
    QString f = File(1);
    kp.NewLogXNormYGraph(f, 500, 300);
    Record();
    ASSERT_TRUE(kp.AssiLogXNormY());
    EXPECT_EQ(state.graphs.GraphXDecades[1], 5);
    // Six screen decade ticks: 10^-1 and then a blank before 0 .. 4.
    QStringList decadeTexts;
    for (const QString& t : Texts(screen))
        if (t.startsWith("10^")) decadeTexts << t;
    EXPECT_EQ(decadeTexts, (QStringList{"10^-1", "10^ 0", "10^ 1", "10^ 2", "10^ 3", "10^ 4"}));
    // Metafile decade labels at 90, 170, ... and 10000 at 480.
    QStringList xLabels;
    for (const QString& t : PlacedTexts(meta))
        if (t.contains(",277 ")) xLabels << t;
    EXPECT_EQ(xLabels, (QStringList{"90,277  .1", "170,277  1", "250,277  10", "330,277  100", "410,277  1000",
                                    "480,277  10000"}));
}

TEST_F(AxesTest, DecadesOfLogAxes) {
    struct Case {
        double mn, mx;
        int decades;
    };
    // hi = Int(Log10(max)) + 1; an exact power of ten ends the axis at max.
    // 10^9 and 10^17, where Log10 is exactly the exponent, end at max as
    // every other power does.
    const Case cases[] = {{1, 150, 3}, {1, 100, 2},  {1, 1000, 3}, {0.1, 10, 2},
                          {0, 10, 1},  {-5, 100, 2}, {1, 1e9, 9},  {10, 1e17, 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mx);
        Slot(1, c.mn, c.mx, 0, 10);
        state.graphs.GraphYStep[1] = 5;
        QString f = File(1);
        kp.NewLogXNormYGraph(f, 500, 300);
        ASSERT_TRUE(kp.AssiLogXNormY());
        EXPECT_EQ(state.graphs.GraphXDecades[1], c.decades);
        kp.Finegraph();
    }
}

TEST_F(AxesTest, MinorMarksOfADecadeBelowOne) {
    // Every decade gets its ten marks, the one at its top included, though
    // repeated additions of 0.001 end a hair beyond 0.01.
    struct Case {
        double mn, mx;
        int marks;  // metafile bottom marks of X
    };
    const Case cases[] = {{0.1, 0.5, 10}, {0.001, 0.005, 10}, {0.0001, 0.0005, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mn);
        Slot(1, c.mn, c.mx, 0, 10);
        state.graphs.GraphYStep[1] = 5;
        QString f = File(1);
        kp.NewLogXNormYGraph(f, 500, 300);
        Record();
        ASSERT_TRUE(kp.AssiLogXNormY());
        int bottom = 0;
        for (const QString& l : MetaLines("Polyline"))
            if (l.contains(",270) (") && l.endsWith(",265)")) ++bottom;
        EXPECT_EQ(bottom, c.marks);
        kp.Finegraph();
    }
}

TEST_F(AxesTest, LogLogAxesWriteXDecadesAndDrawNoMetafileAxisLines) {
    Slot(1, 2, 500, 0.5, 20);
    QString f = File(1);
    kp.NewLogLogGraph(f, 2, prompter);
    Record();
    ASSERT_TRUE(kp.LogAssi());
    EXPECT_EQ(state.graphs.GraphXDecades[1], 3);
    for (const QString& l : MetaLines("Polyline")) EXPECT_FALSE(l == "Polyline (100,430) (500,430)");
    // The label of 10^hi on Y stands at y 5, on X at x 480.
    const QStringList placed = PlacedTexts(meta);
    EXPECT_TRUE(placed.contains("45,5  100")) << placed.join('|').toStdString();
    EXPECT_TRUE(placed.contains("480,437  1000")) << placed.join('|').toStdString();
}

TEST_F(AxesTest, LogAxesWithZeroDecadesAreRefused) {
    Slot(1, 2, 3, 0, 10);  // X within one decade below: lo 0, hi 1 is fine; make it zero:
    state.graphs.GraphXMin[1] = 50;
    state.graphs.GraphXMax[1] = 5;  // hi = 1 = lo
    state.graphs.GraphYStep[1] = 5;
    QString f = File(1);
    kp.NewLogXNormYGraph(f, 500, 300);
    Record();
    EXPECT_FALSE(kp.AssiLogXNormY());
    EXPECT_TRUE(meta.Lines().isEmpty());
    EXPECT_TRUE(screen.Lines().isEmpty());
}

// ------------------------------------------------------- REE and spider --

TEST_F(AxesTest, ReeAxesDecadesAndElementPositions) {
    struct Case {
        double ymax;
        int decades;
        QStringList screenDecades;
    };
    const Case cases[] = {{1000, 3, {"10^ 0", "10^ 1", "10^ 2", "10^ 3"}},
                          {2000, 4, {"10^ 0", "10^ 1", "10^ 2", "10^ 3", "10^ 4"}}};
    static const char* kRee[] = {"La", "Ce", "Pr", "Nd", "Pm", "Sm", "Eu", "Gd",
                                 "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu"};
    for (int i = 1; i <= 15; ++i) state.ReeNames[i] = kRee[i - 1];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ymax);
        Slot(1, 0, 16, 0.1, c.ymax);
        QString f = File(1);
        kp.REENewSpiderREEGraph(f, 500, 300, "Chondrite");
        state.graphs.GraphYDecades[1] = c.decades;
        Record();
        ASSERT_TRUE(kp.REE_ASSI());
        QStringList screenTexts = Texts(screen);
        EXPECT_EQ(screenTexts.mid(0, 15).join(','), "La,Ce,Pr,Nd,Pm,Sm,Eu,Gd,Tb,Dy,Ho,Er,Tm,Yb,Lu");
        EXPECT_EQ(screenTexts.mid(15), c.screenDecades);
        // Metafile: decades lo + 1 .. hi in the loop, then the bottom one;
        // element names from x 98 (La) to 498 (Lu).
        QStringList placed = PlacedTexts(meta);
        ASSERT_FALSE(placed.isEmpty());
        EXPECT_EQ(placed.last(), "498,277 Lu");
        EXPECT_TRUE(placed.contains("98,277 La"));
        EXPECT_TRUE(placed.contains("45,245 10^ 0"));
        kp.Finegraph();
    }
}

// After the pattern axes the metafile is clipped to the plot box (the frame's
// sides, the decades' band), as Picture2 clips the screen: a pattern segment
// that runs above the Y range draws nothing outside the frame.  The clip is
// the last record of the axes, and stands in the written file.
TEST_F(AxesTest, PatternAxesClipWhatFollowsToThePlotBox) {
    for (int i = 1; i <= 15; ++i) state.ReeNames[i] = QStringLiteral("E%1").arg(i);
    for (const bool spider : {false, true}) {
        SCOPED_TRACE(spider);
        Slot(1, 0, 16, 0.1, 1000);
        QString f = File(1);
        if (spider) kp.NewSpiderGraph(f, 500, 300, "Primitive mantle", 15);
        else kp.REENewSpiderREEGraph(f, 500, 300, "Chondrite");
        state.graphs.GraphYDecades[1] = 4;
        Record();
        QStringList names;
        for (int i = 1; i <= 15; ++i) names << state.ReeNames[i];
        ASSERT_TRUE(spider ? kp.SPIDER_ASSI(names) : kp.REE_ASSI());
        const int yLo = RoundHalfEven(10 + 400 * state.graphs.PlotAspect);
        ASSERT_FALSE(meta.Lines().isEmpty());
        EXPECT_EQ(meta.Lines().last(), QStringLiteral("Clip (80,10)-(510,%1)").arg(yLo));
        kp.L_Line(300, 100, 320, -200);  // a segment to a value far above the range
        kp.Finegraph();
        const auto emf = ReadEmf(folder.data() / "g101.wmf");
        ASSERT_TRUE(emf.wellFormed);
        int clips = 0;
        for (const auto& r : emf.records) clips += r.type == kEmrExtSelectClipRgn;
        EXPECT_EQ(clips, 1);
        KALVORA_EXPECT_CONVERTS(folder.data() / "g101.wmf");
    }
}

TEST_F(AxesTest, SpiderAxesOfTwentyElementsAndNonPositiveLimits) {
    QStringList names;
    for (int i = 1; i <= 20; ++i) names << QStringLiteral("E%1").arg(i);
    Slot(1, 0, 21, 0.1, 1000);
    QString f = File(1);
    kp.NewSpiderGraph(f, 500, 300, "Primitive mantle", 20);
    state.graphs.GraphYDecades[1] = 3;
    Record();
    ASSERT_TRUE(kp.SPIDER_ASSI(names));
    QStringList elementTexts;
    for (const QString& t : PlacedTexts(meta))
        if (t.contains(",277 E")) elementTexts << t;
    ASSERT_EQ(elementTexts.size(), 20);
    EXPECT_EQ(elementTexts.first(), "98,277 E1");
    EXPECT_EQ(elementTexts.last(), "478,277 E20");
    kp.Finegraph();

    // A minimum of 0: the element labels on screen and nothing else.
    Slot(1, 0, 21, 0, 1000);
    kp.NewSpiderGraph(f = File(1), 500, 300, "Primitive mantle", 20);
    Record();
    ASSERT_TRUE(kp.SPIDER_ASSI(names));
    EXPECT_EQ(Texts(screen).size(), 20);
    EXPECT_TRUE(meta.Lines().isEmpty());
}

TEST_F(AxesTest, PatternAxesWithZeroDecadesAreRefused) {
    for (int i = 1; i <= 15; ++i) state.ReeNames[i] = "X";
    Slot(1, 0, 16, 1, 5);  // lo = 1 = hi
    QString f = File(1);
    kp.REENewSpiderREEGraph(f, 500, 300, "Chondrite");
    state.graphs.GraphYDecades[1] = 0;
    Record();
    EXPECT_FALSE(kp.REE_ASSI());
    EXPECT_TRUE(meta.Lines().isEmpty());
    EXPECT_TRUE(screen.Lines().isEmpty());
}

}  // namespace
}  // namespace kalvora::test
