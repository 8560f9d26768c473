/*
 * Builds plain numbered forms, each with a caption and an empty vertical layout, to which editable
 * sample lists can be added one below the other.
 */
#include "shell/form_shells_window.h"

#include <QComboBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace kalvora {

ShellForm::ShellForm(int number, const QString& caption, QWidget* parent) : QWidget(parent), number_(number) {
    setObjectName(QStringLiteral("Form%1").arg(number));
    setWindowTitle(caption);
    // The layout attaches itself to the form, which owns it; AddSampleList relies on layout() not
    // being null.
    new QVBoxLayout(this);
}

QComboBox* ShellForm::AddSampleList(const QString& name, const QString& frameCaption) {
    auto* frame = new QGroupBox(frameCaption, this);
    auto* lay = new QVBoxLayout(frame);
    auto* combo = new QComboBox(frame);
    combo->setObjectName(name);
    // Must come before setEditText, which does nothing on a combo box that is not editable;
    // "select" is shown without being an item.
    combo->setEditable(true);
    combo->setEditText(QStringLiteral("select"));
    lay->addWidget(combo);
    layout()->addWidget(frame);
    // Kept for lookup only: the frame owns the combo box and the form owns the frame.
    sampleLists_.push_back(combo);
    return combo;
}

QString ShellFormCaption(int number) {
    switch (number) {
    case 2: return QStringLiteral("Binary Plot");
    case 3: return QStringLiteral("Triangular Plot");
    case 6: return QStringLiteral("Operation");
    case 7: return QStringLiteral("CIPW table");
    case 8: return QStringLiteral("REE spiders");
    case 9: return QStringLiteral("REE data table");
    case 10: return QStringLiteral("Eu/Eu* ");
    case 12: return QStringLiteral("Models");
    case 16: return QStringLiteral("Spiders");
    case 17: return QStringLiteral("non modal behaviour");
    // A number without a caption gets its form name, so 4 gives "Form4".
    default: return QStringLiteral("Form%1").arg(number);
    }
}

ShellForm* CreateShellForm(int number, QWidget* parent) {
    return new ShellForm(number, ShellFormCaption(number), parent);
}

}  // namespace kalvora
