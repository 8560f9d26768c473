/*
 * Fills and runs a window of 30 legend slots, each a glyph, code and label box. Build takes the
 * symbol and colour pairs from the data table, writes the list file and only then changes the
 * shared state and the slots. A click on a label box puts one shared editor over it, and a
 * finished edit goes both to the box and to the label store, where the next build finds it by its
 * pair. Copy and Save draw the labels shown into the picture file on disk, then read its bytes
 * back for the clipboard or the chosen file.
 */
#include "output/legend_window.h"

#include "output/graph_export.h"
#include "platform/prompter.h"
#include "platform/units.h"
#include "platform/window_host.h"
#include "state/app_state.h"
#include "symbols/symbol_glyph.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>

namespace kalvora {

namespace {

constexpr int kFormHeightTwips = 3690;

// Left edges of glyph, code and label box by column; top edges of glyph
// and text boxes by row and column (twips).
constexpr int kGlyphLeft[3] = {24, 1824, 3624};
constexpr int kCodeLeft[3] = {300, 2112, 3912};
constexpr int kLabelLeft[3] = {744, 2556, 4356};
constexpr int kGlyphTop[10][3] = {{276, 288, 276},    {540, 552, 540},    {804, 816, 804},    {1068, 1080, 1068},
                                  {1344, 1356, 1344}, {1608, 1620, 1608}, {1872, 1884, 1872}, {2136, 2148, 2136},
                                  {2400, 2412, 2400}, {2676, 2688, 2676}};
constexpr int kTextTop[10][3] = {{312, 324, 300},    {576, 588, 564},    {840, 852, 828},    {1104, 1116, 1092},
                                 {1380, 1392, 1368}, {1644, 1656, 1632}, {1908, 1920, 1896}, {2172, 2184, 2160},
                                 {2436, 2448, 2424}, {2712, 2724, 2700}};

QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

QFont FontOf(const char* family, double points, bool bold = false) {
    QFont f(QString::fromLatin1(family));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Sets two pairs of palette roles because a QLabel draws with WindowText on Window and a QLineEdit
// with Text on Base, so one helper serves both. Without the automatic fill a label would show its
// parent's background instead of its own colour.
void Colours(QWidget* w, QColor text, QColor back) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::Base, back);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QString ErrorText(const QString& what) { return kExportErrorText + QStringLiteral(": ") + what; }

}  // namespace

// ------------------------------------------------------- LegendGlyphBox --

LegendGlyphBox::LegendGlyphBox(int index, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Picture1_%1").arg(index));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, p.color(QPalette::Base));
    setPalette(p);
}

void LegendGlyphBox::SetGlyph(int code, QRgb colour) {
    code_ = code;
    colour_ = colour;
    update();
}

void LegendGlyphBox::ClearGlyph() { SetGlyph(0, 0); }

void LegendGlyphBox::paintEvent(QPaintEvent*) {
    // Code 0, which ClearGlyph sets, and every other code outside 1..12 leaves just the filled
    // background.
    if (code_ < 1 || code_ > 12) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    DrawGlyph(p, QRectF(rect()), code_, QColor(colour_), 1, 9);
}

// --------------------------------------------------------- LegendWindow --

LegendWindow::LegendWindow(AppState& state, WindowHost& host, QWidget* parent)
    : QWidget(parent), state_(state), host_(host) {
    setObjectName(kLegendForm);
    setWindowTitle(QString());
    title_ = new QLabel(QStringLiteral("LEGEND"), this);
    title_->setObjectName(QStringLiteral("Label2"));
    title_->setGeometry(TwipsRect(48, 36, 816, 192));
    title_->setFont(FontOf("Arial", 9, true));
    Colours(title_, QColor(128, 0, 0), QColor(255, 255, 192));

    for (int k = 1; k <= kLegendSlots; ++k) {
        // Slots run down a column before moving to the next: k = 14 gives column 1, row 3, the
        // fourth place of the middle column.
        const int col = (k - 1) / 10, row = (k - 1) % 10;
        auto* glyph = new LegendGlyphBox(k - 1, this);
        glyph->setGeometry(TwipsRect(kGlyphLeft[col], kGlyphTop[row][col], 250, 250));
        glyph->hide();
        glyphs_[static_cast<size_t>(k - 1)] = glyph;

        auto* code = new QLabel(this);
        code->setAlignment(Qt::AlignCenter);
        code->setGeometry(TwipsRect(kCodeLeft[col], kTextTop[row][col], 396, 204));
        code->setFont(FontOf("Arial Narrow", 7.5));
        Colours(code, QColor(0, 0, 64), QColor(255, 192, 128));
        code->hide();
        // Code boxes fill the upper half of the array from its end, label boxes the lower half
        // from its start: slot 1 has its code at 59 and its label at 0, slot 30 at 30 and 29.
        // Build and the mouse handling rely on this layout.
        labels_[static_cast<size_t>(60 - k)] = code;

        auto* label = new QLabel(this);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setGeometry(TwipsRect(kLabelLeft[col], kTextTop[row][col], 996, 204));
        label->setFont(FontOf("Arial Narrow", 7.5));
        Colours(label, QColor(0, 0, 64), QColor(255, 224, 192));
        label->hide();
        labels_[static_cast<size_t>(k - 1)] = label;
    }
    for (int i = 0; i < 2 * kLegendSlots; ++i) {
        labels_[static_cast<size_t>(i)]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        labels_[static_cast<size_t>(i)]->installEventFilter(this);
    }

    editor_ = new QLineEdit(this);
    editor_->setObjectName(QStringLiteral("Text1"));
    editor_->setFrame(false);
    editor_->resize(TwipsToPixels(1000), TwipsToPixels(204));
    editor_->setFont(FontOf("Arial", 7.5));
    Colours(editor_, QColor(255, 0, 0), QColor(255, 255, 192));
    editor_->installEventFilter(this);
    editor_->hide();

    auto button = [this](const char* name, const char* caption, int left, int top) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(TwipsRect(left, top, 750, 252));
        b->setFont(FontOf("Arial", 7.5));
        b->setAutoDefault(false);
        return b;
    };
    save_ = button("Command3", "Save", 120, 3048);
    copy_ = button("Command2", "Copy", 1032, 3036);
    refresh_ = button("Command4", "Refresh", 120, 3360);
    close_ = button("Command1", "Close", 1050, 3360);
    connect(save_, &QPushButton::clicked, this, &LegendWindow::SaveClick);
    connect(copy_, &QPushButton::clicked, this, &LegendWindow::CopyClick);
    connect(refresh_, &QPushButton::clicked, this, &LegendWindow::Build);
    connect(close_, &QPushButton::clicked, this, &LegendWindow::CloseClick);
    setWidthTwips(5460);
}

// Also fits the enclosing MDI sub window, if there is one. During construction the parent may not
// yet be such a window, and then just the form itself is sized.
void LegendWindow::setWidthTwips(int twips) {
    widthTwips_ = twips;
    // The client area holds the whole form: the buttons stand at its foot.
    setFixedSize(TwipsToPixels(twips), TwipsToPixels(kFormHeightTwips));
    if (QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        // The fixed size of the last call has to be lifted first, or the sub window could not take
        // the new width; once adjusted, it is fixed again at its size hint.
        sub->setMinimumSize(0, 0);
        sub->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        sub->adjustSize();
        sub->setFixedSize(sub->sizeHint());
    }
}

void LegendWindow::Build() {
    // The menu command makes this check before it asks for the window; it is needed here too
    // because Refresh calls Build directly.
    if (state_.DataLoaded == kFalse) {
        host_.Prompt().Message(kLegendWithoutData, MsgButtons::Ok, kProgramTitle, MsgIcon::Information);
        return;
    }
    const std::vector<LegendPair> entries = LegendEntriesOfTable(state_);
    const int count = static_cast<int>(entries.size());
    LegendLabels labels;
    // Entries count from 0 and labels from 1, so entry k - 1 belongs to label k. The lookup goes
    // by pair and not by position, so a label follows its pair when the table's order changes.
    for (int k = 1; k <= count; ++k) labels[static_cast<size_t>(k)] = LegendLabelOfPair(state_, entries[k - 1]);
    QString error;
    if (!WriteLegendListFile(state_, entries, labels, &error)) {
        host_.Prompt().Message(ErrorText(error), MsgButtons::Ok, kExportErrorTitle, MsgIcon::Critical);
        return;
    }
    // The list file is written: the build is installed whole.
    editor_->hide();
    for (int k = 1; k <= count; ++k) {
        state_.LegendSymbol[static_cast<size_t>(k)] = entries[k - 1].symbol;
        state_.LegendColour[static_cast<size_t>(k)] = entries[k - 1].colour;
    }
    // All 30 slots are emptied, not just the first count, so a shorter legend leaves nothing of a
    // longer one before it.
    for (int k = 1; k <= kLegendSlots; ++k) {
        Picture1(k - 1)->ClearGlyph();
        Picture1(k - 1)->hide();
        Label1(k - 1)->clear();
        Label1(k - 1)->hide();
        Label1(60 - k)->hide();
    }
    setWidthTwips(LegendWindowWidth(count));
    state_.LegendCount = static_cast<int16_t>(count);
    for (int k = 1; k <= count; ++k) {
        const LegendPair& e = entries[k - 1];
        // A pair whose symbol has no glyph, such as the 0-0 entry of a table without symbols,
        // still counts as an entry but its slot stays hidden. The label loop below fills its text
        // all the same, so ShownLabels returns it.
        if (e.symbol < 1 || e.symbol > 12) continue;
        // A colour code outside the palette draws no glyph.
        const bool paletteColour = e.colour >= 1 && e.colour <= 12;
        if (paletteColour) Picture1(k - 1)->SetGlyph(e.symbol, state_.Palette[static_cast<size_t>(e.colour)]);
        Picture1(k - 1)->show();
        Label1(k - 1)->show();
        Label1(60 - k)->setText(QStringLiteral(" %1-%2").arg(e.symbol).arg(e.colour));
        Label1(60 - k)->show();
    }
    for (int k = 1; k <= count; ++k) Label1(k - 1)->setText(labels[static_cast<size_t>(k)]);
    if (count == kLegendSlots) host_.Prompt().Message(kLegendFullText, MsgButtons::Ok, kLegendFullTitle);
    host_.ShowChild(this);
}

LegendLabels LegendWindow::ShownLabels() const {
    LegendLabels out;
    for (int k = 1; k <= kLegendSlots; ++k) out[static_cast<size_t>(k)] = Label1(k - 1)->text();
    return out;
}

void LegendWindow::CopyClick() {
    // A picture that cannot be written leaves the clipboard as it was.
    if (!WriteLegendMetafile(state_, LegendPictureUse::Copy, ShownLabels(), nullptr)) return;
    ClearClipboard();
    if (const auto bytes = ReadPictureFile(LegendMetafilePath(state_), nullptr)) PutPictureOnClipboard(*bytes);
}

void LegendWindow::SaveClick() {
    Prompter& prompt = host_.Prompt();
    QString error;
    // The picture is written before a name is asked for, so a drawing error is reported without a
    // dialog, and cancelling the dialog still leaves the picture file rewritten.
    if (!WriteLegendMetafile(state_, LegendPictureUse::Save, ShownLabels(), &error)) {
        prompt.Message(ErrorText(error), MsgButtons::Ok, kExportErrorTitle, MsgIcon::Critical);
        return;
    }
    const std::optional<QString> chosen = prompt.SaveFile(
        {QStringLiteral("Salva Legenda (.emf) ..."), QStringLiteral("*.emf"), QStringLiteral("Legend.emf")});
    if (!chosen) return;
    const QString path = LegendSaveName(*chosen);
    const auto bytes = ReadPictureFile(LegendMetafilePath(state_), &error);
    if (!bytes || !SavePictureFile(std::filesystem::path(path.toStdString()), *bytes, &error))
        prompt.Message(ErrorText(error), MsgButtons::Ok, kExportErrorTitle, MsgIcon::Critical);
}

void LegendWindow::CloseClick() { host_.HideChild(this); }

// The box and the label store are both set: ShownLabels reads the box, the next build reads the
// store. The store takes the pair the slot has now, so the text stays with that pair. Without an
// edited slot in 0..29 nothing is stored.
void LegendWindow::storeEdit() {
    const int e = state_.EditedLegendLabel;
    if (e < 0 || e >= kLegendSlots) return;
    Label1(e)->setText(editor_->text());
    StoreLegendLabel(state_, e, editor_->text());
}

void LegendWindow::LabelMouseDown(int i) {
    if (i < 0 || i >= kLegendSlots) return;  // the code boxes take no edit
    // Must come before the editor's text and the edited index change, because storeEdit takes
    // both. With box 3 open and a click on 7, slot 3 is stored first and only then does the index
    // become 7.
    if (editor_->isVisible()) storeEdit();
    editor_->setText(Label1(i)->text());
    editor_->move(Label1(i)->pos());
    editor_->show();
    editor_->raise();
    editor_->setFocus();
    state_.EditedLegendLabel = static_cast<int16_t>(i);
}

void LegendWindow::EditorEnter() {
    editor_->hide();
    storeEdit();
}

bool LegendWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_ && event->type() == QEvent::KeyPress) {
        // Enter ends the edit; the space bar types a blank, so a label can
        // hold several words.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            EditorEnter();
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        // The array index tells the boxes apart. A click on a code box, index 30 and up, is also
        // consumed here, though LabelMouseDown does nothing with it.
        for (int i = 0; i < 2 * kLegendSlots; ++i)
            if (watched == labels_[static_cast<size_t>(i)]) {
                LabelMouseDown(i);
                return true;
            }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kalvora
