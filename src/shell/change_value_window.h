#pragma once
// Form35: the change-value window.  Shows one value of the data set and
// stores the new value typed in its box.

#include "dataset/data_table.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kalvora {

// The form name the window is registered, found and named under.
inline constexpr char kChangeValueForm[] = "Form35";  // ChangeValueWindow

struct AppState;
class WindowHost;

// The window's outer size, frame included, in twips: the size its form was
// designed at.
inline constexpr int kChangeValueWidthTwips = 3330;
inline constexpr int kChangeValueHeightTwips = 3075;

class ChangeValueWindow : public QWidget {
    Q_OBJECT
public:
    // host: the main window, which shows and hides this window and shows its
    // messages.
    ChangeValueWindow(AppState& state, WindowHost& host, QWidget* parent = nullptr);

    // Fills the window for the value of grid cell (row, col); false when the
    // cell is not a value cell.
    bool Prepare(int row, int col);
    void OkClick();
    void CancelClick();

    QLabel* SampleLabel() const { return label6_; }
    QLabel* ElementLabel() const { return label7_; }
    QLabel* OldValueLabel() const { return label5_; }
    QLineEdit* NewValueBox() const { return text1_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppState& state_;
    WindowHost& host_;
    QLabel* label6_ = nullptr;
    QLabel* label7_ = nullptr;
    QLabel* label5_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    // The value the window shows.
    ChangeValueRequest request_;
};

}  // namespace kalvora
