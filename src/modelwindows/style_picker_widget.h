#pragma once
// The model style picker that the Models, Mixing, Isotopic AFC and Spider
// Models windows carry: the nine symbol squares Picture1_0 to Picture1_8
// (square i shows symbol i + 1), the preview of the chosen symbol
// Picture1_41, the line colour swatch Picture1_21, the symbol colour swatch
// Picture1_39 and the size and width boxes Combo3 ("Dim"), Combo4 (symbol
// "Width") and Combo2 (line "Width"), in the frames "Symbol (click to
// sel.)", "Symbol" and "Line".
//
// A click on a square runs Click(index): a symbol square chooses the
// symbol (the preview shows it and the style's ModelSymb takes it), a
// swatch opens the colour dialog and takes its colour (a cancelled dialog
// changes nothing), the preview does nothing.

#include "modelwindows/style_picker.h"

#include <QWidget>

#include <array>

class QComboBox;
class QGroupBox;

namespace kalvora {

class Prompter;

// One picture box of the picker: a symbol drawing or a colour swatch.
class StyleSquare : public QWidget {
    Q_OBJECT
public:
    StyleSquare(int index, QWidget* parent = nullptr);
    int Index() const { return index_; }
    // The symbol drawn in the square (0: none).
    int Symbol() const { return symbol_; }
    void SetSymbol(int code);
    // The back colour (red in the lowest byte).
    ColorRef BackColour() const { return back_; }
    void SetBackColour(ColorRef colour);
    QSize sizeHint() const override;

signals:
    void clicked(int index);
    void spacePressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int index_;
    int symbol_ = 0;
    ColorRef back_;
};

class ModelStylePicker : public QWidget {
    Q_OBJECT
public:
    // The picker writes the chosen symbol and colours into `style` (the
    // program's ModelStyle) and asks `prompter` for colours.
    ModelStylePicker(ModelStyle& style, Prompter& prompter, QWidget* parent = nullptr);

    // What an opener does: both swatches and the style's two colours take
    // `colour`, the preview shows the filled square and ModelSymb = 1.
    void Prepare(ColorRef colour);
    // Change Model: the swatches of a stored model.
    void SetSwatches(ColorRef line, ColorRef symbol);

    // The click on Picture1(index).
    void Click(int index);

    ColorRef LineColour() const;
    ColorRef SymbolColour() const;
    StyleBoxes Boxes() const;
    // What a model window's OK does before its model runs: the swatches
    // into ModelSymbCol and ModelLineCol, the size and width boxes into the
    // style and *graphLineWidth (ReadStyleBoxes).
    void Apply(int16_t* graphLineWidth);

    // Picture1(index) for 0..8, 21, 39 and 41; nullptr otherwise.
    StyleSquare* Picture1(int index) const;
    QComboBox* Combo2() const { return combo2_; }
    QComboBox* Combo3() const { return combo3_; }
    QComboBox* Combo4() const { return combo4_; }
    QGroupBox* SymbolFrame() const { return frame5_; }
    QGroupBox* SizeFrame() const { return frame4_; }
    QGroupBox* LineFrame() const { return frame3_; }

signals:
    // The space bar on any picture box of the picker.
    void spaceOnPicture();
    // The space bar in one of the size and width boxes.
    void spaceOnBox();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ChooseColour(StyleSquare* swatch, QVariant& into);

    ModelStyle& style_;
    Prompter& prompter_;
    std::array<StyleSquare*, 9> symbols_{};
    StyleSquare* preview_ = nullptr;
    StyleSquare* lineSwatch_ = nullptr;
    StyleSquare* symbolSwatch_ = nullptr;
    QComboBox* combo2_ = nullptr;
    QComboBox* combo3_ = nullptr;
    QComboBox* combo4_ = nullptr;
    QGroupBox* frame5_ = nullptr;
    QGroupBox* frame4_ = nullptr;
    QGroupBox* frame3_ = nullptr;
};

}  // namespace kalvora
