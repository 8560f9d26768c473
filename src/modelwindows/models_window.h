#pragma once
// The Models window (Form12, "Models"): the model choice Combo6, the D rows
// Label1_0..9 / Text1_0..9, the parameter frames of each model, the seven
// select-on-graph buttons, the style picker, Cancel (Command2) and
// "Ok (SpaceBar)" (Command1), which runs the chosen model for the window's
// graph and redraws it.  The space bar in any box, combo or picture of the
// window runs OK and is not typed.
//
// The window works for the graph its opener ("Models Generator") or Change
// Model prepared it for (its ModelTarget), whatever graph the mouse passed
// over since; a pick made on another graph only fills its box.

#include "modelwindows/model_target.h"
#include "state/models_state.h"

#include <QWidget>

#include <array>
#include <map>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kalvora {

struct AppState;
class ModelStylePicker;
class WindowHost;

class ModelsWindow : public QWidget {
    Q_OBJECT
public:
    ModelsWindow(AppState& state, WindowHost& host, QWidget* parent = nullptr);

    // "Models Generator" for graph g: resets the window as its opener does
    // and shows it; false (nothing shown) after "more than 25 models are not
    // allowed" or for a graph with more model elements than D rows.
    [[nodiscard]] bool Open(int g);
    // Change Model of model k of graph g from its description file d;
    // false after a message, the window unchanged.
    bool RefillForChange(int g, int k, const ModelDescription& d);

    // The model choice (a pick from Combo6's list, which holds every model
    // OK runs; the box takes no typed text).
    void Combo6_Click();
    // OK: runs the model named by Combo6.  Before it stores anything it
    // refuses, with a message and the window kept, when no model is chosen,
    // when a box the model reads is not wholly a number ("nd" reads 0 in the
    // boxes the window fills with it) and when a sample list the model reads
    // names no sample.  Non-modal melting leaves the graph's D values
    // (LastD) alone.
    void Command1_Click();
    void Command2_Click();
    // "configure": the phase table of non-modal melting.
    void Command7_Click();
    // The select-on-graph buttons: Command3, 4, 5, 6, 8, 9, 10.
    void SelectOnGraph(int command);
    // The loaders' refill of the four sample lists.
    void FillSampleLists();

    const ModelTarget& Target() const { return target_; }
    QComboBox* Combo(const QString& name) const;
    QLineEdit* Box(const QString& name) const;
    QGroupBox* Frame(const QString& name) const;
    QLabel* DLabel(int i) const { return label1_[static_cast<size_t>(i)]; }
    QLineEdit* DBox(int i) const { return text1_[static_cast<size_t>(i)]; }
    ModelStylePicker* Picker() const { return picker_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What OK read from the boxes: the D of each model element (1..) and
    // the number of every box the model takes.
    struct ModelInputs {
        std::array<float, kMaxModelRows + 1> d{};
        std::map<QString, double> numbers;
    };
    // The D boxes (when dRows), the boxes and the sample lists a model
    // reads, each checked; nullopt after the message that names the first
    // that is not a number or names no sample.
    std::optional<ModelInputs> ReadInputs(bool dRows, const QStringList& boxes, const QStringList& samples) const;
    void Build();
    void HideParameterFrames();
    void ShowOnlyFrames(const QStringList& shown);
    void ResetDRows();
    void ShowWindow();
    // The model elements of the target graph; false after a message when
    // they are more than limit.
    bool CollectElements(int g, int limit);

    AppState& state_;
    WindowHost& host_;
    ModelTarget target_;
    QComboBox* combo6_ = nullptr;
    std::array<QLabel*, kModelWindowDRows> label1_{};
    std::array<QLineEdit*, kModelWindowDRows> text1_{};
    std::map<QString, QLineEdit*> boxes_;
    std::map<QString, QComboBox*> combos_;
    std::map<QString, QGroupBox*> frames_;
    std::map<int, QPushButton*> commands_;
    QRadioButton* option1_ = nullptr;
    QRadioButton* option2_ = nullptr;
    ModelStylePicker* picker_ = nullptr;
};

// Registers Form12 and the model-parameter panel Form23, installs the model
// curves' drawing, the popup's model commands (Insert Model, Change Model,
// Clear Model, the hidden "Trace Elements Models"), the Models window's
// Change Model refill and its after-load refill of the sample lists.
void InstallModelWindows(AppState& state, WindowHost& host);

}  // namespace kalvora
