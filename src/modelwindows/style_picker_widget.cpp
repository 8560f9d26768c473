/*
 * Draws the small clickable squares and combines them with three boxes into the style picker. A
 * square knows only its index, symbol and background; it reports clicks and the space bar by
 * signal, and the picker decides by index what they mean. Clicks write to the referenced model
 * style immediately, while size and width texts are read only in Apply. Prepare is the usual
 * start, since it brings swatches, preview and style to the same values.
 */
#include "modelwindows/style_picker_widget.h"

#include "platform/prompter.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace kalvora {

namespace {

constexpr int kSquarePixels = 18;  // 250 twips and a little more for the frame line

// A ColorRef keeps red in its lowest byte: 0x0000FF unpacks to red 255, green 0, blue 0.
QColor FromColorRef(ColorRef c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
ColorRef ToRef(const QColor& c) { return MakeColorRef(c.red(), c.green(), c.blue()); }

}  // namespace

// ------------------------------------------------------------ square --

StyleSquare::StyleSquare(int index, QWidget* parent) : QWidget(parent), index_(index) {
    setObjectName(QStringLiteral("Picture1_%1").arg(index));
    // Until a colour is set, the square blends in with the window behind it.
    back_ = ToRef(palette().color(QPalette::Window));
    // A click gives the square keyboard focus, without which keyPressEvent would not see the space
    // bar; the Tab key passes it by.
    setFocusPolicy(Qt::ClickFocus);
    setFixedSize(kSquarePixels, kSquarePixels);
}

QSize StyleSquare::sizeHint() const { return {kSquarePixels, kSquarePixels}; }

void StyleSquare::SetSymbol(int code) {
    symbol_ = code;
    update();
}

void StyleSquare::SetBackColour(ColorRef colour) {
    back_ = colour;
    update();
}

void StyleSquare::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), FromColorRef(back_));
    p.setPen(QColor(128, 128, 128));
    // One pixel less each way, because drawRect places its right and bottom lines at x + width and
    // y + height, which would fall outside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const std::vector<SymbolStroke> strokes = ModelSymbolDrawing(symbol_);
    // A code without a drawing leaves the plain coloured square, which is what a swatch needs.
    if (strokes.empty()) return;
    // The scale (1, 9)-(9, 1): x to the right, y upwards.
    const double w = width() - 1, h = height() - 1;
    // Maps 1..9 onto the pixels and turns y over: in an 18 pixel square w and h are 17, so (1, 9)
    // goes to (0, 0), (5, 5) to (8.5, 8.5) and (9, 1) to (17, 17).
    auto at = [&](double x, double y) { return QPointF((x - 1) / 8 * w, (9 - y) / 8 * h); };
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    for (const SymbolStroke& s : strokes) {
        p.setBrush(s.filled ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
        switch (s.kind) {
        // The larger y goes first since it is the top on screen; the other order would give the
        // rectangle a negative height.
        case SymbolStroke::Kind::Box: p.drawRect(QRectF(at(s.x1, s.y2), at(s.x2, s.y1))); break;
        case SymbolStroke::Kind::Circle:
            // The bounding box of the circle: centre 5, 5 with radius 2 runs from (3, 7) to (7,
            // 3).
            p.drawEllipse(QRectF(at(s.x1 - s.x2, s.y1 + s.x2), at(s.x1 + s.x2, s.y1 - s.x2)));
            break;
        case SymbolStroke::Kind::Line: p.drawLine(at(s.x1, s.y1), at(s.x2, s.y2)); break;
        }
    }
}

void StyleSquare::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit clicked(index_);
    QWidget::mousePressEvent(event);
}

void StyleSquare::keyPressEvent(QKeyEvent* event) {
    // Handled here and not passed to the base class, so the key does not also travel on to the
    // parent widget.
    if (event->key() == Qt::Key_Space) {
        emit spacePressed();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ------------------------------------------------------------ picker --

ModelStylePicker::ModelStylePicker(ModelStyle& style, Prompter& prompter, QWidget* parent)
    : QWidget(parent), style_(style), prompter_(prompter) {
    setObjectName(QStringLiteral("ModelStylePicker"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);

    frame5_ = new QGroupBox(QStringLiteral("Symbol (click to sel.)"), this);
    frame5_->setObjectName(QStringLiteral("frame5"));
    auto* grid = new QGridLayout(frame5_);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(2);
    for (int i = 0; i < 9; ++i) {
        auto* square = new StyleSquare(i, frame5_);
        // Square indices start at 0 and symbol codes at 1, an offset that Click applies again.
        square->SetSymbol(i + 1);
        symbols_[static_cast<size_t>(i)] = square;
        // The number beside its square; three rows of three: symbols 1-3
        // on top, 4-6, 7-9 below.
        auto* pair = new QHBoxLayout;
        pair->setSpacing(2);
        pair->addWidget(new QLabel(QString::number(i + 1), frame5_));
        pair->addWidget(square);
        grid->addLayout(pair, i / 3, i % 3);
    }
    row->addWidget(frame5_);

    frame4_ = new QGroupBox(QStringLiteral("Symbol"), this);
    frame4_->setObjectName(QStringLiteral("Frame4"));
    auto* sym = new QGridLayout(frame4_);
    combo3_ = new QComboBox(frame4_);
    combo3_->setObjectName(QStringLiteral("Combo3"));
    combo3_->addItems({QStringLiteral("Min"), QStringLiteral("Med"), QStringLiteral("Max")});
    combo4_ = new QComboBox(frame4_);
    combo4_->setObjectName(QStringLiteral("Combo4"));
    combo4_->addItems({QStringLiteral("1"), QStringLiteral("2")});
    // The indices 39, 41 and 21 are the keys by which Click and Picture1 tell these squares from
    // the symbols 0 to 8, so they must agree in all three places.
    symbolSwatch_ = new StyleSquare(39, frame4_);
    preview_ = new StyleSquare(41, frame4_);
    sym->addWidget(new QLabel(QStringLiteral("Dim"), frame4_), 0, 0);
    sym->addWidget(combo3_, 0, 1);
    sym->addWidget(new QLabel(QStringLiteral("Width"), frame4_), 1, 0);
    sym->addWidget(combo4_, 1, 1);
    sym->addWidget(new QLabel(QStringLiteral("Color"), frame4_), 0, 2);
    sym->addWidget(symbolSwatch_, 0, 3);
    sym->addWidget(new QLabel(QStringLiteral("Symbol"), frame4_), 1, 2);
    sym->addWidget(preview_, 1, 3);
    row->addWidget(frame4_);

    frame3_ = new QGroupBox(QStringLiteral("Line"), this);
    frame3_->setObjectName(QStringLiteral("Frame3"));
    auto* line = new QGridLayout(frame3_);
    combo2_ = new QComboBox(frame3_);
    combo2_->setObjectName(QStringLiteral("Combo2"));
    combo2_->addItems({QStringLiteral("1"), QStringLiteral("2")});
    lineSwatch_ = new StyleSquare(21, frame3_);
    line->addWidget(new QLabel(QStringLiteral("Width"), frame3_), 0, 0);
    line->addWidget(combo2_, 0, 1);
    line->addWidget(new QLabel(QStringLiteral("Color"), frame3_), 1, 0);
    line->addWidget(lineSwatch_, 1, 1);
    row->addWidget(frame3_);
    row->addStretch(1);

    // All twelve squares share one click handler, which sorts them out by index.
    std::vector<StyleSquare*> all(symbols_.begin(), symbols_.end());
    all.insert(all.end(), {preview_, lineSwatch_, symbolSwatch_});
    for (StyleSquare* s : all) {
        connect(s, &StyleSquare::clicked, this, &ModelStylePicker::Click);
        connect(s, &StyleSquare::spacePressed, this, &ModelStylePicker::spaceOnPicture);
    }
    for (QComboBox* c : {combo2_, combo3_, combo4_}) c->installEventFilter(this);
}

// Returning true stops the key before the box sees it, so space cannot open the list; other events
// pass through.
bool ModelStylePicker::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        emit spaceOnBox();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Sets both colours and symbol 1 in the display and in the style together. The size and width
// boxes are left alone and keep the last choice.
void ModelStylePicker::Prepare(ColorRef colour) {
    SetSwatches(colour, colour);
    style_.ModelLineCol = static_cast<int>(colour);
    style_.ModelSymbCol = static_cast<int>(colour);
    preview_->SetSymbol(1);
    style_.ModelSymb = 1;
}

// Changes the display only; the style follows when Apply reads the swatches.
void ModelStylePicker::SetSwatches(ColorRef line, ColorRef symbol) {
    lineSwatch_->SetBackColour(line);
    symbolSwatch_->SetBackColour(symbol);
}

// `into` is the style member belonging to the swatch, so one routine serves line and symbol
// colour. The dialog opens on the colour now shown.
void ModelStylePicker::ChooseColour(StyleSquare* swatch, QVariant& into) {
    const std::optional<QColor> chosen = prompter_.ChooseColour(FromColorRef(swatch->BackColour()));
    // A cancelled dialog keeps the swatch and the colour as they were.
    if (!chosen || !chosen->isValid()) return;
    const ColorRef c = ToRef(*chosen);
    swatch->SetBackColour(c);
    into = static_cast<int>(c);
}

// The preview, index 41, matches no branch, so clicking it changes nothing.
void ModelStylePicker::Click(int index) {
    if (index == 39) {
        ChooseColour(symbolSwatch_, style_.ModelSymbCol);
    } else if (index == 21) {
        ChooseColour(lineSwatch_, style_.ModelLineCol);
    } else if (index >= 0 && index <= 8) {
        preview_->SetSymbol(index + 1);
        style_.ModelSymb = index + 1;
    }
}

ColorRef ModelStylePicker::LineColour() const { return lineSwatch_->BackColour(); }
ColorRef ModelStylePicker::SymbolColour() const { return symbolSwatch_->BackColour(); }

StyleBoxes ModelStylePicker::Boxes() const {
    // Filled by position in the order symbol size, line width, symbol width, hence Combo3 before
    // Combo2.
    return {combo3_->currentText(), combo2_->currentText(), combo4_->currentText()};
}

// Takes the colours from the swatches, which also covers any set through SetSwatches alone. The
// symbol needs no copy because Click and Prepare have stored it already.
void ModelStylePicker::Apply(int16_t* graphLineWidth) {
    style_.ModelSymbCol = static_cast<int>(SymbolColour());
    style_.ModelLineCol = static_cast<int>(LineColour());
    ReadStyleBoxes(Boxes(), style_, graphLineWidth);
}

StyleSquare* ModelStylePicker::Picture1(int index) const {
    if (index >= 0 && index <= 8) return symbols_[static_cast<size_t>(index)];
    if (index == 21) return lineSwatch_;
    if (index == 39) return symbolSwatch_;
    if (index == 41) return preview_;
    // Indices that belong to no square, such as 9, give null, so callers have to check.
    return nullptr;
}

}  // namespace kalvora
