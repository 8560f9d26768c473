// Every symbol of every family drawn into real graph metafiles, read back
// by an independent reader and converted by another program.

#include "symbols/legend_symbols.h"
#include "symbols/linear_symbols.h"
#include "symbols/log_symbols.h"
#include "symbols/ternary_symbols.h"

#include "canvas/canvas_test_util.h"
#include "symbols/symbol_test_fixture.h"

#include <filesystem>

namespace kalvora {
namespace {

using test::kRed;

// Adds the closing and checking of a real metafile to the shared fixture; a test draws into a
// slot, passes it to Finish, then hands the path to ExpectReadable.
class SymbolMetafile : public test::SymbolTest {
protected:
    // Finegraph has to run before the file is read back. File(g) carries no extension, so it is
    // added here.
    std::filesystem::path Finish(int g) {
        kp.Finegraph();
        return std::filesystem::path((File(g) + ".wmf").toStdString());
    }
    // The record count is a lower bound, which stops a well-formed but nearly empty file from
    // passing.
    void ExpectReadable(const std::filesystem::path& p, size_t minimumRecords) {
        const test::EmfFile f = test::ReadEmf(p);
        EXPECT_TRUE(f.wellFormed) << p;
        EXPECT_GE(f.records.size(), minimumRecords);
        KALVORA_EXPECT_CONVERTS(p);
    }
};

TEST_F(SymbolMetafile, EveryCodeOfEveryFamilyMakesAReadableMetafile) {
    const QRgb colours[] = {qRgb(0, 0, 0), qRgb(0, 128, 0), kRed};
    // Limits of 0 to 13 give each code its own column. The rows use sizes 2, 4 and 6, each with
    // its own colour.
    Linear(1, 0, 13, 0, 4);
    for (int code = 1; code <= 12; ++code)
        for (int row = 1; row <= 3; ++row)
            ASSERT_TRUE(InsertPoint(state, "s", code, row, int16_t(2 * row), colours[row - 1], code));
    // Drawn by a direct call, as no code is passed for it.
    ASSERT_TRUE(Un_EsagonoVuoto(state, "s", 12.5, 3.5, 6, kRed));
    ExpectReadable(Finish(1), 100);

    LogLog(2, 1, 1000, 1, 1000);
    for (int code = 1; code <= 12; ++code)
        ASSERT_TRUE(LOG_InsertPoint(state, "s", 1.7 * code, 50, 4, kRed, code, prompter));
    ExpectReadable(Finish(2), 50);

    LogY(3, 0, 13, 1, 1000, 500, 300);
    for (int code = 1; code <= 12; ++code) ASSERT_TRUE(LOGY_InsertPoint(state, "s", code, 30, 4, kRed, code));
    ExpectReadable(Finish(3), 50);

    LogX(4, 1, 1000, 0, 13, 500, 300);
    for (int code = 1; code <= 12; ++code) ASSERT_TRUE(LOGX_InsertPoint(state, "s", 30, code, 4, kRed, code));
    ExpectReadable(Finish(4), 50);

    Triangular(5);
    // The components add up to 110, not 100: code 1 gives 10, 8 and 92. The point must still be
    // accepted.
    for (int code = 1; code <= 12; ++code)
        ASSERT_TRUE(T_InsertPoint(state, "s", 10, 8 * code, 100 - 8 * code, 4, kRed, code));
    ExpectReadable(Finish(5), 50);
    EXPECT_EQ(Count(5), 12);
}

}  // namespace
}  // namespace kalvora
