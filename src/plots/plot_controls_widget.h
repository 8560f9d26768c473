#pragma once
// Small builders of the controls the plot dialogs share.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

namespace kalvora::plot_controls {

// A list with its design text; editable lists take typed names.
inline QComboBox* List(QWidget* parent, const char* name, const QString& text, const QStringList& items = {},
                       bool editable = true) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(editable);
    if (editable) c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(items);
    if (editable) c->setEditText(text);
    else c->setCurrentText(text);
    return c;
}

inline QLabel* Label(QWidget* parent, const char* name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// A scale toggle: a label the user clicks, "LIN" or "LOG".
inline QLabel* Toggle(QWidget* parent, const char* name) {
    QLabel* l = Label(parent, name, QStringLiteral("LIN"));
    l->setAlignment(Qt::AlignCenter);
    l->setAutoFillBackground(true);
    l->setStyleSheet(QStringLiteral("QLabel { background-color: #FFC080; font-weight: bold; }"));
    l->setCursor(Qt::PointingHandCursor);
    l->setMinimumWidth(36);
    return l;
}

inline QLineEdit* Box(QWidget* parent, const char* name, const QString& text, bool centred = false) {
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(QString::fromLatin1(name));
    if (centred) e->setAlignment(Qt::AlignCenter);
    return e;
}

inline QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// Replaces the items of a list, keeping the text it shows.
inline void RefillList(QComboBox* c, const QStringList& names) {
    const QString text = c->currentText();
    c->clear();
    c->addItems(names);
    c->setEditText(text);
}

inline QStringList ColumnNames(const QString* names, int count) {
    QStringList out;
    for (int e = 1; e <= count; ++e) out << names[e];
    return out;
}

}  // namespace kalvora::plot_controls
