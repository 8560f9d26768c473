#pragma once
// Form13, the column picker: 100 buttons, one per data column, whose
// captions follow the data set; a click writes the column's name into the
// list that opened the picker (ElementPickerTarget).

#include <QWidget>

#include <array>

class QPushButton;

namespace kalvora {

struct AppState;
class WindowHost;

class ColumnPickerWindow : public QWidget {
    Q_OBJECT
public:
    ColumnPickerWindow(AppState& state, WindowHost& host, QWidget* parent = nullptr);

    // Rereads every button's caption and enabled state from the state.
    void Refresh();
    QPushButton* Button(int i) const { return (i >= 0 && i < 100) ? buttons_[static_cast<size_t>(i)] : nullptr; }
    QPushButton* CancelButton() const { return cancel_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppState& state_;
    WindowHost& host_;
    std::array<QPushButton*, 100> buttons_{};
    QPushButton* cancel_ = nullptr;
};

// The picker's outer size in twips.
inline constexpr int kPickerWidthTwips = 10575;
inline constexpr int kPickerHeightTwips = 7725;

// Shows the picker at the opener's left and top (twips of the client
// area), moved left and up until it lies within the main window; the place
// it takes is written back.
void MostraForm13(AppState& state, WindowHost& host, int& left, int& top);
// The left and top (twips) of a child window of the client area.
void ChildPosition(QWidget* w, int& left, int& top);

}  // namespace kalvora
