/*
 * Builds the window for the two exponents of the Y axis and hands them to the graph code. OpenFor
 * must come first: it makes the graph the current one and fills the fields from that graph's
 * decades, and Ok later finds its target only through state_.graphs.CurrentGraph. Ok and Cancel
 * hide the window rather than destroy it, so the same widgets serve the next opening.
 */
#include "patterns/y_range_dialog.h"

#include "patterns/pattern_drawing.h"
#include "patterns/pattern_plot.h"
#include "patterns/space_key_filter.h"
#include "platform/window_host.h"
#include "state/app_state.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kalvora {

YRangeDialog::YRangeDialog(AppState& state, WindowHost& host, QWidget* parent)
    : QWidget(parent), state_(state), host_(host) {
    setObjectName(kYRangeForm);
    setWindowTitle(QString());
    auto* g = new QGridLayout(this);
    QFont bold(QStringLiteral("Arial"));
    bold.setPointSizeF(10.5);
    bold.setBold(true);
    auto label = [&](const char* name, const char* text, bool red) {
        auto* l = new QLabel(QLatin1String(text), this);
        l->setObjectName(QLatin1String(name));
        l->setFont(bold);
        if (red) l->setStyleSheet(QStringLiteral("color: #800000;"));
        return l;
    };
    text1 = new QLineEdit(this);
    text1->setObjectName(QStringLiteral("Text1"));
    text2 = new QLineEdit(this);
    text2->setObjectName(QStringLiteral("Text2"));
    for (QLineEdit* t : {text1, text2}) t->setAlignment(Qt::AlignCenter);
    g->addWidget(label("Label4", "Max.Y", true), 0, 0, 1, 2);
    g->addWidget(label("Label1", "10^", false), 1, 0);
    g->addWidget(text1, 1, 1);
    g->addWidget(label("Label5", "Min. Y", true), 2, 0, 1, 2);
    g->addWidget(label("Label2", "10^", false), 3, 0);
    g->addWidget(text2, 3, 1);
    cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("Command2"));
    okButton = new QPushButton(QStringLiteral("Ok (SpBar)"), this);
    okButton->setObjectName(QStringLiteral("Command1"));
    g->addWidget(cancelButton, 4, 0);
    g->addWidget(okButton, 4, 1);
    connect(okButton, &QPushButton::clicked, this, &YRangeDialog::Ok);
    // Cancel leaves the graph as it is; the emptied fields are filled again by the next OpenFor.
    connect(cancelButton, &QPushButton::clicked, this, [this] {
        text1->clear();
        text2->clear();
        host_.HideChild(this);
    });
    (new SpaceKeyFilter(this, [this] { Ok(); }))->Watch({text1, text2});
}

void YRangeDialog::OpenFor(int g) {
    // Both indexes are set before the window shows, because Ok takes no graph argument and reads
    // CurrentGraph. A graph running from 0.1 to 1000 would show -1 in text2 and 3 in text1.
    state_.graphs.CurrentGraph = static_cast<int16_t>(g);
    state_.graphs.ClickedGraph = static_cast<int16_t>(g);
    const PatternDecades d = DecadesOfGraph(state_, g);
    text2->setText(QString::number(d.lo));
    text1->setText(QString::number(d.hi));
    host_.ShowChild(this);
    text1->setFocus();
}

void YRangeDialog::Ok() {
    QString top = text1->text(), bottom = text2->text();
    const int g = state_.graphs.CurrentGraph;
    // IsGraphSlot comes first so that g is known to be a slot before it indexes the two flag
    // arrays.
    const bool pattern = IsGraphSlot(g) && (state_.graphs.GraphIsREE[static_cast<size_t>(g)] == kTrue ||
                                            state_.graphs.GraphIsSpider[static_cast<size_t>(g)] == kTrue);
    // The current graph may have changed while the window was open; if it is no longer a pattern
    // graph, the window closes without applying anything.
    if (!pattern) {
        host_.HideChild(this);
        return;
    }
    // A refused range keeps the dialog open for a correction.
    if (!ApplyPatternYRange(state_, top, bottom, host_.Prompt())) return;
    // The fields take back the same two strings that went through ApplyPatternYRange, and only
    // once it has accepted them.
    text1->setText(top);
    text2->setText(bottom);
    host_.HideChild(this);
}

}  // namespace kalvora
