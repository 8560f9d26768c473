#pragma once
// Form3, the Triangular Plot dialog: three columns A (top apex), B (lower
// left) and C (lower right), the plot size, the symbol size and outline
// width, and Plot.  A double click on a triangular graph opens it to redraw
// that graph in place.  Created once and hidden, never closed.

#include <QWidget>

#include <array>

class QComboBox;

namespace kalvora {

struct AppState;
class WindowHost;

class TriangularPlotDialog : public QWidget {
    Q_OBJECT
public:
    TriangularPlotDialog(AppState& state, WindowHost& host, QWidget* parent = nullptr);

    // The menu command: refuses without data; otherwise ends a redraw mode,
    // refills the three column lists and shows the dialog.
    void Open();
    // The double click on triangular graph g: redraw mode for g, the lists
    // refilled and showing the graph's three columns.
    void OpenForRedraw(int g);
    // The Plot button.
    void Plot();
    // Cancel: hides the dialog and ends a redraw mode.
    void Cancel();
    // Empties the three column lists and fills them with names.
    void ListColumns(const QStringList& names);

    QComboBox* List(int i) const { return lists_[static_cast<size_t>(i)]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The column lists refilled from the data set.
    void refill();

    AppState& state_;
    WindowHost& host_;
    std::array<QComboBox*, 3> lists_{};
    QComboBox *combo4_, *combo5_, *combo7_;
};

}  // namespace kalvora
