/*
 * Shows a SamplePicker as two list widgets and turns button clicks into moves between them. The
 * picker holds the data and the widgets are only a view: each move reads the selected rows,
 * changes the picker and then rebuilds both widgets. Open must come first, since it fills the
 * picker and stores the callback that Ok later calls with the chosen names. Cancel hides the
 * window without calling it.
 */
#include "patterns/sample_picker_dialog.h"

#include "patterns/pattern_form_widget.h"
#include "patterns/space_key_filter.h"
#include "platform/window_host.h"

#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kalvora {

namespace {

QListWidget* Grid(QWidget* parent, const char* name) {
    auto* w = new QListWidget(parent);
    w->setObjectName(QLatin1String(name));
    w->setSelectionMode(QAbstractItemView::ExtendedSelection);
    w->setMinimumWidth(200);
    return w;
}

}  // namespace

SamplePickerDialog::SamplePickerDialog(WindowHost& host, QWidget* parent) : QWidget(parent), host_(host) {
    setObjectName(kSamplePickerForm);
    setWindowTitle(QString());
    auto* grid = new QGridLayout(this);
    mfg1 = Grid(this, "MFG1");
    mfg2 = Grid(this, "MfG2");
    addButton = NamedButton(this, "Command3", QStringLiteral("Add -->"));
    removeButton = NamedButton(this, "Command4", QStringLiteral("<-- Remove"));
    addAllButton = NamedButton(this, "Command5", QStringLiteral("Add all"));
    removeAllButton = NamedButton(this, "Command6", QStringLiteral("Remove All"));
    cancelButton = NamedButton(this, "Command2", QStringLiteral("Cancel"));
    okButton = NamedButton(this, "Command1", QStringLiteral("Add to sample list (Enter)"));
    auto* moves = new QVBoxLayout;
    for (QPushButton* b : {addButton, removeButton, addAllButton, removeAllButton}) moves->addWidget(b);
    moves->addStretch();
    grid->addWidget(mfg1, 0, 0);
    grid->addLayout(moves, 0, 1);
    grid->addWidget(mfg2, 0, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cancelButton);
    bottom->addWidget(okButton);
    grid->addLayout(bottom, 1, 0, 1, 3);
    okButton->setDefault(true);

    // Wraps a move so that focus goes to OK first and the widgets are redrawn last. f has to read
    // the selection before Show runs, because rebuilding the items clears it.
    auto act = [this](auto f) {
        return [this, f] {
            okButton->setFocus();
            f();
            Show();
        };
    };
    connect(addButton, &QPushButton::clicked, this, act([this] { picker_.AddSelected(SelectedRows(mfg1)); }));
    connect(removeButton, &QPushButton::clicked, this, act([this] { picker_.RemoveSelected(SelectedRows(mfg2)); }));
    connect(addAllButton, &QPushButton::clicked, this, act([this] { picker_.AddAll(); }));
    connect(removeAllButton, &QPushButton::clicked, this, act([this] { picker_.RemoveAll(); }));
    connect(okButton, &QPushButton::clicked, this, &SamplePickerDialog::Ok);
    connect(cancelButton, &QPushButton::clicked, this, [this] { host_.HideChild(this); });
    (new SpaceKeyFilter(this, [this] { Ok(); }))->Watch({mfg1});
    (new SpaceKeyFilter(this, [this] { addAllButton->click(); }))->Watch({mfg2});
}

// Sorting makes names arrive in list order, whatever order the rows were clicked in: rows picked
// as 5, 2 are moved as 2, 5.
std::vector<int> SamplePickerDialog::SelectedRows(const QListWidget* w) {
    std::vector<int> rows;
    for (const QModelIndex& i : w->selectionModel()->selectedRows()) rows.push_back(i.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void SamplePickerDialog::Show() {
    auto fill = [](QListWidget* w, const std::vector<QString>& rows) {
        w->clear();
        for (const QString& r : rows) w->addItem(r);
    };
    fill(mfg1, picker_.Left());
    fill(mfg2, picker_.Right());
}

void SamplePickerDialog::Open(int rows, const QStringList& left, const QStringList& right,
                              std::function<void(const QStringList&)> onOk) {
    // Fill replaces both lists, so moves left over from a cancelled session do not reappear. The
    // callback is replaced too, which lets several dialogs share this window.
    picker_.Fill(rows, left, right);
    onOk_ = std::move(onOk);
    Show();
    host_.ShowChild(this);
    mfg1->setFocus();
}

void SamplePickerDialog::Ok() {
    // The callback may be empty; the window then just closes.
    if (onOk_) onOk_(picker_.Chosen());
    host_.HideChild(this);
}

}  // namespace kalvora
