#pragma once
// FRMPICTURE, the graph window of one graph slot: an MDI child showing the
// slot's GraphWindowModel (caption, size, picture1 with Picture2 inside).
// The drawing code works on the model only; this class follows it.
// Closing the window frees its slot.

#include "canvas/graph_window_model.h"
#include "platform/picture_box_widget.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <functional>
#include <memory>

namespace kalvora {

struct AppState;

class FRMPICTURE : public QMdiSubWindow {
    Q_OBJECT
public:
    FRMPICTURE(AppState& state, std::shared_ptr<GraphWindowModel> model, QWidget* parent = nullptr);

    int Slot() const { return model_->Slot(); }
    GraphWindowModel& Model() { return *model_; }
    PictureBoxWidget& Pictures() { return *pictures_; }

    // Runs after the slot has been freed by the window's closing; the main
    // window clears its status bar here.
    std::function<void()> onClosed;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FollowSize();

    AppState& state_;
    std::shared_ptr<GraphWindowModel> model_;
    PictureBoxWidget* pictures_;
    bool closing_ = false;
};

// Makes every graph window model that the drawing code creates appear as
// an FRMPICTURE in `area`.  `created` (may be empty) hears of each new
// window, so the main window can keep it for Arrange Windows.
void InstallGraphWindows(AppState& state, QMdiArea& area, std::function<void(FRMPICTURE&)> created);

}  // namespace kalvora
