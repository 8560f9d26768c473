/*
 * Two windows in which the user sets the size, symbols and line width of a diagram and has it
 * drawn. A shared base supplies the Cancel and Plot buttons and an event filter that turns the
 * space bar into Plot. Each dialog builds its own fields, collects their raw texts and passes
 * them, with the key held in the state, to its plot function, then decides whether to hide.
 */
#include "diagrams/diagram_dialog.h"

#include "platform/units.h"
#include "platform/window_host.h"
#include "state/app_state.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalvora {

namespace {

QFont Arial(double points, bool bold = false) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// An editable list: a text typed in that equals none of the items stores
// nothing when Plot reads it.
QComboBox* List(const QString& name, const QStringList& items, const QString& text, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    c->addItems(items);
    // addItems has already selected item 0, and this changes only the text shown: for Min, Med,
    // Max with text Med the index stays 0 while currentText gives Med. Read the text, not the
    // index. It needs the line edit that setEditable creates.
    c->setEditText(text);
    c->setFont(Arial(7.5));
    return c;
}

// A frame that holds one list.
QGroupBox* Framed(const QString& caption, QWidget* inside, QWidget* parent) {
    auto* g = new QGroupBox(caption, parent);
    g->setFont(Arial(7.5));
    auto* l = new QVBoxLayout(g);
    l->setContentsMargins(4, 2, 4, 2);
    // Adding the list to the layout makes the frame its parent, whatever parent it was created
    // with.
    l->addWidget(inside);
    return g;
}

QPushButton* Button(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setFont(Arial(9.75));
    b->setAutoDefault(false);
    return b;
}

// The space bar is watched in the control and, for a list, in the box that
// takes its typing.
void WatchSpace(QWidget* w, QObject* filter) {
    w->installEventFilter(filter);
    if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit()) c->lineEdit()->installEventFilter(filter);
}

// Only presses count, so releasing the key does not plot a second time. Modifiers are ignored:
// Shift with the space bar also plots.
bool IsSpace(QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    return static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space;
}

// Plot passes these texts on as shown, so a changed wording must also be changed where they are
// interpreted.
const QStringList kSymbolSizes = {QStringLiteral("Min"), QStringLiteral("Med"), QStringLiteral("Max")};
const QStringList kWidths = {QStringLiteral("1"), QStringLiteral("2")};

}  // namespace

DiagramDialogBase::DiagramDialogBase(AppState& state, WindowHost& host, QWidget* parent)
    : QWidget(parent), state_(state), host_(host) {}

void DiagramDialogBase::AddButtons(QBoxLayout* outer) {
    auto* buttons = new QHBoxLayout;
    Command3 = Button(QStringLiteral("Command3"), QStringLiteral("Cancel"), this);
    Command6 = Button(QStringLiteral("Command6"), QStringLiteral("Plot (SpaceBar)"), this);
    buttons->addWidget(Command3);
    buttons->addWidget(Command6);
    outer->addLayout(buttons);

    connect(Command6, &QPushButton::clicked, this, [this] { Plot(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Cancel(); });
}

// Returning true swallows the key, so a space plots and cannot be typed into a watched field.
// Other events go on to the control.
bool DiagramDialogBase::eventFilter(QObject* watched, QEvent* event) {
    if (IsSpace(event)) {
        Plot();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void DiagramDialogBase::Cancel() { host_.HideChild(this); }

// ------------------------------------------------------------- Form14 --

LinearDiagramDialog::LinearDiagramDialog(AppState& state, WindowHost& host, QWidget* parent)
    : DiagramDialogBase(state, host, parent) {
    setObjectName(kLinearDiagramForm);
    setWindowTitle(QString());
    // At 15 twips to the pixel, 3330 gives 222 and 3315 gives 221, so the minimum is 212 by 191
    // pixels.
    setMinimumSize(TwipsToPixels(3330) - 10, TwipsToPixels(3315) - 30);  // the form less its border
    auto* outer = new QVBoxLayout(this);
    auto* characteristic = new QGroupBox(QStringLiteral("Graph Characteristic"), this);
    characteristic->setFont(Arial(7.5, true));
    auto* inner = new QHBoxLayout(characteristic);

    auto* dim = new QGroupBox(QStringLiteral("Graph Dim. (pixel)"), characteristic);
    dim->setFont(Arial(7.5));
    auto* dimLayout = new QGridLayout(dim);
    auto* label5 = new QLabel(QStringLiteral("Width"), dim);
    label5->setObjectName(QStringLiteral("Label5"));
    auto* label4 = new QLabel(QStringLiteral("Height"), dim);
    label4->setObjectName(QStringLiteral("Label4"));
    Text1 = new QLineEdit(QStringLiteral("Text1"), dim);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text2 = new QLineEdit(QStringLiteral("Text1"), dim);
    Text2->setObjectName(QStringLiteral("Text2"));
    for (QLineEdit* e : {Text1, Text2}) {
        e->setAlignment(Qt::AlignCenter);
        e->setFont(Arial(9.75));
    }
    dimLayout->addWidget(label5, 0, 0);
    dimLayout->addWidget(Text1, 1, 0);
    dimLayout->addWidget(label4, 2, 0);
    dimLayout->addWidget(Text2, 3, 0);
    inner->addWidget(dim);

    auto* right = new QVBoxLayout;
    Combo4 = List(QStringLiteral("Combo4"), kSymbolSizes, QStringLiteral("Med"), characteristic);
    Combo5 = List(QStringLiteral("Combo5"), kWidths, QStringLiteral("2"), characteristic);
    Combo1 = List(QStringLiteral("Combo1"), kWidths, QStringLiteral("1"), characteristic);
    right->addWidget(Framed(QStringLiteral("Symbol Dim"), Combo4, characteristic));
    right->addWidget(Framed(QStringLiteral("Symbol Width"), Combo5, characteristic));
    right->addWidget(Framed(QStringLiteral("Line Width"), Combo1, characteristic));
    inner->addLayout(right);
    outer->addWidget(characteristic);

    AddButtons(outer);
    // The element type is spelled out because line edits and combo boxes give no common type to
    // deduce. Cancel is not watched here, so the space bar presses it as usual.
    for (QWidget* w : std::initializer_list<QWidget*>{Text1, Text2, Combo4, Combo5, Combo1}) WatchSpace(w, this);
}

// The texts go out unparsed. This dialog gives the size as width and height and does not fill
// graphSize; the other does the reverse.
DiagramDialogTexts LinearDiagramDialog::Texts() const {
    DiagramDialogTexts t;
    t.width = Text1->text();
    t.height = Text2->text();
    t.symbolSize = Combo4->currentText();
    t.symbolWidth = Combo5->currentText();
    t.lineWidth = Combo1->currentText();
    return t;
}

// The key is read at the moment of plotting, so one window serves whichever diagram the state
// names then. It hides whatever the outcome.
DiagramPlotOutcome LinearDiagramDialog::Plot() {
    const DiagramPlotOutcome outcome = PlotLinearDiagram(state_, host_.Prompt(), state_.diagrams.DiagramKey, Texts());
    host_.HideChild(this);
    return outcome;
}

// -------------------------------------------------------------- Form1 --

LogTernaryDiagramDialog::LogTernaryDiagramDialog(AppState& state, WindowHost& host, QWidget* parent)
    : DiagramDialogBase(state, host, parent) {
    setObjectName(kLogTernaryDiagramForm);
    setWindowTitle(QStringLiteral("Diargam"));
    auto* outer = new QVBoxLayout(this);
    auto* characteristic = new QGroupBox(QStringLiteral("Graph Characteristic"), this);
    characteristic->setFont(Arial(7.5, true));
    auto* inner = new QGridLayout(characteristic);
    Combo4 = List(QStringLiteral("Combo4"),
                  {QStringLiteral("300x300"), QStringLiteral("500x500"), QStringLiteral("700x700")},
                  QStringLiteral("500x500"), characteristic);
    Combo7 = List(QStringLiteral("Combo7"), kSymbolSizes, QStringLiteral("Med"), characteristic);
    Combo5 = List(QStringLiteral("Combo5"), kWidths, QStringLiteral("2"), characteristic);
    Combo1 = List(QStringLiteral("Combo1"), kWidths, QStringLiteral("1"), characteristic);
    inner->addWidget(Framed(QStringLiteral("Graph Dim"), Combo4, characteristic), 0, 0);
    inner->addWidget(Framed(QStringLiteral("Symbol Dim"), Combo7, characteristic), 0, 1);
    inner->addWidget(Framed(QStringLiteral("Symbol Width"), Combo5, characteristic), 1, 0);
    inner->addWidget(Framed(QStringLiteral("Line Width"), Combo1, characteristic), 1, 1);
    outer->addWidget(characteristic);
    auto* label1 = new QLabel(QStringLiteral("Label1"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    outer->addWidget(label1);
    AddButtons(outer);
    // AddButtons has to come first, since it creates Command3. With Cancel watched, the space bar
    // plots even while that button has the focus; Command6 needs no watch, as the space bar clicks
    // a focused button anyway.
    for (QWidget* w : std::initializer_list<QWidget*>{Combo4, Combo7, Combo5, Combo1, Command3}) WatchSpace(w, this);
}

// Combo4 is the graph size here but the symbol size in the linear dialog; here the symbol size
// sits in Combo7, so the two functions are not interchangeable.
DiagramDialogTexts LogTernaryDiagramDialog::Texts() const {
    DiagramDialogTexts t;
    t.graphSize = Combo4->currentText();
    t.symbolSize = Combo7->currentText();
    t.symbolWidth = Combo5->currentText();
    t.lineWidth = Combo1->currentText();
    return t;
}

DiagramPlotOutcome LogTernaryDiagramDialog::Plot() {
    const DiagramPlotOutcome outcome =
        PlotLogTernaryDiagram(state_, host_.Prompt(), state_.diagrams.DiagramKey, Texts());
    // Any other outcome leaves the window open, so the user can change the entries and plot again.
    // UnknownKey hides it too, as no entry here alters the key.
    if (outcome == DiagramPlotOutcome::Drawn || outcome == DiagramPlotOutcome::UnknownKey) host_.HideChild(this);
    return outcome;
}

}  // namespace kalvora
