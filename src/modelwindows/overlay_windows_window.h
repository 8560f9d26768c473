#pragma once
// The model windows beside the Models window: the phase table Form17 and
// its mineral picker Form18, the Mixing window Form26, the Isotopic AFC
// window Form27 and the Spider Models window Form28, registered with the
// main window, with their after-load refills and the picks they receive;
// and what these windows share.

#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>

class QComboBox;
class QWidget;

namespace kalvora {

struct AppState;
class ModelStylePicker;
struct ModelDescription;
class Prompter;
class WindowHost;

void InstallOverlayWindows(AppState& state, WindowHost& host);

// The sample names of the data set into each list, its text kept.
void FillSampleNames(const AppState& state, std::initializer_list<QComboBox*> lists);

// The colours of the model an OK of graph g makes: the picker's swatches
// and size boxes into the style and the graph's line width, and the
// colours into model k (ModelToChange while a change is requested, else the
// next model).  Restore() puts back model k's colours when the run fails.
class ModelRunColours {
public:
    ModelRunColours(AppState& state, ModelStylePicker& picker, int g);
    int Model() const { return k_; }
    void Restore();

private:
    AppState& state_;
    int g_, k_;
    int32_t oldLine_, oldSymbol_;
};

// Makes refill Change Model's way into the window of form
// (ModelsState::changeModelRefill) while the host lives: when the host goes,
// the way goes with it, so Change Model never reaches a window that is gone.
void InstallChangeModelRefill(AppState& state, WindowHost& host, const char* form,
                              std::function<bool(int g, int k, const ModelDescription& d)> refill);

// A pick served on a graph delivered into form (made at its first use):
// each of its controls named (a list or a box) gets its text, then the form
// is shown and made active.
void DeliverPick(WindowHost& host, const char* form, std::initializer_list<std::pair<const char*, QString>> texts);

// Gives a model window (and its frame) the size its shown controls need,
// after a choice has shown or hidden some of them.
void FitToContents(QWidget* form);

// Places the frame of model window `form` beside the graph window of slot
// g, so that the samples to be picked stay in sight: to the right of the
// graph where the client area has room, else to its left, its top level
// with the graph's (moved up as far as the area needs); where neither side
// has room the window stays where it is.
void PlaceBesideGraph(QWidget* form, int g);

// Redraws binary graph g through the driver of its axis mode (CurrentGraph
// set to g); another axis mode redraws nothing.
void RedrawBinaryGraph(AppState& state, Prompter& prompter, int g);

// Creates the graph window of slot g when it has none, shows it and makes
// it the active child: the window a pick on the graph is made in.  `from`
// is any child window of the same client area.
void FocusGraphWindow(AppState& state, QWidget* from, int g);

}  // namespace kalvora
