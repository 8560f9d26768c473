#pragma once
// Form28, "Spider Models": a trace-element model pattern on an REE graph.
// The user chooses the model (Combo6; only "FC" computes one), the
// starting sample (Combo1), F (Text2_1), a D for every REE the data set
// holds (Text1_1 .. Text1_15, La .. Lu) and the style; OK adds one spider
// model to the window's graph and draws the REE graph again with its
// sample patterns and every spider model (spider_models.h).  On a graph
// that is not an REE graph OK only hides the window.

#include "modelwindows/model_target.h"
#include "modelwindows/overlay_windows_window.h"

#include <QWidget>

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kalvora {

struct AppState;
class ModelStylePicker;
class WindowHost;

class SpiderModelsWindow : public QWidget {
    Q_OBJECT
public:
    SpiderModelsWindow(AppState& state, WindowHost& host, QWidget* parent = nullptr);

    // "Trace Elements Models" on graph g: "Select Model", palette colour
    // 12 on both swatches, the symbol chooser, the D boxes of the REE
    // present when g is an REE graph, and the window shown.
    void OpenFor(int g);
    // The model choice: both sample lists refilled, the frames of the model.
    void Combo6Click();
    // OK for FC: refuses, naming it, before anything is stored, an F or a D
    // box that is not wholly a number.
    void OkClick();
    void CancelClick();
    // The sample names of the data set into both lists (texts kept).
    void FillSampleLists();

    int Graph() const { return graph_.Slot(); }
    ModelStylePicker* Picker() const { return picker_; }
    QComboBox* Combo6() const { return model_; }
    QComboBox* Combo1() const { return parent_; }
    QComboBox* Combo5() const { return assimilant_; }
    QLineEdit* FValue() const { return f_; }
    QLineEdit* DBox(int i) const { return dBoxes_[static_cast<size_t>(i)]; }  // 0..29
    QLabel* DLabel(int i) const { return dLabels_[static_cast<size_t>(i)]; }
    QGroupBox* ParentFrame() const { return frames_[0]; }
    QGroupBox* FFrame() const { return frames_[1]; }
    QGroupBox* AssimilantFrame() const { return frames_[2]; }
    QGroupBox* RFrame() const { return frames_[3]; }
    QPushButton* Command1() const { return ok_; }
    QPushButton* Command2() const { return cancel_; }

private:
    AppState& state_;
    WindowHost& host_;
    ModelTarget graph_;
    ModelStylePicker* picker_ = nullptr;
    QComboBox *model_ = nullptr, *parent_ = nullptr, *assimilant_ = nullptr;
    QLineEdit *f_ = nullptr, *r_ = nullptr;
    std::array<QLabel*, 30> dLabels_{};
    std::array<QLineEdit*, 30> dBoxes_{};
    std::array<QGroupBox*, 4> frames_{};  // Parent C0, F, Assimilant CA, R
    QPushButton *ok_ = nullptr, *cancel_ = nullptr;
};

}  // namespace kalvora
