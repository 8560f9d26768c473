#pragma once
// Form27, "Isotopic AFC": the curve of assimilation with fractional
// crystallisation for a graph of an element (X) against an isotope ratio
// of the same element (Y).  The user names the parent C0 (Combo1) and the
// assimilant CA (Combo5), typed, chosen from the sample lists or picked on
// the graph (Command3, Command4), the range of F (Text2_1 From, Text3_1 To,
// Text4_1 Step), R (Text5_1), D of the X element (Text1_0) and the style;
// OK runs AFCiso for the window's graph and redraws it.
//
// The window works for the graph its opener (Insert Model > Isotopic AFC)
// or Change Model prepared it for; once that graph is closed, OK and the
// select buttons refuse.  Both sample lists are refilled after each load.

#include "modelwindows/model_target.h"
#include "modelwindows/overlay_windows_window.h"
#include "state/models_state.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kalvora {

struct AppState;
class ModelStylePicker;
class WindowHost;

class IsotopicAfcWindow : public QWidget {
    Q_OBJECT
public:
    IsotopicAfcWindow(AppState& state, WindowHost& host, QWidget* parent = nullptr);

    // Insert Model > Isotopic AFC on graph g.  False (after the message)
    // when g holds 25 models.
    [[nodiscard]] bool OpenFor(int g);
    // Change Model of the AFCiso model k of graph g: its colours, D =
    // ModelD(1), the parent and assimilant (lines 3 and 4) and R (line 1,
    // the whole line).
    bool RefillForChange(int g, int k, const ModelDescription& d);

    // OK: refuses, naming it, before anything is stored, a parent or an
    // assimilant no sample bears and a box that is not wholly a number
    // ("nd" in the D box reads 0); then runs AFCiso and redraws.
    void OkClick();
    void CancelClick();
    // Select C0 (0) or CA (1) on graph.
    void SelectClick(int which);
    // The sample names of the data set into both lists (texts kept).
    void FillSampleLists();

    int Graph() const { return graph_.Slot(); }
    ModelStylePicker* Picker() const { return picker_; }
    QComboBox* Combo1() const { return parent_; }
    QComboBox* Combo5() const { return assimilant_; }
    QLineEdit* From() const { return from_; }
    QLineEdit* To() const { return to_; }
    QLineEdit* Step() const { return step_; }
    QLineEdit* RValue() const { return r_; }
    QLineEdit* DValue() const { return d_; }
    QLabel* DLabel() const { return dLabel_; }
    QPushButton* Command1() const { return ok_; }
    QPushButton* Command2() const { return cancel_; }

private:
    void ShowDFor(int g);

    AppState& state_;
    WindowHost& host_;
    ModelTarget graph_;
    ModelStylePicker* picker_ = nullptr;
    QComboBox *parent_ = nullptr, *assimilant_ = nullptr;
    QLineEdit *from_ = nullptr, *to_ = nullptr, *step_ = nullptr, *r_ = nullptr, *d_ = nullptr;
    QLabel* dLabel_ = nullptr;
    QPushButton *ok_ = nullptr, *cancel_ = nullptr, *select0_ = nullptr, *selectA_ = nullptr;
};

}  // namespace kalvora
