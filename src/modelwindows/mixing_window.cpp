/*
 * Builds and runs the window that draws a mixing curve between two end members on one graph.
 * OpenFor prepares it for a new model and RefillForChange for an existing one; both fix the target
 * graph, fill the boxes and show the window, so one of them has to come before PlotClick.
 * SelectClick hands over to the graph window by setting the pick requests in the shared state.
 * PlotClick then reads the boxes, finds the weights, runs MixRR1 and redraws. The style, the
 * change mode and the stored weights live in AppState, not in the window.
 */
#include "modelwindows/mixing_window.h"
#include "state/form_names.h"

#include "models/modelli.h"
#include "models/modelli_run.h"
#include "modelwindows/mixing_weights.h"
#include "modelwindows/model_inputs.h"
#include "modelwindows/style_picker_widget.h"
#include "operations/elab_dati.h"
#include "platform/prompter.h"
#include "platform/window_host.h"
#include "state/app_state.h"
#include "state/text_record_file.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalvora {

namespace {

// "=" and a fraction: top over a line over bottom.
QWidget* Fraction(const QString& top, const QString& bottom, QWidget* parent) {
    // The caller's parent owns the returned widget, and through it the labels, the line and the
    // layouts; nothing here has to be deleted by hand.
    auto* w = new QWidget(parent);
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("="), w));
    auto* col = new QVBoxLayout;
    col->setSpacing(0);
    auto* t = new QLabel(top, w);
    t->setAlignment(Qt::AlignCenter);
    auto* line = new QFrame(w);
    line->setFrameShape(QFrame::HLine);
    auto* b = new QLabel(bottom, w);
    b->setAlignment(Qt::AlignCenter);
    col->addWidget(t);
    col->addWidget(line);
    col->addWidget(b);
    row->addLayout(col);
    return w;
}

}  // namespace

MixingWindow::MixingWindow(AppState& state, WindowHost& host, QWidget* parent)
    : QWidget(parent), state_(state), host_(host) {
    setObjectName(kMixingForm);
    setWindowTitle(QStringLiteral("Mixing Window"));
    auto* outer = new QVBoxLayout(this);
    // Builds one end member's group and hands its boxes and button back through the reference
    // parameters, so both calls below must run before any method touches x1_ to y2_ or the select
    // buttons.
    auto member = [this](const QString& caption, const char* frameName, const char* xName, const char* yName,
                         const QString& p, const QString& b, const QString& q, const QString& a, QLineEdit*& x,
                         QLineEdit*& y, QPushButton*& select, int number) {
        auto* frame = new QGroupBox(caption, this);
        frame->setObjectName(QLatin1String(frameName));
        auto* grid = new QGridLayout(frame);
        select = new QPushButton(QStringLiteral("Select on Graph"), frame);
        select->setObjectName(number == 1 ? QStringLiteral("Command3") : QStringLiteral("Command5"));
        x = new QLineEdit(QStringLiteral("nd"), frame);
        x->setObjectName(QLatin1String(xName));
        y = new QLineEdit(QStringLiteral("nd"), frame);
        y->setObjectName(QLatin1String(yName));
        grid->addWidget(select, 0, 0, 1, 3);
        grid->addWidget(new QLabel(QStringLiteral("X%1=").arg(number), frame), 1, 0);
        grid->addWidget(x, 1, 1);
        grid->addWidget(Fraction(p, b, frame), 1, 2);
        grid->addWidget(new QLabel(QStringLiteral("Y%1=").arg(number), frame), 2, 0);
        grid->addWidget(y, 2, 1);
        grid->addWidget(Fraction(q, a, frame), 2, 2);
        // The number is captured by value because the click comes long after this lambda's
        // parameters are gone.
        connect(select, &QPushButton::clicked, this, [this, number] { SelectClick(number); });
        return frame;
    };
    auto* members = new QHBoxLayout;
    members->addWidget(member(QStringLiteral("End Member 1"), "Frame1", "Text1", "Text3", QStringLiteral("P1"),
                              QStringLiteral("b1"), QStringLiteral("Q1"), QStringLiteral("a1"), x1_, y1_, select1_, 1));
    members->addWidget(member(QStringLiteral("End Member 2"), "Frame2", "Text8", "Text6", QStringLiteral("P2"),
                              QStringLiteral("b2"), QStringLiteral("Q2"), QStringLiteral("a2"), x2_, y2_, select2_, 2));
    outer->addLayout(members);

    picker_ = new ModelStylePicker(state_.models.Style, host_.Prompt(), this);
    outer->addWidget(picker_);
    // The space bar on the picker's picture or box runs the same slot as the Plot button, so each
    // way of plotting passes the same checks.
    connect(picker_, &ModelStylePicker::spaceOnPicture, this, &MixingWindow::PlotClick);
    connect(picker_, &ModelStylePicker::spaceOnBox, this, &MixingWindow::PlotClick);

    auto* bottom = new QHBoxLayout;
    auto* ref = new QLabel(QStringLiteral("REF.: V. Izeridad et al, 1978"), this);
    ref->setObjectName(QStringLiteral("Label10"));
    plot_ = new QPushButton(QStringLiteral("Plot (SpaceBar)"), this);
    plot_->setObjectName(QStringLiteral("Command1"));
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("Command2"));
    connect(plot_, &QPushButton::clicked, this, &MixingWindow::PlotClick);
    connect(cancel_, &QPushButton::clicked, this, &MixingWindow::CancelClick);
    bottom->addWidget(ref);
    bottom->addStretch(1);
    bottom->addWidget(plot_);
    bottom->addWidget(cancel_);
    outer->addLayout(bottom);
}

bool MixingWindow::OpenFor(int g) {
    for (QLineEdit* box : {x1_, y1_, x2_, y2_}) box->setText(QStringLiteral("nd"));
    // Mode 0 makes the next plot an addition; PlotClick takes any other value as a change of an
    // existing model. It is set before the limit test, so it stays 0 even when the window is
    // refused.
    state_.ChangeModelMode = 0;
    if (AddsModelBeyondLimit(state_, g)) {
        host_.Prompt().Message(kTooManyModelsMessage);
        return false;
    }
    GraphState& gs = state_.graphs;
    // Stored weights belong to a model that was being changed; a new model must take its own from
    // the picked samples.
    state_.models.ChangedMixWeights.reset();
    graph_.Prepare(state_, g);
    state_.graphs.CurrentGraph = static_cast<int16_t>(g);
    // The count is the number of models already there: with two on the graph, 2 is passed for the
    // colour of the third.
    picker_->Prepare(DefaultModelColour(gs.GraphModelCount[g]));
    ElabDatiObj(state_).RecuperoXY(host_.Prompt(), gs.GraphXElement[g], gs.GraphYElement[g]);
    // The count is taken from the shared model rows, so it has to follow RecuperoXY for this
    // graph's two axis elements.
    gs.GraphModelElementCount[g] = state_.operations.models.ModelElementCount;
    state_.GraphWindow.picks.MixingGraph = static_cast<int16_t>(g);
    host_.ShowChild(this, true);
    PlaceBesideGraph(this, g);
    return true;
}

bool MixingWindow::RefillForChange(int g, int k, const ModelDescription& d) {
    GraphState& gs = state_.graphs;
    // A closed or wrong slot and a model number outside 1 to the count are refused before anything
    // is touched, so false means that the window still holds its earlier contents.
    if (!IsGraphSlot(g) || k < 1 || k > gs.GraphModelCount[g]) return false;
    graph_.Prepare(state_, g);
    gs.CurrentGraph = static_cast<int16_t>(g);
    picker_->Prepare(static_cast<ColorRef>(gs.GraphModelLineColour[k][g]));
    // Prepare knows only the line colour; the swatches then carry the line and symbol colours
    // separately, as the model may have two different ones.
    picker_->SetSwatches(static_cast<ColorRef>(gs.GraphModelLineColour[k][g]),
                         static_cast<ColorRef>(gs.GraphModelSymbolColour[k][g]));
    // MixRR1 is given this style, so the model's own symbol colour is put there and not just shown
    // in the picker.
    state_.models.Style.ModelSymbCol = gs.GraphModelSymbolColour[k][g];
    x1_->setText(d.params[1]);
    y1_->setText(d.params[2]);
    x2_->setText(d.params[3]);
    y2_->setText(d.params[4]);
    // The texts are kept as they stand in the description. Their order is X weight of member 1, X
    // weight of member 2, then the two Y weights, and PlotClick unpacks them in that order.
    state_.models.ChangedMixWeights = std::array<QVariant, 4>{QVariant(d.params[5]), QVariant(d.params[6]),
                                                              QVariant(d.params[7]), QVariant(d.params[8])};
    ElabDatiObj(state_).RecuperoXY(host_.Prompt(), gs.GraphXElement[g], gs.GraphYElement[g]);
    gs.GraphModelElementCount[g] = state_.operations.models.ModelElementCount;
    state_.GraphWindow.picks.MixingGraph = static_cast<int16_t>(g);
    host_.ShowChild(this, true);
    PlaceBesideGraph(this, g);
    return true;
}

void MixingWindow::PlotClick() {
    GraphState& gs = state_.graphs;
    Prompter& prompter = host_.Prompt();
    // The graph still open, a change of a model cleared since made an
    // addition, no 26th model; CurrentGraph is the window's graph.
    if (!BeginModelRun(state_, graph_, prompter)) return;
    const int g = graph_.Slot();
    // Read only after BeginModelRun, which may have turned a change into an addition when the
    // model has been cleared in the meantime.
    const bool change = state_.ChangeModelMode != 0;
    // The four coordinates, each wholly a number ("nd", the opener's text,
    // reads 0), before anything is stored.
    std::array<double, 4> xy{};
    // The order x1, y1, x2, y2 is the order in which xy is handed to MixRR1. The first box that is
    // not a number ends the plot, with the others unread.
    const std::pair<QLineEdit*, const char*> boxes[4] = {{x1_, "X1"}, {y1_, "Y1"}, {x2_, "X2"}, {y2_, "Y2"}};
    for (size_t i = 0; i < 4; ++i) {
        const std::optional<double> v = BoxNumber(boxes[i].first->text(), true);
        if (!v) {
            prompter.Message(BoxNotANumberMessage(boxes[i].first->text(), QString::fromLatin1(boxes[i].second)),
                             MsgButtons::Ok, QStringLiteral("Error"));
            return;
        }
        xy[i] = *v;
    }

    // The weights, X axis first; a failure stores nothing.
    QVariant b1 = 1.0, b2 = 1.0, d1 = 1.0, d2 = 1.0;
    // A changed model keeps its stored weights, because the samples picked now need not be those
    // it was made from. Once SelectClick has dropped them, or when the model is new, the weights
    // come from the axis names and the picked samples.
    if (change && state_.models.ChangedMixWeights) {
        const auto& w = *state_.models.ChangedMixWeights;
        b1 = w[0];
        b2 = w[1];
        d1 = w[2];
        d2 = w[3];
    } else {
        QString error;
        // Both axes are worked out before the colours or the model are touched, so a failure on Y
        // leaves no half-stored result from X.
        const auto wx = MixingAxisWeights(state_, AxisName(state_, gs.GraphXElement[g]), 'X', &error);
        if (!wx) {
            prompter.Message(error);
            return;
        }
        const auto wy = MixingAxisWeights(state_, AxisName(state_, gs.GraphYElement[g]), 'Y', &error);
        if (!wy) {
            prompter.Message(error);
            return;
        }
        b1 = wx->first;
        b2 = wx->second;
        d1 = wy->first;
        d2 = wy->second;
    }

    // Has to exist before MixRR1 runs, as Restore goes back to the colours from before the run.
    ModelRunColours colours(state_, *picker_, g);
    const ModelStyle& style = state_.models.Style;
    const bool ok =
        ModelliObj(state_).MixRR1(prompter, static_cast<int16_t>(g), xy[0], xy[1], xy[2], xy[3], b1, b2, d1, d2, style);
    if (!ok) {
        // The model has said why; the curve being changed keeps its colours.
        colours.Restore();
        return;
    }
    // Reached only after a successful run. On a failure above, the window stays open with its
    // boxes filled, so the user can correct them and plot again.
    RedrawBinaryGraph(state_, prompter, g);
    host_.HideChild(this);
}

// Hiding leaves the boxes and the stored weights as they are; the next successful OpenFor or
// RefillForChange replaces both.
void MixingWindow::CancelClick() { host_.HideChild(this); }

void MixingWindow::SelectClick(int member) {
    if (!graph_.CheckOpen(state_, host_.Prompt())) return;
    // With the focus on Plot, the space bar plots as soon as the user comes back from the graph
    // with the picked values.
    plot_->setFocus();
    PickRequests& p = state_.GraphWindow.picks;
    // The other kinds of pick are switched off and both end-member flags are written, so exactly
    // one of these requests is left standing. A request left over from another window would
    // otherwise compete for the same click.
    p.PickC0 = p.PickCA = p.PickIsoC0 = p.PickIsoCA = 0;
    p.PickC1 = member == 1 ? kTrue : 0;
    p.PickC2 = member == 2 ? kTrue : 0;
    p.PickForMixing = kTrue;
    // Ties the pick to the graph this window was prepared for, even if another graph has become
    // current since.
    p.MixingGraph = static_cast<int16_t>(graph_.Slot());
    // A new pick: the weights come from the picked samples again.
    state_.models.ChangedMixWeights.reset();
    FocusGraphWindow(state_, this, graph_.Slot());
}

}  // namespace kalvora
