/*
 * Looks up a sample's symbol code and colour from its grid row, reading the texts afresh on each
 * call so that an edited cell counts at once.
 */
#include "symbols/sample_style.h"

#include "state/app_state.h"
#include "state/text_record_file.h"

namespace kalvora {

std::optional<QRgb> PaletteColour(const AppState& state, double code) {
    // Fractional codes match nothing.
    for (int c = 1; c <= 12; ++c)
        if (code == c) return state.Palette[static_cast<size_t>(c)];
    return std::nullopt;
}

double SampleSymbolCode(const AppState& state, int s) {
    return LeadingNumber(state.DataGrid.TextMatrix(s, kGridSymbolCol));
}

std::optional<QRgb> SampleColour(const AppState& state, int s) {
    return PaletteColour(state, LeadingNumber(state.DataGrid.TextMatrix(s, kGridColourCol)));
}

}  // namespace kalvora
