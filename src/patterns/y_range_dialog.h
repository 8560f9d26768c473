#pragma once
// Form11, the Y-range dialog of pattern graphs: the bottom and top decades
// of the Y axis as exponents of ten; Ok redraws the graph in place.

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace kalvora {

// The form name the window is registered, found and named under.
inline constexpr char kYRangeForm[] = "Form11";  // YRangeDialog

struct AppState;
class WindowHost;

class YRangeDialog : public QWidget {
    Q_OBJECT
public:
    YRangeDialog(AppState& state, WindowHost& host, QWidget* parent = nullptr);
    // The graph window's double click on the frame of graph g.
    void OpenFor(int g);
    void Ok();

    QLineEdit *text1, *text2;  // top, bottom
    QPushButton *okButton, *cancelButton;

private:
    AppState& state_;
    WindowHost& host_;
};

}  // namespace kalvora
