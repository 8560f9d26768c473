#pragma once
// Form10, the Eu/Eu* dialog: the method of Eu* ("algebric" mean or
// "geometric" mean of Sm and Gd); OK appends the Eu/Eu* column.

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace kalvora {

// The form name the window is registered, found and named under.
inline constexpr char kEuAnomalyForm[] = "Form10";  // EuAnomalyDialog

struct AppState;
class WindowHost;

class EuAnomalyDialog : public QWidget {
    Q_OBJECT
public:
    EuAnomalyDialog(AppState& state, WindowHost& host, QWidget* parent = nullptr);
    void Ok();
    void Cancel();

    QLabel* label2;
    QComboBox* combo2;
    QPushButton *okButton, *cancelButton;

private:
    AppState& state_;
    WindowHost& host_;
};

}  // namespace kalvora
