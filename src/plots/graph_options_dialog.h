#pragma once
// Form4, the graph options dialog of a binary graph: the X and Y columns,
// the scale of each axis, its limits and step (or, on a logarithmic axis,
// the exponents of its limits), the plot size, and OK, which redraws the
// graph.  A double click on the graph fills it; the dialog stays bound to
// that graph until the next double click.

#include <QWidget>

#include <initializer_list>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kalvora {

struct AppState;
class WindowHost;
enum class AxisKind;
enum class ProposalMember;

class GraphOptionsDialog : public QWidget {
    Q_OBJECT
public:
    GraphOptionsDialog(AppState& state, WindowHost& host, QWidget* parent = nullptr);

    // The double click on binary graph g: every box from the graph; a
    // diagram (asDiagram, GraphDiagramName other than "none") hides the
    // controls it cannot change.
    void OpenFor(int g, bool asDiagram);
    void Ok();
    // A scale toggle's click: the scale switched, a fresh proposal.
    void ToggleScale(AxisKind axis);
    // The proposal of one axis into its boxes.
    void Propose(AxisKind axis, ProposalMember member);

    int BoundGraph() const { return bound_; }
    QLineEdit* Box(int n) const;  // Text1..Text12
    QLabel* XToggle() const { return label8_; }
    QLabel* YToggle() const { return label7_; }
    QComboBox* XList() const { return combo1_; }
    QComboBox* YList() const { return combo2_; }
    QComboBox* SquareSize() const { return combo6_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showAxisBoxes();
    void showSizeControls();
    void setShown(std::initializer_list<QWidget*> widgets, bool shown);

    AppState& state_;
    WindowHost& host_;
    int bound_ = 0;
    QComboBox *combo1_, *combo2_, *combo6_;
    QLabel *label3_, *label6_, *label7_, *label8_, *label9_, *label10_, *label11_, *label12_;
    QLabel *label13_, *label14_, *label15_, *label16_;
    QLineEdit* text_[13] = {};
    QPushButton *command1_, *command3_, *command4_;
};

}  // namespace kalvora
