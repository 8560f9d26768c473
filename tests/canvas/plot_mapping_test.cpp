#include "canvas/plot_mapping.h"
#include "state/log10.h"
#include "state/rounding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kalvora {
namespace {

// Each grouping of the plot-box sums rounds its own way where the exact value
// is a half: the same point gives 239.5 through one grouping and
// 239.49999999999997 through another, so the metafile gets 240 or 239.  A
// mapping that swapped its grouping for another lands on the other side.
struct HalfCase {
    std::string name;
    double value;  // the mapping's result
    double exact;  // what its grouping gives, to the last bit
    int rounded;   // the metafile coordinate
};

TEST(PlotMapping, EveryGroupingRoundsItsOwnWayAtAHalf) {
    const double t837 = AxisFraction(8.37, 0, 24), t615 = AxisFraction(6.15, 0, 24), t1245 = AxisFraction(12.45, 0, 24);
    const double u415 = AxisFraction(4.15, 0, 8), u1235 = AxisFraction(12.35, 0, 24);
    const DecadeBounds wide{-2, 1}, one{-2, -1};
    const std::vector<HalfCase> cases = {
        // linear X: line end, symbol centre and label of the same value
        {"line x 8.37 of 0..24", LinearXmLine(8.37, 0, 24), 239.5, 240},
        {"symbol x 8.37 of 0..24", LinearXmSymbol(t837), 239.49999999999997, 239},
        {"label x 8.37 of 0..24", XmFromFraction(t837), 239.5, 240},
        {"line x 6.15 of 0..24", LinearXmLine(6.15, 0, 24), 202.5, 202},
        {"symbol x 6.15 of 0..24", LinearXmSymbol(t615), 202.50000000000003, 203},
        {"line x 12.45 of 0..24", LinearXmLine(12.45, 0, 24), 307.5, 308},
        {"label x 12.45 of 0..24", XmFromFraction(t1245), 307.49999999999994, 307},
        {"tenfold x 16.15 of 1..17", LinearXmTenfold(16.15, 1, 17), 4787.5, 4788},
        {"line x 16.15 of 1..17, in tenths", 10 * LinearXmLine(16.15, 1, 17), 4787.499999999999, 4787},
        // linear Y (H 0.6): four groupings of one value
        {"log-x line y 4.15 of 0..8", LinearYmLine(4.15, 0, 8, 0.6), 125.5, 126},
        {"linear line y 4.15 of 0..8", LinearYmSplit(4.15, 0, 8, 0.6), 125.49999999999999, 125},
        {"symbol y 4.15 of 0..8", LinearYmSymbol(u415, 0.6), 125.49999999999999, 125},
        {"label y 4.15 of 0..8", YmFromFraction(u415, 0.6), 125.5, 126},
        {"linear line y 12.35 of 0..24", LinearYmSplit(12.35, 0, 24, 0.6), 126.5, 126},
        {"symbol y 12.35 of 0..24", LinearYmSymbol(u1235, 0.6), 126.50000000000001, 127},
        {"label y 12.35 of 0..24", YmFromFraction(u1235, 0.6), 126.50000000000003, 127},
        {"tenfold y 4.23 of 0..8 (H 0.7)", LinearYmTenfold(4.23, 0, 8, 0.7), 1419.4999999999998, 1419},
        {"log-x line y 4.23 of 0..8 (H 0.7), in tenths", 10 * LinearYmLine(4.23, 0, 8, 0.7), 1419.5, 1420},
        // logarithmic axes
        {"log x -1.78625 of decades -2..1", LogXm(-1.78625, wide), 128.50000000000003, 129},
        {"log x -1.78625 from the fraction", XmFromFraction(LogFraction(-1.78625, -2, 1)), 128.5, 128},
        {"log y -0.36875 of decades -2..1", LogYm(-0.36875, wide, 0.6), 119.5, 120},
        {"log y -0.36875 from the fraction", YmFromFraction(LogFraction(-0.36875, -2, 1), 0.6), 119.49999999999997,
         119},
        {"tenfold log y -1.91125 of -2..-1 (H 0.7)", LogYmTenfold(-1.91125, one, 0.7), 2651.4999999999995, 2651},
        {"log y -1.91125 of -2..-1 (H 0.7), in tenths", 10 * LogYm(-1.91125, one, 0.7), 2651.5, 2652},
        // REE and spider patterns compute in whole units
        {"pattern y -1.94375 of -2..-1", PatternYm(-1.94375, one, 0.6), 236.50000000000003, 237},
        {"log line y -1.94375 of -2..-1", LogYm(-1.94375, one, 0.6), 236.5, 236},
        {"spider x of element 2 of 32", SpiderXm(2, 32), 112.5, 112},
        {"spider x of element 4 of 32", SpiderXm(4, 32), 137.5, 138},
        // triangular graphs: the transform and the labels map screen x apart
        {"ternary x 8.325", TernaryXm(8.325), 75.49999999999999, 75},
        {"ternary label x 8.325", TernaryLabelXm(8.325), 75.5, 76},
        {"ternary tenfold x 8.4975", TernaryXmTenfold(8.4975), 766.5000000000001, 767},
        {"ternary x 8.4975, in tenths", 10 * TernaryXm(8.4975), 766.5, 766},
    };
    for (const HalfCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value, c.exact);
        EXPECT_EQ(RoundHalfEven(c.value), c.rounded);
    }
}

// Worked values of the drawing procedures, by the mapping each uses.
TEST(PlotMapping, WorkedPositions) {
    // Linear label on 0..10 by 0..100 at (5, 50), H 0.6: metafile (300, 130);
    // screen (350, 250) on a 500 by 300 plot.
    EXPECT_EQ(RoundHalfEven(XmFromFraction(AxisFraction(5, 0, 10))), 300);
    EXPECT_EQ(RoundHalfEven(YmFromFraction(AxisFraction(50, 0, 100), 0.6)), 130);
    EXPECT_DOUBLE_EQ(ScreenFromFraction(AxisFraction(5, 0, 10), 500), 350);
    EXPECT_DOUBLE_EQ(ScreenFromFraction(AxisFraction(50, 0, 100), 300), 250);
    // Linear line on X 40..80, Y 0..10, H 0.6: (40, 0)-(80, 10) is
    // (100, 250)-(500, 10); on screen (100, 100)-(600, 400).
    EXPECT_EQ(RoundHalfEven(LinearXmLine(40, 40, 80)), 100);
    EXPECT_EQ(RoundHalfEven(LinearXmLine(80, 40, 80)), 500);
    EXPECT_EQ(RoundHalfEven(LinearYmSplit(0, 0, 10, 0.6)), 250);
    EXPECT_EQ(RoundHalfEven(LinearYmSplit(10, 0, 10, 0.6)), 10);
    EXPECT_DOUBLE_EQ(ScreenLinear(80, 40, 80, 500), 600);
    EXPECT_DOUBLE_EQ(ScreenLinear(10, 0, 10, 300), 400);
    // Log label on x 1..1000 at 10: (1000 + 4000 / 3) / 10 = 233.3.
    EXPECT_EQ(RoundHalfEven(XmFromFraction(LogFraction(Log10Value(10.0), Log10Value(1.0), Log10Value(1000.0)))), 233);
    // Log-log line on X 2..500, Y 20..5000, H 1: (20, 200) and (200, 2000)
    // land at (273, 237) and (407, 103).
    const DecadeBounds bx = AxisDecades(2, 500), by = AxisDecades(20, 5000);
    EXPECT_EQ(bx.lo, 0);
    EXPECT_EQ(bx.hi, 3);
    EXPECT_EQ(by.lo, 1);
    EXPECT_EQ(by.hi, 4);
    EXPECT_EQ(RoundHalfEven(LogXm(Log10Value(20.0), bx)), 273);
    EXPECT_EQ(RoundHalfEven(LogYm(Log10Value(200.0), by, 1)), 237);
    EXPECT_EQ(RoundHalfEven(LogXm(Log10Value(200.0), bx)), 407);
    EXPECT_EQ(RoundHalfEven(LogYm(Log10Value(2000.0), by, 1)), 103);
    // Log-log symbol on X 2..500, Y 0.5..20 at (20, 2): XM 273.47..., YM 236.53...
    const DecadeBounds sy = AxisDecades(0.5, 20);
    EXPECT_NEAR(LogXm(Log10Value(20.0), bx), 273.47, 0.005);
    EXPECT_NEAR(LogYm(Log10Value(2.0), sy, 1), 236.53, 0.005);
    // Log-Y symbol on X 0..100, Y 1..5000, H 0.75 at (50, 100): (300, 160).
    const DecadeBounds y5000 = AxisDecades(1, 5000);
    EXPECT_DOUBLE_EQ(XmFromFraction(AxisFraction(50, 0, 100)), 300);
    EXPECT_DOUBLE_EQ(YmFromFraction(LogFraction(Log10Value(100.0), y5000.lo, y5000.hi), 0.75), 160);
    // Log-X symbol on X 5..5000, Y 0..60, H 0.6 at (20, 30): XM 230.10..., YM 130.
    EXPECT_NEAR(LogXm(Log10Value(20.0), AxisDecades(5, 5000)), 230.10, 0.005);
    EXPECT_DOUBLE_EQ(LinearYmLine(30, 0, 60, 0.6), 130);
    // REE and spider: a value of 10 on decades 0..3, H 0.6, lies at 170; La
    // at 100 and Lu at 500; element 20 of 20 at 480.
    EXPECT_DOUBLE_EQ(PatternYm(Log10Value(10.0), DecadeBounds{0, 3}, 0.6), 250 - 240.0 / 3);
    EXPECT_EQ(RoundHalfEven(PatternYm(Log10Value(10.0), DecadeBounds{0, 3}, 0.6)), 170);
    EXPECT_DOUBLE_EQ(ReeXm(1), 100);
    EXPECT_DOUBLE_EQ(ReeXm(15), 500);
    EXPECT_DOUBLE_EQ(SpiderXm(20, 20), 480);
    // Decades: the REE Y axis starts one higher; Log10(1000) lies below 3.
    const DecadeBounds ree = AxisDecades(1, 1000, 1);
    EXPECT_EQ(ree.lo, 1);
    EXPECT_EQ(ree.hi, 3);
    EXPECT_EQ(AxisDecades(0.5, 2000, 1).Count(), 4);
    EXPECT_EQ(AxisDecades(0.5, 2000).Count(), 5);
    EXPECT_EQ(AxisDecades(0, -3).lo, 0);  // a limit of 0 or less counts as Log10 0
}

TEST(PlotMapping, TriangularLabelsAndTheTransformPlaceTheApexes) {
    struct Case {
        double a, b, c;
        double X, Y;  // screen of the label
        int xm, ym;   // metafile of the label
    };
    const std::vector<Case> cases = {
        {100, 0, 0, 37.75, 100, 272, 20},
        {0, 100, 0, 0, 0, 20, 453},
        {0, 0, 100, 75.5, 0, 523, 453},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << "," << c.b << "," << c.c);
        const auto at = TernaryLabelPosition(c.a, c.b, c.c);
        ASSERT_TRUE(at);
        EXPECT_NEAR(at->X, c.X, 1e-4);  // 100 / sin60 is a little over 115.47
        EXPECT_NEAR(at->Y, c.Y, 1e-12);
        EXPECT_EQ(RoundHalfEven(TernaryLabelXm(at->X)), c.xm);
        EXPECT_EQ(RoundHalfEven(TernaryLabelYm(at->Y)), c.ym);
        const auto p = TernaryTransform(c.a, c.b, c.c);
        ASSERT_TRUE(p);
        EXPECT_EQ(RoundHalfEven(p->xm), c.xm);
        EXPECT_EQ(RoundHalfEven(p->ym), c.ym);
    }
    // The key lines beside the triangle, at heights 100, 95, 90, 85.
    const int keyY[] = {20, 42, 63, 85};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(RoundHalfEven(TernaryLabelYm(100 - 5 * i)), keyY[i]);
    EXPECT_EQ(RoundHalfEven(TernaryLabelXm(-5)), -13);
    EXPECT_FALSE(TernaryLabelPosition(0, 0, 0));
    EXPECT_FALSE(TernaryTransform(1, -1, 0));
}

}  // namespace
}  // namespace kalvora
