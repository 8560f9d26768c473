#pragma once
// The symbol and colour change of one sample from a graph: the opening
// (the sample the mouse last passed over, its cells as they stand), the
// picks, which write the data table's symbol or colour cell of that sample
// at once, and OK, which redraws the graph whose popup opened the dialog:
// for "only this sample" as it is drawn, for "All samples" after giving the
// new cells to every sample whose two cells read exactly as the edited
// sample's did.  The state lives in AppState::redraw.

#include <QString>

namespace kalvora {

struct AppState;
class Prompter;

// Prepares the edit of HoverSampleName's sample for a popup of slot g.
// False, changing nothing, when that name is no sample of the data set (a
// model point, an empty name, a name of an earlier data set).
[[nodiscard]] bool OpenSymbolEdit(AppState& state, int g);

// The symbol code (1..12) and the colour code (1..12) picked.  False,
// writing nothing, when the edited sample is no longer in the data set.
bool PickSymbol(AppState& state, int code);
bool PickColour(AppState& state, int code);

// The symbol and colour codes the edited sample's cells hold now (0 when
// the text does not start with a code).
int EditedSymbolCode(const AppState& state);
int EditedColourCode(const AppState& state);

// Cancel: the edited sample's symbol and colour cells get back the texts
// they held when the dialog opened.  False, writing nothing, when the
// sample is no longer in the data set.
bool CancelSymbolEdit(AppState& state);

// OK: true when the graph was drawn again.  Nothing is written or drawn
// when the edited sample is no longer found, and nothing is drawn when the
// slot that opened the dialog has since been freed or holds another window.
[[nodiscard]] bool ApplySymbolEdit(AppState& state, Prompter& prompter);

}  // namespace kalvora
