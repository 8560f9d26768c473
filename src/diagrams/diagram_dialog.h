#pragma once
// The two diagram dialogs: Form14, the linear diagram dialog (plot size in
// pixels, symbol size and width, line width), and Form1, the log-log and
// ternary diagram dialog (graph size, symbol size and width, line width).
// Each collects the drawing settings; its Plot button draws the diagram of
// the key last chosen in the Diagram menu.  The space bar in any input (and
// on Form1's Cancel) presses Plot.

#include "diagrams/diagram_plots.h"

#include <QWidget>

class QBoxLayout;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace kalvora {

// The form name each window is registered, found and named under.
inline constexpr char kLogTernaryDiagramForm[] = "Form1";  // LogTernaryDiagramDialog
inline constexpr char kLinearDiagramForm[] = "Form14";     // LinearDiagramDialog

struct AppState;
class WindowHost;

// What both dialogs share: the Cancel and Plot buttons, the space bar in a
// watched control pressing Plot, and Cancel hiding the dialog.
class DiagramDialogBase : public QWidget {
    Q_OBJECT
public:
    [[nodiscard]] virtual DiagramPlotOutcome Plot() = 0;
    void Cancel();

    QPushButton* Command3 = nullptr;  // Cancel
    QPushButton* Command6 = nullptr;  // Plot (SpaceBar)

protected:
    DiagramDialogBase(AppState& state, WindowHost& host, QWidget* parent);
    // Adds the Cancel and Plot buttons in a row to `outer` and connects them.
    void AddButtons(QBoxLayout* outer);
    bool eventFilter(QObject* watched, QEvent* event) override;

    AppState& state_;
    WindowHost& host_;
};

class LinearDiagramDialog : public DiagramDialogBase {
    Q_OBJECT
public:
    LinearDiagramDialog(AppState& state, WindowHost& host, QWidget* parent = nullptr);

    // Plot: draws the diagram of DiagramKey and hides the dialog, whatever
    // the outcome.
    [[nodiscard]] DiagramPlotOutcome Plot() override;
    DiagramDialogTexts Texts() const;

    QLineEdit* Text1 = nullptr;   // Width
    QLineEdit* Text2 = nullptr;   // Height
    QComboBox* Combo4 = nullptr;  // Symbol Dim
    QComboBox* Combo5 = nullptr;  // Symbol Width
    QComboBox* Combo1 = nullptr;  // Line Width
};

class LogTernaryDiagramDialog : public DiagramDialogBase {
    Q_OBJECT
public:
    LogTernaryDiagramDialog(AppState& state, WindowHost& host, QWidget* parent = nullptr);

    // Plot: draws the diagram of DiagramKey; the dialog stays open after a
    // refusal (so the missing column can be made) and when every graph slot
    // is in use, and hides otherwise.
    [[nodiscard]] DiagramPlotOutcome Plot() override;
    DiagramDialogTexts Texts() const;

    QComboBox* Combo4 = nullptr;  // Graph Dim
    QComboBox* Combo7 = nullptr;  // Symbol Dim
    QComboBox* Combo5 = nullptr;  // Symbol Width
    QComboBox* Combo1 = nullptr;  // Line Width
};

}  // namespace kalvora
