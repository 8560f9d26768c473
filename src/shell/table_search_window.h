#pragma once
// Form21: search of a sample in the data grid by the beginning of its name.

#include <QWidget>

class QComboBox;
class QPushButton;

namespace kalvora {

// The form name the window is registered, found and named under.
inline constexpr char kTableSearchForm[] = "Form21";  // TableSearchWindow

struct AppState;
class WindowHost;

// The strip's outer size, frame included, in twips: the size its form was
// designed at.
inline constexpr int kTableSearchWidthTwips = 4995;
inline constexpr int kTableSearchHeightTwips = 540;

class TableSearchWindow : public QWidget {
    Q_OBJECT
public:
    // host: the main window, which hides this window and shows its messages.
    TableSearchWindow(AppState& state, WindowHost& host, QWidget* parent = nullptr);

    // Empties the list and fills it with the sample names; the text stays.
    void FillSampleList();
    void SearchClick();
    void NextClick();
    void CancelClick();

    QComboBox* CB1() const { return cb1_; }
    QPushButton* SearchButton() const { return search_; }
    QPushButton* NextButton() const { return next_; }
    QPushButton* CancelButton() const { return cancel_; }

private:
    void searchFrom(int first);

    AppState& state_;
    WindowHost& host_;
    QComboBox* cb1_ = nullptr;
    QPushButton* search_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace kalvora
