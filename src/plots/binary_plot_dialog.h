#pragma once
// Form2, the Binary Plot dialog: two columns by name (from the lists, typed,
// or through the column picker), a linear or logarithmic scale for each
// axis, the plot size (a square size when both are logarithmic), the symbol
// size and outline width, and Plot.  Created once and hidden, never closed.

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kalvora {

struct AppState;
class WindowHost;

class BinaryPlotDialog : public QWidget {
    Q_OBJECT
public:
    BinaryPlotDialog(AppState& state, WindowHost& host, QWidget* parent = nullptr);

    // The menu command: refuses without data, else refills both column
    // lists and shows the dialog.
    void Open();
    // The Plot button.
    void Plot();
    // A click on the scale label of X (Label6) or Y (Label7).
    void ToggleScale(QLabel* label);
    // Empties both column lists and fills them with names, their texts kept.
    void ListColumns(const QStringList& names);

    QComboBox* XList() const { return combo1_; }
    QComboBox* YList() const { return combo2_; }
    QLabel* XScale() const { return label6_; }
    QLabel* YScale() const { return label7_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showSizeControls();

    AppState& state_;
    WindowHost& host_;
    QComboBox *combo1_, *combo2_, *combo4_, *combo5_, *combo6_;
    QLabel *label4_, *label5_, *label6_, *label7_;
    QLineEdit *text1_, *text2_;
    QPushButton *command1_, *command2_;
};

}  // namespace kalvora
