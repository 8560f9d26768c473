/*
 * Lets the user choose a model, fill in its parameters and run it on one graph. Static tables
 * keyed by model text drive the work: they build the frames, choose which to show, say what OK
 * must read and how a stored model is put back. Open prepares the window for a new model and
 * RefillForChange for an existing one; both set target_, which Command1_Click checks before it
 * reads the inputs, stores them, calls the model and redraws. InstallModelWindows connects the
 * menu actions, picks and data-set events to all this.
 */
#include "modelwindows/models_window.h"
#include "state/form_names.h"

#include "canvas/graph_window_model.h"
#include "models/modelli.h"
#include "modelwindows/model_commands.h"
#include "modelwindows/model_curves.h"
#include "modelwindows/model_inputs.h"
#include "modelwindows/model_panel_window.h"
#include "modelwindows/non_modal_window.h"
#include "modelwindows/overlay_windows_window.h"
#include "modelwindows/style_picker_widget.h"
#include "operations/elab_dati.h"
#include "platform/prompter.h"
#include "platform/units.h"
#include "platform/window_host.h"
#include "plots/binary_drivers.h"
#include "state/app_state.h"
#include "state/text_record_file.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace kalvora {

namespace {

int Px(int twips) { return twips / kTwipsPerPixel; }

// Stands for no sample chosen, in the lists as well as in the remembered LastC0, LastCA, LastC1
// and LastC2. ReadInputs looks it up like any other text, so a list the model needs is refused
// while it still shows this, unless the data set has a sample of that name.
const QString kSelect = QStringLiteral("select");

// The layout in pixels: the parameter frames of the middle column, the
// buttons beside them, the style picker below.
constexpr int kFrameWidth = 175;
constexpr int kButtonsLeft = 352;
constexpr int kButtonsWidth = 80;
constexpr int kPickerTop = 410;

// One row of a parameter frame: a labelled box, or a sample list with its
// select button.
struct FrameRow {
    const char* label;    // the box's label; nullptr for a sample list
    const char* control;  // the box (Text2_1, ...) or the list (Combo1, ...)
    const char* text;     // design text
    // Also forms the button's object name and its key in commands_, so it must differ from 1, 2
    // and 7, which Build gives to OK, Cancel and the configure button.
    int command = 0;      // the list's select button (Command3, ...)
    const char* caption = nullptr;
};

struct FrameLayout {
    const char* name;
    const char* caption;
    int left, top;  // twips
    std::vector<FrameRow> rows;
};

// The parameter frames of the middle column (and the unused Frame13,
// Frame18, Frame21), at their design places.
const std::vector<FrameLayout>& FrameLayouts() {
    // Built once, on the first call. The names are the keys of frames_, boxes_ and combos_ and are
    // matched with case, so frame7 has to be written the same way in every table. Frame1, Frame8,
    // Frame11, Frame15 and Frame19 share one place at 2520, 600; that works because no model shows
    // two of these five together.
    static const std::vector<FrameLayout> layouts = {
        {"Frame1",
         "F (melt fraction 0-1)",
         2520,
         600,
         {{"From", "Text2_1", "0.1"}, {"To", "Text3_1", "1"}, {"Step", "Text4_1", "0.1"}}},
        {"Frame2", "Parent C0", 2520, 2355, {{nullptr, "Combo1", "select", 3, "Select C0 on graph"}}},
        {"Frame6", "Assimilant CA", 2520, 5040, {{nullptr, "Combo5", "select", 4, "Select CA on graph"}}},
        {"frame7", "R=Ra/Rc", 2520, 4320, {{"R value", "Text5_1", "0"}}},
        {"Frame8", "n", 2520, 600, {{"From", "Text8", "0"}, {"To", "Text7_1", "5"}, {"Step", "Text6_1", "0.1"}}},
        {"Frame10", "C1 (End member 1)", 2520, 2400, {{nullptr, "Combo8", "select", 6, "Select C1 on graph"}}},
        {"Frame9", "C2 (End member 2)", 2520, 3360, {{nullptr, "Combo7", "select", 5, "Select C2 on graph"}}},
        {"Frame11", "X (from 0 to 1)", 2520, 600, {{"Step", "Text11", "0.1"}}},
        {"Frame12", "Melting Parameters", 2505, 3360, {}},
        {"Frame14", "Mass porosity", 2505, 3480, {{"MP val.", "Text5_2", "0"}}},
        {"Frame15", "ML/M0", 2520, 600, {{"From", "Text9", "0"}, {"To", "Text7_0", "1"}, {"Step", "Text6_0", "0.1"}}},
        {"Frame16", "f", 2505, 3480, {{"f value", "Text5_3", "nd"}}},
        {"Frame17", "Fa", 2505, 4050, {{"Fa value", "Text5_4", "nd"}}},
        {"Frame23",
         "a=Ra,r=Rr,c=Rc",
         2520,
         2400,
         {{"a", "Text5_6", "0"}, {"r", "Text5_7", "0"}, {"c", "Text5_8", "0"}}},
        {"Frame22", "Cr", 2520, 4200, {{nullptr, "Combo9", "select", 8, "Select Cr on graph"}}},
        {"Frame19", "y", 2520, 600, {{"value", "Text2_2", "0"}}},
        {"Frame24", "x", 2520, 1800, {{"value", "Text2_5", "0"}}},
        {"Frame25", "w", 2520, 1800, {{"value", "Text2_6", "0"}}},
        {"Frame26", "z", 2520, 2400, {{"value", "Text2_7", "0"}}},
        {"Frame27", "M0", 2520, 3360, {{"value", "Text5_9", "1"}}},
        {"Frame28", "Cw", 2520, 4110, {{nullptr, "Combo10", "select", 9, "Select Cw on graph"}}},
        {"Frame29", "Cz", 2520, 5160, {{nullptr, "Combo11", "select", 10, "Select Cz on graph"}}},
        {"Frame20", "n\xB0 cycles", 120, 5040, {{"cycles", "Text2_3", "0"}, {"step", "Text2_4", "0"}}},
        {"Frame13", "Y", 2520, 3360, {{"Y value", "Text5_0", "0"}}},
        {"Frame18", "x", 2520, 1560, {{"From", "Text2_0", "0"}, {"To", "Text3_0", "1"}}},
        {"Frame21", "R", 2520, 3360, {{"R value", "Text5_5", "0"}}},
    };
    return layouts;
}

// The select-on-graph buttons: the pick each arms and the list it fills.
struct PickButton {
    int command;
    // Pointing at the flag lets SelectOnGraph set one pick and clear the others in a single pass
    // over the table.
    int16_t PickRequests::*flag;
};
constexpr PickButton kPickButtons[] = {
    {3, &PickRequests::PickC0}, {4, &PickRequests::PickCA}, {6, &PickRequests::PickC1},  {5, &PickRequests::PickC2},
    {8, &PickRequests::PickCr}, {9, &PickRequests::PickCw}, {10, &PickRequests::PickCz},
};

// What the model choice shows for each model of the list.
struct ModelChoice {
    // Serves as the Combo6 entry and as the key by which Combo6_Click, NeedsOf and Command1_Click
    // recognise the model. The same spelling must stand in AllModelNeeds, in the combo6 column of
    // ChangeRows and in the dispatch; otherwise OK reports that no model is chosen, or runs none.
    const char* text;
    QStringList frames;
    // Preset for Text3_1, the upper end of F. For Fract melting the 0.9 stays below the 1 at which
    // Command1_Click refuses.
    const char* fTo;  // nullptr: unchanged
    SampleClass parent;
};

const std::vector<ModelChoice>& ModelChoices() {
    static const std::vector<ModelChoice> c = {
        {"FC", {"Frame1", "Frame2"}, "1", SampleClass::C0},
        {"EC", {"Frame1", "Frame2"}, "1", SampleClass::C0},
        {"AFC", {"Frame1", "Frame2", "Frame6", "frame7"}, "1", SampleClass::C0},
        {"In Situ C", {"Frame2", "Frame15", "Frame16"}, "1", SampleClass::C0},
        {"Zone Refining", {"Frame2", "Frame8"}, "1", SampleClass::C0},
        {"Batch melting(mod. D0 or DR)", {"Frame1", "Frame2"}, "0.9", SampleClass::Source},
        {"Batch melting(non-modal)", {"Frame1", "Frame2", "Frame12"}, nullptr, SampleClass::Source},
        {"Fract melting", {"Frame1", "Frame2"}, "0.9", SampleClass::Source},
        // The four models OK runs beside the eight, with the frames Change
        // Model shows for them (and the step box of the mixing).
        {"RAFC", {"Frame1", "Frame2", "Frame6", "Frame22", "Frame23"}, "1", SampleClass::C0},
        {"Cont melting", {"Frame1", "Frame2", "Frame14"}, "0.9", SampleClass::Source},
        {"RFT(A)",
         {"Frame19", "Frame20", "Frame24", "Frame25", "Frame26", "Frame27", "Frame28", "Frame29"},
         nullptr,
         SampleClass::C0},
        {"mixing (Elem Vs Elem)", {"Frame9", "Frame10", "Frame11"}, nullptr, SampleClass::C0},
    };
    return c;
}

// What OK reads for each model besides the D rows: the boxes it takes as
// numbers (or as texts that must be numbers) and the sample lists whose
// names must be samples of the data set.
struct ModelNeeds {
    const char* text;
    QStringList boxes;
    QStringList samples;
    bool dRows = true;  // the D boxes of the model elements
};

const std::vector<ModelNeeds>& AllModelNeeds() {
    const QStringList f = {"Text2_1", "Text3_1", "Text4_1"};
    static const std::vector<ModelNeeds> n = {
        {"FC", f, {"Combo1"}},
        {"EC", f, {"Combo1"}},
        {"AFC", f + QStringList{"Text5_1"}, {"Combo1", "Combo5"}},
        {"In Situ C", {"Text9", "Text7_0", "Text6_0", "Text5_3"}, {"Combo1"}},
        {"Zone Refining", {"Text8", "Text7_1", "Text6_1"}, {"Combo1"}},
        {"Batch melting(mod. D0 or DR)", f, {"Combo1"}},
        // The non-modal D values come from the phase table.
        {"Batch melting(non-modal)", f, {"Combo1"}, false},
        {"Fract melting", f, {"Combo1"}},
        {"RAFC", f + QStringList{"Text5_6", "Text5_7", "Text5_8"}, {"Combo1", "Combo5", "Combo9"}},
        {"Cont melting", f + QStringList{"Text5_2"}, {"Combo1"}},
        {"RFT(A)",
         {"Text5_9", "Text2_3", "Text2_4", "Text2_2", "Text2_5", "Text2_6", "Text2_7"},
         {"Combo10", "Combo11"}},
        {"mixing (Elem Vs Elem)", {"Text11"}, {"Combo8", "Combo7"}, false},
    };
    return n;
}

// A null result is how OK notices that no model has been chosen: the "Select" that Open puts into
// Combo6 matches no entry.
const ModelNeeds* NeedsOf(const QString& t) {
    for (const ModelNeeds& n : AllModelNeeds())
        if (t == QLatin1String(n.text)) return &n;
    return nullptr;
}

// The frame caption and the row label of a control ("R=Ra/Rc: R value",
// "Parent C0"), and whether the window fills the box with "nd".
struct ControlName {
    QString label;
    bool nd = false;
};
// Finds the words a message uses for a control by searching the layout table. Text5_3 gives "f: f
// value" with nd set, because its design text is "nd"; Combo1 has no row label and gives "Parent
// C0" alone. A control in no frame is reported under its own name.
ControlName NameOf(const QString& control) {
    for (const FrameLayout& layout : FrameLayouts())
        for (const FrameRow& row : layout.rows)
            if (control == QLatin1String(row.control)) {
                const QString caption = QString::fromLatin1(layout.caption);
                return {row.label ? caption + QStringLiteral(": ") + QString::fromLatin1(row.label) : caption,
                        QLatin1String(row.text) == QLatin1String("nd")};
            }
    return {control, false};
}

// Change Model's refill of each title: the text of Combo6, the frames shown,
// the parent's class, and the boxes (and lists) filled from the slots.
struct SlotFill {
    const char* control;
    int slot;
};
struct ChangeRow {
    // The title a stored model carries, which can differ from the list text beside it: ISC goes
    // with "In Situ C", and the non-modal title is written without the hyphen. RefillForChange
    // searches by title and then shows combo6, which OK needs in the list's spelling.
    const char* title;
    const char* combo6;
    QStringList frames;
    std::optional<SampleClass> parent;  // nullopt: the mixing end members
    std::vector<SlotFill> fills;
};

const std::vector<ChangeRow>& ChangeRows() {
    static const std::vector<ChangeRow> r = {
        {"FC", "FC", {"Frame1", "Frame2"}, SampleClass::C0, {}},
        {"EC", "EC", {"Frame1", "Frame2"}, SampleClass::C0, {}},
        {"ISC", "In Situ C", {"Frame2", "Frame15", "Frame16", "Frame17"}, SampleClass::C0, {}},
        {"Zone Refining", "Zone Refining", {"Frame2", "Frame8"}, SampleClass::C0, {}},
        {"Batch melting(mod. D0 or DR)", "Batch melting(mod. D0 or DR)", {"Frame1", "Frame2"}, SampleClass::Source, {}},
        {"Batch melting(non modal)",
         "Batch melting(non-modal)",
         {"Frame1", "Frame2", "Frame12"},
         SampleClass::Source,
         {}},
        {"FM", "Fract melting", {"Frame1", "Frame2"}, SampleClass::Source, {}},
        {"CM", "Cont melting", {"Frame1", "Frame2", "Frame14"}, SampleClass::Source, {}},
        {"AFC", "AFC", {"Frame1", "Frame2", "Frame6", "frame7"}, SampleClass::C0, {{"Text5_1", 1}}},
        {"RAFC",
         "RAFC",
         {"Frame1", "Frame2", "Frame6", "Frame22", "Frame23"},
         SampleClass::C0,
         {{"Combo9", 6}, {"Combo5", 4}, {"Text5_6", 2}, {"Text5_7", 1}, {"Text5_8", 5}}},
        {"RFT",
         "RFT(A)",
         {"Frame19", "Frame20", "Frame24", "Frame25", "Frame26", "Frame27", "Frame28", "Frame29"},
         SampleClass::C0,
         {{"Text2_2", 1},
          {"Text2_5", 2},
          {"Text2_6", 5},
          {"Text2_7", 6},
          {"Text2_3", 7},
          {"Text2_4", 8},
          {"Text5_9", 9}}},
        {"mixing (Elem Vs Elem)", "mixing (Elem Vs Elem)", {"Frame9", "Frame10", "Frame11"}, std::nullopt, {}},
    };
    return r;
}

// Works on stored titles as well as on Combo6 texts, since mixing has the same words in both
// tables.
bool IsMixingText(const QString& t) { return t == QLatin1String("mixing (Elem Vs Elem)"); }
bool IsNonModalText(const QString& t) { return t == QLatin1String("Batch melting(non-modal)"); }

// An editable list accepts any text, even a sample it does not hold; a fixed one can only move to
// an entry it already has.
void SetComboText(QComboBox* c, const QString& text) {
    if (c->isEditable()) c->setEditText(text);
    else c->setCurrentText(text);
}

}  // namespace

ModelsWindow::ModelsWindow(AppState& state, WindowHost& host, QWidget* parent)
    : QWidget(parent), state_(state), host_(host) {
    setObjectName(kModelsForm);
    setWindowTitle(QStringLiteral("Models"));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(7.5);
    setFont(f);
    Build();
}

// Creates the controls once, under the names the tables use, and enters the boxes, lists, frames
// and buttons in the maps through which the rest of the class finds them. The D rows and the
// frames start hidden; Combo6_Click or RefillForChange shows what a model needs. The picker has to
// be sized before the window, which takes its final width and height from it.
void ModelsWindow::Build() {
    auto* label10 = new QLabel(QStringLiteral("MODEL:"), this);
    label10->setObjectName(QStringLiteral("Label10"));
    label10->setStyleSheet(QStringLiteral("color: rgb(0,128,0); font: bold 12pt 'Arial';"));
    label10->move(Px(195), Px(135));
    combo6_ = new QComboBox(this);
    combo6_->setObjectName(QStringLiteral("Combo6"));
    combo6_->setEditable(true);
    for (const ModelChoice& c : ModelChoices()) combo6_->addItem(QString::fromLatin1(c.text));
    // The model is chosen from the list: the box shows the choice (or the
    // window's "Select") and takes no typed text.
    combo6_->setInsertPolicy(QComboBox::NoInsert);
    combo6_->lineEdit()->setReadOnly(true);
    combo6_->setEditText(QStringLiteral("Combo6"));
    combo6_->setGeometry(Px(1320), Px(120), Px(4935), 22);
    // The activated signal fires for a choice made by the user, even of the entry already shown,
    // but not for setEditText; Open and RefillForChange can therefore set the text without running
    // Combo6_Click.
    connect(combo6_, &QComboBox::activated, this, [this](int) { Combo6_Click(); });
    combos_[QStringLiteral("Combo6")] = combo6_;

    // One top per D row, in twips. Row i of the window belongs to element i + 1, because the
    // element tables count from 1.
    static const int kDTops[kModelWindowDRows] = {675, 990, 1275, 1545, 1890, 2190, 2490, 2805, 3120, 3420};
    for (int i = 0; i < kModelWindowDRows; ++i) {
        auto* l = new QLabel(QStringLiteral("D for xx"), this);
        l->setObjectName(QStringLiteral("Label1_%1").arg(i));
        l->setGeometry(Px(60), Px(kDTops[i]), Px(1500), 18);
        l->hide();
        auto* t = new QLineEdit(QStringLiteral("Text1"), this);
        t->setObjectName(QStringLiteral("Text1_%1").arg(i));
        t->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
        t->setGeometry(Px(1590), Px(kDTops[i]) - 2, Px(735), 20);
        t->hide();
        label1_[static_cast<size_t>(i)] = l;
        text1_[static_cast<size_t>(i)] = t;
    }

    for (const FrameLayout& layout : FrameLayouts()) {
        auto* frame = new QGroupBox(QString::fromLatin1(layout.caption), this);
        frame->setObjectName(QString::fromLatin1(layout.name));
        frame->setStyleSheet(QStringLiteral("QGroupBox { color: rgb(0,128,0); font-weight: bold; }"));
        int y = 18;
        for (const FrameRow& row : layout.rows) {
            if (row.label) {
                auto* l = new QLabel(QString::fromLatin1(row.label), frame);
                l->setGeometry(6, y, 52, 20);
                auto* t = new QLineEdit(QString::fromLatin1(row.text), frame);
                t->setObjectName(QString::fromLatin1(row.control));
                t->setGeometry(60, y, kFrameWidth - 68, 20);
                if (QString::fromLatin1(row.control).startsWith(QLatin1String("Text5")))
                    t->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
                boxes_[t->objectName()] = t;
                y += 22;
            } else {
                auto* c = new QComboBox(frame);
                c->setObjectName(QString::fromLatin1(row.control));
                c->setEditable(true);
                c->setEditText(QString::fromLatin1(row.text));
                c->setGeometry(6, y, kFrameWidth - 12, 22);
                combos_[c->objectName()] = c;
                y += 24;
                auto* b = new QPushButton(QString::fromLatin1(row.caption), frame);
                b->setObjectName(QStringLiteral("Command%1").arg(row.command));
                b->setGeometry(6, y, kFrameWidth - 12, 22);
                const int command = row.command;
                connect(b, &QPushButton::clicked, this, [this, command] { SelectOnGraph(command); });
                commands_[row.command] = b;
                y += 24;
            }
        }
        // This frame has no rows in the table; its one control is the button that opens the phase
        // table.
        if (QLatin1String(layout.name) == QLatin1String("Frame12")) {
            auto* b = new QPushButton(QStringLiteral("configure"), frame);
            b->setObjectName(QStringLiteral("Command7"));
            b->setGeometry(6, y, kFrameWidth - 12, 22);
            connect(b, &QPushButton::clicked, this, &ModelsWindow::Command7_Click);
            commands_[7] = b;
            y += 24;
        }
        // The height follows the rows: 18 for the title, 22 for each box, 48 for each list with
        // its button, and 4 below. Frame1 with three boxes comes to 18 + 66 + 4 = 88 pixels,
        // Frame2 with one list to 70.
        frame->setGeometry(Px(layout.left), Px(layout.top), kFrameWidth, y + 4);
        frame->hide();
        frames_[frame->objectName()] = frame;
    }

    option1_ = new QRadioButton(QStringLiteral("Change D (R) in all picture"), this);
    option1_->setObjectName(QStringLiteral("Option1"));
    option1_->setGeometry(Px(60), Px(3720), Px(2400), 18);
    option1_->setChecked(true);
    option1_->hide();
    option2_ = new QRadioButton(QStringLiteral("Only in this picture"), this);
    option2_->setObjectName(QStringLiteral("Option2"));
    option2_->setGeometry(Px(60), Px(3960), Px(2400), 18);
    option2_->hide();

    // The style picker (symbols, sizes, colours) runs under the parameter
    // frames, across the window.
    picker_ = new ModelStylePicker(state_.models.Style, host_.Prompt(), this);
    picker_->adjustSize();
    picker_->move(4, kPickerTop);

    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    cancel->setGeometry(kButtonsLeft, Px(4920), kButtonsWidth, 26);
    connect(cancel, &QPushButton::clicked, this, &ModelsWindow::Command2_Click);
    commands_[2] = cancel;
    auto* ok = new QPushButton(QStringLiteral("Ok (SpaceBar)"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setGeometry(kButtonsLeft, Px(5520), kButtonsWidth, 26);
    connect(ok, &QPushButton::clicked, this, &ModelsWindow::Command1_Click);
    commands_[1] = ok;

    // The space bar in every box and combo runs OK and is not typed.
    for (QLineEdit* t : findChildren<QLineEdit*>()) t->installEventFilter(this);
    // Both searches go down through all levels, so they reach the boxes inside the frames and the
    // line edits inside the editable lists. They find only what exists by now; a box created later
    // would type the space instead of running OK.
    for (QComboBox* c : findChildren<QComboBox*>()) c->installEventFilter(this);
    connect(picker_, &ModelStylePicker::spaceOnPicture, this, &ModelsWindow::Command1_Click);
    connect(picker_, &ModelStylePicker::spaceOnBox, this, &ModelsWindow::Command1_Click);
    setFixedSize(std::max(Px(6540), picker_->width() + 8), kPickerTop + picker_->height() + 4);
}

// Catches the key press before the box or list sees it. Returning true consumes the event, so a
// space cannot be typed at all: a sample name that contains one has to be chosen from the list,
// picked on the graph or pasted.
bool ModelsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        Command1_Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Looks in the window's own lists first, then among the three the style picker owns. An unknown
// name gives null; ReadInputs and Command1_Click use the result directly, so the names they pass
// must be ones that Build created.
QComboBox* ModelsWindow::Combo(const QString& name) const {
    auto it = combos_.find(name);
    if (it != combos_.end()) return it->second;
    if (picker_) {
        if (name == QLatin1String("Combo2")) return picker_->Combo2();
        if (name == QLatin1String("Combo3")) return picker_->Combo3();
        if (name == QLatin1String("Combo4")) return picker_->Combo4();
    }
    return nullptr;
}

QLineEdit* ModelsWindow::Box(const QString& name) const {
    auto it = boxes_.find(name);
    return it == boxes_.end() ? nullptr : it->second;
}

QGroupBox* ModelsWindow::Frame(const QString& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

void ModelsWindow::HideParameterFrames() {
    for (auto& [name, frame] : frames_) frame->hide();
}

void ModelsWindow::ShowOnlyFrames(const QStringList& shown) {
    for (auto& [name, frame] : frames_) frame->setVisible(shown.contains(name));
}

// Clears all ten rows, whatever the element count: after a graph with eight elements, one with
// three would otherwise keep five old rows in view.
void ModelsWindow::ResetDRows() {
    for (int i = 0; i < kModelWindowDRows; ++i) {
        text1_[static_cast<size_t>(i)]->hide();
        text1_[static_cast<size_t>(i)]->setText(QStringLiteral("0.00"));
        label1_[static_cast<size_t>(i)]->hide();
    }
}

void ModelsWindow::ShowWindow() {
    host_.ShowChild(this, true);
    // With the focus on OK, the space bar starts the model at once, as it does in the boxes.
    if (commands_.count(1)) commands_[1]->setFocus();
}

// Reloads the shared element rows from the X and Y elements of graph g, which must be a valid
// slot. The count starts at 0 so that nothing from another graph is counted. When the limit is
// exceeded the rows already describe this graph, too many elements included, so the caller has to
// stop on false before using them as row indices. Ten elements pass for the D rows but are refused
// with the phase table's limit of six.
bool ModelsWindow::CollectElements(int g, int limit) {
    ModelReplayState& rows = state_.operations.models;
    rows.ModelElementCount = 0;
    const GraphState& gs = state_.graphs;
    ElabDatiObj(state_).RecuperoXY(host_.Prompt(), gs.GraphXElement[g], gs.GraphYElement[g]);
    if (rows.ModelElementCount > limit) {
        host_.Prompt().Message(TooManyElementsMessage(rows.ModelElementCount, limit), MsgButtons::Ok,
                               QStringLiteral("Error"));
        return false;
    }
    return true;
}

bool ModelsWindow::Open(int g) {
    // Cleared before any test, so even a refused opening leaves no change request behind and the
    // next OK adds a model.
    state_.ChangeModelMode = 0;
    option1_->hide();
    option2_->hide();
    if (!IsGraphSlot(g)) return false;
    GraphState& gs = state_.graphs;
    // A graph with 24 models still opens, for its 25th; one with 25 is refused before the picker,
    // the D rows or the target are touched.
    if (gs.GraphModelCount[g] >= kMaxModelsPerGraph) {
        host_.Prompt().Message(kTooManyModelsMessage);
        return false;
    }
    if (!CollectElements(g, kModelWindowDRows)) return false;
    state_.ModelColourIndex = static_cast<int16_t>(ModelColourIndex(gs.GraphModelCount[g]));
    picker_->Prepare(DefaultModelColour(gs.GraphModelCount[g]));
    option2_->setChecked(true);
    combo6_->setEditText(QStringLiteral("Select"));
    HideParameterFrames();
    gs.GraphModelElementCount[g] = state_.operations.models.ModelElementCount;
    ResetDRows();
    gs.CurrentGraph = static_cast<int16_t>(g);
    // The target has to be set before the window is shown: the model list, the pick buttons and OK
    // take their graph from it and not from CurrentGraph, which may move on to another graph.
    target_.Prepare(state_, g);
    ShowWindow();
    PlaceBesideGraph(this, g);
    return true;
}

void ModelsWindow::FillSampleLists() {
    for (const char* name : {"Combo1", "Combo5", "Combo7", "Combo8"}) {
        QComboBox* c = combos_[QString::fromLatin1(name)];
        // Clearing an editable list also clears its text, and the first entry added becomes the
        // current one. The text is saved here and put back at the end so that a sample already
        // chosen survives the refill.
        const QString text = c->currentText();
        c->clear();
        for (int s = 1; s <= state_.SampleCount; ++s) c->addItem(state_.SampleNames[static_cast<size_t>(s)]);
        c->setEditText(text);
    }
}

// Fits the window to the chosen model: the D rows first, then the frames and the presets of the
// sample lists. It relies on the element rows that Open or RefillForChange collected and does not
// read them again.
void ModelsWindow::Combo6_Click() {
    const QString t = combo6_->currentText();
    const int n = std::min<int>(state_.operations.models.ModelElementCount, kModelWindowDRows);
    const int g = target_.Slot();
    FillSampleLists();
    // Non-modal melting takes its D values from the phase table and mixing uses none, so their
    // rows stay hidden.
    const bool hideD = IsNonModalText(t) || IsMixingText(t);
    for (int i = 1; i <= n; ++i) {
        QLabel* l = label1_[static_cast<size_t>(i - 1)];
        QLineEdit* box = text1_[static_cast<size_t>(i - 1)];
        l->setText(QStringLiteral("D for ") + state_.operations.models.ModelElementNames[static_cast<size_t>(i)]);
        if (hideD) {
            l->hide();
            box->hide();
            continue;
        }
        // Offers the D last used for this element position on this graph; LastD is indexed by
        // element first and graph second.
        box->setText(DBoxText(IsGraphSlot(g) ? state_.graphs.LastD[static_cast<size_t>(i)][g] : 0.0f));
        l->show();
        box->show();
    }
    for (const ModelChoice& c : ModelChoices()) {
        if (t != QLatin1String(c.text)) continue;
        ShowOnlyFrames(c.frames);
        if (c.fTo) boxes_[QStringLiteral("Text3_1")]->setText(QString::fromLatin1(c.fTo));
        // A sample preselected for the model's parent class wins over the one last used on this
        // graph, and kSelect is the fallback without a valid graph. LastC0 can itself hold
        // "select", because a mixing run stores that there.
        const QString parent = PreselectedSample(state_, c.parent);
        combos_[QStringLiteral("Combo1")]->setEditText(
            !parent.isEmpty() ? parent : (IsGraphSlot(g) ? state_.graphs.LastC0[g] : kSelect));
        if (t == QLatin1String("AFC") || t == QLatin1String("RAFC")) {
            const QString ca = PreselectedSample(state_, SampleClass::CA);
            combos_[QStringLiteral("Combo5")]->setEditText(
                !ca.isEmpty() ? ca : (IsGraphSlot(g) ? state_.graphs.LastCA[g] : kSelect));
        }
        break;
    }
}

// Arms one pick on this window's graph and brings that graph forward; the answer comes back later
// through pickServed, connected in InstallModelWindows. The graph is checked first, because after
// a close the slot may be empty or belong to another graph.
void ModelsWindow::SelectOnGraph(int command) {
    if (!target_.CheckOpen(state_, host_.Prompt())) return;
    if (commands_.count(1)) commands_[1]->setFocus();
    PickRequests& p = state_.GraphWindow.picks;
    // Button 4 sets PickCA to kTrue and the other six to kFalse, so one request at a time is open.
    // PickIsoC0 and PickIsoCA are not in the table and have to be cleared separately.
    for (const PickButton& b : kPickButtons) p.*(b.flag) = b.command == command ? kTrue : kFalse;
    p.PickIsoC0 = 0;
    p.PickIsoCA = 0;
    // A pick armed here is this window's, whatever the Mixing window asked.
    p.PickForMixing = 0;
    GraphWindowModel& w = state_.graphs.GraphWindows(target_.Slot());
    w.Show();
}

// Leaves the window hidden with its contents; Open resets the D rows and the model choice the next
// time.
void ModelsWindow::Command2_Click() {
    if (commands_.count(1)) commands_[1]->setFocus();
    host_.HideChild(this);
}

void ModelsWindow::Command7_Click() {
    if (commands_.count(1)) commands_[1]->setFocus();
    // The phase table works for this window's graph.
    QWidget* w = host_.Window(kNonModalForm);
    if (auto* table = qobject_cast<NonModalWindow*>(w)) table->ShowFor(target_.Slot());
    else if (w) host_.ShowChild(w, true);
}

// The model choice, the target with its limit, the element count, the boxes and the lists are
// checked in that order before colours, remembered inputs and D values are written, so a mistyped
// box leaves those as they were. BeginModelRun also settles whether this is a change or an
// addition, which fixes the model number k further down.
void ModelsWindow::Command1_Click() {
    Prompter& prompter = host_.Prompt();
    const QString t = combo6_->currentText();
    const ModelNeeds* needs = NeedsOf(t);
    if (!needs) {
        prompter.Message(QStringLiteral("An Error Occurred: no model is chosen; choose one in the MODEL list"),
                         MsgButtons::Ok, QStringLiteral("Error"));
        return;
    }
    if (!BeginModelRun(state_, target_, prompter)) return;
    const int g = target_.Slot();
    GraphState& gs = state_.graphs;
    // 1. the model elements of the window's graph, within the D rows (the
    // phase table's six for non-modal melting)
    if (!CollectElements(g, IsNonModalText(t) ? kPhaseTableRows : kModelWindowDRows)) return;
    ModelReplayState& rows = state_.operations.models;
    ModelsState& m = state_.models;
    // The typed numbers and the samples named, before anything is stored.
    const std::optional<ModelInputs> inputs = ReadInputs(needs->dRows, needs->boxes, needs->samples);
    if (!inputs) return;
    // 2, 3. colours and style
    picker_->Apply(&gs.GraphLineWidth[g]);
    // The number of the model being written: with three models on the graph an addition gives 4,
    // while a change of model 2 gives 2. BeginModelRun has already turned a change of a vanished
    // model into an addition.
    const int k = state_.ChangeModelMode != 0 ? m.ModelToChange : gs.GraphModelCount[g] + 1;
    if (k >= 1 && k <= kMaxModelsPerGraph) {
        gs.GraphModelLineColour[static_cast<size_t>(k)][g] = static_cast<int32_t>(picker_->LineColour());
        gs.GraphModelSymbolColour[static_cast<size_t>(k)][g] = static_cast<int32_t>(picker_->SymbolColour());
    }
    auto text = [&](const char* name) { return QVariant(Combo(QString::fromLatin1(name))->currentText()); };
    // Passes the text as typed; ReadInputs has made sure beforehand that it is a number.
    auto boxText = [&](const char* name) { return QVariant(Box(QString::fromLatin1(name))->text()); };
    // Gives the value ReadInputs has already parsed. A box that the chosen model does not list in
    // AllModelNeeds was not parsed and gives 0, whatever it shows.
    auto number = [&](const char* name) {
        const auto it = inputs->numbers.find(QString::fromLatin1(name));
        return QVariant(it != inputs->numbers.end() ? it->second : 0.0);
    };
    // 4. remembered inputs and D values; the non-modal D values come from
    // the phase table and leave the graph's D values as they are.
    if (!IsMixingText(t)) {
        gs.LastC0[g] = kSelect;
        gs.LastCA[g] = kSelect;
        gs.LastC1[g] = text("Combo8").toString();
        gs.LastC2[g] = text("Combo7").toString();
        const int n = std::min<int>(rows.ModelElementCount, kModelWindowDRows);
        for (int i = 1; i <= n; ++i) {
            const auto I = static_cast<size_t>(i);
            if (!needs->dRows) {
                // Only non-modal melting comes here, since mixing is kept out by the outer test.
                // ModelD is filled from the hidden boxes and LastD is not touched, so the D values
                // typed for other models return when one of them is chosen again.
                m.ModelD[I] = static_cast<float>(LeadingNumber(text1_[I - 1]->text()));
                continue;
            }
            m.ModelD[I] = inputs->d[I];
            gs.LastD[I][g] = inputs->d[I];
        }
    }
    // Each branch below names the samples its model used; a list the model does not use is
    // remembered as "select". Combo6_Click offers the first two again, and RefillForChange
    // consults LastC0, LastC1 and LastC2.
    auto remember = [&](const QString& c0, const QString& ca, const QString& c1, const QString& c2) {
        gs.LastC0[g] = c0;
        gs.LastCA[g] = ca;
        gs.LastC1[g] = c1;
        gs.LastC2[g] = c2;
    };
    const QString c0 = text("Combo1").toString();
    const ModelStyle& st = m.Style;
    Modelli& mod = ModelliObj(state_);
    const auto G = static_cast<int16_t>(g);
    // Read once for the models that run over F. For the others these are 0 and are not passed on.
    const QVariant f0 = number("Text2_1"), f1 = number("Text3_1"), fs = number("Text4_1");
    // 5. the dispatch
    if (t == QLatin1String("Zone Refining")) {
        remember(c0, kSelect, kSelect, kSelect);
        mod.ZR(prompter, G, c0, number("Text8"), number("Text7_1"), number("Text6_1"), st);
    } else if (t == QLatin1String("FC")) {
        remember(c0, kSelect, kSelect, kSelect);
        mod.FC(prompter, G, c0, f0, f1, fs, st);
    } else if (t == QLatin1String("RFT(A)")) {
        remember(c0, kSelect, kSelect, kSelect);
        mod.RFT(prompter, G, text("Combo10"), text("Combo11"), number("Text5_9"), number("Text2_3"), number("Text2_4"),
                number("Text2_2"), number("Text2_5"), number("Text2_6"), number("Text2_7"), st);
    } else if (t == QLatin1String("In Situ C")) {
        remember(c0, kSelect, kSelect, kSelect);
        mod.ISC(prompter, G, c0, number("Text5_4"), number("Text5_3"), number("Text9"), number("Text7_0"),
                number("Text6_0"), st);
    } else if (t == QLatin1String("Fract melting")) {
        remember(c0, kSelect, kSelect, kSelect);
        // The limit itself is refused: 1 brings the window back, while the preset 0.9 goes on to
        // FM. The return comes before the model call and the redraw, so no curve is computed.
        if (f1.toDouble() >= 1) {
            prompter.Message(QStringLiteral("F (To) must be below 1 for the fractional melting model"));
            ShowWindow();
            return;
        }
        mod.FM(prompter, G, c0, f0, f1, fs, st);
    } else if (t == QLatin1String("Cont melting")) {
        remember(c0, kSelect, kSelect, kSelect);
        mod.CM(prompter, G, c0, boxText("Text5_2"), f0, f1, fs, st);
    } else if (IsMixingText(t)) {
        remember(kSelect, kSelect, text("Combo8").toString(), text("Combo7").toString());
        // End member 1 is in Combo8 and end member 2 in Combo7, the reverse of what the numbers
        // suggest; the same crossing recurs in the call to remember, in RefillForChange and in the
        // pick table.
        mod.Mix(prompter, G, text("Combo8"), text("Combo7"), number("Text11"), st);
    } else if (t == QLatin1String("Batch melting(mod. D0 or DR)")) {
        remember(c0, kSelect, kSelect, kSelect);
        mod.BM(prompter, G, c0, f0, f1, fs, st);
    } else if (IsNonModalText(t)) {
        remember(c0, kSelect, kSelect, kSelect);
        mod.BMnonModal(prompter, G, c0, f0, f1, fs, st);
    } else if (t == QLatin1String("EC")) {
        remember(c0, kSelect, kSelect, kSelect);
        mod.EC(prompter, G, c0, f0, f1, fs, st);
    } else if (t == QLatin1String("AFC")) {
        remember(c0, text("Combo5").toString(), kSelect, kSelect);
        mod.AFC(prompter, G, c0, text("Combo5"), boxText("Text5_1"), f0, f1, fs, st);
    } else if (t == QLatin1String("RAFC")) {
        remember(c0, text("Combo5").toString(), kSelect, kSelect);
        mod.RAFC(prompter, G, c0, text("Combo5"), text("Combo9"), boxText("Text5_6"), boxText("Text5_7"),
                 boxText("Text5_8"), f0, f1, fs, st);
    }
    // 6. the redraw of the graph that received the model, 7. hidden
    target_.Enter(state_);
    // DrawBinaryGraph is given no graph number, so CurrentGraph must name the right one; it is set
    // again because it may have moved since BeginModelRun.
    DrawBinaryGraph(state_, prompter);
    host_.HideChild(this);
}

// Puts stored model k of graph g back into the window for editing. k must be a model number the
// graph holds, since it indexes the colour tables unchecked. False means an unknown title, a bad
// slot or too many elements; in these cases the window is not shown and its target stays as it
// was. ModelD has to be restored before the D boxes, which are filled from it.
bool ModelsWindow::RefillForChange(int g, int k, const ModelDescription& d) {
    const ChangeRow* row = nullptr;
    for (const ChangeRow& r : ChangeRows())
        if (d.title == QLatin1String(r.title)) row = &r;
    if (!row || !IsGraphSlot(g)) return false;
    // The elements first: a graph with more of them than D rows changes
    // nothing.
    if (!CollectElements(g, kModelWindowDRows)) return false;
    GraphState& gs = state_.graphs;
    ModelsState& m = state_.models;
    // The smallest of the stated count, the values really present and the table size is copied: a
    // count of 6 with 4 values copies 4. dValues counts from 0 and ModelD from 1.
    const int nd = std::min<int>(std::min<int>(d.count, static_cast<int>(d.dValues.size())), kMaxModelRows);
    for (int i = 1; i <= nd; ++i) m.ModelD[static_cast<size_t>(i)] = d.dValues[static_cast<size_t>(i - 1)];
    option2_->setChecked(true);
    gs.GraphModelElementCount[g] = state_.operations.models.ModelElementCount;
    ResetDRows();
    picker_->Prepare(static_cast<ColorRef>(gs.GraphModelLineColour[static_cast<size_t>(k)][g]));
    // Prepare takes a single colour, so the symbol's own colour is set here, after it.
    picker_->SetSwatches(static_cast<ColorRef>(gs.GraphModelLineColour[static_cast<size_t>(k)][g]),
                         static_cast<ColorRef>(gs.GraphModelSymbolColour[static_cast<size_t>(k)][g]));
    // The stored title has to be compared directly, as IsNonModalText knows only the hyphenated
    // list text.
    const bool hideD = d.title == QLatin1String("Batch melting(non modal)") || IsMixingText(d.title);
    const ModelReplayState& rows = state_.operations.models;
    for (int i = 1; i <= rows.ModelElementCount; ++i) {
        QLabel* l = label1_[static_cast<size_t>(i - 1)];
        QLineEdit* box = text1_[static_cast<size_t>(i - 1)];
        l->setText(QStringLiteral("D for ") + rows.ModelElementNames[static_cast<size_t>(i)]);
        // Shows the D values stored with the model, where Combo6_Click would show the graph's last
        // ones.
        box->setText(SingleText(m.ModelD[static_cast<size_t>(i)]));
        l->setVisible(!hideD);
        box->setVisible(!hideD);
    }
    option1_->hide();
    option2_->hide();
    combo6_->setEditText(QString::fromLatin1(row->combo6));
    ShowOnlyFrames(row->frames);
    // Reads one stored parameter by number; the table and the lines below go up to 9, so params
    // must have at least ten entries.
    auto slot = [&](int s) { return d.params[static_cast<size_t>(s)]; };
    // A sample preselected for the class takes precedence here too; the fallback is the name
    // remembered with the model or the graph.
    auto choose = [&](const char* combo, SampleClass cls, const QString& fallback) {
        const QString name = PreselectedSample(state_, cls);
        SetComboText(combos_[QString::fromLatin1(combo)], name.isEmpty() ? fallback : name);
    };
    if (row->parent) {
        // Slot 3 supplies the parent's name for the other titles; for RFT the graph's last C0 is
        // offered instead.
        const bool rft = d.title == QLatin1String("RFT");
        choose("Combo1", *row->parent, rft ? gs.LastC0[g] : slot(3));
        if (d.title == QLatin1String("AFC")) choose("Combo5", SampleClass::CA, slot(4));
    } else {
        // Only an empty LastC1 leads to "Select"; a remembered "select" counts as filled and lets
        // the stored end member through.
        SetComboText(combos_[QStringLiteral("Combo8")], gs.LastC1[g].isEmpty() ? QStringLiteral("Select") : slot(5));
        SetComboText(combos_[QStringLiteral("Combo7")], gs.LastC2[g].isEmpty() ? QStringLiteral("Select") : slot(6));
    }
    // These fills come last and go straight from the slots, so the CA list of RAFC shows slot 4
    // without asking for a preselected sample. A name is tried as a box first and as a list
    // second.
    for (const SlotFill& f : row->fills) {
        const QString name = QString::fromLatin1(f.control);
        if (QLineEdit* box = Box(name)) box->setText(slot(f.slot));
        else if (QComboBox* c = Combo(name)) SetComboText(c, slot(f.slot));
    }
    gs.CurrentGraph = static_cast<int16_t>(g);
    target_.Prepare(state_, g);
    ShowWindow();
    PlaceBesideGraph(this, g);
    return true;
}

// Parses the D rows, then the boxes, then the sample lists, and stops at the first that fails,
// with one message naming the control. No window or graph state changes, which lets the caller
// refuse before it stores anything. In the result, d is indexed from 1 like the element tables,
// and numbers is keyed by box name.
std::optional<ModelsWindow::ModelInputs> ModelsWindow::ReadInputs(bool dRows, const QStringList& boxes,
                                                                  const QStringList& samples) const {
    Prompter& prompter = host_.Prompt();
    auto refuse = [&](const QString& message) -> std::optional<ModelInputs> {
        prompter.Message(message, MsgButtons::Ok, QStringLiteral("Error"));
        return std::nullopt;
    };
    ModelInputs in;
    if (dRows) {
        const ModelReplayState& rows = state_.operations.models;
        const int n = std::min<int>(rows.ModelElementCount, kModelWindowDRows);
        for (int i = 1; i <= n; ++i) {
            const QString text = text1_[static_cast<size_t>(i - 1)]->text();
            const QString box = QStringLiteral("D for ") + rows.ModelElementNames[static_cast<size_t>(i)];
            const std::optional<double> v = BoxNumber(text, true);
            if (!v) return refuse(BoxNotANumberMessage(text, box));
            // Tested on the double, before the cast: converting a value outside the range of float
            // is undefined in C++.
            if (const QString range = SingleRangeProblem(*v, text, box); !range.isEmpty()) return refuse(range);
            in.d[static_cast<size_t>(i)] = static_cast<float>(*v);
        }
    }
    for (const QString& box : boxes) {
        const ControlName name = NameOf(box);
        const QString text = Box(box)->text();
        // Only a box whose design text is "nd" accepts that word: Text5_3 reads it as 0, while the
        // same text in Text5_1 is refused.
        const std::optional<double> v = BoxNumber(text, name.nd);
        if (!v) return refuse(BoxNotANumberMessage(text, name.label));
        in.numbers[box] = *v;
    }
    for (const QString& list : samples) {
        const QString name = Combo(list)->currentText();
        if (!SampleNamed(state_, name)) return refuse(NoSuchSampleMessage(name, NameOf(list).label));
    }
    return in;
}

// ------------------------------------------------------------ install --

namespace {

ModelsWindow* Form12(WindowHost& host) { return qobject_cast<ModelsWindow*>(host.Window(kModelsForm)); }

// An Insert Model opener of another window: the change request reset, the
// limit, the default colour, then the window's own preparation.
void OpenOtherModelWindow(AppState& state, WindowHost& host, const QString& form, bool counted) {
    GraphState& gs = state.graphs;
    const int g = gs.ClickedGraph;
    if (counted) {
        state.ChangeModelMode = 0;
        // Weights left by a refilled mixing model must not carry over into the new model being
        // added.
        state.models.ChangedMixWeights.reset();
        if (!IsGraphSlot(g)) return;
        if (gs.GraphModelCount[g] >= kMaxModelsPerGraph) {
            host.Prompt().Message(kTooManyModelsMessage);
            return;
        }
        state.ModelColourIndex = static_cast<int16_t>(ModelColourIndex(gs.GraphModelCount[g]));
    }
    // With counted false the window goes by CurrentGraph, without the limit test and without the
    // reset of a change request; the counted windows go by the graph that was clicked.
    emit state.events.openModelWindow(form, counted ? g : gs.CurrentGraph);
}

}  // namespace

// The lambdas capture the state and the host by reference, so both must outlive the windows and
// connections made here. The signal connections take the host's object as context and end when it
// is destroyed.
void InstallModelWindows(AppState& state, WindowHost& host) {
    InstallModelCurves(state, host.HostObject());
    host.RegisterWindow(kModelsForm, [&state, &host]() -> QWidget* {
        auto* w = new ModelsWindow(state, host);
        host.FrameFixed(w);
        return w;
    });
    host.RegisterWindow(kModelPanelForm, []() -> QWidget* { return new ModelPanelWindow(); });
    InstallChangeModelRefill(state, host, kModelsForm, [&host](int g, int k, const ModelDescription& d) {
        ModelsWindow* w = Form12(host);
        return w && w->RefillForChange(g, k, d);
    });
    QObject* context = &host.HostObject();
    QObject::connect(&state.events, &AppEvents::dataSetInstalled, context, [&host] {
        // A window not yet built needs no refill, since Combo6_Click fills the lists itself when a
        // model is chosen.
        if (auto* w = qobject_cast<ModelsWindow*>(host.ExistingWindow(kModelsForm))) w->FillSampleLists();
    });
    // The picks of the Models window's select-on-graph buttons, each into
    // its list.
    QObject::connect(&state.events, &AppEvents::pickServed, context, [&host](const ServedPick& pick) {
        static constexpr std::pair<PickRole, const char*> kLists[] = {
            {PickRole::C0, "Combo1"}, {PickRole::CA, "Combo5"},  {PickRole::C1, "Combo8"},  {PickRole::C2, "Combo7"},
            {PickRole::Cr, "Combo9"}, {PickRole::Cw, "Combo10"}, {PickRole::Cz, "Combo11"},
        };
        // At most one entry matches, as each role stands once in the table; a role not listed is
        // passed over.
        for (const auto& [role, list] : kLists)
            if (pick.role == role) DeliverPick(host, kModelsForm, {{list, pick.name}});
    });
    // The panel hides at every press and release on a graph, once the
    // popup menu has closed.
    QObject::connect(&state.events, &AppEvents::graphMouseButton, context, [&host] {
        QWidget* panel = host.ExistingWindow(kModelPanelForm);
        if (!panel) return;
        QMenu* menu = host.Menu(QStringLiteral("mnuPopupGraph"));
        if (menu && menu->isVisible()) {
            // While the popup is open the hiding is put off until it closes, and the connection
            // then removes itself. Taking the panel as receiver drops it as well if the panel is
            // destroyed first.
            QObject::connect(
                menu, &QMenu::aboutToHide, panel, [&host, panel] { host.HideChild(panel); }, Qt::SingleShotConnection);
            return;
        }
        host.HideChild(panel);
    });
    host.OnAction(QStringLiteral("opzModelEvsE"), [&state, &host] {
        // False when there is no graph to add to, or the window has said why.
        if (ModelsWindow* w = Form12(host)) static_cast<void>(w->Open(state.graphs.ClickedGraph));
    });
    host.OnAction(QStringLiteral("opzModIso"),
                  [&state, &host] { OpenOtherModelWindow(state, host, kMixingForm, true); });
    host.OnAction(QStringLiteral("opzModIsoAFC"),
                  [&state, &host] { OpenOtherModelWindow(state, host, kIsotopicAfcForm, true); });
    host.OnAction(QStringLiteral("opzSpidermodels"),
                  [&state, &host] { OpenOtherModelWindow(state, host, kSpiderModelsForm, false); });
    host.OnAction(QStringLiteral("opzultimo"), [&state, &host] { ClearModels(state, host.Prompt(), false); });
    host.OnAction(QStringLiteral("opzTutti"), [&state, &host] { ClearModels(state, host.Prompt(), true); });
    host.OnAction(QStringLiteral("opzCangeModel"), [&state, &host] {
        if (QWidget* panel = host.ExistingWindow(kModelPanelForm)) host.HideChild(panel);
        ChangeModel(state, host.Prompt(), host.PanelText(1));
    });
}

}  // namespace kalvora
