#pragma once
// The flexible grid on screen: a QTableView over a FlexGridModel.  Row 0 and
// column 0 of the model are shown as the headers; the model's current cell
// and selection (Row/Col, RowSel/ColSel) and the view's follow each other
// both ways; column widths come from the model in twips; the model's TopRow
// scrolls the view.  Typed characters, clicks, double-clicks and the right
// button's release are reported as signals, as the grid's events.

#include "platform/flex_grid_model.h"

#include <QTableView>

namespace kalvora {

class FlexGridWidget : public QTableView {
    Q_OBJECT
public:
    explicit FlexGridWidget(FlexGridModel& model, QWidget* parent = nullptr);

    FlexGridModel& Grid() { return model_; }

    // Re-reads the column widths of the model.
    void ApplyColumnWidths();

signals:
    // A typed character while the grid has the focus (Enter, Backspace and
    // Escape included; navigation keys move the current cell instead).
    void keyTyped(QChar ch);
    void cellClicked();
    void cellDoubleClicked();
    // The right mouse button released over the grid, at this global point.
    void rightButtonReleased(QPoint globalPos);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void modelCellChanged();
    void viewSelectionChanged();
    void scrollToTopRow(int row);
    void viewScrolled(int value);

    FlexGridModel& model_;
    bool syncing_ = false;
    bool pressedOnCell_ = false;
};

}  // namespace kalvora
