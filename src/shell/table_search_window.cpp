#include "shell/table_search_window.h"

#include "platform/prompter.h"
#include "state/app_state.h"
#include "dataset/table_search.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStringList>

namespace kalvora {

TableSearchWindow::TableSearchWindow(AppState& state, Prompter& prompter, QWidget* parent)
    : QWidget(parent), state_(state), prompter_(prompter) {
    setObjectName(QStringLiteral("Form21"));
    setWindowTitle(QStringLiteral("Search on table"));
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(4, 2, 4, 2);
    cb1_ = new QComboBox(this);
    cb1_->setObjectName(QStringLiteral("CB1"));
    cb1_->setEditable(true);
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
    // A thin strip 4995 twips wide.
    setFixedWidth(4995 / 15);
    connect(search_, &QPushButton::clicked, this, &TableSearchWindow::SearchClick);
    connect(next_, &QPushButton::clicked, this, &TableSearchWindow::NextClick);
    connect(cancel_, &QPushButton::clicked, this, &TableSearchWindow::CancelClick);
}

void TableSearchWindow::FillSampleList() {
    const QString keep = cb1_->currentText();
    cb1_->clear();
    cb1_->addItems(TableSearchNames(state_));
    cb1_->setEditText(keep);
}

void TableSearchWindow::SearchClick() { searchFrom(1); }
void TableSearchWindow::NextClick() { searchFrom(state_.TableSearchRow + 1); }

void TableSearchWindow::searchFrom(int first) { SearchTable(state_, prompter_, cb1_->currentText(), first); }

void TableSearchWindow::CancelClick() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->hide();
    else hide();
}

}  // namespace kalvora
