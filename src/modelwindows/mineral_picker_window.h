#pragma once
// Form18, the mineral picker: forty buttons in ten rows of four (index =
// 4 x row + column) naming the melting phases ("Olivine" ... "k-feldspar",
// then spare buttons "..."); a click names the phase of Form17 last
// clicked and hides the picker.  A window without border or title bar.

#include <QWidget>

#include <array>

class QPushButton;

namespace kalvora {

// The form name the window is registered, found and named under.
inline constexpr char kMineralPickerForm[] = "Form18";  // MineralPickerWindow

class WindowHost;

class MineralPickerWindow : public QWidget {
    Q_OBJECT
public:
    explicit MineralPickerWindow(WindowHost& host, QWidget* parent = nullptr);
    void ButtonClick(int index);
    QPushButton* Button(int index) const { return buttons_[static_cast<size_t>(index)]; }

private:
    WindowHost& host_;
    std::array<QPushButton*, 40> buttons_{};
};

}  // namespace kalvora
