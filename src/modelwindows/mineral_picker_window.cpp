/*
 * Shows a grid of phase names and passes the text of the clicked button to the NonModalWindow,
 * found through the host by form name, then hides itself.
 */
#include "modelwindows/mineral_picker_window.h"

#include "modelwindows/non_modal_window.h"
#include "platform/window_host.h"

#include <QGridLayout>
#include <QPushButton>

namespace kalvora {

MineralPickerWindow::MineralPickerWindow(WindowHost& host, QWidget* parent) : QWidget(parent), host_(host) {
    setObjectName(kMineralPickerForm);
    static const char* const kNames[8] = {"Olivine", "o-pyroxene", "c-pyroxene", "plagioclase",
                                          "spinel",  "amphibole",  "biotite",    "k-feldspar"};
    auto* grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    // Ten rows of four. The first eight buttons bear mineral names and the other 32 start as
    // "...".
    for (int i = 0; i < 40; ++i) {
        auto* b = new QPushButton(i < 8 ? QString::fromLatin1(kNames[i]) : QStringLiteral("..."), this);
        b->setObjectName(QStringLiteral("Command1_%1").arg(i));
        // Alternating pale backgrounds, row by row.
        b->setStyleSheet(QStringLiteral("background-color: %1;").arg(i / 4 % 2 ? "#fff8dc" : "#e0ffff"));
        b->setMinimumWidth(90);
        grid->addWidget(b, i / 4, i % 4);
        connect(b, &QPushButton::clicked, this, [this, i] { ButtonClick(i); });
        buttons_[static_cast<size_t>(i)] = b;
    }
}

// If that window does not exist the name goes nowhere, but the picker still closes. The index is
// not checked and must be 0 to 39.
void MineralPickerWindow::ButtonClick(int index) {
    if (auto* table = qobject_cast<NonModalWindow*>(host_.ExistingWindow(kNonModalForm)))
        table->SetPhaseName(buttons_[static_cast<size_t>(index)]->text());
    host_.HideChild(this);
}

}  // namespace kalvora
