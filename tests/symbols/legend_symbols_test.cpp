// The legend block: one label and one symbol per entry, ten units apart.

#include "symbols/legend_symbols.h"

#include "canvas/kalplot.h"
#include "symbols/symbol_test_fixture.h"

#include <string>

namespace kalvora {
namespace {

// Joining the lines lets one comparison check the number, order and content of the recorded calls.
std::string Text(const QStringList& l) { return l.join("\n").toStdString(); }

// The legend takes label, symbol code and colour code from three parallel arrays under the same
// index. Both code arrays start at zero, so an entry a test leaves alone has neither symbol nor
// colour.
class LegendSymbols : public test::SymbolTest {
protected:
    // The base SetUp must run first, because the folder, kp and meta used below come from it.
    // Clearing meta last drops what opening the metafile recorded, so a test can expect an empty
    // list when nothing is drawn.
    void SetUp() override {
        test::SymbolTest::SetUp();
        ASSERT_TRUE(kp.OpenMeta(QString::fromStdString((folder.data() / "legend.wmf").string()), 0, 0, 510, 370));
        meta.Clear();
    }
    // Entries count from 1; index 0 stays unused in these tests.
    void Entry(int k, const QString& label, int symbol, int colour) {
        state.LegendLabel[k] = label;
        symbols[k] = int16_t(symbol);
        colours[k] = int16_t(colour);
    }
    LegendCodes symbols{}, colours{};
};

TEST_F(LegendSymbols, NoEntriesDrawNothingAndLeaveLineWidthOne) {
    // A width other than 1 makes the reset visible even though no entry is drawn.
    kp.LineWidth = 4;
    state.LegendCount = 0;
    InsertPointL(state, symbols, colours, state.LegendLabel);
    EXPECT_TRUE(meta.Lines().isEmpty());
    EXPECT_EQ(kp.LineWidth, 1);
}

TEST_F(LegendSymbols, RowsOfLabelsAndSymbols) {
    state.LegendCount = 3;
    // Entry k has its symbol centred at (50, 50 + 10k) and its text at (60, 43 + 10k). For k = 1
    // that gives a square of 58 to 62 and text at 53. The rhombus of entry 2 reaches 4 up and down
    // from 70 but only 2 across.
    Entry(1, "Basalt", 2, 12);   // open square, red
    Entry(2, "Andesite", 9, 9);  // rhombus, blue
    Entry(3, "Dacite", 1, 3);    // filled square, teal
    kp.LineWidth = 3;
    InsertPointL(state, symbols, colours, state.LegendLabel);
    EXPECT_EQ(Text(test::DrawingLines(meta)),
              Text({"TextOut (60,53) \"Basalt\"", "Polyline (48,58) (52,58) (52,62) (48,62) (48,58)",
                    "TextOut (60,63) \"Andesite\"", "Polyline (48,70) (50,74) (52,70) (50,66) (48,70)",
                    "TextOut (60,73) \"Dacite\"", "Polygon (48,78) (52,78) (52,82) (48,82) (48,78)"}));
    // Arial of character height 10; the symbol pens are one unit wide.
    ASSERT_FALSE(meta.Lines().filter("CreateFont").isEmpty());
    EXPECT_TRUE(meta.Lines().filter("CreateFont").first().contains("Arial"));
    // Colours are recorded as blue, green, red: red reads 0000ff, and teal, with green and blue at
    // 128, reads 808000.
    EXPECT_TRUE(meta.Lines().contains("CreatePen style 0 width 1 colour 0000ff -> 1"));
    EXPECT_TRUE(meta.Lines().contains("CreateBrush solid colour 808000 -> 1"));
    EXPECT_EQ(kp.LineWidth, 1);
}

TEST_F(LegendSymbols, EntryThirtyAndTheEntriesWithoutSymbolOrLabel) {
    state.LegendCount = 30;
    // Blank every entry first, so that only the five set below can leave a trace. A row keeps its
    // place by index even when the rows before it are empty: entry 30 still has its text at 43 +
    // 300 = 343.
    for (int k = 1; k <= 30; ++k) Entry(k, "", 0, 1);
    Entry(10, "no symbol code", 0, 4);
    Entry(11, "code 13", 13, 4);
    Entry(12, "no colour code", 3, 0);
    Entry(13, "", 11, 5);  // a symbol and no text
    Entry(30, "last", 3, 2);
    InsertPointL(state, symbols, colours, state.LegendLabel);
    EXPECT_EQ(Text(test::DrawingLines(meta)),
              Text({"TextOut (60,143) \"no symbol code\"", "TextOut (60,153) \"code 13\"",
                    "TextOut (60,163) \"no colour code\"", "Polyline (52,180) (48,180)", "TextOut (60,343) \"last\"",
                    "Ellipse (48,348)-(52,352)"}));
}

TEST_F(LegendSymbols, AtMostFortyEntries) {
    state.LegendCount = 45;
    for (int k = 1; k <= 40; ++k) Entry(k, QString::number(k), 11, 1);
    InsertPointL(state, symbols, colours, state.LegendLabel);
    EXPECT_EQ(meta.Lines().filter("TextOut").size(), 40);
}

// A swatch redefined to pure black draws black; it is not the default pen
// or fill colour.
TEST_F(LegendSymbols, ASwatchRedefinedToBlackDrawsBlack) {
    // The line and fill colours below differ from black, so a symbol that fell back to either of
    // them would show.
    state.Palette[5] = qRgb(0, 0, 0);
    kp.FillColor = qRgb(255, 255, 255);
    kp.LineColor = qRgb(0, 0, 255);
    state.LegendCount = 2;
    Entry(1, "a", 3, 5);
    Entry(2, "b", 1, 5);
    InsertPointL(state, symbols, colours, state.LegendLabel);
    const QStringList lines = meta.Lines();
    // The circle creates its pen first and the square its brush first, so the handle numbers tell
    // the two apart: pen 1 and brush 2 belong to the circle, brush 1 and pen 2 to the square.
    EXPECT_TRUE(lines.contains("CreatePen style 0 width 0 colour 000000 -> 1"));
    EXPECT_TRUE(lines.contains("CreateBrush solid colour 000000 -> 2"));
    EXPECT_TRUE(lines.contains("CreateBrush solid colour 000000 -> 1"));
    EXPECT_TRUE(lines.contains("CreatePen style 0 width 1 colour 000000 -> 2"));
    EXPECT_TRUE(lines.filter("ffffff").isEmpty());
}

TEST_F(LegendSymbols, OneLegendFormAtItsPosition) {
    // The position is given in tenths: 600 puts the centre at y 60, and 700 puts it at y 70.
    Un_EsagonoVuotoL(state, "unused", 600, 2, qRgb(255, 0, 0));
    Un_QuadVuotPerL(state, "unused", 700, 2, qRgb(255, 0, 0));
    EXPECT_EQ(Text(test::DrawingLines(meta)), Text({"Polyline (49,62) (51,62) (52,60) (51,58) (49,58) (48,60) (49,62)",
                                                    "Polyline (48,68) (52,68) (52,72) (48,72) (48,68)",
                                                    "Polyline (52,72) (50,70) (48,68) (50,70) (48,72) (52,68)"}));
    // Legend symbols are not data points, so the registry of graph 1 must stay empty.
    EXPECT_EQ(state.graphs.GraphPointCount[1], 0);
}

}  // namespace
}  // namespace kalvora
