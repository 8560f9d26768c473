/*
 * Collects the inputs of an assimilation and fractional crystallisation curve and runs AFCiso with
 * them. OpenFor prepares the window for a new model and RefillForChange for an existing one; both
 * bind graph_ to a graph slot, which OkClick and SelectClick check again before they act, as the
 * window does not block the graph. OkClick validates the inputs first, then stores the D value and
 * sample names, runs the model and redraws. The style picker works on the shared style in
 * state.models, so the run reads the picker's choices from there.
 */
#include "modelwindows/isotopic_afc_window.h"
#include "state/form_names.h"

#include "dataset/data_set.h"
#include "models/modelli.h"
#include "models/modelli_run.h"
#include "modelwindows/model_inputs.h"
#include "modelwindows/style_picker_widget.h"
#include "operations/elab_dati.h"
#include "patterns/space_key_filter.h"
#include "platform/prompter.h"
#include "platform/window_host.h"
#include "state/app_state.h"
#include "state/text_record_file.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalvora {

IsotopicAfcWindow::IsotopicAfcWindow(AppState& state, WindowHost& host, QWidget* parent)
    : QWidget(parent), state_(state), host_(host) {
    setObjectName(kIsotopicAfcForm);
    // The space bar in a box, a list or on Cancel runs the OK (the space is
    // not typed).
    auto* space = new SpaceKeyFilter(this, [this] { OkClick(); });
    setWindowTitle(QStringLiteral("Isotopic AFC"));
    auto* outer = new QVBoxLayout(this);
    auto* label10 =
        new QLabel(QStringLiteral("This model works only if an isotopic ratio of an element is present in y "
                                  "axes and the same element is present in x axes"),
                   this);
    label10->setObjectName(QStringLiteral("Label10"));
    label10->setWordWrap(true);
    auto* label13 = new QLabel(QStringLiteral(" (e.g. y = 87Sr/86Sr and x = Sr)"), this);
    label13->setObjectName(QStringLiteral("Label13"));
    outer->addWidget(label10);
    outer->addWidget(label13);

    // Makes a number box whose space bar runs OK. The object name is the handle by which the box
    // can be found. The layout it is added to later moves it into that layout's frame.
    auto box = [this, space](const QString& text, const QString& name) {
        auto* e = new QLineEdit(text, this);
        e->setObjectName(name);
        e->installEventFilter(space);
        return e;
    };
    auto* row1 = new QHBoxLayout;
    auto* f = new QGroupBox(QStringLiteral("F"), this);
    f->setObjectName(QStringLiteral("Frame1"));
    auto* fg = new QGridLayout(f);
    from_ = box(QStringLiteral("0.1"), QStringLiteral("Text2_1"));
    to_ = box(QStringLiteral("1"), QStringLiteral("Text3_1"));
    step_ = box(QStringLiteral("0.1"), QStringLiteral("Text4_1"));
    fg->addWidget(new QLabel(QStringLiteral("From"), f), 0, 0);
    fg->addWidget(from_, 0, 1);
    fg->addWidget(new QLabel(QStringLiteral("To"), f), 1, 0);
    fg->addWidget(to_, 1, 1);
    fg->addWidget(new QLabel(QStringLiteral("Step"), f), 2, 0);
    fg->addWidget(step_, 2, 1);
    row1->addWidget(f, 0, Qt::AlignTop);

    f->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* mid = new QGridLayout;
    dLabel_ = new QLabel(QStringLiteral("D for xx"), this);
    dLabel_->setObjectName(QStringLiteral("Label1_0"));
    // This text is a placeholder. The box and its label stay hidden until ShowDFor, and both
    // openers put a D value in the box before the window is shown.
    d_ = box(QStringLiteral("Text1"), QStringLiteral("Text1_0"));
    dLabel_->hide();
    d_->hide();
    mid->addWidget(dLabel_, 0, 0);
    mid->addWidget(d_, 0, 1);
    // The combo box and the button are handed back through the two reference parameters, which
    // here are the window's own members. They are null until this has run, so the connections to
    // the select buttons must come later.
    auto sampleFrame = [this, space](const QString& caption, const QString& frameName, const QString& comboName,
                                     const QString& button, const QString& buttonName, QComboBox*& combo,
                                     QPushButton*& select) {
        auto* frame = new QGroupBox(caption, this);
        frame->setObjectName(frameName);
        auto* l = new QHBoxLayout(frame);
        combo = new QComboBox(frame);
        combo->setObjectName(comboName);
        combo->setEditable(true);
        // Until a name is typed or chosen the list reads "select", and OkClick looks that text up
        // like any other sample name.
        combo->setEditText(QStringLiteral("select"));
        combo->setMinimumWidth(120);
        combo->installEventFilter(space);
        select = new QPushButton(button, frame);
        select->setObjectName(buttonName);
        l->addWidget(combo);
        l->addWidget(select);
        return frame;
    };
    mid->addWidget(sampleFrame(QStringLiteral("Parent C0"), QStringLiteral("Frame2"), QStringLiteral("Combo1"),
                               QStringLiteral("Select C0 on graph"), QStringLiteral("Command3"), parent_, select0_),
                   1, 0, 1, 2);
    mid->addWidget(sampleFrame(QStringLiteral("Assimilant CA"), QStringLiteral("Frame6"), QStringLiteral("Combo5"),
                               QStringLiteral("Select CA on graph"), QStringLiteral("Command4"), assimilant_, selectA_),
                   2, 0, 1, 2);
    auto* rFrame = new QGroupBox(QStringLiteral("R"), this);
    rFrame->setObjectName(QStringLiteral("frame7"));
    auto* rl = new QHBoxLayout(rFrame);
    auto* label12 = new QLabel(QStringLiteral("R value"), rFrame);
    label12->setObjectName(QStringLiteral("Label12"));
    r_ = box(QStringLiteral("0"), QStringLiteral("Text5_1"));
    rl->addWidget(label12);
    rl->addWidget(r_);
    mid->addWidget(rFrame, 3, 0, 1, 2);
    // The empty row below takes the spare height, so the D box and the frames stay together at the
    // top.
    mid->setRowStretch(4, 1);
    row1->addLayout(mid);
    outer->addLayout(row1);

    picker_ = new ModelStylePicker(state_.models.Style, host_.Prompt(), this);
    // The picker's boxes do not have this window's key filter, so their space bar arrives as a
    // signal.
    connect(picker_, &ModelStylePicker::spaceOnBox, this, &IsotopicAfcWindow::OkClick);
    outer->addWidget(picker_);

    auto* buttons = new QHBoxLayout;
    ok_ = new QPushButton(QStringLiteral("Ok (SpaceBar)"), this);
    ok_->setObjectName(QStringLiteral("Command1"));
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("Command2"));
    cancel_->installEventFilter(space);
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    outer->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, &IsotopicAfcWindow::OkClick);
    connect(cancel_, &QPushButton::clicked, this, &IsotopicAfcWindow::CancelClick);
    connect(select0_, &QPushButton::clicked, this, [this] { SelectClick(0); });
    connect(selectA_, &QPushButton::clicked, this, [this] { SelectClick(1); });
}

void IsotopicAfcWindow::FillSampleLists() { FillSampleNames(state_, {parent_, assimilant_}); }

// Names the X element of graph g in the label, and leaves the text of the D box to the caller. The
// fit comes last because the label and box just shown need room.
void IsotopicAfcWindow::ShowDFor(int g) {
    dLabel_->setText(QStringLiteral("D for ") + AxisName(state_, state_.graphs.GraphXElement[g]));
    dLabel_->show();
    d_->show();
    FitToContents(this);
}

bool IsotopicAfcWindow::OpenFor(int g) {
    GraphState& gs = state_.graphs;
    gs.CurrentGraph = static_cast<int16_t>(g);
    // OK is to add a model here, not replace one, so a change still pending is dropped. This and
    // CurrentGraph are set even when the limit below refuses the window.
    state_.ChangeModelMode = 0;
    if (AddsModelBeyondLimit(state_, g)) {
        host_.Prompt().Message(kTooManyModelsMessage);
        return false;
    }
    graph_.Prepare(state_, g);
    picker_->Prepare(DefaultModelColour(gs.GraphModelCount[g]));
    // OkClick copies this count to the graph, so a count left by another model must not remain.
    state_.operations.models.ModelElementCount = 0;
    ShowDFor(g);
    // OkClick reads "nd" as 0 in this box. The F range, R and the two sample names are not reset
    // and keep their last texts.
    d_->setText(QStringLiteral("nd"));
    host_.ShowChild(this, true);
    PlaceBesideGraph(this, g);
    return true;
}

bool IsotopicAfcWindow::RefillForChange(int g, int k, const ModelDescription& d) {
    GraphState& gs = state_.graphs;
    // Models count from 1, so k may be 1 up to the graph's model count. Outside that nothing is
    // changed.
    if (!IsGraphSlot(g) || k < 1 || k > gs.GraphModelCount[g]) return false;
    graph_.Prepare(state_, g);
    gs.CurrentGraph = static_cast<int16_t>(g);
    const auto line = static_cast<ColorRef>(gs.GraphModelLineColour[k][g]);
    const auto symbol = static_cast<ColorRef>(gs.GraphModelSymbolColour[k][g]);
    picker_->Prepare(line);
    // Prepare takes one colour, so the separate line and symbol colours are set after it; the
    // other order could lose the symbol colour.
    picker_->SetSwatches(line, symbol);
    state_.models.Style.ModelSymbCol = static_cast<int>(symbol);
    ShowDFor(g);
    // dValues counts from 0 while ModelD counts from 1: the first entry here is the value OkClick
    // stores in ModelD[1].
    d_->setText(d.dValues.empty() ? QStringLiteral("0") : NumberText(d.dValues[0]));
    // The description must hold at least five lines, since indices 1, 3 and 4 are read unchecked.
    // The F boxes are not refilled and keep what they show.
    parent_->setEditText(d.params[3]);
    assimilant_->setEditText(d.params[4]);
    r_->setText(d.params[1]);
    host_.ShowChild(this, true);
    PlaceBesideGraph(this, g);
    return true;
}

void IsotopicAfcWindow::OkClick() {
    GraphState& gs = state_.graphs;
    Prompter& prompter = host_.Prompt();
    // The graph still open, a change of a model cleared since made an
    // addition, no 26th model; CurrentGraph is the window's graph.
    if (!BeginModelRun(state_, graph_, prompter)) return;
    const int g = graph_.Slot();
    const QString parentName = parent_->currentText();
    // The lambda returns nothing, so a check can report and leave OkClick in one statement. The
    // window stays open with its texts.
    auto refuse = [&](const QString& message) { prompter.Message(message, MsgButtons::Ok, QStringLiteral("Error")); };
    // A parent or an assimilant no sample bears computes nothing: say so
    // and keep the window.
    if (!SampleNamed(state_, parentName)) return refuse(NoSuchSampleMessage(parentName, QStringLiteral("Parent C0")));
    if (!SampleNamed(state_, assimilant_->currentText()))
        return refuse(NoSuchSampleMessage(assimilant_->currentText(), QStringLiteral("Assimilant CA")));
    // The boxes, each wholly a number ("nd" in the D box, the opener's
    // text, reads 0).
    std::array<double, 5> v{};
    // The order fixes the places in v: From, To, Step, D, R. The flag allows "nd", and is set for
    // D alone. The texts 0.1, 1, 0.1, nd and 0 give v = {0.1, 1, 0.1, 0, 0}.
    const std::tuple<QLineEdit*, const char*, bool> boxes[5] = {{from_, "F: From", false},
                                                                {to_, "F: To", false},
                                                                {step_, "F: Step", false},
                                                                {d_, "D", true},
                                                                {r_, "R: R value", false}};
    for (size_t i = 0; i < 5; ++i) {
        const auto& [box, name, nd] = boxes[i];
        const std::optional<double> n = BoxNumber(box->text(), nd);
        if (!n) return refuse(BoxNotANumberMessage(box->text(), QString::fromLatin1(name)));
        v[i] = *n;
    }
    // ModelD takes D as a float, so a value has to pass this check before the narrowing below.
    if (const QString range = SingleRangeProblem(v[3], d_->text(), QStringLiteral("D")); !range.isEmpty())
        return refuse(range);
    // The graph's X and Y elements are fetched before anything is stored for the run; if that
    // fails, the window stays open.
    if (!ElabDatiObj(state_).RecuperoXY(prompter, gs.GraphXElement[g], gs.GraphYElement[g])) return;
    gs.GraphModelElementCount[g] = state_.operations.models.ModelElementCount;

    // Must exist before the run, because the failure path below calls its Restore.
    ModelRunColours colours(state_, *picker_, g);
    const ModelStyle& style = state_.models.Style;
    const double finit = v[0], ffin = v[1], stepF = v[2];
    state_.models.ModelD[1] = static_cast<float>(v[3]);
    gs.LastC0[g] = parentName;
    gs.LastCA[g] = assimilant_->currentText();
    // This model has a parent and an assimilant but no C1 or C2, so those two go back to the
    // neutral text.
    gs.LastC1[g] = QStringLiteral("select");
    gs.LastC2[g] = QStringLiteral("select");
    // R goes in as typed, not as v[4]; its number was read above merely to refuse a bad text.
    const bool ok = ModelliObj(state_).AFCiso(prompter, static_cast<int16_t>(g), parentName, assimilant_->currentText(),
                                              r_->text(), finit, ffin, stepF, style);
    if (!ok) {
        // The model has said why; a curve being changed keeps its colours and
        // no later run of another window replaces it.
        state_.ChangeModelMode = 0;
        colours.Restore();
    }
    // The redraw and the hiding follow a failed run as well, unlike the refusals above, which keep
    // the window open.
    RedrawBinaryGraph(state_, prompter, g);
    host_.HideChild(this);
}

// Nothing is reset, so the boxes show the same texts until an opener or the user changes them.
void IsotopicAfcWindow::CancelClick() { host_.HideChild(this); }

void IsotopicAfcWindow::SelectClick(int which) {
    if (!graph_.CheckOpen(state_, host_.Prompt())) return;
    // Once the window is active again, the space bar presses OK straight away.
    ok_->setFocus();
    PickRequests& p = state_.GraphWindow.picks;
    // One pick may be armed at a time, so the picks of the other models are cleared first. With
    // which = 0 PickIsoC0 is set and PickIsoCA cleared; with 1 it is the reverse.
    p.PickC0 = p.PickCA = p.PickC1 = p.PickC2 = 0;
    p.PickIsoC0 = which == 0 ? kTrue : 0;
    p.PickIsoCA = which == 1 ? kTrue : 0;
    // A Mixing Window pick left armed no longer takes this window's pick.
    p.PickForMixing = 0;
    FocusGraphWindow(state_, this, graph_.Slot());
}

}  // namespace kalvora
