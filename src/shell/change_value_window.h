#pragma once
// Form35: the change-value window.  Shows one value of the data set and
// stores the new value typed in its box.

#include "dataset/data_table.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kalvora {

struct AppState;
class MDIForm1;
class Prompter;

class ChangeValueWindow : public QWidget {
    Q_OBJECT
public:
    ChangeValueWindow(AppState& state, Prompter& prompter, MDIForm1& main, QWidget* parent = nullptr);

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
    Prompter& prompter_;
    MDIForm1& main_;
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
