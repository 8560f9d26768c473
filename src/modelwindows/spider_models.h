#pragma once
// The OK of the Spider Models window: a fractional-crystallisation pattern
// of a starting sample added to an REE graph as a spider model, and the
// whole REE graph drawn again, its sample patterns and every spider model
// of the graph, on a Y range that covers them all.

#include <QString>

#include <optional>

namespace kalvora {

struct AppState;
class Prompter;

// The Y decades of a pattern graph from the smallest and largest value
// above 0: bottom = DecadeWholePart(min) - 1, top = DecadeWholePart(max) + 1.
struct SpiderDecades {
    int bottom = 0;
    int top = 0;
};
std::optional<SpiderDecades> SpiderModelDecades(double min, double max);

// The refusals of the OK.
QString SpiderModelsNeedFcMessage();      // a model entry that computes nothing
QString SpiderModelsNeedReeMessage();     // La, Sm, Eu or Yb without a column
QString SpiderModelsEmptyRangeMessage();  // no value above 0 to set the range by

// Runs the OK for REE graph g with the model entry chosen (only "FC"
// computes a spider model), the starting sample and F; the model style and
// ModelD(1..15) are set by the caller.  In order, each refusal changing
// nothing: the entry, the REE columns La, Sm, Eu and Yb, the normalisation
// table of the graph, a sample list of no sample (silently), then the model
// (SpiderFC), and the range of samples and models (a model whose range is
// empty is taken back).  True when the graph was drawn again.
bool RunSpiderModels(AppState& state, int g, const QString& model, const QString& parent, const QString& F,
                     Prompter& prompter);

}  // namespace kalvora
