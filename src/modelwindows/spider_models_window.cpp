/*
 * Lets the user set up a spider model for one graph and hands the input to RunSpiderModels. The
 * widgets are built once and mostly hidden; OpenFor then shows the D boxes that fit the graph's
 * data, and Combo6Click shows the frames that fit the chosen model. OkClick checks the typed
 * numbers first, then stores style and D values in the shared application state, where the run
 * finds them. The window hides itself only when the run succeeds, when the graph is not an REE
 * graph, or on Cancel, so a refused entry can be corrected in place.
 */
#include "modelwindows/spider_models_window.h"
#include "state/form_names.h"

#include "canvas/kalplot.h"
#include "modelwindows/model_inputs.h"
#include "modelwindows/spider_models.h"
#include "modelwindows/style_picker_widget.h"
#include "patterns/ree.h"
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

SpiderModelsWindow::SpiderModelsWindow(AppState& state, WindowHost& host, QWidget* parent)
    : QWidget(parent), state_(state), host_(host) {
    setObjectName(kSpiderModelsForm);
    // The space bar in any box or list and on any button runs the OK.
    auto* space = new SpaceKeyFilter(this, [this] { OkClick(); });
    setWindowTitle(QStringLiteral("Spider Models"));
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* label10 = new QLabel(QStringLiteral("MODEL:"), this);
    label10->setObjectName(QStringLiteral("Label10"));
    model_ = new QComboBox(this);
    model_->setObjectName(QStringLiteral("Combo6"));
    // Editable, so the text may be something outside the list; the code therefore compares the
    // current text and not an index.
    model_->setEditable(true);
    model_->addItems({QStringLiteral("FC"), QStringLiteral("EC"), QStringLiteral("AFC"),
                      QStringLiteral("Batch melting(mod. D0 or DR)"), QStringLiteral("Fract melting")});
    model_->setEditText(QStringLiteral("Select Model"));
    model_->setMinimumWidth(200);
    model_->installEventFilter(space);
    // `activated` is sent for a choice made by the user and not for setEditText, so resetting the
    // text in OpenFor does not bring the frames up.
    connect(model_, &QComboBox::activated, this, [this](int) { Combo6Click(); });
    top->addWidget(label10);
    top->addWidget(model_);
    top->addStretch(1);
    outer->addLayout(top);

    auto* ds = new QGridLayout;
    // Boxes are indexed by element number, so OpenFor shows only 1 to 15; box 0 and those from 16
    // up stay hidden.
    for (int i = 0; i < 30; ++i) {
        auto* l = new QLabel(QStringLiteral("D for xx"), this);
        l->setObjectName(QStringLiteral("Label1_%1").arg(i));
        // The starting text is no number, so an FC run is refused until each visible D box has
        // been filled in.
        auto* t = new QLineEdit(QStringLiteral("Text1"), this);
        t->setObjectName(QStringLiteral("Text1_%1").arg(i));
        t->setFixedWidth(60);
        t->installEventFilter(space);
        l->hide();
        t->hide();
        // Three columns of ten.
        ds->addWidget(l, i % 10, (i / 10) * 2);
        // Each block of ten takes a label column and a box column: box 12 lands in row 2, with its
        // label in column 2 and its field in column 3.
        ds->addWidget(t, i % 10, (i / 10) * 2 + 1);
        dLabels_[static_cast<size_t>(i)] = l;
        dBoxes_[static_cast<size_t>(i)] = t;
    }
    auto* middle = new QHBoxLayout;
    middle->addLayout(ds);

    auto* params = new QVBoxLayout;
    // Builds a hidden group with a sample list and a button, and passes the new list back through
    // `combo`, so the member pointer is set by the call.
    auto sampleFrame = [this, space](const QString& caption, const QString& comboName, const QString& button,
                                     const QString& buttonName, QComboBox*& combo) {
        auto* frame = new QGroupBox(caption, this);
        auto* l = new QHBoxLayout(frame);
        combo = new QComboBox(frame);
        combo->setObjectName(comboName);
        combo->setEditable(true);
        combo->setEditText(QStringLiteral("select"));
        combo->setMinimumWidth(120);
        combo->installEventFilter(space);
        auto* b = new QPushButton(button, frame);
        b->setObjectName(buttonName);
        b->installEventFilter(space);
        l->addWidget(combo);
        l->addWidget(b);
        frame->hide();
        return frame;
    };
    // Same pattern for a single number; the box starts at "0", which already counts as a valid
    // number.
    auto valueFrame = [this, space](const QString& caption, const QString& label, const QString& name,
                                    QLineEdit*& box) {
        auto* frame = new QGroupBox(caption, this);
        auto* l = new QHBoxLayout(frame);
        box = new QLineEdit(QStringLiteral("0"), frame);
        box->setObjectName(name);
        box->installEventFilter(space);
        l->addWidget(new QLabel(label, frame));
        l->addWidget(box);
        frame->hide();
        return frame;
    };
    // The order is fixed: Combo6Click and the frame accessors address these groups by index, with
    // 0 and 1 for parent and F.
    frames_[0] = sampleFrame(QStringLiteral("Parent C0"), QStringLiteral("Combo1"),
                             QStringLiteral("Select C0 on graph"), QStringLiteral("Command3"), parent_);
    frames_[1] =
        valueFrame(QStringLiteral("F (melt fraction 0-1)"), QStringLiteral("F"), QStringLiteral("Text2_1"), f_);
    frames_[2] = sampleFrame(QStringLiteral("Assimilant CA"), QStringLiteral("Combo5"),
                             QStringLiteral("Select CA on graph"), QStringLiteral("Command4"), assimilant_);
    frames_[3] = valueFrame(QStringLiteral("R=Ra/Rc"), QStringLiteral("R value"), QStringLiteral("Text5_1"), r_);
    for (QGroupBox* f : frames_) params->addWidget(f);
    params->addStretch(1);
    middle->addLayout(params);
    outer->addLayout(middle);

    // The picker holds a reference to the shared style, so a symbol or colour clicked there is
    // stored at once, before OK.
    picker_ = new ModelStylePicker(state_.models.Style, host_.Prompt(), this);
    // The picker catches the space bar in its own squares and boxes, so it reports it by signal
    // and does not use the filter above.
    connect(picker_, &ModelStylePicker::spaceOnPicture, this, &SpiderModelsWindow::OkClick);
    connect(picker_, &ModelStylePicker::spaceOnBox, this, &SpiderModelsWindow::OkClick);
    outer->addWidget(picker_);

    auto* buttons = new QHBoxLayout;
    ok_ = new QPushButton(QStringLiteral("Ok (SpaceBar)"), this);
    ok_->setObjectName(QStringLiteral("Command1"));
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("Command2"));
    ok_->installEventFilter(space);
    cancel_->installEventFilter(space);
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    outer->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, &SpiderModelsWindow::OkClick);
    connect(cancel_, &QPushButton::clicked, this, &SpiderModelsWindow::CancelClick);
}

// Serves both lists at once, though FC uses only the parent.
void SpiderModelsWindow::FillSampleLists() { FillSampleNames(state_, {parent_, assimilant_}); }

void SpiderModelsWindow::OpenFor(int g) {
    // Binds the window to graph g first; OkClick later takes its slot number from here.
    graph_.Prepare(state_, g);
    model_->setEditText(QStringLiteral("Select Model"));
    picker_->Prepare(ToColorRef(QBColour(12)));
    // Everything is hidden before the matching boxes are shown, otherwise those of the previous
    // graph would remain. The typed texts are not cleared and reappear with their boxes.
    for (int i = 0; i < 30; ++i) {
        dLabels_[static_cast<size_t>(i)]->hide();
        dBoxes_[static_cast<size_t>(i)]->hide();
    }
    for (QGroupBox* f : frames_) f->hide();
    // The slot test comes first because g is used as an index right after it.
    if (IsGraphSlot(g) && state_.graphs.GraphIsREE[g] == kTrue) {
        // Must run before the loop, which reads ReePresent for the current data table.
        ReeObj(state_).DeterminaREEPresenti();
        for (int i = 1; i <= kReeCount; ++i) {
            if (state_.patterns.ReePresent[static_cast<size_t>(i)] != kTrue) continue;
            dLabels_[static_cast<size_t>(i)]->setText(QStringLiteral("D for ") +
                                                      state_.ReeNames[static_cast<size_t>(i)]);
            dLabels_[static_cast<size_t>(i)]->show();
            dBoxes_[static_cast<size_t>(i)]->show();
        }
    }
    // Sized after the boxes have been shown or hidden, so the window fits what is visible.
    FitToContents(this);
    host_.ShowChild(this, true);
    PlaceBesideGraph(this, g);
}

void SpiderModelsWindow::Combo6Click() {
    // Refilled on each choice, so samples added since the last one are offered.
    FillSampleLists();
    for (QGroupBox* f : frames_) f->hide();
    const QString m = model_->currentText();
    if (m == QLatin1String("FC") || m == QLatin1String("EC") || m == QLatin1String("Batch melting(mod. D0 or DR)") ||
        m == QLatin1String("Fract melting")) {
        frames_[0]->show();
        frames_[1]->show();
    } else if (m == QLatin1String("AFC")) {
        // AFC is the one entry that also needs the assimilant and R, so all four frames appear; a
        // text matching no entry leaves them all hidden.
        for (QGroupBox* f : frames_) f->show();
    }
    FitToContents(this);
}

void SpiderModelsWindow::OkClick() {
    GraphState& gs = state_.graphs;
    Prompter& prompter = host_.Prompt();
    // Nothing is read or stored if the target graph fails this check.
    if (!graph_.CheckOpen(state_, prompter)) return;
    const int g = graph_.Slot();
    // The model's boxes, each wholly a number, before anything is stored
    // (only FC computes: another entry is refused by the run itself).
    std::array<float, kReeCount + 1> d{};
    const bool fc = model_->currentText() == QLatin1String("FC");
    if (fc && gs.GraphIsREE[g] == kTrue) {
        // Returns nothing, so `return refuse(...)` shows the message and leaves OkClick in one
        // statement.
        auto refuse = [&](const QString& text, const QString& box) {
            prompter.Message(BoxNotANumberMessage(text, box), MsgButtons::Ok, QStringLiteral("Error"));
        };
        // Only tested here; the run receives F as the text that was typed.
        if (!TypedNumber(f_->text())) return refuse(f_->text(), QStringLiteral("F"));
        ReeObj(state_).DeterminaREEPresenti();
        for (int i = 1; i <= kReeCount; ++i) {
            // Elements without a column have hidden boxes, whose text must not block the run.
            if (state_.patterns.ReePresent[static_cast<size_t>(i)] != kTrue) continue;
            const QString text = dBoxes_[static_cast<size_t>(i)]->text();
            const QString box = QStringLiteral("D for ") + state_.ReeNames[static_cast<size_t>(i)];
            const std::optional<double> v = TypedNumber(text);
            if (!v) return refuse(text, box);
            // ModelD holds single precision, so a number that parses as a double is still checked
            // before it is narrowed.
            if (const QString range = SingleRangeProblem(*v, text, box); !range.isEmpty()) {
                prompter.Message(range, MsgButtons::Ok, QStringLiteral("Error"));
                return;
            }
            // Collected in a local array: if the box for Lu is refused, the values already read
            // for La to Yb have not reached ModelD.
            d[static_cast<size_t>(i)] = static_cast<float>(*v);
        }
    }
    // From here on values are stored. The style and line width are kept even if the run then
    // refuses or the graph is not an REE graph.
    picker_->Apply(&gs.GraphLineWidth[g]);
    if (gs.GraphIsREE[g] != kTrue) {
        host_.HideChild(this);
        return;
    }
    // Repeated because the earlier call is made only for FC.
    ReeObj(state_).DeterminaREEPresenti();
    // Entries of absent elements keep their earlier value in ModelD.
    for (int i = 1; i <= kReeCount; ++i)
        if (state_.patterns.ReePresent[static_cast<size_t>(i)] == kTrue)
            state_.models.ModelD[static_cast<size_t>(i)] =
                fc ? d[static_cast<size_t>(i)]
                   : static_cast<float>(LeadingNumber(dBoxes_[static_cast<size_t>(i)]->text()));
    // On false the window stays open with its texts, after whatever message the run has shown.
    if (RunSpiderModels(state_, g, model_->currentText(), parent_->currentText(), f_->text(), prompter))
        host_.HideChild(this);
}

// Restores nothing: symbols and colours picked before Cancel are already in the shared style.
void SpiderModelsWindow::CancelClick() { host_.HideChild(this); }

}  // namespace kalvora
