// The dispatchers of every family: codes that select nothing, the symbol
// width they set, the one registration of the crossed square, values of 0
// or less on a logarithmic axis, and the registry's bound.

#include "symbols/linear_symbols.h"
#include "symbols/log_symbols.h"
#include "symbols/point_registry.h"
#include "symbols/ternary_symbols.h"

#include "symbols/symbol_test_fixture.h"

#include <functional>

namespace kalvora {
namespace {

using test::kRed;

using Dispatch = std::function<bool(AppState&, double code)>;

// One row of the table that the first three tests loop over, so that the same checks run against
// each family. `graph` must run before `draw`, because it rebuilds slot 1 with limits that contain
// the sample point and leaves the recorders empty.
struct Family {
    const char* name;
    std::function<void(test::SymbolTest&)> graph;
    Dispatch draw;                 // one sample inside the graph, by code
    // False for log-log and triangular, whose crossed square takes an entry even while
    // DrawingModelPoint is set.
    bool crossedSquareSkipsModel;  // code 12 registers nothing while a model point is drawn
};

class SymbolDispatch : public test::SymbolTest {
public:
    // The log-log row captures `this` to reach the fixture's prompter, so the table must not
    // outlive the test object. The casts to SymbolDispatch hold because the tests pass `*this`.
    std::vector<Family> Families() {
        return {
            {"linear", [](test::SymbolTest& t) { static_cast<SymbolDispatch&>(t).Linear(1, 40, 80, 0, 10); },
             [](AppState& s, double c) { return InsertPoint(s, "s", 47, 3.3, 4, kRed, c); }, true},
            {"log-log", [](test::SymbolTest& t) { static_cast<SymbolDispatch&>(t).LogLog(1, 2, 500, 0.5, 20); },
             [this](AppState& s, double c) { return LOG_InsertPoint(s, "s", 20, 2, 4, kRed, c, prompter); }, false},
            {"log Y", [](test::SymbolTest& t) { static_cast<SymbolDispatch&>(t).LogY(1, 0, 100, 1, 5000, 400, 300); },
             [](AppState& s, double c) { return LOGY_InsertPoint(s, "s", 50, 100, 4, kRed, c); }, true},
            {"log X", [](test::SymbolTest& t) { static_cast<SymbolDispatch&>(t).LogX(1, 5, 5000, 0, 60, 500, 300); },
             [](AppState& s, double c) { return LOGX_InsertPoint(s, "s", 20, 30, 4, kRed, c); }, true},
            {"triangular", [](test::SymbolTest& t) { static_cast<SymbolDispatch&>(t).Triangular(1); },
             [](AppState& s, double c) { return T_InsertPoint(s, "s", 50, 30, 20, 4, kRed, c); }, false},
        };
    }
};

TEST_F(SymbolDispatch, CodesOutsideOneToTwelveDrawNothingButTheWidthIsSet) {
    for (const Family& f : Families()) {
        // 0 and 13 sit just outside the valid codes. 2.5 shows that a fraction is not rounded or
        // cut to a neighbouring code, which would draw something.
        for (double code : {0.0, 13.0, 2.5, -1.0}) {
            SCOPED_TRACE(std::string(f.name) + " code " + std::to_string(code));
            f.graph(*this);
            kp.LineWidth = 7;
            // Has to follow f.graph, which sets the symbol width to 1. With LineWidth seeded at 7,
            // the 2 expected below can only have come from this entry, even though nothing was
            // drawn.
            state.graphs.GraphSymbolLineWidth[1] = 2;
            EXPECT_FALSE(f.draw(state, code));
            EXPECT_EQ(Count(1), 0);
            EXPECT_TRUE(meta.Lines().isEmpty());
            EXPECT_TRUE(test::DrawingLines(screen).isEmpty());
            EXPECT_EQ(kp.LineWidth, 2);
        }
    }
}

TEST_F(SymbolDispatch, ASymbolWidthOtherThanOneOrTwoLeavesTheWidths) {
    for (const Family& f : Families()) {
        SCOPED_TRACE(f.name);
        f.graph(*this);
        kp.LineWidth = 7;
        // A symbol width of 3 is not taken over, so the seeded 7 must survive both in kp and in
        // the pen that reaches the metafile. The pen colour 0000ff is kRed with blue in the high
        // byte.
        state.graphs.GraphSymbolLineWidth[1] = 3;
        EXPECT_TRUE(f.draw(state, 2));
        EXPECT_EQ(kp.LineWidth, 7);
        EXPECT_TRUE(meta.Lines().contains("CreatePen style 0 width 7 colour 0000ff -> 1"));
    }
}

TEST_F(SymbolDispatch, EveryCodeTakesOneEntryAndTheCrossedSquareOneWhateverItsOrder) {
    for (const Family& f : Families()) {
        SCOPED_TRACE(f.name);
        f.graph(*this);
        for (int code = 1; code <= 12; ++code) EXPECT_TRUE(f.draw(state, code)) << code;
        // Twelve codes give twelve entries although code 12 draws two figures, a square and its
        // diagonals; an entry for each figure would make 13.
        EXPECT_EQ(Count(1), 12);

        // The crossed square while a model point is drawn.
        f.graph(*this);
        state.DrawingModelPoint = kTrue;
        EXPECT_TRUE(f.draw(state, 12));
        // The state is shared by all turns of the loop, so the flag has to be cleared before the
        // next family. The draw above uses EXPECT, not ASSERT, so a failure there still reaches
        // this reset.
        state.DrawingModelPoint = kFalse;
        EXPECT_EQ(Count(1), f.crossedSquareSkipsModel ? 0 : 1);
        // Its square, then its diagonals, in the metafile.
        const QStringList drawn = test::DrawingLines(meta);
        // An ASSERT, since the lines below index both elements. The two figures are required for
        // every family, including those that register nothing here.
        ASSERT_EQ(drawn.size(), 2);
        EXPECT_EQ(drawn[0].count('('), 5);
        EXPECT_EQ(drawn[1].count('('), 6);
    }
}

TEST_F(SymbolDispatch, SlotsKeepTheirOwnEntries) {
    Linear(1, 40, 80, 0, 10);
    ASSERT_TRUE(InsertPoint(state, "first", 47, 3.3, 4, kRed, 1));
    Linear(2, 0, 1, 0, 1);
    ASSERT_TRUE(InsertPoint(state, "second", 0.5, 0.5, 4, kRed, 1));
    EXPECT_EQ(Count(1), 1);
    EXPECT_EQ(Count(2), 1);
    // The indexes are entry first, then graph slot. Slot 1 is read only after slot 2 has been
    // built and filled, so an entry shared between slots would show up as "second".
    EXPECT_EQ(state.points.PointSampleName(1, 1), "first");
    EXPECT_EQ(state.points.PointScreenX(1, 1), 187);
    EXPECT_EQ(state.points.PointSampleName(1, 2), "second");
}

// With both X limits at 40 the span is 0, so even x = 40 cannot be turned into a position. Three
// components of 0 leave the triangular graph in the same state: their sum is 0 and gives no
// proportions.
TEST_F(SymbolDispatch, AnEmptyAxisRangeHasNoPlace) {
    Linear(1, 40, 40, 0, 10);
    EXPECT_FALSE(InsertPoint(state, "s", 40, 3, 4, kRed, 1));
    EXPECT_EQ(Count(1), 0);
    EXPECT_TRUE(meta.Lines().isEmpty());
    Triangular(2);
    EXPECT_FALSE(T_InsertPoint(state, "s", 0, 0, 0, 4, kRed, 1));
    EXPECT_EQ(Count(2), 0);
}

// A value of 0 or less on a logarithmic axis is neither drawn nor
// registered; on a log-log graph an exact 0 (value or size) also gets the
// message, a negative value none.
TEST_F(SymbolDispatch, NoPlaceForAValueOfZeroOrLessOnALogarithmicAxis) {
    // Each case builds its own graph in slot 1 and makes one call that must return false.
    // `message` tells whether the prompter must have been used.
    struct Case {
        const char* name;
        std::function<void(SymbolDispatch&)> graph;
        std::function<bool(AppState&)> draw;
        bool message;
    };
    auto logLog = [](SymbolDispatch& t) { t.LogLog(1, 0.5, 500, 0.5, 20); };
    // The linear axis starts at -10 here and in logX, so a linear coordinate of -5 is inside the
    // limits. The refusal can then only come from the logarithmic coordinate.
    auto logY = [](SymbolDispatch& t) { t.LogY(1, -10, 100, 1, 5000, 400, 300); };
    auto logX = [](SymbolDispatch& t) { t.LogX(1, 5, 5000, -10, 60, 500, 300); };
    // Most rows go through a dispatcher with a code; LOG_QuadVuotPer and LOGX_CerPienL are called
    // directly, so the refusal must also hold without it.
    const std::vector<Case> cases = {
        {"log-log x 0", logLog, [this](AppState& s) { return LOG_InsertPoint(s, "s", 0, 2, 4, kRed, 1, prompter); },
         true},
        {"log-log y 0", logLog, [this](AppState& s) { return LOG_InsertPoint(s, "s", 2, 0, 4, kRed, 5, prompter); },
         true},
        {"log-log size 0", logLog, [this](AppState& s) { return LOG_InsertPoint(s, "s", 2, 2, 0, kRed, 5, prompter); },
         true},
        {"log-log x negative", logLog,
         [this](AppState& s) { return LOG_InsertPoint(s, "s", -2, 2, 4, kRed, 1, prompter); }, false},
        {"log-log y negative, crossed square", logLog,
         [this](AppState& s) { return LOG_QuadVuotPer(s, "s", 2, -2, 4, kRed, prompter); }, false},
        {"log Y, y 0", logY, [](AppState& s) { return LOGY_InsertPoint(s, "s", 50, 0, 4, kRed, 3); }, false},
        {"log Y, y negative", logY, [](AppState& s) { return LOGY_InsertPoint(s, "s", -5, -1, 4, kRed, 12); }, false},
        {"log X, x 0", logX, [](AppState& s) { return LOGX_InsertPoint(s, "s", 0, 30, 4, kRed, 3); }, false},
        {"log X, x negative", logX, [](AppState& s) { return LOGX_InsertPoint(s, "s", -1, -5, 4, kRed, 9); }, false},
        {"log X circle with dash", logX,
         [this](AppState& s) { return LOGX_CerPienL(s, "s", -1, 5, 0.1, -1, 4, kRed, prompter); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.graph(*this);
        // Comes after the graph is built, because the log-log builder is handed the same prompter;
        // only messages from the draw call may be counted.
        prompter.ClearRecords();
        EXPECT_FALSE(c.draw(state));
        EXPECT_EQ(Count(1), 0);
        EXPECT_TRUE(meta.Lines().isEmpty());
        EXPECT_TRUE(test::DrawingLines(screen).isEmpty());
        if (c.message) {
            ASSERT_EQ(prompter.records.size(), 1u);
            EXPECT_EQ(prompter.records[0].text, "An Error Occurred");
            EXPECT_EQ(prompter.records[0].title, "Error");
        } else {
            EXPECT_TRUE(prompter.records.empty());
        }
    }
}

// The registry holds 5000 points per graph: past that the symbol is still
// drawn and nothing more is registered, placeholders included.
TEST_F(SymbolDispatch, PastFiveThousandPointsSymbolsAreDrawnAndNotRegistered) {
    Linear(1, 40, 80, 0, 10);
    // Presets the count instead of drawing 4999 symbols; the next point then takes entry 5000, the
    // last one.
    state.graphs.GraphPointCount[1] = 4999;
    // A marker in the first entry of slot 2, which would reveal a write that ran past the end of
    // slot 1.
    state.points.PointSampleName(1, 2) = "kept";
    ASSERT_TRUE(InsertPoint(state, "last", 47, 3.3, 4, kRed, 2));
    EXPECT_EQ(Count(1), 5000);
    EXPECT_EQ(state.points.PointSampleName(5000, 1), "last");
    meta.Clear();
    EXPECT_TRUE(InsertPoint(state, "one too many", 47, 3.3, 4, kRed, 2));
    EXPECT_EQ(test::DrawingLines(meta).size(), 1);  // drawn all the same
    EXPECT_EQ(Count(1), 5000);
    EXPECT_EQ(RegisterPlaceholder(state, 1), 0);
    EXPECT_EQ(Count(1), 5000);
    EXPECT_EQ(state.points.PointSampleName(5000, 1), "last");
    EXPECT_EQ(state.points.PointSampleName(1, 2), "kept");  // the next slot untouched
}

TEST_F(SymbolDispatch, APlaceholderTakesAnEntryWithAnEmptyName) {
    Linear(1, 40, 80, 0, 10);
    // A name left behind while the count is 0. The placeholder must overwrite it, or the old name
    // would appear to belong to the new entry.
    state.points.PointSampleName(1, 1) = "from an earlier graph";
    EXPECT_EQ(RegisterPlaceholder(state, 1), 1);
    EXPECT_TRUE(state.points.PointSampleName(1, 1).isEmpty());
    ASSERT_TRUE(InsertPoint(state, "next", 47, 3.3, 4, kRed, 2));
    EXPECT_EQ(Count(1), 2);
    EXPECT_EQ(state.points.PointSampleName(2, 1), "next");
    // Slots 0 and 16 give 0, the same result as a full graph.
    EXPECT_EQ(RegisterPlaceholder(state, 0), 0);
    EXPECT_EQ(RegisterPlaceholder(state, 16), 0);
}

// The comparison is exact, so the result must be the very double that the two-decimal literal
// denotes. 0.125 has an exact binary form and is a true tie: it goes to 0.13, and -0.125 to -0.13,
// so ties move away from zero, where rounding half to even would give 0.12.
TEST(RoundToTwoDecimals, AsFormattedAndReadBack) {
    const struct {
        double v, expected;
    } cases[] = {{1.3010299956639813, 1.3},
                 {0.3010299956639812, 0.3},
                 {-0.3010299956639812, -0.3},
                 {1.9999999999999998, 2.0},
                 {3.0913151596972228, 3.09},
                 {0.125, 0.13},
                 {-0.125, -0.13},
                 {0.0, 0.0},
                 {-0.5, -0.5}};
    for (const auto& c : cases) EXPECT_EQ(RoundToTwoDecimals(c.v), c.expected) << c.v;
}

}  // namespace
}  // namespace kalvora
