/*
 * Lets the user type or pick a sample name and search the data table for it. Both search buttons
 * end in searchFrom, which passes the current text and a first row to SearchTable; they differ
 * only in that row. The position between searches is kept in the shared AppState, not in the
 * window.
 */
#include "shell/table_search_window.h"

#include "dataset/table_search.h"
#include "platform/prompter.h"
#include "platform/window_host.h"
#include "state/app_state.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

namespace kalvora {

TableSearchWindow::TableSearchWindow(AppState& state, WindowHost& host, QWidget* parent)
    : QWidget(parent), state_(state), host_(host) {
    setObjectName(kTableSearchForm);
    setWindowTitle(QStringLiteral("Search on table"));
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(1, 0, 1, 0);
    lay->setSpacing(2);
    // Small enough a font that the list and the buttons fit the thin strip.
    QFont small = font();
    small.setPointSizeF(7);
    setFont(small);
    cb1_ = new QComboBox(this);
    cb1_->setObjectName(QStringLiteral("CB1"));
    cb1_->setEditable(true);
    // Pressing Enter on typed text must not add it to the list, which holds sample names only.
    cb1_->setInsertPolicy(QComboBox::NoInsert);
    cb1_->setEditText(QStringLiteral("\\"));
    cb1_->setMinimumWidth(120);
    lay->addWidget(cb1_, 1);
    search_ = new QPushButton(QStringLiteral("Search"), this);
    next_ = new QPushButton(QStringLiteral("next"), this);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    for (QPushButton* b : {search_, next_, cancel_}) {
        // No key presses these buttons.
        b->setAutoDefault(false);
        b->setDefault(false);
        lay->addWidget(b);
    }
    // A thin strip: the main window's frame gives it its outer size.
    connect(search_, &QPushButton::clicked, this, &TableSearchWindow::SearchClick);
    connect(next_, &QPushButton::clicked, this, &TableSearchWindow::NextClick);
    connect(cancel_, &QPushButton::clicked, this, &TableSearchWindow::CancelClick);
}

void TableSearchWindow::FillSampleList() {
    // Clearing and refilling the combo box changes its edit text, so the text is saved first and
    // put back last.
    const QString keep = cb1_->currentText();
    cb1_->clear();
    cb1_->addItems(TableSearchNames(state_));
    cb1_->setEditText(keep);
}

void TableSearchWindow::SearchClick() { searchFrom(1); }
// Continues on the row after TableSearchRow: a value of 7 starts at row 8, and the initial 0
// starts at row 1, just as Search does.
void TableSearchWindow::NextClick() { searchFrom(state_.TableSearchRow + 1); }

void TableSearchWindow::searchFrom(int first) { SearchTable(state_, host_.Prompt(), cb1_->currentText(), first); }

void TableSearchWindow::CancelClick() { host_.HideChild(this); }

}  // namespace kalvora
