#pragma once
// Form17, "non modal behaviour": the phase table of non-modal batch melting
// (see non_modal_phases.h).  The Models window's "configure" shows it; its
// OK stores NonModalD0 and NonModalP for the model elements of the graph
// the Models window was prepared for and hides it.  Nothing is reset when
// it is shown again.
//
// Controls: Combo1 (number of phases), the boxes Text<k>_<row> (phase
// column k = 1..8, row 0 X0, 1 p, 2..7 K of element 1..6), the row labels
// Label1 (X0), Label4 (p), Label5_0..Label5_5 (K), Label2 "Phase", the
// phase names Label3_0..Label3_7 (a click opens the mineral picker Form18),
// Command1 OK and Command2 Cancel.

#include "modelwindows/non_modal_phases.h"

#include <QLabel>
#include <QWidget>

#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kalvora {

// The form name the window is registered, found and named under.
inline constexpr char kNonModalForm[] = "Form17";  // NonModalWindow

struct AppState;
class WindowHost;

// A label that reports clicks (the phase names).
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

class NonModalWindow : public QWidget {
    Q_OBJECT
public:
    NonModalWindow(AppState& state, WindowHost& host, QWidget* parent = nullptr);

    // What the Models window's "configure" does: the table works for the
    // model elements of graph g (GraphModelElementCount(g)) from now on;
    // shows the window with the focus.
    void ShowFor(int g);
    int Graph() const { return graph_; }

    // The Click of Combo1: shows the row labels, the K rows of the graph's
    // elements and the boxes of the chosen number of phases.  More elements
    // than the table has rows for: a message, and nothing changes.
    void Combo1Click();
    // OK: the two sums for every model element, then hides the window.  More
    // elements than rows: a message, nothing stored, the window stays.
    void OkClick();
    void CancelClick();
    // The click on phase name `index` (0..7): opens the mineral picker over
    // this window, writing into that name.
    void PhaseNameClick(int index);
    // The mineral picker's choice for the phase name last clicked.
    void SetPhaseName(const QString& name);

    int PhaseLabelIndex() const { return phaseLabelIndex_; }
    QLineEdit* Box(int column, int row) const;  // column 1..8, row 0..7
    QComboBox* Combo1() const { return combo1_; }
    QLabel* PhaseName(int index) const { return phaseNames_[static_cast<size_t>(index)]; }
    QLabel* KLabel(int i) const { return kLabels_[static_cast<size_t>(i)]; }  // 0..5
    QPushButton* Command1() const { return ok_; }
    QPushButton* Command2() const { return cancel_; }
    PhaseTableTexts Texts() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The model elements of the graph in hand: GraphModelElementCount of
    // the graph ShowFor named (of CurrentGraph before any).
    int ElementCount() const;

    AppState& state_;
    WindowHost& host_;
    QComboBox* combo1_ = nullptr;
    std::array<std::array<QLineEdit*, kPhaseColumns>, kPhaseBoxRows> boxes_{};
    std::array<ClickLabel*, kPhaseColumns> phaseNames_{};
    std::array<QLabel*, kPhaseTableRows> kLabels_{};
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    QLabel* label4_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    int phaseLabelIndex_ = 0;
    int graph_ = 0;
};

}  // namespace kalvora
