#pragma once
// Form26, "Mixing Window": the mixing hyperbola between two end members on
// a binary graph.  The user gives the X and Y of end member 1 (Text1,
// Text3) and end member 2 (Text8, Text6), usually by picking samples on the
// graph (Command3, Command5 "Select on Graph"), and the style of the curve;
// Plot (Command1) works out each axis' weights from the column names
// (mixing_weights.h), runs MixRR1 for the window's graph and redraws it.
//
// The window works for the graph its opener (Insert Model > Mixing) or
// Change Model prepared it for, in everything: the axes, the model, the
// colours and the redraw.  A pick on another graph only fills the boxes.
// Once that graph is closed, Plot and the select buttons refuse.

#include "modelwindows/model_target.h"
#include "modelwindows/overlay_windows_window.h"
#include "state/models_state.h"

#include <QWidget>

#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kalvora {

struct AppState;
class ModelStylePicker;
class WindowHost;

class MixingWindow : public QWidget {
    Q_OBJECT
public:
    MixingWindow(AppState& state, WindowHost& host, QWidget* parent = nullptr);

    // Insert Model > Mixing on graph g: the four boxes "nd", a new model
    // (ChangeModelMode 0), the 25-model test, the default colour of the next
    // model, the model rows of the graph's axes, the symbol chooser, and
    // the window shown.  False (after the message) when g holds 25 models.
    [[nodiscard]] bool OpenFor(int g);
    // Change Model of the mixing model k of graph g, read from its
    // description file: the colours of model k, the four coordinates (lines
    // 1 to 4) and, until a new pick, the weights of lines 5 to 8
    // (ModelsState::ChangedMixWeights).
    bool RefillForChange(int g, int k, const ModelDescription& d);

    // Plot: refuses, naming it, before anything is stored, a coordinate box
    // that is not wholly a number ("nd", the opener's text, reads 0).
    void PlotClick();
    void CancelClick();
    // Select on Graph for end member 1 or 2.
    void SelectClick(int member);

    int Graph() const { return graph_.Slot(); }
    ModelStylePicker* Picker() const { return picker_; }
    QLineEdit* Text1() const { return x1_; }
    QLineEdit* Text3() const { return y1_; }
    QLineEdit* Text8() const { return x2_; }
    QLineEdit* Text6() const { return y2_; }
    QPushButton* Command1() const { return plot_; }
    QPushButton* Command2() const { return cancel_; }
    QPushButton* Command3() const { return select1_; }
    QPushButton* Command5() const { return select2_; }

private:
    AppState& state_;
    WindowHost& host_;
    ModelTarget graph_;
    ModelStylePicker* picker_ = nullptr;
    QLineEdit *x1_ = nullptr, *y1_ = nullptr, *x2_ = nullptr, *y2_ = nullptr;
    QPushButton *plot_ = nullptr, *cancel_ = nullptr, *select1_ = nullptr, *select2_ = nullptr;
};

}  // namespace kalvora
