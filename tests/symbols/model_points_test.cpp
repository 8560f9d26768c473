// Model points on each kind of X-Y graph, and the near-white background
// markers.

#include "symbols/model_points.h"

#include "symbols/symbol_test_fixture.h"

#include <functional>
#include <string>

namespace kalvora {
namespace {

using test::kRed;

std::string Text(const QStringList& l) { return l.join("\n").toStdString(); }

// A test sets up the axes of graph 1 and names its axis mode separately. InsertPointMOD picks the
// drawing form from the mode text, so the two have to agree.
class ModelPoints : public test::SymbolTest {
protected:
    void Mode(const char* mode) { state.graphs.GraphAxisMode[1] = mode; }
};

TEST_F(ModelPoints, TheModelNameHasTwoBlanksBeforeTheNumber) {
    Linear(1, 0, 10, 0, 10);
    Mode("normx-normy");
    // The name is passed by reference and rewritten. The number brings its own leading blank,
    // which gives the second blank after the colon.
    QString name = " 3";
    ASSERT_TRUE(InsertPointMOD(state, name, 5, 5, 4, kRed, 3, 2, prompter));
    EXPECT_EQ(name, "MODEL:  3");
    ASSERT_EQ(Count(1), 1);
    EXPECT_EQ(state.points.PointSampleName(1, 1), "MODEL:  3");
    // The flag must be down again after the call, whether or not a point was drawn; the refusing
    // tests below check the same.
    EXPECT_EQ(state.DrawingModelPoint, kFalse);
    // Drawn by the filled circle of linear axes, size 4, outline width 2 on
    // both pictures and in LineWidth.
    GraphWindowModel& w = state.graphs.GraphWindows(1);
    EXPECT_EQ(w.picture1.DrawWidth, 2);
    EXPECT_EQ(w.Picture2.DrawWidth, 2);
    EXPECT_EQ(kp.LineWidth, 2);
    // The value (5, 5) is the middle of both axes, which is (300, 130) in the metafile, and size 4
    // reaches 4 units each way.
    EXPECT_TRUE(test::DrawingLines(meta).contains("Ellipse (296,126)-(304,134)"));
}

TEST_F(ModelPoints, EachAxisModeDrawsThroughItsOwnForm) {
    struct Case {
        const char* mode;
        std::function<void(ModelPoints&)> graph;
        double x, y;
        QString polyline;  // code 5 in the metafile
        // Linear axes register whole screen pixels, while logarithmic axes register the logarithm:
        // log10 of 20 is kept as 1.3 and log10 of 2 as 0.3.
        double sx, sy;     // registered position
    };
    const std::vector<Case> cases = {
        {"normx-normy", [](ModelPoints& t) { t.Linear(1, 40, 80, 0, 10); }, 47, 3.3,
         "Polyline (174,175) (170,167) (166,175) (174,175)", 187, 199},
        {"logx-logy", [](ModelPoints& t) { t.LogLog(1, 2, 500, 0.5, 20); }, 20, 2,
         "Polyline (277,241) (273,233) (269,241) (277,241)", 1.3, 0.3},
        {"normx-logy", [](ModelPoints& t) { t.LogY(1, 0, 100, 1, 5000, 400, 300); }, 50, 100,
         "Polyline (304,164) (300,156) (296,164) (304,164)", 50, 2},
        {"logx-normy", [](ModelPoints& t) { t.LogX(1, 5, 5000, 0, 60, 500, 300); }, 20, 30,
         "Polyline (234,134) (230,126) (226,134) (234,134)", 1.3, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // All cases share graph 1, so the loop relies on the graph helper starting it afresh: one
        // registry entry and one polyline are expected in every round.
        c.graph(*this);
        Mode(c.mode);
        QString name = " 1";
        ASSERT_TRUE(InsertPointMOD(state, name, c.x, c.y, 4, kRed, 5, 1, prompter));
        EXPECT_EQ(Text(test::DrawingLines(meta)), c.polyline.toStdString());
        ASSERT_EQ(Count(1), 1);
        EXPECT_DOUBLE_EQ(state.points.PointScreenX(1, 1), c.sx);
        EXPECT_DOUBLE_EQ(state.points.PointScreenY(1, 1), c.sy);
        EXPECT_EQ(state.points.PointSampleName(1, 1), "MODEL:  1");
    }
}

TEST_F(ModelPoints, CodesBeyondNineDrawNothingAndTheNameIsStillPrefixed) {
    Linear(1, 0, 10, 0, 10);
    Mode("normx-normy");
    // Codes 10 and 11 do draw through InsertPoint, but a model point refuses them, as it does 0
    // and a fraction such as 4.5. The name is prefixed before the refusal, so a caller gets it
    // back changed even when the result is false.
    for (double code : {10.0, 11.0, 12.0, 0.0, 4.5}) {
        SCOPED_TRACE(code);
        QString name = " 2";
        EXPECT_FALSE(InsertPointMOD(state, name, 5, 5, 4, kRed, code, 1, prompter));
        EXPECT_EQ(name, "MODEL:  2");
        EXPECT_EQ(Count(1), 0);
        EXPECT_TRUE(meta.Lines().isEmpty());
        EXPECT_EQ(state.DrawingModelPoint, kFalse);
    }
}

TEST_F(ModelPoints, AnOutlineWidthOtherThanOneOrTwoChangesNoWidth) {
    Linear(1, 0, 10, 0, 10);
    Mode("normx-normy");
    GraphWindowModel& w = state.graphs.GraphWindows(1);
    // Three different starting widths show that none of them is overwritten or copied from another
    // when the outline width is 3.
    w.picture1.DrawWidth = 5;
    w.Picture2.DrawWidth = 6;
    kp.LineWidth = 7;
    QString name = " 1";
    ASSERT_TRUE(InsertPointMOD(state, name, 5, 5, 4, kRed, 2, 3, prompter));
    EXPECT_EQ(w.picture1.DrawWidth, 5);
    EXPECT_EQ(w.Picture2.DrawWidth, 6);
    EXPECT_EQ(kp.LineWidth, 7);
}

TEST_F(ModelPoints, AnUnknownAxisModeDrawsNothing) {
    Linear(1, 0, 10, 0, 10);
    // The axes are valid here, so the refusal can only come from the mode text.
    Mode("none");
    QString name = " 1";
    EXPECT_FALSE(InsertPointMOD(state, name, 5, 5, 4, kRed, 2, 1, prompter));
    EXPECT_EQ(Count(1), 0);
    EXPECT_EQ(state.DrawingModelPoint, kFalse);
}

TEST_F(ModelPoints, NearWhiteMarkersBehindAPoint) {
    Linear(1, 0, 10, 0, 10);
    // The centre is (350, 250) with y up, which is 430 - 250 = 180 from the top. The box runs from
    // 176 to 184, and the recorded right and bottom edges lie one pixel further, at 355 and 185.
    ASSERT_TRUE(InsertSfondoNonBianco(state, 5, 5, 4));
    // The box (346, 246)-(354, 254) of picture1 (630 x 430, y up), filled
    // and outlined in RGB(252, 252, 252); nothing in the metafile.
    EXPECT_EQ(Text(test::DrawingLines(screen)), "Rectangle (346,176)-(355,185)");
    EXPECT_TRUE(screen.Lines().contains("CreateBrush solid colour fcfcfc -> 2"));
    EXPECT_TRUE(meta.Lines().isEmpty());
    EXPECT_EQ(Count(1), 0);

    LogY(2, 0, 100, 1, 5000, 400, 300);
    // On 400 x 300 the value 50 of 100 lies at x 200, and log10 of 100 is 2 of four decades, so y
    // is 150.
    ASSERT_TRUE(LogY_InsertSfondoNonBianco(state, 50, 100, 4));
    EXPECT_EQ(Text(test::DrawingLines(screen)), "Rectangle (196,146)-(205,155)");
    EXPECT_TRUE(meta.Lines().isEmpty());
    // Zero has no logarithm, so the marker is refused.
    EXPECT_FALSE(LogY_InsertSfondoNonBianco(state, 50, 0, 4));
}

}  // namespace
}  // namespace kalvora
