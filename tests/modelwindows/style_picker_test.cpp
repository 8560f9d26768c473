// The model symbols, the default colour of the next model and the size and
// width boxes of the model windows.

#include "modelwindows/style_picker.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kalvora {
namespace {

using K = SymbolStroke::Kind;

TEST(ModelSymbolDrawing, ShapesAndOrientation) {
    // Filled and open squares and circles.
    struct Case {
        int code;
        K kind;
        bool filled;
    };
    for (const Case& c :
         {Case{1, K::Box, true}, Case{2, K::Box, false}, Case{3, K::Circle, true}, Case{4, K::Circle, false}}) {
        const auto d = ModelSymbolDrawing(c.code);
        ASSERT_EQ(d.size(), 1u) << c.code;
        EXPECT_EQ(d[0].kind, c.kind) << c.code;
        EXPECT_EQ(d[0].filled, c.filled) << c.code;
    }
    EXPECT_EQ(ModelSymbolDrawing(3)[0].x2, 2);  // radius 2 about (5, 5)

    // Symbol 5 has its apex up (y 7 above the base at 3), symbol 6 down.
    auto apexAndBase = [](int code) {
        double top = -1, bottom = 99;
        for (const SymbolStroke& s : ModelSymbolDrawing(code)) {
            EXPECT_EQ(s.kind, K::Line);
            top = std::max({top, s.y1, s.y2});
            bottom = std::min({bottom, s.y1, s.y2});
        }
        int atTop = 0;
        for (const SymbolStroke& s : ModelSymbolDrawing(code)) atTop += (s.y1 == top) + (s.y2 == top);
        EXPECT_EQ(top - bottom, 4);
        return atTop;
    };
    // The apex is met by two line ends, the flat side (two corners, three
    // lines) by four.
    EXPECT_EQ(apexAndBase(5), 2);
    EXPECT_EQ(apexAndBase(6), 4);

    EXPECT_EQ(ModelSymbolDrawing(7).size(), 4u);
    EXPECT_EQ(ModelSymbolDrawing(8).size(), 2u);
    const auto rhombus = ModelSymbolDrawing(9);
    ASSERT_EQ(rhombus.size(), 4u);
    EXPECT_EQ(rhombus[0].y2, 9);  // it spans the whole height, 1 to 9
    EXPECT_EQ(rhombus[2].y2, 1);
    for (int code : {0, 10, -1}) EXPECT_TRUE(ModelSymbolDrawing(code).empty()) << code;
}

TEST(ModelColour, DefaultOfTheNextModel) {
    struct Case {
        int count;
        int index;
        ColorRef colour;
    };
    // Model 1 navy (8388608 as the files hold it), 14 yellow, 15 green
    // (15 - 13 = 2), 25 red (12).
    for (const Case& c : {Case{0, 1, 8388608u}, Case{13, 14, MakeColorRef(255, 255, 0)},
                          Case{14, 2, MakeColorRef(0, 128, 0)}, Case{24, 12, MakeColorRef(255, 0, 0)}}) {
        EXPECT_EQ(ModelColourIndex(c.count), c.index) << c.count;
        EXPECT_EQ(DefaultModelColour(c.count), c.colour) << c.count;
    }
}

TEST(StyleBoxes, ReadIntoTheStyle) {
    struct Case {
        StyleBoxes boxes;
        int size, line, symbolWidth, graphWidth;
    };
    // Start: size 3, line 3, symbol width 3, graph line width 9.
    for (const Case& c :
         {Case{{"Min", "1", "1"}, 2, 1, 1, 1}, Case{{"Med", "2", "2"}, 4, 2, 2, 2}, Case{{"Max", "2", "1"}, 6, 2, 1, 2},
          // texts outside the lists leave everything as it was
          Case{{"max", "3", ""}, 3, 3, 3, 9}, Case{{"", " 1", "2 "}, 3, 3, 3, 9}}) {
        ModelStyle s;
        s.ModelSymbSp = 3;
        s.ModelLineSp = 3;
        s.ModelSymbWid = 3;
        int16_t width = 9;
        ReadStyleBoxes(c.boxes, s, &width);
        EXPECT_EQ(s.ModelSymbSp.toInt(), c.size) << c.boxes.symbolSize.toStdString();
        EXPECT_EQ(s.ModelLineSp.toInt(), c.line);
        EXPECT_EQ(s.ModelSymbWid.toInt(), c.symbolWidth);
        EXPECT_EQ(width, c.graphWidth);
    }
}

}  // namespace
}  // namespace kalvora
