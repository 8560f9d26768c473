#pragma once
// Form22, "Search on graph": a list of the graph's point names (text can be
// typed), "Search (SpaceBar)" and "Cancel".  The space bar in the list runs
// the search and still reaches the text.  A timer drives the search's
// blink, so the program answers while a marker blinks; a new search or
// Cancel ends the one running.  After No to the question the window hides
// and the searched graph stays in front.

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QPushButton;
class QTimer;

namespace kalvora {

// The form name the window is registered, found and named under.
inline constexpr char kGraphSearchForm[] = "Form22";  // GraphSearchWindow

struct AppState;
class GraphSearch;
class WindowHost;

class GraphSearchWindow : public QWidget {
    Q_OBJECT
public:
    GraphSearchWindow(AppState& state, WindowHost& host, QWidget* parent = nullptr);
    ~GraphSearchWindow() override;

    // "Identify Sample on Graph": the window serves graph CurrentGraph; its
    // list is refilled with the graph's point names and its text emptied.
    void Open();
    void SearchClick();
    void CancelClick();

    QComboBox* Combo1() const { return combo_; }
    QPushButton* Command1() const { return search_; }
    QPushButton* Command2() const { return cancel_; }

    // True while a search runs (its marker blinking or its question up).
    bool Searching() const { return run_ != nullptr; }

    // The window of graph g that the search serves (nullptr: none); the
    // installer finds the main window's graph windows.
    std::function<QWidget*(int g)> graphWidget;
    // The pause between two steps of the blink; nullopt: the search's own
    // (the tests shorten it).
    std::optional<int> stepMs;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Advance();
    void EndSearch();
    void ShowGraphInFront(int g);

    AppState& state_;
    WindowHost& host_;
    QComboBox* combo_ = nullptr;
    QPushButton* search_ = nullptr;
    QPushButton* cancel_ = nullptr;
    std::unique_ptr<GraphSearch> run_;
    int searchedGraph_ = 0;
    QTimer* timer_ = nullptr;
};

}  // namespace kalvora
