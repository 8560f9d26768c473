/*
 * Lets the user change the symbol and colour codes of a plotted sample. Opening starts an edit
 * held in AppState and fills the boxes from it; a pick writes its code to the data table at once
 * and previews it in the NEW pair. Ok then applies the edit and redraws, while Cancel puts the old
 * codes back, and both hide the window. The popup action reaches the dialog through the window
 * host and calls OpenFor, which has to succeed first, because picks, Ok and Cancel act on the edit
 * it started.
 */
#include "redraw/symbol_colour_dialog.h"

#include "patterns/space_key_filter.h"
#include "platform/prompter.h"
#include "platform/window_host.h"
#include "redraw/refresh.h"
#include "redraw/symbol_edit.h"
#include "state/app_state.h"
#include "state/text_record_file.h"
#include "symbols/symbol_glyph.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalvora {

namespace {

constexpr int kBoxPixels = 25;
constexpr int kActualSymbol = 41, kActualColour = 39, kNewSymbol = 22, kNewColour = 21;

// The box of symbol code k: Picture1(k - 1) for 1..9, Picture1(k + 13) for 10..12.
int SymbolBoxOf(int code) { return code <= 9 ? code - 1 : code + 13; }
// The symbol code of a symbol box, 0 for any other box.
int SymbolCodeOfBox(int i) {
    // Inverse of SymbolBoxOf: box 8 gives code 9 and box 23 gives code 10. Box 22, the NEW symbol,
    // gives 0, so a click on it picks nothing.
    if (i >= 0 && i <= 8) return i + 1;
    if (i >= 23 && i <= 25) return i - 13;
    return 0;
}
// Swatch box i stands for colour code i - 8, so box 9 is code 1 and box 20 is code 12.
bool IsSwatch(int i) { return i >= 9 && i <= 20; }

}  // namespace

SymbolBox::SymbolBox(int index, QWidget* parent) : QWidget(parent), index_(index) {
    setObjectName(QStringLiteral("Picture1_%1").arg(index));
    setFixedSize(kBoxPixels, kBoxPixels);
    setFocusPolicy(Qt::ClickFocus);
}

void SymbolBox::SetGlyph(int code) {
    glyph_ = code;
    update();
}

void SymbolBox::SetColour(QColor c) {
    colour_ = c;
    update();
}

void SymbolBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), colour_);
    p.setPen(QPen(Qt::gray, 1));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    // Stops after the fill and the frame, so a box without a glyph still shows its colour.
    if (glyph_ == 0) return;
    p.setRenderHint(QPainter::Antialiasing);
    DrawGlyph(p, QRectF(rect()), glyph_, Qt::black, 1, 9);
}

void SymbolBox::mouseReleaseEvent(QMouseEvent* e) {
    // Qt sends the release to the widget that took the press, even when the pointer has left it;
    // the position test drops a press that was dragged off the box.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked(index_);
}

SymbolColourDialog::SymbolColourDialog(AppState& state, WindowHost& host, QWidget* parent)
    : QWidget(parent), state_(state), host_(host) {
    setObjectName(kSymbolColourForm);
    setWindowTitle(QString());
    auto* outer = new QGridLayout(this);
    SampleLabel = new QLabel(this);
    SampleLabel->setObjectName(QStringLiteral("LabelSample"));
    outer->addWidget(SampleLabel, 0, 0, 1, 2);
    for (int i = 0; i < static_cast<int>(boxes_.size()); ++i) {
        // Boxes 26 to 38 and 40 are not created and stay null in boxes_, so a loop over the array
        // must test each pointer and Box must not be dereferenced for those indices.
        if (i > 25 && i != kActualColour && i != kActualSymbol) continue;
        boxes_[static_cast<size_t>(i)] = new SymbolBox(i, this);
        connect(boxes_[static_cast<size_t>(i)], &SymbolBox::clicked, this, &SymbolColourDialog::Pick);
    }
    // Four rows of three, each box labelled with its code.
    auto grid = [&](const char* title, auto boxOfCode) {
        auto* frame = new QGroupBox(QLatin1String(title), this);
        auto* g = new QGridLayout(frame);
        for (int k = 1; k <= 12; ++k) {
            // Each code takes two layout columns, the label and then the box: code 5 lands in row
            // 1, col 1, with its label in column 2 and its box in column 3.
            const int row = (k - 1) / 3, col = (k - 1) % 3;
            g->addWidget(new QLabel(QString::number(k), frame), row, 2 * col);
            // The boxes were created as children of the dialog; adding one to the frame's layout
            // makes the frame its parent.
            g->addWidget(Box(boxOfCode(k)), row, 2 * col + 1);
        }
        return frame;
    };
    outer->addWidget(grid("Symbol (click to select)", [](int k) { return SymbolBoxOf(k); }), 1, 0);
    outer->addWidget(grid("Color (click to select)", [](int k) { return k + 8; }), 1, 1);
    auto pair = [&](const char* title, int symbolBox, int colourBox, bool red) {
        auto* frame = new QGroupBox(QLatin1String(title), this);
        if (red) frame->setStyleSheet(QStringLiteral("QGroupBox { color: #ff0000; }"));
        auto* g = new QGridLayout(frame);
        g->addWidget(new QLabel(QStringLiteral("Symbol"), frame), 0, 0);
        g->addWidget(Box(symbolBox), 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Color"), frame), 1, 0);
        g->addWidget(Box(colourBox), 1, 1);
        return frame;
    };
    outer->addWidget(pair("Actual", kActualSymbol, kActualColour, false), 2, 0);
    outer->addWidget(pair("NEW", kNewSymbol, kNewColour, true), 2, 1);
    Option1 = new QRadioButton(QStringLiteral("All samples"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("only this sample"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option1->setChecked(state_.redraw.SymbolEditAllSamples);
    Option2->setChecked(!state_.redraw.SymbolEditAllSamples);
    // The two radio buttons share a parent and so exclude each other: choosing Option2 unchecks
    // Option1, which fires this with false. Listening to one of them is enough to keep the scope
    // in step.
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) { state_.redraw.SymbolEditAllSamples = on; });
    outer->addWidget(Option1, 3, 0);
    outer->addWidget(Option2, 3, 1);
    Command1 = new QPushButton(QStringLiteral("Ok (SpBar)"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    outer->addWidget(Command1, 4, 0);
    outer->addWidget(Command2, 4, 1);
    connect(Command1, &QPushButton::clicked, this, &SymbolColourDialog::Ok);
    connect(Command2, &QPushButton::clicked, this, [this] {
        CancelSymbolEdit(state_);
        host_.HideChild(this);
    });
    // Command1 is not watched because a focused QPushButton already clicks on the space bar.
    // Watching Command2 makes the space bar there run Ok instead of pressing Cancel.
    auto* space = new SpaceKeyFilter(this, [this] { Ok(); });
    space->Watch({Command2, Option2});
    for (SymbolBox* b : boxes_)
        if (b) space->Watch({b});
}

bool SymbolColourDialog::OpenFor(int g) {
    // Comes first because the label, the glyphs and the actual colour below are read from the edit
    // it records; on failure the boxes keep what they showed.
    if (!OpenSymbolEdit(state_, g)) return false;
    SampleLabel->setText(QStringLiteral("Sample: ") + state_.redraw.SymbolEditSample);
    Box(kActualSymbol)->SetGlyph(0);
    Box(kNewSymbol)->SetGlyph(0);
    // Swatch k takes palette entry k - 8, so box 12 shows colour 4.
    for (int k = 9; k <= 20; ++k) Box(k)->SetColour(QColor(state_.Palette[static_cast<size_t>(k - 8)]));
    // Colour code 1 shows as pure black here.
    Box(9)->SetColour(QColor(0, 0, 0));
    for (int k = 1; k <= 12; ++k) Box(SymbolBoxOf(k))->SetGlyph(k);
    // This is 0 when the table holds no whole number from 1 to 12, and both symbol boxes then stay
    // without a glyph.
    const int symbol = EditedSymbolCode(state_);
    Box(kActualSymbol)->SetGlyph(symbol);
    Box(kNewSymbol)->SetGlyph(symbol);
    const double colourCode = LeadingNumber(state_.redraw.SymbolEditOldColour);
    // The range is tested before the cast, so the cast cannot overflow and the palette index stays
    // within 0 to 12. A fraction such as 2.5 or a code such as 13 shows white. Code 0 is accepted
    // here although no swatch offers it.
    const QColor actual = colourCode >= 0 && colourCode <= 12 && colourCode == static_cast<int>(colourCode)
                              ? QColor(state_.Palette[static_cast<size_t>(colourCode)])
                              : QColor(Qt::white);
    Box(kActualColour)->SetColour(actual);
    Box(kNewColour)->SetColour(actual);
    host_.ShowChild(this, true);
    return true;
}

// Receives the clicks of all boxes, including the Actual and NEW ones, which match neither branch
// and change nothing. The preview and the table are updated together, so Ok has no codes left to
// collect.
void SymbolColourDialog::Pick(int index) {
    if (const int code = SymbolCodeOfBox(index)) {
        Box(kNewSymbol)->SetGlyph(code);
        PickSymbol(state_, code);
    } else if (IsSwatch(index)) {
        Box(kNewColour)->SetColour(Box(index)->Colour());
        PickColour(state_, index - 8);
    }
}

void SymbolColourDialog::Ok() {
    // False when the sample or its graph has gone since: there is nothing
    // left to draw, and the dialog closes all the same.
    static_cast<void>(ApplySymbolEdit(state_, host_.Prompt()));
    host_.HideChild(this);
}

void InstallRedrawWindows(AppState& state, WindowHost& host) {
    // The callbacks registered here keep references to state and host, so both must outlive them.
    host.RegisterWindow(kSymbolColourForm, [&state, &host]() -> QWidget* {
        auto* w = new SymbolColourDialog(state, host);
        host.FrameFixed(w);
        return w;
    });
    host.OnAction(QStringLiteral("opzCambiaSimbolo"), [&state, &host] {
        auto* d = qobject_cast<SymbolColourDialog*>(host.Window(kSymbolColourForm));
        // The message appears only when the dialog exists and OpenFor refuses; if the cast gives
        // null, the action does nothing.
        if (d && !d->OpenFor(state.graphs.ClickedGraph))
            host.Prompt().Message(QStringLiteral("An Error Occurred: no sample is under the mouse: rest the mouse on "
                                                 "a sample of the graph, then open this menu over it"),
                                  MsgButtons::Ok, QStringLiteral("Change Simbol/Color"));
    });
    // The result is dropped because slots that could not be drawn have already been reported
    // through the prompter.
    host.OnAction(QStringLiteral("opzAggiorna"), [&state, &host] { RefreshAllGraphs(state, host.Prompt()); });
}

}  // namespace kalvora
