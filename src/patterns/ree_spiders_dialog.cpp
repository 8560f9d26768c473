/*
 * Lets the user gather a list of samples, pick a normalisation table and plot options, and plot
 * the REE patterns. The constructor builds the controls and fills in the table values; after that
 * the dialog is shown either fresh from the menu or filled from an existing graph. Buttons and the
 * space bar change the list or start the plot. Plotting collects the controls into one request,
 * and the dialog is hidden only when that succeeds, so its contents survive both a failure and a
 * cancel. The marker colours come from the shared pattern state, while the sample list and its
 * count live in the widgets themselves.
 */
#include "patterns/ree_spiders_dialog.h"
#include "state/form_names.h"

#include "patterns/pattern_form_widget.h"
#include "patterns/pattern_plot.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalvora {

namespace {

// Building a QColor from a QRgb ignores the alpha part, and name() gives the #rrggbb form that the
// style sheet needs.
QString MarkerStyle(QRgb c) {
    return QStringLiteral("background-color: %1; border: 1px solid black;").arg(QColor(c).name());
}

}  // namespace

// With shownTable the normalising values are taken from that array and no file is read. Its slots
// 1 to 15 are used, matching the 1-based tables, so slot 0 is ignored.
ReeSpidersDialog::ReeSpidersDialog(AppState& state, WindowHost& host, QWidget* parent,
                                   const std::array<QString, 16>* shownTable)
    : QWidget(parent), state_(state), host_(host) {
    setObjectName(kReeSpidersForm);
    setWindowTitle(QStringLiteral("REE spiders"));
    auto* top = new QHBoxLayout(this);

    // Samples.
    auto* left = new QVBoxLayout;
    combo1 = NamedCombo(this, "Combo1", {}, QString(), true);
    addButton = NamedButton(this, "Command1", QStringLiteral("add"));
    pickerButton = NamedButton(this, "Command8", QStringLiteral("..."));
    auto* addRow = new QHBoxLayout;
    addRow->addWidget(combo1, 1);
    addRow->addWidget(addButton);
    addRow->addWidget(pickerButton);
    left->addLayout(addRow);
    auto* heading = new QLabel(QStringLiteral("Spider List (max 50)"), this);
    heading->setObjectName(QStringLiteral("Label2"));
    label36 = new QLabel(QStringLiteral("0"), this);
    label36->setObjectName(QStringLiteral("Label36"));
    auto* headRow = new QHBoxLayout;
    headRow->addWidget(heading);
    headRow->addWidget(label36);
    left->addLayout(headRow);
    list1 = new QListWidget(this);
    list1->setObjectName(QStringLiteral("List1"));
    left->addWidget(list1, 1);
    removeButton = NamedButton(this, "Command2", QStringLiteral("Remove sample"));
    removeAllButton = NamedButton(this, "Command9", QStringLiteral("Remove all"));
    auto* removeRow = new QHBoxLayout;
    removeRow->addWidget(removeButton);
    removeRow->addWidget(removeAllButton);
    left->addLayout(removeRow);
    top->addLayout(left);

    // Elements and their normalising values.
    auto* right = new QVBoxLayout;
    auto* elements = new QGroupBox(QStringLiteral("Elements"), this);
    auto* eg = new QGridLayout(elements);
    // The widget arrays count from 0 while the element arrays in the state count from 1, hence the
    // i + 1 wherever the two meet.
    for (int i = 0; i < 15; ++i) {
        // The order must match the order of the table files and of the state's arrays, because
        // values and colours are assigned by position alone.
        static const char* const kLabels[] = {"La", "Ce", "Pr", "Nd", "Pm", "Sm", "Eu", "Gd",
                                              "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu"};
        auto* name = new QLabel(QLatin1String(kLabels[i]), elements);
        shape1[static_cast<size_t>(i)] = new QLabel(elements);
        shape1[static_cast<size_t>(i)]->setObjectName(QStringLiteral("Shape1_%1").arg(i));
        shape1[static_cast<size_t>(i)]->setFixedSize(12, 12);
        label33[static_cast<size_t>(i)] = new QLabel(QStringLiteral("/"), elements);
        label33[static_cast<size_t>(i)]->setObjectName(QStringLiteral("Label33_%1").arg(i));
        label33[static_cast<size_t>(i)]->setStyleSheet(QStringLiteral("background-color: #ffffc0;"));
        label33[static_cast<size_t>(i)]->setMinimumWidth(50);
        // Five elements go below each other, and each block takes three grid columns for marker,
        // name and value. Sm, with i = 5, lands in row 0 at column 3, and Lu, with i = 14, in row
        // 4 at column 6.
        const int col = (i / 5) * 3, row = i % 5;
        eg->addWidget(shape1[static_cast<size_t>(i)], row, col);
        eg->addWidget(name, row, col + 1);
        eg->addWidget(label33[static_cast<size_t>(i)], row, col + 2);
    }
    right->addWidget(elements);
    auto* tableFrame = new QGroupBox(QStringLiteral("Condrite or NASC normalizing value"), this);
    auto* tl = new QVBoxLayout(tableFrame);
    QStringList tables;
    for (const ReeTableEntry& t : ReeTables()) tables << QLatin1String(t.dialogText);
    // The table must be selected before the constructor's ReadTable call, which looks up the file
    // from this combo's text.
    combo2 = NamedCombo(tableFrame, "Combo2", tables, tables[0], false);
    tl->addWidget(combo2);
    tl->addWidget(new QLabel(QStringLiteral("Normalizing Value"), tableFrame));
    right->addWidget(tableFrame);

    auto* options = new QHBoxLayout;
    AddGraphDimBox(this, options, &text1, &text2);
    auto frame = [&](const char* caption, QComboBox* c) { AddFramedCombo(this, options, caption, c); };
    combo4 = NamedCombo(this, "Combo4", {"Min", "Med", "Max"}, QStringLiteral("Med"), false);
    combo5 = NamedCombo(this, "Combo5", {"1", "2"}, QStringLiteral("1"), false);
    combo6 = NamedCombo(this, "Combo6", {"1", "2"}, QStringLiteral("1"), false);
    frame("Symbol Dim", combo4);
    frame("Symbol Width", combo5);
    frame("Line Width", combo6);
    right->addLayout(options);
    plotButton = NamedButton(this, "Command5", QStringLiteral("Plot  (SpaceBar)"));
    cancelButton = NamedButton(this, "Command6", QStringLiteral("Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cancelButton);
    buttons->addWidget(plotButton);
    right->addLayout(buttons);
    top->addLayout(right);

    connect(addButton, &QPushButton::clicked, this, &ReeSpidersDialog::Add);
    connect(removeButton, &QPushButton::clicked, this, [this] {
        // Deleting a QListWidgetItem also takes it out of its list. The current item can be
        // unselected, so both conditions are needed before something is removed.
        if (QListWidgetItem* it = list1->currentItem(); it && it->isSelected()) delete it;
        UpdateCount();
        // With the focus on the Plot button, the space bar presses it, so the shortcut also works
        // right after a change to the list.
        plotButton->setFocus();
    });
    connect(removeAllButton, &QPushButton::clicked, this, [this] {
        list1->clear();
        UpdateCount();
        plotButton->setFocus();
    });
    connect(pickerButton, &QPushButton::clicked, this, [this] {
        plotButton->setFocus();
        // openPicker is supplied from outside the dialog. While it is not set, the button only
        // moves the focus.
        if (openPicker) openPicker();
    });
    // The activated signal comes from a choice made by the user, not from setCurrentIndex, so a
    // table that cannot be read is reported here only in answer to a user's action.
    connect(combo2, qOverload<int>(&QComboBox::activated), this, [this] { ReadTable(true); });
    connect(plotButton, &QPushButton::clicked, this, &ReeSpidersDialog::Plot);
    // Cancel hides the dialog; the list and options stay for the next opening.
    connect(cancelButton, &QPushButton::clicked, this, [this] { host_.HideChild(this); });
    auto* space = new SpaceKeyFilter(this, [this] { Plot(); });
    space->Watch({combo1, combo2, combo4, combo5, combo6, list1, text1, text2});
    // In an editable combo box the line edit is a widget of its own and receives the typed keys,
    // so watching combo1 alone would not be enough. The space bar therefore plots from there too.
    if (combo1->lineEdit()) space->Watch({combo1->lineEdit()});

    // The dialog's load: the default table.
    if (shownTable) {
        for (int i = 0; i < 15; ++i)
            label33[static_cast<size_t>(i)]->setText((*shownTable)[static_cast<size_t>(i + 1)]);
    } else {
        ReadTable(false);
    }
    ShowMarkers();
}

// On failure the labels keep the values shown before. With `report` false the failure is silent,
// as when the dialog is built or just before a plot.
void ReeSpidersDialog::ReadTable(bool report) {
    std::array<QString, 16> shown;
    QString error;
    if (ReadReeTableForDialog(state_, ReeTableFileOfDialogText(combo2->currentText()), &shown, &error)) {
        for (int i = 0; i < 15; ++i) label33[static_cast<size_t>(i)]->setText(shown[static_cast<size_t>(i + 1)]);
    } else if (report) {
        host_.Prompt().Message(QStringLiteral("An Error Occurred: ") + error, MsgButtons::Ok, QStringLiteral("Error"));
    }
}

void ReeSpidersDialog::ShowMarkers() {
    for (int i = 0; i < 15; ++i) {
        const QRgb c = state_.patterns.ReeMarkerColour[static_cast<size_t>(i + 1)];
        // A colour of 0 means that none has been set yet, and it is shown as white. It cannot be
        // confused with opaque black, whose QRgb value has the alpha bits set.
        shape1[static_cast<size_t>(i)]->setStyleSheet(MarkerStyle(c ? c : qRgb(255, 255, 255)));
    }
}

void ReeSpidersDialog::UpdateCount() { label36->setText(QString::number(list1->count())); }

void ReeSpidersDialog::Add() {
    AddUniqueText(combo1, list1);
    UpdateCount();
    plotButton->setFocus();
}

// Both checks come before anything is changed, so a refused opening leaves the earlier list and
// markers alone. Eu is required because the candidate samples are chosen by their Eu value.
void ReeSpidersDialog::OpenFromMenu() {
    if (state_.DataLoaded == kFalse) {
        host_.Prompt().Message(QStringLiteral("An Error Occurred: open an input file first"), MsgButtons::Ok,
                               QStringLiteral("Error"));
        return;
    }
    REE& ree = ReeObj(state_);
    ree.DeterminaREEPresenti();
    // Position 7 is Eu in the 1-based REE order. The flag is fresh because DeterminaREEPresenti
    // has just been called.
    if (state_.patterns.ReePresent[7] != kTrue) {
        host_.Prompt().Message(QStringLiteral("An Error Occurred: Eu have to be present in data table"), MsgButtons::Ok,
                               QStringLiteral("Error"));
        return;
    }
    for (int i = 1; i <= 15; ++i)
        state_.patterns.ReeMarkerColour[static_cast<size_t>(i)] =
            state_.patterns.ReePresent[static_cast<size_t>(i)] == kTrue ? kMarkerPresent : kMarkerAbsent;
    // Must follow the loop above, since it paints the markers from the colours just stored in the
    // state.
    ShowMarkers();
    combo1->clear();
    list1->clear();
    combo1->addItems(IndividuaREEgiusti(state_));
    // Adding items to an empty combo box selects the first one, so the edit field is cleared to
    // keep Add from taking a sample nobody chose.
    combo1->setEditText(QString());
    host_.ShowChild(this);
}

// The count shown is the one passed in, not the length of the list. A table text that is not among
// the choices gives -1 from findText, and the current selection stays.
void ReeSpidersDialog::OpenForModify(const QString& tableText, const QStringList& names, int count) {
    label36->setText(QString::number(count));
    if (const int i = combo2->findText(tableText); i >= 0) combo2->setCurrentIndex(i);
    ReplaceListTexts(list1, names);
    host_.ShowChild(this);
}

// Unlike OpenForModify, this derives the count from the new list and does not show the dialog.
void ReeSpidersDialog::SetList(const QStringList& names) {
    ReplaceListTexts(list1, names);
    UpdateCount();
}

QStringList ReeSpidersDialog::Candidates() const {
    QStringList out;
    for (int i = 0; i < combo1->count(); ++i) out << combo1->itemText(i);
    return out;
}

QStringList ReeSpidersDialog::List() const { return ListTexts(list1); }

void ReeSpidersDialog::FillCandidates(const QStringList& names) {
    // clear() also empties the edit field, so the text being typed is saved first and put back
    // after the new names are in.
    const QString text = combo1->currentText();
    combo1->clear();
    combo1->addItems(names);
    combo1->setEditText(text);
}

// Reached from the Plot button and from the space bar filter, so both send the same request.
void ReeSpidersDialog::Plot() {
    ReePlotRequest r;
    r.entries = List();
    // The count travels as the label's text, which is why code that changes the list has to keep
    // the label up to date. It is read back as a number for the limit check below.
    r.countLabel = label36->text();
    r.tableText = combo2->currentText();
    r.options = ReadPlotOptions(text1, text2, combo4, combo5, combo6);
    // The values shown match the table the Plot uses.
    if (!r.entries.isEmpty() && LeadingNumber(r.countLabel) <= kMaxPatternsPerGraph) ReadTable(false);
    // Only a result above 0 counts as success. Otherwise the dialog stays open with its entries,
    // so the user can correct them and plot again.
    if (PlotReeGraph(state_, r, host_.Prompt()) > 0) host_.HideChild(this);
}

}  // namespace kalvora
