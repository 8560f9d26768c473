/*
 * Builds the graph options dialog and moves values between its boxes and the graph state. OpenFor
 * ties the dialog to one graph slot and fills the boxes; Ok hands their texts to ApplyGraphOptions
 * for that slot. The texts of the two scale labels, "LIN" or "LOG", are themselves the scale
 * state: the show functions read them to choose the visible boxes, and Ok passes them on. Column
 * choices, scale toggles and the refresh buttons go through Propose, which rewrites the boxes of
 * one axis and leaves the graph alone until OK.
 */
#include "plots/graph_options_dialog.h"
#include "state/form_names.h"

#include "canvas/graph_window_events.h"

#include "operations/column_picker_window.h"
#include "operations/elab_dati.h"
#include "platform/prompter.h"
#include "platform/window_host.h"
#include "plots/graph_options.h"
#include "plots/plot_controls_widget.h"
#include "state/app_state.h"
#include "state/log10.h"
#include "state/number_format.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace kalvora {

using namespace plot_controls;

namespace {

// Columns are numbered from 1 to ElementCount. Any other number, such as 0, gives an empty text
// instead of reading outside the names.
QString ColumnNameOf(const AppState& state, int column) {
    return column >= 1 && column <= state.ElementCount ? state.ElementNames[static_cast<size_t>(column)] : QString();
}

}  // namespace

// Builds the controls, then installs the event filters, then makes the connections. The order
// matters, since the later steps use pointers that the earlier ones fill in.
GraphOptionsDialog::GraphOptionsDialog(AppState& state, WindowHost& host, QWidget* parent)
    : QWidget(parent), state_(state), host_(host) {
    setObjectName(kGraphOptionsForm);
    setWindowTitle(QString());
    QFont small(QStringLiteral("Arial"));
    small.setPointSizeF(7.5);
    setFont(small);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 6, 6, 6);
    auto* axes = new QHBoxLayout;

    // Object names and captions of one axis group, so that one lambda can build both groups. The
    // names of text boxes must be "Text" followed by their number, because that number becomes the
    // index in text_.
    struct AxisNames {
        const char *frame, *list, *picker, *maxLabel, *maxBox, *minLabel, *minBox, *stepLabel, *stepBox;
        const char *topLabel, *topBox, *lowLabel, *lowBox, *normLabel, *toggle, *refresh;
        const char *maxCaption, *minCaption, *stepCaption, *colour;
    };
    // The values are matched to the fields by position, so a field added to AxisNames needs its
    // value at the same place in both lists.
    const AxisNames xn{"AXIS X", "Combo1",   "Command4", "Label1",  "Text1",   "Label2", "Text2",
                       "Label3", "Text3",    "Label9",   "Text8",   "Label10", "Text7",  "Label15",
                       "Label8", "Command6", "Max. X:",  "Min. X:", "Step X:", "#0000C0"};
    const AxisNames yn{"AXIS Y", "Combo2",   "Command3", "Label4",  "Text4",   "Label5", "Text5",
                       "Label6", "Text6",    "Label12",  "Text10",  "Label11", "Text9",  "Label16",
                       "Label7", "Command7", "Max.Y:",   "Min. Y:", "Step Y:", "#C00000"};
    // Builds one axis group. The pointers are passed by reference, so the created widgets end up
    // in the dialog's members, or in the local refresh pointers.
    auto axis = [&](const AxisNames& n, QComboBox*& list, QPushButton*& picker, QLabel*& stepLabel, QLabel*& topLabel,
                    QLabel*& lowLabel, QLabel*& normLabel, QLabel*& toggle, QPushButton*& refresh) {
        auto* box = new QGroupBox(QString::fromLatin1(n.frame), this);
        const QString colour = QString::fromLatin1(n.colour);
        box->setStyleSheet(QStringLiteral("QGroupBox { color: %1; }").arg(colour));
        auto* g = new QGridLayout(box);
        g->setSpacing(2);
        list = plot_controls::List(box, n.list, QStringLiteral("Select"));
        g->addWidget(list, 0, 0, 1, 2);
        picker = Button(box, n.picker, QStringLiteral("..."));
        picker->setFixedWidth(26);
        g->addWidget(picker, 0, 2);
        auto colourLabel = [&](const char* name, const char* caption) {
            QLabel* l = Label(box, name, QString::fromLatin1(caption));
            l->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(colour));
            return l;
        };
        // Puts a linear box and a "10^" exponent box in the same row; showAxisBoxes later shows
        // the one that fits the scale.
        auto limitRow = [&](int row, const char* label, const char* caption, const char* boxName, const char* powLabel,
                            const char* powBox, QLabel*& pow) {
            g->addWidget(colourLabel(label, caption), row, 0);
            auto* h = new QHBoxLayout;
            QLineEdit* linear = plot_controls::Box(box, boxName, QString());
            // Dropping the four letters of "Text" leaves the index: "Text10" gives 10.
            text_[QString::fromLatin1(boxName).mid(4).toInt()] = linear;
            h->addWidget(linear);
            pow = Label(box, powLabel, QStringLiteral("10^"));
            h->addWidget(pow);
            QLineEdit* exponent = plot_controls::Box(box, powBox, QString());
            text_[QString::fromLatin1(powBox).mid(4).toInt()] = exponent;
            h->addWidget(exponent);
            g->addLayout(h, row, 1, 1, 2);
        };
        limitRow(1, n.maxLabel, n.maxCaption, n.maxBox, n.topLabel, n.topBox, topLabel);
        limitRow(2, n.minLabel, n.minCaption, n.minBox, n.lowLabel, n.lowBox, lowLabel);
        stepLabel = colourLabel(n.stepLabel, n.stepCaption);
        g->addWidget(stepLabel, 3, 0);
        QLineEdit* step = plot_controls::Box(box, n.stepBox, QString());
        text_[QString::fromLatin1(n.stepBox).mid(4).toInt()] = step;
        g->addWidget(step, 3, 1, 1, 2);
        normLabel = colourLabel(n.normLabel, "Log/Norm:");
        g->addWidget(normLabel, 4, 0);
        toggle = Toggle(box, n.toggle);
        g->addWidget(toggle, 4, 1);
        refresh = Button(box, n.refresh, QStringLiteral("refresh"));
        g->addWidget(refresh, 4, 2);
        axes->addWidget(box);
    };
    // Kept as locals because the refresh buttons are needed again only for their connections
    // below.
    QPushButton *refreshX = nullptr, *refreshY = nullptr;
    axis(xn, combo1_, command4_, label3_, label9_, label10_, label15_, label8_, refreshX);
    axis(yn, combo2_, command3_, label6_, label12_, label11_, label16_, label7_, refreshY);

    auto* dim = new QGroupBox(QStringLiteral("Graph Dim. (pixel)"), this);
    auto* dl = new QGridLayout(dim);
    label13_ = Label(dim, "Label13", QStringLiteral("Width"));
    text_[11] = plot_controls::Box(dim, "Text11", QStringLiteral("500"), true);
    label14_ = Label(dim, "Label14", QStringLiteral("Height"));
    text_[12] = plot_controls::Box(dim, "Text12", QStringLiteral("300"), true);
    combo6_ =
        plot_controls::List(dim, "Combo6", QStringLiteral("500x500"),
                            {QStringLiteral("300x300"), QStringLiteral("500x500"), QStringLiteral("700x700")}, false);
    // Takes the place of the width and height boxes once both scales are "LOG"; see
    // showSizeControls.
    combo6_->setVisible(false);
    dl->addWidget(label13_, 0, 0);
    dl->addWidget(text_[11], 0, 1);
    dl->addWidget(label14_, 1, 0);
    dl->addWidget(text_[12], 1, 1);
    dl->addWidget(combo6_, 2, 0, 1, 2);
    auto* side = new QVBoxLayout;
    side->addWidget(dim);
    QPushButton* operation = Button(this, "Command5", QStringLiteral("Operation"));
    QPushButton* cancel = Button(this, "Command2", QStringLiteral("Cancel"));
    command1_ = Button(this, "Command1", QStringLiteral("Ok (SpaceBar)"));
    side->addWidget(operation);
    side->addWidget(cancel);
    side->addWidget(command1_);
    side->addStretch(1);
    axes->addLayout(side);
    lay->addLayout(axes);

    // Key presses go to the widget with the focus, so the filter has to sit on each box for the
    // space bar to mean OK there.
    for (int n = 1; n <= 12; ++n) text_[n]->installEventFilter(this);
    for (QComboBox* c : {combo1_, combo2_, combo6_}) {
        c->installEventFilter(this);
        // In an editable list the inner line edit receives the typing, so it needs the filter too.
        // A list that is not editable has no line edit, hence the test.
        if (c->lineEdit()) c->lineEdit()->installEventFilter(this);
    }
    // A QLabel has no clicked signal; eventFilter turns the mouse press into a scale toggle.
    label8_->installEventFilter(this);
    label7_->installEventFilter(this);
    showAxisBoxes();

    connect(command1_, &QPushButton::clicked, this, &GraphOptionsDialog::Ok);
    // Cancel only hides the dialog. Nothing has been stored, and the next OpenFor overwrites the
    // limit and step boxes.
    connect(cancel, &QPushButton::clicked, this, [this] { host_.HideChild(this); });
    connect(operation, &QPushButton::clicked, this, [this] {
        // With the focus on the OK button, the space bar presses it when the user comes back to
        // the dialog.
        command1_->setFocus();
        if (QWidget* w = host_.Window(kOperationForm)) host_.ShowChild(w, true);
    });
    // Opens the column picker beside the dialog. The target text is the return address: the
    // columnPicked handler below compares against "form4-1" for X and "form4-2" for Y, so the
    // texts must agree.
    auto picker = [this](const char* target) {
        command1_->setFocus();
        state_.operations.ElementPickerTarget = QString::fromLatin1(target);
        int left = 0, top = 0;
        ChildPosition(this, left, top);
        MostraForm13(state_, host_, left, top);
    };
    connect(command4_, &QPushButton::clicked, this, [picker] { picker("form4-1"); });
    connect(command3_, &QPushButton::clicked, this, [picker] { picker("form4-2"); });
    // The activated signal comes from a choice by the user, not from text set by the program, so
    // filling the lists in OpenFor does not replace the graph's limits with a proposal.
    connect(combo1_, &QComboBox::activated, this, [this] { Propose(AxisKind::X, ProposalMember::ColumnList); });
    connect(combo2_, &QComboBox::activated, this, [this] { Propose(AxisKind::Y, ProposalMember::ColumnList); });
    auto refresh = [this](AxisKind a) {
        Propose(a, ProposalMember::Refresh);
        showSizeControls();
        command1_->setFocus();
    };
    connect(refreshX, &QPushButton::clicked, this, [refresh] { refresh(AxisKind::X); });
    connect(refreshY, &QPushButton::clicked, this, [refresh] { refresh(AxisKind::Y); });

    // The signal carries a target because the picker serves other windows as well; a name meant
    // for one of them is ignored here.
    connect(&state_.events, &AppEvents::columnPicked, this, [this](const QString& target, const QString& name) {
        const bool x = target == QLatin1String("form4-1");
        if (!x && target != QLatin1String("form4-2")) return;
        QComboBox* list = x ? combo1_ : combo2_;
        list->setEditText(name);
        list->setFocus();
        // Setting the text does not emit activated, so the proposal has to be asked for
        // explicitly.
        Propose(x ? AxisKind::X : AxisKind::Y, ProposalMember::ColumnList);
    });
}

// Index 0 of text_ is not a box; numbers outside 1 to 12 give a null pointer that the caller must
// expect.
QLineEdit* GraphOptionsDialog::Box(int n) const { return n >= 1 && n <= 12 ? text_[n] : nullptr; }

void GraphOptionsDialog::setShown(std::initializer_list<QWidget*> widgets, bool shown) {
    for (QWidget* w : widgets) w->setVisible(shown);
}

// Matches the visible boxes to the two scale labels, each axis on its own. With X on "LOG", Text8
// and Text7 appear and Text1 to Text3 disappear. Hidden boxes keep their texts, so toggling back
// finds them again unless a proposal has replaced them. The step has no logarithmic counterpart.
void GraphOptionsDialog::showAxisBoxes() {
    const bool logX = label8_->text() == QLatin1String("LOG"), logY = label7_->text() == QLatin1String("LOG");
    setShown({text_[1], text_[2], text_[3], label3_}, !logX);
    setShown({text_[8], text_[7], label9_, label10_}, logX);
    setShown({text_[4], text_[5], text_[6], label6_}, !logY);
    setShown({text_[10], text_[9], label12_, label11_}, logY);
}

// The square size applies only when both scales are "LOG"; one logarithmic axis still uses width
// and height.
void GraphOptionsDialog::showSizeControls() {
    const bool square = label8_->text() == QLatin1String("LOG") && label7_->text() == QLatin1String("LOG");
    setShown({text_[11], text_[12]}, !square);
    combo6_->setVisible(square);
}

// Binds the dialog to slot g and loads that graph's settings. g must be a valid slot, as it
// indexes the graph arrays directly. asDiagram asks for the reduced form without column lists and
// scale toggles, but it takes effect only if the graph has a diagram name.
void GraphOptionsDialog::OpenFor(int g, bool asDiagram) {
    GraphState& gs = state_.graphs;
    bound_ = g;
    gs.CurrentGraph = static_cast<int16_t>(g);
    gs.ClickedGraph = static_cast<int16_t>(g);
    auto put = [this](int n, double v) { text_[n]->setText(GeneralText(v)); };
    put(1, gs.GraphXMax[g]);
    put(2, gs.GraphXMin[g]);
    put(3, gs.GraphXStep[g]);
    put(4, gs.GraphYMax[g]);
    put(5, gs.GraphYMin[g]);
    put(6, gs.GraphYStep[g]);
    put(11, gs.GraphPlotWidth[g]);
    put(12, gs.GraphPlotHeight[g]);
    // Turns stored limits into exponents for the logarithmic boxes. A maximum of 999.9999999999,
    // as stored for exponent 3, gives Int(2.99...) + 1 = 3.
    auto top = [](double max) { return GeneralText(IntOf(Log10(max)) + 1); };
    // A minimum of 20 gives 1. Zero or less has no logarithm and shows "/", which is not a number,
    // so a logarithmic axis needs a real exponent typed or proposed before OK accepts it.
    auto low = [](double min) { return min > 0 ? GeneralText(IntOf(Log10(min))) : QStringLiteral("/"); };
    text_[8]->setText(top(gs.GraphXMax[g]));
    text_[7]->setText(low(gs.GraphXMin[g]));
    text_[10]->setText(top(gs.GraphYMax[g]));
    text_[9]->setText(low(gs.GraphYMin[g]));
    const QString key = gs.GraphDiagramName[g];
    const bool diagram = asDiagram && key != QLatin1String("none");
    // The lists stay hidden for a diagram, so they are refilled only when the user can choose from
    // them.
    if (!diagram) {
        const QStringList names = ColumnNames(state_.ElementNames.data(), state_.ElementCount);
        RefillList(combo1_, names);
        RefillList(combo2_, names);
    }
    // Set after the refill, so that the lists show the graph's own columns whatever the refill
    // left there.
    combo1_->setEditText(ColumnNameOf(state_, gs.GraphXElement[g]));
    combo2_->setEditText(ColumnNameOf(state_, gs.GraphYElement[g]));
    const QString& mode = gs.GraphAxisMode[g];
    // A diagram fixes its own scales, both logarithmic or both linear, so the stored axis mode is
    // consulted only for an ordinary graph.
    const bool logLogDiagram = gs.GraphDiagramAxes[g] == DiagramAxes::LogLog;
    const bool logX = diagram ? logLogDiagram : mode.startsWith(QLatin1String("logx"));
    const bool logY = diagram ? logLogDiagram : mode.endsWith(QLatin1String("logy"));
    label8_->setText(logX ? QStringLiteral("LOG") : QStringLiteral("LIN"));
    label7_->setText(logY ? QStringLiteral("LOG") : QStringLiteral("LIN"));
    // Hidden or not, the lists and scale labels hold the right texts, and Ok still reads them.
    setShown({combo1_, combo2_, command4_, command3_, label8_, label7_}, !diagram);
    setShown({label15_, label16_, label13_, label14_}, !(diagram && logX && logY));
    // Both calls read the scale labels, so they must follow the setText calls above.
    showAxisBoxes();
    showSizeControls();
    host_.ShowChild(this, true);
}

// Collects every box, shown or hidden, and leaves it to ApplyGraphOptions to use those that suit
// the scales.
void GraphOptionsDialog::Ok() {
    GraphOptionsTexts t;
    t.xColumn = combo1_->currentText();
    t.yColumn = combo2_->currentText();
    t.xScale = label8_->text();
    t.yScale = label7_->text();
    t.xMax = text_[1]->text();
    t.xMin = text_[2]->text();
    t.xStep = text_[3]->text();
    t.yMax = text_[4]->text();
    t.yMin = text_[5]->text();
    t.yStep = text_[6]->text();
    // The numbers run against the order on screen: the upper exponents are boxes 8 and 10, the
    // lower ones 7 and 9.
    t.xTopExponent = text_[8]->text();
    t.xLowExponent = text_[7]->text();
    t.yTopExponent = text_[10]->text();
    t.yLowExponent = text_[9]->text();
    t.width = text_[11]->text();
    t.height = text_[12]->text();
    t.squareSize = combo6_->currentText();
    const OptionsOutcome r = ApplyGraphOptions(state_, host_.Prompt(), bound_, t);
    // The dialog stays open with its texts, so the user can correct the one that was refused.
    if (r == OptionsOutcome::Refused) return;
    if (QWidget* binary = host_.ExistingWindow(kBinaryPlotForm)) host_.HideChild(binary);
    // After a Failed drawing the dialog closes as well, since the settings are already stored.
    // Only a redrawn Q'(F')-ANOR diagram leaves it open.
    if (r != OptionsOutcome::QfAnorRedrawn) host_.HideChild(this);
}

// Switches the label first, because showAxisBoxes and showSizeControls read it. The new scale
// stays even if no proposal can be made; the boxes then show what they last held.
void GraphOptionsDialog::ToggleScale(AxisKind axis) {
    QLabel* toggle = axis == AxisKind::X ? label8_ : label7_;
    toggle->setText(toggle->text() == QLatin1String("LIN") ? QStringLiteral("LOG") : QStringLiteral("LIN"));
    showAxisBoxes();
    Propose(axis, ProposalMember::Toggle);
    showSizeControls();
}

// Both column names are passed even though one axis is asked for, as the proposal rests on the
// samples that a graph of the two columns would draw.
void GraphOptionsDialog::Propose(AxisKind axis, ProposalMember member) {
    const std::optional<AxisRangeFields> f =
        ProposeAxisRange(state_, host_.Prompt(), combo1_->currentText(), combo2_->currentText(), axis, member);
    if (!f) return;
    const bool x = axis == AxisKind::X;
    // The linear and the exponent boxes of the axis are filled together, so the hidden set is
    // ready if the scale is toggled. The other axis is not touched.
    text_[x ? 1 : 4]->setText(GeneralText(f->maximum));
    text_[x ? 2 : 5]->setText(GeneralText(f->minimum));
    text_[x ? 3 : 6]->setText(GeneralText(f->step));
    text_[x ? 8 : 10]->setText(GeneralText(f->topExponent));
    text_[x ? 7 : 9]->setText(GeneralText(f->bottomExponent));
}

// Handles clicks on the scale labels and the space bar for the watched widgets. Returning true
// ends the event here; everything else goes on to QWidget.
bool GraphOptionsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && (watched == label8_ || watched == label7_)) {
        ToggleScale(watched == label8_ ? AxisKind::X : AxisKind::Y);
        return true;
    }
    // The space never reaches the watched box, so it cannot be typed into a number or a column
    // name.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        Ok();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kalvora
