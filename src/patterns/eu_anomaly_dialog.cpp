/*
 * Asks how the mean of Sm and Gd is to be taken and, on OK, adds the anomaly column to the data.
 * The constructor wires the OK button and the space bar to the same handler, so both take one
 * path. That path hands the method text to AppendEuAnomalyColumn first and only after a success
 * passes the new column number on to the lists, the picker and the table. Both ways out finish in
 * WindowHost::HideChild.
 */
#include "patterns/eu_anomaly_dialog.h"

#include "operations/elab_dati.h"
#include "patterns/ree.h"
#include "patterns/space_key_filter.h"
#include "platform/window_host.h"
#include "state/app_state.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kalvora {

EuAnomalyDialog::EuAnomalyDialog(AppState& state, WindowHost& host, QWidget* parent)
    : QWidget(parent), state_(state), host_(host) {
    setObjectName(kEuAnomalyForm);
    setWindowTitle(QStringLiteral("Eu/Eu* "));
    auto* g = new QGridLayout(this);
    label2 = new QLabel(QStringLiteral("Sm-Gd mean:"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    QFont bold(QStringLiteral("Arial"));
    bold.setPointSizeF(10.5);
    bold.setBold(true);
    label2->setFont(bold);
    label2->setStyleSheet(QStringLiteral("color: #800000;"));
    combo2 = new QComboBox(this);
    combo2->setObjectName(QStringLiteral("Combo2"));
    combo2->setEditable(true);
    // The item texts are also the values handed to AppendEuAnomalyColumn, spelling included, so
    // they cannot be reworded here alone.
    combo2->addItems({QStringLiteral("algebric"), QStringLiteral("geometric")});
    combo2->setEditText(QStringLiteral("algebric"));
    okButton = new QPushButton(QStringLiteral("Ok (SpaceBar)"), this);
    okButton->setObjectName(QStringLiteral("Command1"));
    cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("Command2"));
    g->addWidget(label2, 0, 0, 1, 2);
    g->addWidget(combo2, 1, 0, 1, 2);
    g->addWidget(cancelButton, 2, 0);
    g->addWidget(okButton, 2, 1);
    connect(okButton, &QPushButton::clicked, this, &EuAnomalyDialog::Ok);
    connect(cancelButton, &QPushButton::clicked, this, &EuAnomalyDialog::Cancel);
    auto* space = new SpaceKeyFilter(this, [this] { Ok(); });
    space->Watch({static_cast<QObject*>(combo2)});
    // The line edit is an object of its own inside the combo box and is watched separately.
    // lineEdit() is null for a combo box that is not editable, hence the test.
    if (combo2->lineEdit()) space->Watch({combo2->lineEdit()});
}

void EuAnomalyDialog::Ok() {
    // With any other anomaly element selected, OK just closes the dialog and leaves the data
    // alone.
    if (state_.patterns.AnomalyElement != QLatin1String("Eu")) {
        host_.HideChild(this);
        return;
    }
    // A method text that is neither of the two keeps the dialog open.
    if (!AppendEuAnomalyColumn(state_, combo2->currentText(), host_.Prompt())) return;
    // The new column in the column lists, the column picker and the data table.
    const int16_t n = state_.ElementCount;
    // The count is read after the append and used directly as the index, so column names count
    // from 1 and the newest is the last.
    ListColumnEverywhere(state_, state_.ElementNames[static_cast<size_t>(n)]);
    ElabDati& ops = ElabDatiObj(state_);
    ops.InserisciInForm13(n);
    ops.InserisciTabella(n);
    host_.HideChild(this);
}

void EuAnomalyDialog::Cancel() {
    // Discarded: the next opening shows the dialog as designed.
    combo2->setEditText(QStringLiteral("algebric"));
    // Ok does not reset anything, so a method accepted there stays in the combo box.
    setWindowTitle(QStringLiteral("Eu/Eu* "));
    host_.HideChild(this);
}

}  // namespace kalvora
