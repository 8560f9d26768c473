#pragma once
// The controls the REE and the spider dialogs build alike: named combos and
// buttons, the graph size box, the framed option combos, the sample list and
// the plot options read from those controls.

#include "patterns/pattern_plot.h"

#include <QString>
#include <QStringList>

class QBoxLayout;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace kalvora {

// A combo named `name` holding `items`; an editable one shows `text` in its
// edit field, a fixed one selects it.
QComboBox* NamedCombo(QWidget* parent, const char* name, const QStringList& items, const QString& text, bool editable);
QPushButton* NamedButton(QWidget* parent, const char* name, const QString& caption);

// The "Graph Dim. (pixel)" box with its Width (Text1, 500) and Height
// (Text2, 300) fields, added to `into`.
void AddGraphDimBox(QWidget* owner, QBoxLayout* into, QLineEdit** width, QLineEdit** height);
// `combo` moved into a group box captioned `caption`, added to `into`.
void AddFramedCombo(QWidget* owner, QBoxLayout* into, const char* caption, QComboBox* combo);

// The texts of the list's items, in order.
QStringList ListTexts(const QListWidget* list);
// The list's items become `names`.
void ReplaceListTexts(QListWidget* list, const QStringList& names);
// Adds the combo's text to the list unless it is empty or listed already.
void AddUniqueText(const QComboBox* from, QListWidget* list);

// The plot options as the dialog's fields show them.
PatternPlotOptions ReadPlotOptions(const QLineEdit* width, const QLineEdit* height, const QComboBox* symbolDim,
                                   const QComboBox* symbolWidth, const QComboBox* lineWidth);

}  // namespace kalvora
