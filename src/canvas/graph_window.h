#pragma once
// FRMPICTURE, the graph window of one graph slot: an MDI child showing the
// slot's GraphWindowModel (caption, size, picture1 with Picture2 inside).
// The drawing code works on the model only; this class follows it.
// Closing the window frees its slot.

#include "canvas/graph_window_events.h"
#include "canvas/graph_window_model.h"
#include "platform/picture_box_widget.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <functional>
#include <memory>

namespace kalvora {

struct AppState;
class WindowHost;

class FRMPICTURE : public QMdiSubWindow {
    Q_OBJECT
public:
    // host (may be null in tests of the window alone) gives the popup menu,
    // the status bar and the windows that picks fill.
    FRMPICTURE(AppState& state, std::shared_ptr<GraphWindowModel> model, WindowHost* host = nullptr,
               QWidget* parent = nullptr);

    int Slot() const { return model_->Slot(); }
    GraphWindowModel& Model() { return *model_; }
    PictureBoxWidget& Pictures() { return *pictures_; }

    // Runs after the slot has been freed by the window's closing; the main
    // window clears its status bar here.
    std::function<void()> onClosed;

    // The mouse on picture 1 (picture1) or 2 (Picture2), in its scale
    // units; the widget's signals arrive here, and tests call them directly.
    void PictureMouseMove(int picture, double x, double y);
    void PicturePress(int picture, Qt::MouseButton button);
    void PictureRelease(int picture, Qt::MouseButton button);
    void PictureClick(int picture);
    void PictureDoubleClick(int picture);

    // The slot this window draws: the number in its Tag (its model's slot
    // before a graph has set the Tag).
    int TagSlot() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The size the graph gives the window, widened where its title would be
    // cut (as far as the client area allows).
    void FollowSize();
    int TitleWidth() const;
    void ClearPanels();
    void SetPanel(int n, const QString& text);
    QString Panel(int n) const;
    // Shows the popup menu with the items of the graph's kind; the release
    // also sets "Change Model" from the status bar on a plain X-Y graph.
    void ShowPopup(int g, bool fromRelease);
    void ModelPointCheck();
    // Tells the model windows of the press or release (their parameter
    // panel hides).
    void HideModelPanel();
    void Deliver(const std::vector<ServedPick>& picks);

    AppState& state_;
    std::shared_ptr<GraphWindowModel> model_;
    WindowHost* host_;
    PictureBoxWidget* pictures_;
    bool closing_ = false;
    // A right press on Picture2 opened the menu: its release does not open
    // it again (one right click shows the menu once).
    bool menuOpenedOnPress_ = false;
};

// Makes every graph window model that the drawing code creates appear as
// an FRMPICTURE in `area`.  `created` (may be empty) hears of each new
// window, so the main window can keep it for Arrange Windows.
void InstallGraphWindows(AppState& state, QMdiArea& area, std::function<void(FRMPICTURE&)> created,
                         WindowHost* host = nullptr);

}  // namespace kalvora
