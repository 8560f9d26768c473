#pragma once
// The model commands of the graph popup menu that need no window of their
// own: Clear Model "last" and "all", Change Model (finding the model under
// the mouse, reading its description file and handing it to the window that
// makes models of its title), and the small rules the model windows share:
// the sample preselection by name and the texts of the D boxes.

#include "state/models_state.h"

#include <QString>

#include <optional>

namespace kalvora {

struct AppState;
class Prompter;

// Clear Model on graph ClickedGraph (made CurrentGraph): nothing when the
// graph holds no model; else the graph becomes a plain X-Y graph, both of
// its pictures are cleared, its model count drops to 0 ("all") or by one
// ("last"), and the driver of its axis mode redraws it.
void ClearModels(AppState& state, Prompter& prompter, bool all);

// The sample classes of the preselections, and the first sample (data
// order) whose name is one of the class's names, compared exactly:
// C0 "C0", "c0", "cO", "CO", "Co", "co"; Source "Source", "source",
// "SOURCE"; CA "cA", "Ca", "ca", "CA".  Empty when no sample matches.
enum class SampleClass { C0, Source, CA };
QString PreselectedSample(const AppState& state, SampleClass cls);

// A single-precision value as the D boxes show it: up to 7 significant
// digits, the shortest text that reads back ("0.3333333", "1.5", "1E-05").
QString SingleText(float v);
// The same, with "nd" for 0 (a D never entered).
QString DBoxText(float v);

// The window that makes models of a title: "Form26" for the three
// ratio-mixing titles, "Form27" for "AFCiso", "Form12" for the titles the
// Models window makes; empty for any other title.
QString FormOfModelTitle(const QString& title);

// Change Model for graph CurrentGraph (the graph under the mouse) and the
// status-bar text panel1 ("Sample: MODEL:  k"): finds model k among
// 1..GraphModelCount, reads its description file and hands it to the
// window of its title (ModelsState::changeModelRefill).  Only when that
// window has been refilled are ModelToChange = k and ChangeModelMode = -1
// set (the Mixing window's refill keeps a hyperbola's stored weights); on
// any failure nothing changes and a message says why.  True when a window was
// refilled.
bool ChangeModel(AppState& state, Prompter& prompter, const QString& panel1);

}  // namespace kalvora
