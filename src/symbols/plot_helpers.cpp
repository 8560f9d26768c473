/*
 * Decides which samples are drawn, reads the texts of the option lists, and places samples on the
 * Q'(F')-ANOR diagram. DrawQfAnorSamples ties these together: it tests each sample, works out its
 * place from the norm, and then either draws it or registers a placeholder. Its count of samples
 * outside the limits is in the form OutOfAreaWarning takes. Colours are to be checked before
 * drawing starts, as a missing one is replaced there without a message.
 */
#include "symbols/plot_helpers.h"

#include "platform/prompter.h"
#include "state/app_state.h"
#include "state/text_record_file.h"
#include "symbols/linear_symbols.h"
#include "symbols/point_registry.h"
#include "symbols/sample_style.h"

namespace kalvora {

bool PassesSampleTest(const AppState& state, int s) {
    return SampleSymbolCode(state, s) != 0 && LeadingNumber(state.DataGrid.TextMatrix(s, kGridPlotFlagCol)) != 0 &&
           state.SampleFilterPass[static_cast<size_t>(s)] != 0;
}

bool SampleHasColour(const AppState& state, int s) { return SampleColour(state, s).has_value(); }

// The answer is always false, so that ColoursUsable can return it directly as its own result.
bool ReportUnusableColour(const AppState& state, Prompter& prompter, int s) {
    prompter.Message(QStringLiteral("An Error Occurred: the colour of sample %1 (\"%2\") is not a palette colour code "
                                    "from 1 to 12")
                         .arg(state.SampleNames[static_cast<size_t>(s)], state.DataGrid.TextMatrix(s, kGridColourCol)),
                     MsgButtons::Ok, QStringLiteral("Error"));
    return false;
}

void OutOfAreaWarning(Prompter& prompter, int count, const QString& title) {
    if (count > 0)
        prompter.Message(QStringLiteral("Attention! Some samples are positioned out of graph area"), MsgButtons::Ok,
                         title);
}

// The match is exact and case-sensitive, so "med" gives nullopt.
std::optional<int16_t> SymbolSizeOfText(const QString& text) {
    if (text == QLatin1String("Min")) return 2;
    if (text == QLatin1String("Med")) return 4;
    if (text == QLatin1String("Max")) return 6;
    return std::nullopt;
}

std::optional<int16_t> WidthOfText(const QString& text) {
    if (text == QLatin1String("1")) return 1;
    if (text == QLatin1String("2")) return 2;
    return std::nullopt;
}

int16_t SquareSizeType(const QString& text) {
    if (text == QLatin1String("300x300")) return 1;
    if (text == QLatin1String("500x500")) return 2;
    if (text == QLatin1String("700x700")) return 3;
    return 0;
}

// All four flags are written each time, so a slot reused for another kind keeps no flag from its
// earlier graph.
void SetGraphKind(GraphState& gs, int g, GraphKind kind) {
    gs.GraphIsXY[g] = kind == GraphKind::XY ? kTrue : kFalse;
    gs.GraphIsTriangular[g] = kind == GraphKind::Triangular ? kTrue : kFalse;
    gs.GraphIsREE[g] = kind == GraphKind::REE ? kTrue : kFalse;
    gs.GraphIsSpider[g] = kind == GraphKind::Spider ? kTrue : kFalse;
}

std::optional<QfAnorPlace> QfAnorPlaceOf(const AppState& state, int s) {
    const auto& r = state.norms;
    const float Or = r.CipwResults(s, 9), Ab = r.CipwResults(s, 10), An = r.CipwResults(s, 12),
                Q = r.CipwResults(s, 19), Ne = r.CipwResults(s, 23), Lc = r.CipwResults(s, 24),
                Kp = r.CipwResults(s, 26);
    // Also refuses NaN. Both sums below contain Or + An, so they are above 0 too as long as the
    // other norm values are not negative.
    if (!(Or + An > 0)) return std::nullopt;
    QfAnorPlace place;
    place.anor = 100 * An / (Or + An);
    const float q = 100 * Q / (An + Q + Or + Ab);
    const float f = 100 * (Ne + Lc + Kp) / (Or + An + Ab + Ne + Lc + Kp);
    // With Or 10, Ab 20, An 30 and Q 40, anor is 75 and y is 40. With Ne 20 in place of the Q, f
    // is 2000 / 80, so y is -25.
    place.y = q > f ? q : (f > q ? -f : 0.0f);
    return place;
}

bool QfAnorOutside(const GraphState& gs, int g, const QfAnorPlace& q) {
    return q.anor > gs.GraphXMax[g] || q.anor < gs.GraphXMin[g] || q.y > gs.GraphYMax[g] || q.y < gs.GraphYMin[g];
}

int DrawQfAnorSamples(AppState& state, int g) {
    const GraphState& gs = state.graphs;
    int outside = 0;
    for (int s = 1; s <= state.SampleCount; ++s) {
        if (!PassesSampleTest(state, s)) continue;
        const std::optional<QfAnorPlace> q = QfAnorPlaceOf(state, s);
        // A sample without a place gets no placeholder and is not counted as outside.
        if (!q) continue;
        if (QfAnorOutside(gs, g, *q)) {
            // The placeholder uses up a point number, so later samples keep theirs: if the second
            // of three lies outside, the third is still point 3 of a graph that started empty.
            RegisterPlaceholder(state, g);
            ++outside;
            continue;
        }
        InsertPoint(state, state.SampleNames[static_cast<size_t>(s)], q->anor, q->y, gs.GraphSymbolSize[g],
                    SampleColour(state, s).value_or(qRgb(1, 1, 1)), SampleSymbolCode(state, s));
    }
    return outside;
}

}  // namespace kalvora
