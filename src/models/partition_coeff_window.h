#pragma once
// The partition-coefficient windows: the periodic table Form24, whose
// element cells open the element's table, and the coefficient table Form25.

#include <QLabel>
#include <QString>
#include <QWidget>

#include <vector>

class QPushButton;

namespace kalvora {

// The form name each window is registered, found and named under.
inline constexpr char kPeriodicTableForm[] = "Form24";  // PeriodicTableWindow
inline constexpr char kCoefficientForm[] = "Form25";    // CoefficientWindow

struct AppState;
class FlexGridModel;
class FlexGridWidget;
class WindowHost;

// Form25: the coefficients of one element, one record per grid row.
class CoefficientWindow : public QWidget {
    Q_OBJECT
public:
    CoefficientWindow(AppState& state, WindowHost& host, QWidget* parent = nullptr);
    ~CoefficientWindow() override;

    // Fills the grid with the records of the store (header row and
    // CoeffRecordCount rows).
    void Fill();
    // Leaves the header row only.
    void ClearRows();
    void HideClick();

    FlexGridModel& Grid() { return *grid_; }
    FlexGridWidget* Grid1() const { return view_; }
    QPushButton* Command1() const { return hide_; }

private:
    AppState& state_;
    WindowHost& host_;
    FlexGridModel* grid_ = nullptr;
    FlexGridWidget* view_ = nullptr;
    QPushButton* hide_ = nullptr;
    std::vector<int> startWidths_;  // twips, the columns' widths at the start
};

// One element cell of the periodic table.
class ElementCell : public QLabel {
    Q_OBJECT
public:
    ElementCell(const QString& symbol, int index, QWidget* parent);
    int Index() const { return index_; }
signals:
    void clicked(int index);

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    int index_;
};

// Form24: the periodic table.
class PeriodicTableWindow : public QWidget {
    Q_OBJECT
public:
    PeriodicTableWindow(AppState& state, WindowHost& host, QWidget* parent = nullptr);

    // The click on cell index: reads the element's table into Form25 and
    // titles Form25 after the element.
    void CellClick(int index);
    void HideClick();

    const std::vector<ElementCell*>& Cells() const { return cells_; }
    // The first cell of that caption, or nullptr.
    ElementCell* Cell(const QString& symbol) const;
    QPushButton* Command1() const { return hide_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    AppState& state_;
    WindowHost& host_;
    std::vector<ElementCell*> cells_;
    QPushButton* hide_ = nullptr;
};

// The title Form25 gets for an element.
QString CoefficientWindowTitle(const QString& element);

}  // namespace kalvora
