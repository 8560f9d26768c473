/*
 * Builds the named input controls that pattern forms have in common and carries text between those
 * controls and plain values. The builders give each control a Qt parent, which then owns and
 * deletes it. The list helpers and ReadPlotOptions work on existing controls and keep no state.
 */
#include "patterns/pattern_form_widget.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace kalvora {

QComboBox* NamedCombo(QWidget* parent, const char* name, const QStringList& items, const QString& text, bool editable) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setEditable(editable);
    c->addItems(items);
    // The text is set after the items because filling an empty combo box selects its first entry.
    // An editable box accepts any text; a fixed one changes only if the text matches an item.
    if (editable) c->setEditText(text);
    else c->setCurrentText(text);
    return c;
}

QPushButton* NamedButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// Hands the two fields back through width and height, which must not be null. The group box owns
// the fields, so the pointers last only as long as it does.
void AddGraphDimBox(QWidget* owner, QBoxLayout* into, QLineEdit** width, QLineEdit** height) {
    auto* dim = new QGroupBox(QStringLiteral("Graph Dim. (pixel)"), owner);
    auto* dl = new QGridLayout(dim);
    *width = new QLineEdit(QStringLiteral("500"), dim);
    (*width)->setObjectName(QStringLiteral("Text1"));
    *height = new QLineEdit(QStringLiteral("300"), dim);
    (*height)->setObjectName(QStringLiteral("Text2"));
    dl->addWidget(new QLabel(QStringLiteral("Width"), dim), 0, 0);
    dl->addWidget(*width, 0, 1);
    dl->addWidget(new QLabel(QStringLiteral("Height"), dim), 1, 0);
    dl->addWidget(*height, 1, 1);
    into->addWidget(dim);
}

// The combo box may come with another parent; from here on the frame owns it and deletes it.
void AddFramedCombo(QWidget* owner, QBoxLayout* into, const char* caption, QComboBox* combo) {
    auto* f = new QGroupBox(QLatin1String(caption), owner);
    (new QVBoxLayout(f))->addWidget(combo);
    combo->setParent(f);
    into->addWidget(f);
}

QStringList ListTexts(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

void ReplaceListTexts(QListWidget* list, const QStringList& names) {
    // Clearing deletes the old items, so item pointers taken earlier become invalid.
    list->clear();
    list->addItems(names);
}

void AddUniqueText(const QComboBox* from, QListWidget* list) {
    const QString t = from->currentText();
    // Only an exact match counts as a duplicate: "Eu" and "eu" can both be listed, but a second
    // "Eu" is dropped, as is empty text.
    if (!t.isEmpty() && list->findItems(t, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty()) list->addItem(t);
}

// Copies the texts as typed, with no parsing or range check, so a user of the options must expect
// empty or non-numeric entries.
PatternPlotOptions ReadPlotOptions(const QLineEdit* width, const QLineEdit* height, const QComboBox* symbolDim,
                                   const QComboBox* symbolWidth, const QComboBox* lineWidth) {
    PatternPlotOptions o;
    o.widthText = width->text();
    o.heightText = height->text();
    o.symbolDim = symbolDim->currentText();
    o.symbolWidth = symbolWidth->currentText();
    o.lineWidth = lineWidth->currentText();
    return o;
}

}  // namespace kalvora
