#include "canvas/graph_window.h"

#include "canvas/graph_slots.h"
#include "state/app_state.h"

#include <QCloseEvent>

namespace kalvora {

FRMPICTURE::FRMPICTURE(AppState& state, std::shared_ptr<GraphWindowModel> model, QWidget* parent)
    : QMdiSubWindow(parent), state_(state), model_(std::move(model)) {
    setAttribute(Qt::WA_DeleteOnClose);
    // A fixed tool-window border with a close box only.
    setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    pictures_ = new PictureBoxWidget(model_->picture1, &model_->Picture2, this);
    setWidget(pictures_);
    setWindowTitle(model_->Caption());
    FollowSize();

    GraphWindowModel* m = model_.get();
    connect(m, &GraphWindowModel::captionChanged, this, &QWidget::setWindowTitle);
    connect(m, &GraphWindowModel::sizeChanged, this, &FRMPICTURE::FollowSize);
    connect(m, &GraphWindowModel::shown, this, [this] {
        show();
        raise();
    });
    // The model closed (for instance by the closing of the data window):
    // take the window away without running the slot's closing again.
    connect(m, &GraphWindowModel::closed, this, [this] {
        if (closing_) return;
        closing_ = true;
        close();
    });
}

void FRMPICTURE::FollowSize() {
    const int w = model_->WidthTwips() / kTwipsPerPixel;
    const int h = model_->HeightTwips() / kTwipsPerPixel;
    resize(w, h);
}

void FRMPICTURE::closeEvent(QCloseEvent* event) {
    // Closing cannot be cancelled.
    if (!closing_) {
        closing_ = true;
        CloseGraphWindow(state_.graphs, model_->Slot());
    }
    if (onClosed) onClosed();
    event->accept();
    QMdiSubWindow::closeEvent(event);
}

void InstallGraphWindows(AppState& state, QMdiArea& area, std::function<void(FRMPICTURE&)> created) {
    QMdiArea* where = &area;
    state.graphs.onGraphWindowCreated = [&state, where, created](GraphWindowModel& model) {
        auto* window = new FRMPICTURE(state, state.graphs.graphWindowStore[model.Slot()]);
        where->addSubWindow(window);
        if (created) created(*window);
        if (model.IsShown()) window->show();
    };
}

}  // namespace kalvora
