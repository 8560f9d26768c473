/*
 * Holds the window-free rules of the model style: symbol shapes as strokes, a default colour from
 * the model count, and box texts turned into numbers. The functions keep no state, so the picker
 * widget can call them at any time and in any order.
 */
#include "modelwindows/style_picker.h"

#include "canvas/kalplot.h"

namespace kalvora {

std::vector<SymbolStroke> ModelSymbolDrawing(int code) {
    using K = SymbolStroke::Kind;
    auto line = [](double x1, double y1, double x2, double y2) { return SymbolStroke{K::Line, x1, y1, x2, y2, false}; };
    switch (code) {
    case 1: return {{K::Box, 3, 3, 7, 7, true}};
    case 2: return {{K::Box, 3, 3, 7, 7, false}};
    // For a circle the third number is the radius and the fourth is unused: this one spans 3 to 7,
    // like the boxes.
    case 3: return {{K::Circle, 5, 5, 2, 0, true}};
    case 4: return {{K::Circle, 5, 5, 2, 0, false}};
    case 5: return {line(3, 3, 5, 7), line(3, 3, 7, 3), line(7, 3, 5, 7)};
    case 6: return {line(3, 7, 5, 3), line(3, 7, 7, 7), line(7, 7, 5, 3)};
    case 7: return {line(3, 5, 7, 5), line(5, 3, 5, 7), line(3, 3, 7, 7), line(7, 3, 3, 7)};
    case 8: return {line(3, 5, 7, 5), line(5, 3, 5, 7)};
    case 9: return {line(3, 5, 5, 9), line(5, 9, 7, 5), line(7, 5, 5, 1), line(5, 1, 3, 5)};
    default: return {};
    }
}

int ModelColourIndex(int modelCount) {
    const int n = modelCount + 1;
    // Skips entries 0 and 1 on wrapping: 13 models give 14, 14 give 15 - 13 = 2.
    return n > 14 ? n - 13 : n;
}

ColorRef DefaultModelColour(int modelCount) { return ToColorRef(QBColour(ModelColourIndex(modelCount))); }

void ReadStyleBoxes(const StyleBoxes& boxes, ModelStyle& style, int16_t* graphLineWidth) {
    if (boxes.symbolSize == QLatin1String("Min")) style.ModelSymbSp = 2;
    else if (boxes.symbolSize == QLatin1String("Med")) style.ModelSymbSp = 4;
    else if (boxes.symbolSize == QLatin1String("Max")) style.ModelSymbSp = 6;
    if (boxes.lineWidth == QLatin1String("1") || boxes.lineWidth == QLatin1String("2")) {
        const int w = boxes.lineWidth.toInt();
        style.ModelLineSp = w;
        // The pointer may be null when no graph width is to be set.
        if (graphLineWidth) *graphLineWidth = static_cast<int16_t>(w);
    }
    if (boxes.symbolWidth == QLatin1String("1") || boxes.symbolWidth == QLatin1String("2"))
        style.ModelSymbWid = boxes.symbolWidth.toInt();
}

}  // namespace kalvora
