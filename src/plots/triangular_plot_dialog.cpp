/*
 * Builds the dialog for ternary plots and carries its texts to PlotTriangular. Whether a plot is
 * new or replaces a graph is not kept in the dialog but in the shared state: Open and Cancel clear
 * TriangularReplot and its slot, OpenForRedraw sets them, and PlotTriangular reads them. The
 * column picker answers through the columnPicked signal, and the column lists follow the data set
 * through columnAdded and columnsReplaced. Space in a list or on the Plot button plots.
 */
#include "plots/triangular_plot_dialog.h"
#include "state/form_names.h"

#include "operations/column_picker_window.h"
#include "platform/prompter.h"
#include "platform/window_host.h"
#include "plots/plot_controls_widget.h"
#include "plots/triangular_plot.h"
#include "state/app_state.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace kalvora {

using namespace plot_controls;

namespace {

// The small sketch of the triangle: A at the top, B lower left, C lower right.
QLabel* Sketch(QWidget* parent) {
    QPixmap pm(90, 80);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF a(45, 14), b(12, 66), c(78, 66);
    p.drawLine(a, b);
    p.drawLine(b, c);
    p.drawLine(c, a);
    // Each letter is centred in a 12 by 12 box: A's runs from x 39 to 51, so its middle is the
    // apex at 45, and C's ends at x 90, the pixmap's right edge.
    p.drawText(QRectF(39, 0, 12, 12), Qt::AlignCenter, QStringLiteral("A"));
    p.drawText(QRectF(0, 66, 12, 12), Qt::AlignCenter, QStringLiteral("B"));
    p.drawText(QRectF(78, 66, 12, 12), Qt::AlignCenter, QStringLiteral("C"));
    p.end();
    QLabel* l = Label(parent, "Sketch", QString());
    l->setPixmap(pm);
    return l;
}

}  // namespace

TriangularPlotDialog::TriangularPlotDialog(AppState& state, WindowHost& host, QWidget* parent)
    : QWidget(parent), state_(state), host_(host) {
    setObjectName(kTriangularPlotForm);
    setWindowTitle(QStringLiteral("Triangular Plot"));
    QFont small(QStringLiteral("Arial"));
    small.setPointSizeF(7.5);
    setFont(small);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 6, 6, 6);
    auto* rows = new QGridLayout;
    static const char* kLabels[] = {"Label1", "Label2", "Label3"};
    static const char* kLists[] = {"Combo1", "Combo2", "Combo3"};
    static const char* kButtons[] = {"Command1", "Command2", "Command3"};
    static const char* kTargets[] = {"TriangularPlot1", "TriangularPlot2", "TriangularPlot3"};
    static const char* kCaptions[] = {"A:", "B:", "C:"};
    // Made before the loop because the handlers of the three picker buttons capture it; its place
    // in the dialog comes later, from the bottom row.
    QPushButton* plot = Button(this, "Command6", QStringLiteral("T_Plot (SpaceBarr)"));
    for (int i = 0; i < 3; ++i) {
        rows->addWidget(Label(this, kLabels[i], QString::fromLatin1(kCaptions[i])), i, 0);
        QComboBox* c = plot_controls::List(this, kLists[i], QStringLiteral("Select"));
        c->setMinimumWidth(150);
        lists_[static_cast<size_t>(i)] = c;
        rows->addWidget(c, i, 1);
        QPushButton* b = Button(this, kButtons[i], QStringLiteral("..."));
        b->setFixedWidth(26);
        rows->addWidget(b, i, 2);
        const char* target = kTargets[i];
        // The target text tells the three lists apart: it is stored before the picker opens and
        // comes back in columnPicked, where the lists with another target ignore it. For B,
        // TriangularPlot2 goes out and Combo2 alone is filled.
        connect(b, &QPushButton::clicked, this, [this, target, plot] {
            plot->setFocus();
            state_.operations.ElementPickerTarget = QString::fromLatin1(target);
            int left = 0, top = 0;
            ChildPosition(this, left, top);
            MostraForm13(state_, host_, left, top);
        });
        connect(&state_.events, &AppEvents::columnPicked, this, [c, target](const QString& to, const QString& name) {
            if (to != QLatin1String(target)) return;
            c->setEditText(name);
            c->setFocus();
        });
    }
    lay->addLayout(rows);

    auto* frame = new QGroupBox(QStringLiteral("Graph Characteristic"), this);
    auto* fl = new QHBoxLayout(frame);
    auto framed = [&](const QString& caption, QComboBox* list) {
        auto* box = new QGroupBox(caption, frame);
        auto* bl = new QVBoxLayout(box);
        bl->addWidget(list);
        bl->addStretch(1);
        fl->addWidget(box);
    };
    combo4_ = plot_controls::List(frame, "Combo4", QStringLiteral("500x500"),
                                  {QStringLiteral("300x300"), QStringLiteral("500x500"), QStringLiteral("700x700")});
    combo7_ = plot_controls::List(frame, "Combo7", QStringLiteral("Med"),
                                  {QStringLiteral("Min"), QStringLiteral("Med"), QStringLiteral("Max")});
    combo5_ = plot_controls::List(frame, "Combo5", QStringLiteral("2"), {QStringLiteral("1"), QStringLiteral("2")});
    framed(QStringLiteral("Graph Dim"), combo4_);
    framed(QStringLiteral("Symbol Dim"), combo7_);
    framed(QStringLiteral("Symbol Width"), combo5_);
    fl->addWidget(Sketch(frame));
    lay->addWidget(frame);

    auto* buttons = new QHBoxLayout;
    QPushButton* operation = Button(this, "Command5", QStringLiteral("Operation"));
    QPushButton* cancel = Button(this, "Command4", QStringLiteral("Cancel"));
    buttons->addWidget(operation);
    buttons->addWidget(cancel);
    buttons->addWidget(plot);
    lay->addLayout(buttons);

    // Both the list and its line edit are watched, so Space is caught whichever of them receives
    // the key press.
    for (QComboBox* c : {lists_[0], lists_[1], lists_[2], combo4_, combo5_, combo7_}) {
        c->installEventFilter(this);
        if (c->lineEdit()) c->lineEdit()->installEventFilter(this);
    }
    plot->installEventFilter(this);
    connect(plot, &QPushButton::clicked, this, &TriangularPlotDialog::Plot);
    connect(cancel, &QPushButton::clicked, this, &TriangularPlotDialog::Cancel);
    connect(operation, &QPushButton::clicked, this, [this, plot] {
        state_.operations.OperationCaller = 3;
        plot->setFocus();
        if (QWidget* w = host_.Window(kOperationForm)) host_.ShowChild(w, true);
    });

    connect(&state_.events, &AppEvents::columnAdded, this, [this](const QString& name) {
        for (QComboBox* c : lists_) c->addItem(name);
    });
    connect(&state_.events, &AppEvents::columnsReplaced, this, &TriangularPlotDialog::ListColumns);
}

// RefillList puts the shown text back, so a chosen name survives a refill even when the new
// columns lack it; PlotTriangular then refuses that name.
void TriangularPlotDialog::ListColumns(const QStringList& names) {
    for (QComboBox* c : lists_) RefillList(c, names);
}

void TriangularPlotDialog::refill() { ListColumns(ColumnNames(state_.ElementNames.data(), state_.ElementCount)); }

void TriangularPlotDialog::Open() {
    if (state_.DataLoaded != kTrue) {
        host_.Prompt().Message(QStringLiteral("An Error Occurred: open an input file first"), MsgButtons::Ok,
                               QStringLiteral("Error"));
        return;
    }
    // A Plot from the menu draws a new graph, whatever graph was double
    // clicked before.
    state_.graphs.TriangularReplot = kFalse;
    state_.plots.TriangularReplotSlot = 0;
    refill();
    host_.ShowChild(this, true);
}

void TriangularPlotDialog::OpenForRedraw(int g) {
    GraphState& gs = state_.graphs;
    // The mode and the slot go together: PlotTriangular redraws in place when the mode is set and
    // the slot still holds a triangular graph, and otherwise opens a new one.
    gs.TriangularReplot = kTrue;
    state_.plots.TriangularReplotSlot = static_cast<int16_t>(g);
    refill();
    // toInt gives 0 for an apex that holds no number, and 0 fails the range test below. Such a
    // list keeps the text it had, as does one whose column number exceeds ElementCount: with 40
    // columns, 41 is passed over.
    const std::array<int, 3> apex{gs.GraphApexTop[g].toInt(), gs.GraphApexLeft[g].toInt(),
                                  gs.GraphApexRight[g].toInt()};
    for (size_t i = 0; i < 3; ++i)
        if (apex[i] >= 1 && apex[i] <= state_.ElementCount) lists_[i]->setEditText(state_.ElementNames[apex[i]]);
    host_.ShowChild(this, true);
}

void TriangularPlotDialog::Plot() {
    TriangularPlotTexts t;
    t.a = lists_[0]->currentText();
    t.b = lists_[1]->currentText();
    t.c = lists_[2]->currentText();
    t.size = combo4_->currentText();
    t.symbolSize = combo7_->currentText();
    t.symbolWidth = combo5_->currentText();
    // Only a drawn plot closes the dialog; after a refusal or with no free slot it stays open with
    // its texts, ready for another try.
    if (PlotTriangular(state_, host_.Prompt(), t) == PlotOutcome::Drawn) host_.HideChild(this);
}

void TriangularPlotDialog::Cancel() {
    // Hiding alone would leave the redraw request standing in the shared state.
    state_.graphs.TriangularReplot = kFalse;
    state_.plots.TriangularReplotSlot = 0;
    host_.HideChild(this);
}

bool TriangularPlotDialog::eventFilter(QObject* watched, QEvent* event) {
    // Returning true stops the key here: the lists do not get a blank typed into them, and the
    // Plot button does not also act on the press, which would plot twice.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        Plot();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kalvora
