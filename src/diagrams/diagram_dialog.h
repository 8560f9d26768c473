#pragma once
// The two diagram dialogs: Form14, the linear diagram dialog (plot size in
// pixels, symbol size and width, line width), and Form1, the log-log and
// ternary diagram dialog (graph size, symbol size and width, line width).
// Each collects the drawing settings; its Plot button draws the diagram of
// the key last chosen in the Diagram menu.  The space bar in any input (and
// on Form1's Cancel) presses Plot.

#include "diagrams/diagram_plots.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kalvora {

struct AppState;
class WindowHost;

class LinearDiagramDialog : public QWidget {
    Q_OBJECT
public:
    LinearDiagramDialog(AppState& state, WindowHost& host, QWidget* parent = nullptr);

    // Plot: draws the diagram of DiagramKey and hides the dialog, whatever
    // the outcome.
    DiagramPlotOutcome Plot();
    void Cancel();
    DiagramDialogTexts Texts() const;

    QLineEdit* Text1 = nullptr;       // Width
    QLineEdit* Text2 = nullptr;       // Height
    QComboBox* Combo4 = nullptr;      // Symbol Dim
    QComboBox* Combo5 = nullptr;      // Symbol Width
    QComboBox* Combo1 = nullptr;      // Line Width
    QPushButton* Command3 = nullptr;  // Cancel
    QPushButton* Command6 = nullptr;  // Plot (SpaceBar)

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppState& state_;
    WindowHost& host_;
};

class LogTernaryDiagramDialog : public QWidget {
    Q_OBJECT
public:
    LogTernaryDiagramDialog(AppState& state, WindowHost& host, QWidget* parent = nullptr);

    // Plot: draws the diagram of DiagramKey; the dialog stays open after a
    // refusal (so the missing column can be made) and when every graph slot
    // is in use, and hides otherwise.
    DiagramPlotOutcome Plot();
    void Cancel();
    DiagramDialogTexts Texts() const;

    QComboBox* Combo4 = nullptr;      // Graph Dim
    QComboBox* Combo7 = nullptr;      // Symbol Dim
    QComboBox* Combo5 = nullptr;      // Symbol Width
    QComboBox* Combo1 = nullptr;      // Line Width
    QPushButton* Command3 = nullptr;  // Cancel
    QPushButton* Command6 = nullptr;  // Plot (SpaceBar)

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppState& state_;
    WindowHost& host_;
};

}  // namespace kalvora
