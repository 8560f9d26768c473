#pragma once
// Form22, "Search on graph": a list of the graph's point names (text can be
// typed), "Search (SpaceBar)" and "Cancel".  The space bar in the list runs
// the search and still reaches the text.

#include <QWidget>

#include <functional>

class QComboBox;
class QPushButton;

namespace kalvora {

// The form name the window is registered, found and named under.
inline constexpr char kGraphSearchForm[] = "Form22";  // GraphSearchWindow

struct AppState;
class WindowHost;

class GraphSearchWindow : public QWidget {
    Q_OBJECT
public:
    GraphSearchWindow(AppState& state, WindowHost& host, QWidget* parent = nullptr);

    // "Identify Sample on Graph": the window serves graph CurrentGraph; its
    // list is refilled with the graph's point names and its text emptied.
    void Open();
    void SearchClick();
    void CancelClick();

    QComboBox* Combo1() const { return combo_; }
    QPushButton* Command1() const { return search_; }
    QPushButton* Command2() const { return cancel_; }

    // The window of graph g that the search repaints (nullptr: none); the
    // installer finds the main window's graph windows.
    std::function<QWidget*(int g)> graphWidget;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppState& state_;
    WindowHost& host_;
    QComboBox* combo_ = nullptr;
    QPushButton* search_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace kalvora
