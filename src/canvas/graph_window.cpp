#include "canvas/graph_window.h"

#include "canvas/graph_slots.h"
#include "canvas/graph_window_events.h"
#include "canvas/kalplot.h"
#include "platform/prompter.h"
#include "platform/window_host.h"
#include "state/app_state.h"
#include "state/log10.h"
#include "state/number_format.h"

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QFontMetrics>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionTitleBar>

#include <algorithm>
#include <cmath>

namespace kalvora {

FRMPICTURE::FRMPICTURE(AppState& state, std::shared_ptr<GraphWindowModel> model, WindowHost* host, QWidget* parent)
    : QMdiSubWindow(parent), state_(state), model_(std::move(model)), host_(host) {
    setAttribute(Qt::WA_DeleteOnClose);
    // A fixed tool-window border with a close box only.
    setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    pictures_ = new PictureBoxWidget(model_->picture1, &model_->Picture2, this);
    setWidget(pictures_);
    setWindowTitle(model_->Caption());
    FollowSize();

    GraphWindowModel* m = model_.get();
    connect(m, &GraphWindowModel::captionChanged, this, [this](const QString& caption) {
        setWindowTitle(caption);
        FollowSize();
    });
    connect(m, &GraphWindowModel::sizeChanged, this, &FRMPICTURE::FollowSize);
    connect(m, &GraphWindowModel::shown, this, [this] {
        show();
        raise();
    });
    connect(m, &GraphWindowModel::hidden, this, &QWidget::hide);
    // The model closed (for instance by the closing of the data window):
    // take the window away without running the slot's closing again.
    connect(m, &GraphWindowModel::closed, this, [this] {
        if (closing_) return;
        closing_ = true;
        close();
    });
    // A redraw starts by clearing its pictures: a hover this window showed
    // ends with it, since the point it named may be gone or moved.
    for (PictureBox* p : {&m->picture1, &m->Picture2})
        connect(p, &PictureBox::cleared, this, [this] {
            if (EndHoverOnGraph(state_, TagSlot())) ClearPanels();
        });
    connect(pictures_, &PictureBoxWidget::mouseMoved, this,
            [this](int pic, Qt::MouseButtons, double x, double y) { PictureMouseMove(pic, x, y); });
    connect(pictures_, &PictureBoxWidget::mousePressed, this,
            [this](int pic, Qt::MouseButton b, double, double) { PicturePress(pic, b); });
    connect(pictures_, &PictureBoxWidget::mouseReleased, this,
            [this](int pic, Qt::MouseButton b, double, double) { PictureRelease(pic, b); });
    connect(pictures_, &PictureBoxWidget::clicked, this, &FRMPICTURE::PictureClick);
    connect(pictures_, &PictureBoxWidget::doubleClicked, this, &FRMPICTURE::PictureDoubleClick);
}

int FRMPICTURE::TagSlot() const {
    bool ok = false;
    const double v = model_->Tag().toDouble(&ok);
    return ok ? static_cast<int>(std::lround(v)) : model_->Slot();
}

void FRMPICTURE::FollowSize() {
    const int w = model_->WidthTwips() / kTwipsPerPixel;
    const int h = model_->HeightTwips() / kTwipsPerPixel;
    resize(std::max(w, TitleWidth()), h);
}

int FRMPICTURE::TitleWidth() const {
    if (windowTitle().isEmpty()) return 0;
    // The width the title bar's label has at the present width, and what the
    // frame, the icon and the close box take beside it; the title is drawn
    // bold.
    QStyleOptionTitleBar opt;
    opt.initFrom(this);
    opt.rect = QRect(0, 0, width(), style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, this));
    opt.titleBarFlags = windowFlags();
    opt.subControls = QStyle::SC_All;
    const QRect label = style()->subControlRect(QStyle::CC_TitleBar, &opt, QStyle::SC_TitleBarLabel, this);
    QFont bold = font();
    bold.setBold(true);
    const int needed = QFontMetrics(bold).horizontalAdvance(windowTitle()) + 8 + (width() - label.width());
    // Never wider than the client area it opens in.
    const QWidget* area = parentWidget();
    return area ? std::min(needed, area->width()) : needed;
}

void FRMPICTURE::SetPanel(int n, const QString& text) {
    if (host_) host_->SetPanelText(n, text);
}

QString FRMPICTURE::Panel(int n) const { return host_ ? host_->PanelText(n) : QString(); }

void FRMPICTURE::ClearPanels() {
    for (int i = 1; i <= 3; ++i) SetPanel(i, QString());
}

// ---------------------------------------------------------------- mouse --

void FRMPICTURE::PictureMouseMove(int picture, double x, double y) {
    const int g = TagSlot();
    state_.graphs.HoverGraph = static_cast<int16_t>(g);
    state_.graphs.CurrentGraph = static_cast<int16_t>(g);
    const bool mostra = KalplotObj(state_).MostraSpecifiche;
    const HoverResult r = picture == 1 ? HoverOnPicture1(state_, state_.points, g, x, y, mostra)
                                       : HoverOnPicture2(state_, state_.points, g, x, y, mostra);
    if (r.pattern != 0) emit state_.events.highlightPattern(g, r.pattern);
    if (!r.hit) {
        // Off the point: its marker, read-out and name end.
        if (EndHover(state_)) ClearPanels();
        return;
    }
    EndHover(state_);  // a marker shown elsewhere goes
    SetPanel(1, r.hit->panel1);
    SetPanel(2, r.hit->panel2);
    SetPanel(3, r.hit->panel3);
    if (picture == 1) model_->picture1.ShowShapeAt(GraphWindowModel::kShape1, r.hit->markerX, r.hit->markerY);
    else model_->Picture2.ShowShapeAt(GraphWindowModel::kShape2, r.hit->markerX, r.hit->markerY);
    state_.GraphWindow.HoverSampleName = r.hit->name;
    state_.GraphWindow.HoverNameGraph = static_cast<int16_t>(g);
}

void FRMPICTURE::PictureClick(int picture) {
    // The marker and the read-out go; the name stays while the mouse is on
    // the point.
    if (picture == 1) {
        model_->picture1.HideShape(GraphWindowModel::kShape1);
        ClearPanels();
        return;
    }
    model_->Picture2.HideShape(GraphWindowModel::kShape2);
    ClearPanels();
    // The pattern markers 1..40 of the graph under the mouse.
    const int g = state_.graphs.CurrentGraph;
    if (IsGraphSlot(g) && state_.graphs.HasGraphWindow(g)) {
        PictureBox& p2 = state_.graphs.GraphWindows(g).Picture2;
        for (int i = 1; i <= 40; ++i) p2.HideShape(GraphWindowModel::kShape3First + i);
    }
}

void FRMPICTURE::ShowPopup(int g, bool fromRelease) {
    if (!host_) return;
    QMenu* menu = host_->Menu(QStringLiteral("mnuPopupGraph"));
    if (!menu) return;
    if (fromRelease && IsPlainXYGraph(state_, g))
        if (QAction* a = host_->Action(QStringLiteral("opzCangeModel"))) a->setVisible(PanelNamesModelPoint(Panel(1)));
    for (const auto& [name, shown] : GraphPopupItems(state_, g))
        if (QAction* a = host_->Action(name)) a->setVisible(shown);
    menu->popup(QCursor::pos());
}

void FRMPICTURE::PictureRelease(int picture, Qt::MouseButton button) {
    if (button != Qt::RightButton) {
        HideModelPanel();
        return;
    }
    if (picture == 2 && menuOpenedOnPress_) {
        menuOpenedOnPress_ = false;
        return;
    }
    setFocus();
    state_.graphs.ClickedGraph = static_cast<int16_t>(TagSlot());
    ShowPopup(state_.graphs.CurrentGraph, true);
    HideModelPanel();
}

void FRMPICTURE::HideModelPanel() { emit state_.events.graphMouseButton(); }

void FRMPICTURE::ModelPointCheck() {
    const int g = state_.graphs.CurrentGraph;
    const std::optional<int> k = ModelPointOnPanel(state_, g, Panel(1));
    if (!k) return;
    if (!ReadModelPointElements(state_, g, *k)) return;  // a missing or short file ends the check silently
    if (host_)
        if (QAction* a = host_->Action(QStringLiteral("opzCangeModel"))) a->setVisible(true);
}

void FRMPICTURE::Deliver(const std::vector<ServedPick>& picks) {
    // Each pick is said in a message, then the window that asked for it
    // takes it.
    for (const ServedPick& p : picks) {
        if (host_) host_->Prompt().Message(PickMessage(p));
        emit state_.events.pickServed(p);
    }
}

void FRMPICTURE::PicturePress(int picture, Qt::MouseButton button) {
    GraphState& gs = state_.graphs;
    const int g = TagSlot();
    HideModelPanel();
    if (picture == 1) {
        if (host_)
            if (QAction* a = host_->Action(QStringLiteral("opzCangeModel"))) a->setVisible(false);
        ModelPointCheck();
        gs.ClickedGraph = gs.HoverGraph;
        if (!model_->picture1.ShapeAt(GraphWindowModel::kShape1).visible) return;
        const QString panel = Panel(1);
        if (panel.size() < 8) return;
        const QString name = panel.mid(8);
        const int n = (IsGraphSlot(g)) ? std::min<int>(gs.GraphPointCount[g], PointRegistry::kPoints) : 0;
        for (int i = 1; i <= n; ++i)
            if (state_.points.PointSampleName(i, g) == name) {
                state_.GraphWindow.HoverSampleName = name;
                break;
            }
        Deliver(ServePicks(state_, 1));
        return;
    }
    ModelPointCheck();
    gs.ClickedGraph = gs.HoverGraph;
    if (button == Qt::RightButton) {
        setFocus();
        gs.ClickedGraph = static_cast<int16_t>(g);
        menuOpenedOnPress_ = true;
        ShowPopup(g, false);
    } else if (button == Qt::LeftButton) {
        if (IsGraphSlot(g) && gs.GraphPointCount[g] >= 1) Deliver(ServePicks(state_, 2));
    }
}

void FRMPICTURE::PictureDoubleClick(int picture) {
    const int s = TagSlot();
    const std::optional<GraphDoubleClick> c =
        picture == 1 ? DoubleClickOnPicture1(state_, s) : DoubleClickOnPicture2(state_, s);
    if (!c) return;
    emit state_.events.graphDoubleClicked(*c, s);
}

void FRMPICTURE::closeEvent(QCloseEvent* event) {
    // Closing cannot be cancelled.
    if (EndHoverOnGraph(state_, TagSlot())) ClearPanels();
    if (!closing_) {
        closing_ = true;
        CloseGraphWindow(state_.graphs, model_->Slot());
    }
    if (onClosed) onClosed();
    event->accept();
    QMdiSubWindow::closeEvent(event);
}

void InstallGraphWindows(AppState& state, QMdiArea& area, std::function<void(FRMPICTURE&)> created, WindowHost* host) {
    QMdiArea* where = &area;
    // The last listener of a new data set that the main window's installers
    // connect.
    if (host)
        QObject::connect(&state.events, &AppEvents::dataSetInstalled, &host->HostObject(),
                         [&state] { MarkGraphsFromEarlierData(state); });
    // The windows live in the area: once it is gone, no window is made.
    QObject::connect(&state.events, &AppEvents::graphWindowCreated, where, [&state, where, created, host](int g) {
        const std::shared_ptr<GraphWindowModel>& model = state.graphs.graphWindowStore[g];
        auto* window = new FRMPICTURE(state, model, host);
        where->addSubWindow(window);
        if (created) created(*window);
        if (model->IsShown()) window->show();
    });
}

}  // namespace kalvora
