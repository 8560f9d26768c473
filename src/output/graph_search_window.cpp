/*
 * Drives a sample search from a small window, one step per timer tick, so that the event loop
 * keeps running while a marker blinks. Open fixes the graph and fills the name list; SearchClick
 * creates the search in run_ and takes its first step through Advance, which rearms the timer
 * until the search ends. EndSearch is the common way to break off a run, and it comes first
 * wherever the window is reopened, cancelled or given a new search.
 */
#include "output/graph_search_window.h"

#include "output/graph_search.h"
#include "platform/prompter.h"
#include "platform/units.h"
#include "platform/window_host.h"
#include "state/app_state.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

namespace kalvora {

namespace {

QFont Arial75() {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(7.5);
    return f;
}

}  // namespace

GraphSearchWindow::GraphSearchWindow(AppState& state, WindowHost& host, QWidget* parent)
    : QWidget(parent), state_(state), host_(host) {
    setObjectName(kGraphSearchForm);
    setWindowTitle(QStringLiteral("Search on graph"));
    setFont(Arial75());
    combo_ = new QComboBox(this);
    combo_->setObjectName(QStringLiteral("Combo1"));
    combo_->setEditable(true);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    combo_->setGeometry(TwipsToPixels(165), TwipsToPixels(90), TwipsToPixels(2292), TwipsToPixels(315));
    search_ = new QPushButton(QStringLiteral("Search (SpaceBar)"), this);
    search_->setObjectName(QStringLiteral("Command1"));
    search_->setGeometry(TwipsToPixels(2640), TwipsToPixels(60), TwipsToPixels(1695), TwipsToPixels(375));
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("Command2"));
    cancel_->setGeometry(TwipsToPixels(4440), TwipsToPixels(60), TwipsToPixels(975), TwipsToPixels(375));
    for (QPushButton* b : {search_, cancel_}) b->setAutoDefault(false);
    setFixedSize(TwipsToPixels(5550), TwipsToPixels(500));
    connect(search_, &QPushButton::clicked, this, &GraphSearchWindow::SearchClick);
    connect(cancel_, &QPushButton::clicked, this, &GraphSearchWindow::CancelClick);
    combo_->installEventFilter(this);
    timer_ = new QTimer(this);
    // Advance starts the timer again only after its step has returned, so no tick is pending while
    // a step waits for the answer to its question.
    timer_->setSingleShot(true);
    // A pattern's blink asks for pauses of only 10 ms, which need millisecond accuracy.
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, &GraphSearchWindow::Advance);
}

// A running search is ended before SearchGraph and the list change. The graph is taken once, here,
// so later changes of CurrentGraph do not affect the open window.
void GraphSearchWindow::Open() {
    EndSearch();
    combo_->clear();
    combo_->setEditText(QString());
    state_.SearchGraph = state_.graphs.CurrentGraph;
    combo_->addItems(SearchListNames(state_, state_.SearchGraph));
    // Cleared again because adding items to an empty combo box selects the first one and puts its
    // name into the text field.
    combo_->setEditText(QString());
    host_.ShowChild(this);
}

GraphSearchWindow::~GraphSearchWindow() = default;

void GraphSearchWindow::SearchClick() {
    // A search still running ends: its marker keeps its last colour.
    EndSearch();
    SearchHooks hooks;
    hooks.status = [this](const QString& text) { host_.SetPanelText(1, text); };
    hooks.askMore = [this](const QString& name) {
        return host_.Prompt().Message(name + kFoundQuestionTail, MsgButtons::YesNo) == MsgAnswer::Yes;
    };
    // Kept apart from SearchGraph so that Advance brings forward the graph this run was started
    // on.
    searchedGraph_ = state_.SearchGraph;
    run_ = std::make_unique<GraphSearch>(state_, searchedGraph_, combo_->currentText(), std::move(hooks));
    Advance();
}

// Called by the timer and directly by SearchClick, which shows the first colour without a pause.
void GraphSearchWindow::Advance() {
    if (!run_) return;
    if (run_->Step()) {
        // stepMs, when set, replaces the search's own pause of 40 ms for a single marker or 10 ms
        // for a pattern.
        timer_->start(stepMs.value_or(run_->StepMs()));
        return;
    }
    // The result is read before run_ is released. Stopped can only mean the answer No here,
    // because EndSearch drops its run without coming through Advance; after the other endings the
    // window stays open for another search.
    const SearchEnd end = run_->End();
    run_.reset();
    if (end != SearchEnd::Stopped) return;
    // No: the window goes and the graph searched stays in front.
    host_.HideChild(this);
    ShowGraphInFront(searchedGraph_);
}

// Does no harm when nothing runs. Stop must precede the reset: it gives a single marker its final
// light red, which destroying the search would not do.
void GraphSearchWindow::EndSearch() {
    timer_->stop();
    if (run_) run_->Stop();
    run_.reset();
}

// Does nothing when graphWidget is unset, or when it returns null or a widget that is not an MDI
// subwindow.
void GraphSearchWindow::ShowGraphInFront(int g) {
    QWidget* graph = graphWidget ? graphWidget(g) : nullptr;
    auto* sub = qobject_cast<QMdiSubWindow*>(graph);
    if (!sub) return;
    if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
    sub->raise();
}

void GraphSearchWindow::CancelClick() {
    EndSearch();
    host_.HideChild(this);
}

bool GraphSearchWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space &&
        watched == combo_) {
        // The search runs on the text as it stands; the blank then reaches it
        // (the list has the focus and hands its keys on to its text box).
        SearchClick();
    }
    // The base class returns false, so the key press is passed on rather than swallowed.
    return QWidget::eventFilter(watched, event);
}

}  // namespace kalvora
