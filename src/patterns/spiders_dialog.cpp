/*
 * Lets the user choose a reference composition, build a list of samples and set plot options, then
 * asks for the spider graph. Choosing a reference loads it into the patterns state, works out
 * which elements the data has, and colours one marker per element. Plot takes the reference text
 * from that state and not from the combo box, and takes the samples and options from the widgets.
 * OpenFromMenu starts with an empty list, while OpenForModify shows the list of an existing graph.
 * The count label is separate from the list, so code that changes the list has to update it as
 * well.
 */
#include "patterns/spiders_dialog.h"
#include "state/form_names.h"

#include "patterns/pattern_form_widget.h"
#include "patterns/pattern_plot.h"
#include "patterns/space_key_filter.h"
#include "patterns/spider.h"
#include "platform/prompter.h"
#include "platform/window_host.h"
#include "state/app_state.h"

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

SpidersDialog::SpidersDialog(AppState& state, WindowHost& host, QWidget* parent)
    : QWidget(parent), state_(state), host_(host) {
    setObjectName(kSpidersForm);
    setWindowTitle(QStringLiteral("Spiders"));
    auto* top = new QVBoxLayout(this);

    auto* select = new QGroupBox(QStringLiteral("Select Spider"), this);
    auto* sl = new QVBoxLayout(select);
    QStringList refs;
    for (const SpiderReferenceEntry& r : SpiderReferences()) refs << QLatin1String(r.dialogText);
    // The custom entry comes after the shipped ones and has no file of its own; ChooseReference
    // recognises it by this text and asks for a file.
    refs << kCustomSpider;
    combo1 = NamedCombo(select, "Combo1", refs, QStringLiteral("Select"), true);
    sl->addWidget(combo1);
    auto* markers = new QGridLayout;
    // The markers form two bands of 15, each with a row of shapes above a row of names. Index 17
    // puts its shape in grid row 2, column 2, and its name in row 3 of the same column.
    for (int i = 0; i < 30; ++i) {
        shape2[static_cast<size_t>(i)] = new QLabel(select);
        shape2[static_cast<size_t>(i)]->setObjectName(QStringLiteral("Shape2_%1").arg(i));
        shape2[static_cast<size_t>(i)]->setFixedSize(12, 12);
        shape2[static_cast<size_t>(i)]->hide();
        label1[static_cast<size_t>(i)] = new QLabel(QStringLiteral("La"), select);
        label1[static_cast<size_t>(i)]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        label1[static_cast<size_t>(i)]->hide();
        // Hidden markers keep their place, so the dialog keeps its size.
        for (QWidget* w : {static_cast<QWidget*>(shape2[static_cast<size_t>(i)]),
                           static_cast<QWidget*>(label1[static_cast<size_t>(i)])}) {
            QSizePolicy sp = w->sizePolicy();
            sp.setRetainSizeWhenHidden(true);
            w->setSizePolicy(sp);
        }
        label1[static_cast<size_t>(i)]->setMinimumWidth(24);
        markers->addWidget(shape2[static_cast<size_t>(i)], (i / 15) * 2, i % 15, Qt::AlignCenter);
        markers->addWidget(label1[static_cast<size_t>(i)], (i / 15) * 2 + 1, i % 15, Qt::AlignCenter);
    }
    sl->addLayout(markers);
    top->addWidget(select);

    auto* middle = new QHBoxLayout;
    auto* samples = new QVBoxLayout;
    auto* heading = new QLabel(QStringLiteral("Sample Selection"), this);
    // The heading continues the numbering of the marker labels, which take Label1_0 to Label1_29.
    heading->setObjectName(QStringLiteral("Label1_30"));
    samples->addWidget(heading);
    combo2 = NamedCombo(this, "Combo2", {}, QString(), true);
    addButton = NamedButton(this, "Command1", QStringLiteral("add"));
    pickerButton = NamedButton(this, "Command9", QStringLiteral("..."));
    auto* addRow = new QHBoxLayout;
    addRow->addWidget(combo2, 1);
    addRow->addWidget(addButton);
    addRow->addWidget(pickerButton);
    samples->addLayout(addRow);
    auto* listHead = new QHBoxLayout;
    auto* l2 = new QLabel(QStringLiteral("Samples (max 50)"), this);
    l2->setObjectName(QStringLiteral("Label2"));
    label3 = new QLabel(QStringLiteral("0"), this);
    label3->setObjectName(QStringLiteral("Label3"));
    listHead->addWidget(l2);
    listHead->addWidget(label3);
    samples->addLayout(listHead);
    list1 = new QListWidget(this);
    list1->setObjectName(QStringLiteral("List1"));
    samples->addWidget(list1, 1);
    removeButton = NamedButton(this, "Command4", QStringLiteral("Remove sample"));
    removeAllButton = NamedButton(this, "Command8", QStringLiteral("Remove all"));
    auto* removeRow = new QHBoxLayout;
    removeRow->addWidget(removeButton);
    removeRow->addWidget(removeAllButton);
    samples->addLayout(removeRow);
    middle->addLayout(samples, 1);

    auto* options = new QVBoxLayout;
    AddGraphDimBox(this, options, &text1, &text2);
    auto frame = [&](const char* caption, QComboBox* c) { AddFramedCombo(this, options, caption, c); };
    combo5 = NamedCombo(this, "Combo5", {"1", "2"}, QStringLiteral("1"), false);
    combo6 = NamedCombo(this, "Combo6", {"1", "2"}, QStringLiteral("1"), false);
    combo4 = NamedCombo(this, "Combo4", {"Min", "Med", "Max"}, QStringLiteral("Med"), false);
    frame("Symb. Width", combo5);
    frame("Line Width", combo6);
    frame("Symbol Dim", combo4);
    plotButton = NamedButton(this, "Command2", QStringLiteral("Plot (SpaceBar)"));
    cancelButton = NamedButton(this, "Command3", QStringLiteral("Cancel"));
    options->addWidget(plotButton);
    options->addWidget(cancelButton);
    middle->addLayout(options);
    top->addLayout(middle);

    // The activated signal comes from a user's choice and not from setEditText, so OpenFromMenu
    // can reset the text without loading anything. It also fires when the same entry is picked
    // again, which lets the user choose another custom file.
    connect(combo1, qOverload<int>(&QComboBox::activated), this, [this] { ChooseReference(); });
    connect(addButton, &QPushButton::clicked, this, [this] {
        // Focus goes to Plot before the work is done, here and in the other list buttons, so the
        // next press of the space bar draws the graph.
        plotButton->setFocus();
        AddUniqueText(combo2, list1);
        UpdateCount();
    });
    connect(removeButton, &QPushButton::clicked, this, [this] {
        plotButton->setFocus();
        // An item can stay current after it has been deselected, so both are checked; an empty
        // list gives a null item. Deleting the item also takes it out of the list widget.
        if (QListWidgetItem* it = list1->currentItem(); it && it->isSelected()) delete it;
        UpdateCount();
    });
    connect(removeAllButton, &QPushButton::clicked, this, [this] {
        plotButton->setFocus();
        list1->clear();
        UpdateCount();
    });
    connect(pickerButton, &QPushButton::clicked, this, [this] {
        plotButton->setFocus();
        // The picker is supplied from outside through openPicker; while that is unset, the button
        // only moves the focus.
        if (openPicker) openPicker();
    });
    connect(plotButton, &QPushButton::clicked, this, &SpidersDialog::Plot);
    connect(cancelButton, &QPushButton::clicked, this, [this] { host_.HideChild(this); });
    // The filter is a child of the dialog and is deleted with it. It swallows the space bar in the
    // watched controls, so a space cannot be typed into the combo boxes or text fields, and
    // pressing it on the add button plots instead of adding.
    auto* space = new SpaceKeyFilter(this, [this] { Plot(); });
    space->Watch({combo1, combo2, combo4, combo5, combo6, addButton, list1, text1, text2});
}

void SpidersDialog::UpdateCount() { label3->setText(QString::number(list1->count())); }

// Widgets count from 0 and the state arrays from 1, so marker 0 shows element 1. With 12 elements
// loaded, markers 0 to 11 are shown and 12 to 29 hidden. The colours are taken as stored, so they
// have to be set before this is called.
void SpidersDialog::ShowMarkers() {
    const PatternsState& p = state_.patterns;
    for (int i = 0; i < 30; ++i) {
        const bool on = i < p.SpiderElementCount;
        if (on) {
            label1[static_cast<size_t>(i)]->setText(p.SpiderElementNames[static_cast<size_t>(i + 1)]);
            shape2[static_cast<size_t>(i)]->setStyleSheet(
                QStringLiteral("background-color: %1; border: 1px solid black;")
                    .arg(QColor(p.SpiderMarkerColour[static_cast<size_t>(i + 1)]).name()));
        }
        shape2[static_cast<size_t>(i)]->setVisible(on);
        label1[static_cast<size_t>(i)]->setVisible(on);
    }
}

// The steps depend on each other: the load supplies the names, the presence test compares them
// with the data, the colours follow from the presence, and ShowMarkers draws the result.
void SpidersDialog::ChooseReference() {
    const QString text = combo1->currentText();
    QString file;
    bool cancelled = false;
    if (text == kCustomSpider) {
        const std::optional<QString> chosen =
            host_.Prompt().OpenFile({QString(), QStringLiteral("*.txt"), QStringLiteral("*.txt")});
        if (chosen) file = *chosen;
        else cancelled = true;
    } else {
        // A text that is not in the shipped list gives an empty path, which the loader refuses
        // with its own message.
        file = SpiderReferencePathOfText(state_, text);
    }
    PatternsState& p = state_.patterns;
    // Both are stored before the load, so a failed or cancelled choice replaces the earlier one
    // too. Cancelling the custom file dialog leaves an empty file name, the text CUSTOM SPIDER and
    // an element count of 0.
    p.CurrentSpiderNormFile = file;
    p.CurrentSpiderReferenceText = text;
    // Hiding the markers before the load means that the early return below leaves none of the
    // previous reference on screen.
    for (int i = 0; i < 30; ++i) {
        shape2[static_cast<size_t>(i)]->hide();
        label1[static_cast<size_t>(i)]->hide();
    }
    QString error;
    if (!LoadSpiderReferenceForDialog(state_, file.toStdString(), kSpiderMarkers, &error)) {
        // No reference is loaded now; a cancelled file dialog needs no message.
        if (!cancelled)
            host_.Prompt().Message(QStringLiteral("An Error Occurred: Spider Diagram Failed: ") + error, MsgButtons::Ok,
                                   QStringLiteral("Attention"));
        return;
    }
    SPIDER& sp = SpiderObj(state_);
    sp.DeterminaSpiderPresenti();
    for (int i = 1; i <= p.SpiderElementCount; ++i)
        p.SpiderMarkerColour[static_cast<size_t>(i)] =
            p.SpiderPresent[static_cast<size_t>(i)] == kTrue ? kMarkerPresent : kMarkerAbsent;
    ShowMarkers();
}

// Refuses to open without data, because the candidate list and the presence test both need it.
void SpidersDialog::OpenFromMenu() {
    if (state_.DataLoaded == kFalse) {
        host_.Prompt().Message(QStringLiteral("An Error Occurred: open an input file first"), MsgButtons::Ok,
                               QStringLiteral("Error"));
        return;
    }
    // The presence of the reference loaded last; its markers keep their colours.
    if (state_.patterns.SpiderElementCount > 0) SpiderObj(state_).DeterminaSpiderPresenti();
    // Only the displayed text is reset. The reference loaded last stays in the state, and Plot
    // uses it until another is chosen.
    combo1->setEditText(QStringLiteral("Seleziona"));
    for (int i = 0; i < 30; ++i) {
        shape2[static_cast<size_t>(i)]->hide();
        label1[static_cast<size_t>(i)]->hide();
    }
    combo2->clear();
    for (int s = 1; s <= state_.SampleCount; ++s) combo2->addItem(state_.SampleNames[static_cast<size_t>(s)]);
    // Adding the first item to an empty combo box makes it current and shows its name, so the text
    // is cleared once the box is filled.
    combo2->setEditText(QString());
    list1->clear();
    host_.ShowChild(this);
}

// The count shown is the caller's, not the length of names; the next change made to the list
// replaces it with the real length. The reference box, the markers and the candidates stay as they
// were.
void SpidersDialog::OpenForModify(const QStringList& names, int count) {
    ReplaceListTexts(list1, names);
    label3->setText(QString::number(count));
    host_.ShowChild(this);
}

// Unlike OpenForModify, this takes the count from the list itself and does not show the window.
void SpidersDialog::SetList(const QStringList& names) {
    ReplaceListTexts(list1, names);
    UpdateCount();
}

QStringList SpidersDialog::List() const { return ListTexts(list1); }

void SpidersDialog::Plot() {
    SpiderPlotRequest r;
    r.entries = List();
    r.referenceText = state_.patterns.CurrentSpiderReferenceText;
    r.options = ReadPlotOptions(text1, text2, combo4, combo5, combo6);
    // The dialog closes only on a positive result. Otherwise it stays open with its list and
    // options intact, so the user can change them and plot again.
    if (PlotSpiderGraph(state_, r, host_.Prompt()) > 0) host_.HideChild(this);
}

}  // namespace kalvora
