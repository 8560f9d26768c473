#pragma once
// The CIPW table window: the table of the norm of every sample, 29 mineral
// buttons that choose minerals, and "Add to data table (SpaceBar)", which
// appends the chosen minerals to the data set.

#include <QString>
#include <QWidget>

#include <array>

class QPushButton;

namespace kalvora {

struct AppState;
class FlexGridWidget;
class WindowHost;

class CipwTableWindow : public QWidget {
    Q_OBJECT
public:
    CipwTableWindow(AppState& state, WindowHost& host, QWidget* parent = nullptr);
    ~CipwTableWindow() override;

    // Button k (0..28) is chosen (green) or not (red).
    bool Selected(int k) const { return selected_[static_cast<size_t>(k)]; }
    QPushButton* MineralButton(int k) const { return buttons_[static_cast<size_t>(k)]; }
    QPushButton* AddButton() const { return add_; }
    QPushButton* CloseButton() const { return close_; }
    FlexGridWidget* Grid() const { return grid_; }

    void MineralClick(int k);
    void AddClick();
    void CloseClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paintButton(int k);

    AppState& state_;
    WindowHost& host_;
    FlexGridWidget* grid_ = nullptr;
    std::array<QPushButton*, 29> buttons_{};
    std::array<bool, 29> selected_{};
    QPushButton* add_ = nullptr;
    QPushButton* close_ = nullptr;
};

inline const QString kCipwNoData =
    QStringLiteral("An Error Occurred: open an input file first: the CIPW norm is computed from a loaded data set");

// The CIPW Table command: with a data set loaded, computes the norm and
// shows the window; without one, says so (kCipwNoData) and shows nothing.
void RunCipwTableCommand(AppState& state, WindowHost& host);

// Computes the norm (CipwDone set only when it succeeded) and shows the
// CIPW table window with the focus, as the Operation window's CIPW button
// does.
void ShowCipwNorm(AppState& state, WindowHost& host);

}  // namespace kalvora
