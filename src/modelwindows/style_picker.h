#pragma once
// The look of a model curve as the model windows choose it: the nine model
// symbols and their drawings, the default colour of the next model, and the
// size and width boxes read into the model style.  The window side (the
// chooser squares, the swatches, the colour dialog) is ModelStylePicker in
// style_picker_widget.h; the Models, Mixing, Isotopic AFC and Spider Models
// windows all carry that one picker.

#include "platform/drawing_surface.h"
#include "state/models_state.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace kalvora {

struct AppState;

// One stroke of a symbol drawing, in the chooser's scale: x from 1 (left)
// to 9 (right), y from 1 (bottom) to 9 (top).
struct SymbolStroke {
    enum class Kind { Box, Circle, Line };
    Kind kind = Kind::Line;
    // Box: corners (x1, y1), (x2, y2); Circle: centre (x1, y1), radius x2;
    // Line: from (x1, y1) to (x2, y2).
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool filled = false;  // a box or circle filled solid black
};

// The drawing of model symbol `code` (1 filled square, 2 open square,
// 3 filled circle, 4 open circle, 5 triangle apex up, 6 triangle apex down,
// 7 asterisk, 8 plus, 9 rhombus); empty for any other code.
std::vector<SymbolStroke> ModelSymbolDrawing(int code);

// The palette entry of the next model's default colour on a graph holding
// modelCount models: modelCount + 1, less 13 when that is above 14.
int ModelColourIndex(int modelCount);
// That colour in the form the model style and the curve files hold (red in
// the lowest byte): navy for the first model, green for the 15th, red for
// the 25th.
ColorRef DefaultModelColour(int modelCount);

// The texts of the size and width boxes of a model window.
struct StyleBoxes {
    QString symbolSize;   // Combo3: "Min", "Med", "Max"
    QString lineWidth;    // Combo2: "1", "2"
    QString symbolWidth;  // Combo4: "1", "2"
};

// Reads the boxes into the style: "Min" gives symbol size 2, "Med" 4,
// "Max" 6; a line width "1" or "2" sets the line width and *graphLineWidth;
// a symbol width "1" or "2" sets the symbol outline width.  A text outside
// these lists leaves its value as it was.
void ReadStyleBoxes(const StyleBoxes& boxes, ModelStyle& style, int16_t* graphLineWidth);

}  // namespace kalvora
