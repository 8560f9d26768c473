/*
 * Sets up the shared state: sizes the sample tables, loads the default colours and connects the
 * graph state to the events.
 */
#include "state/app_state.h"

namespace kalvora {

AppState::AppState()
    : sampleValuesStore(static_cast<size_t>(kMaxSamples + 1) * (kMaxColumns + 1)), SampleNames(kMaxSamples + 1) {
    ResetPalette();
    // The stored address stays valid because an AppState cannot be copied or moved.
    graphs.events.to = &events;
}

void AppState::ResetPalette() {
    Palette = {qRgb(255, 255, 255), qRgb(1, 1, 1),     qRgb(0, 128, 0),     qRgb(0, 128, 128),   qRgb(128, 0, 0),
               qRgb(128, 0, 128),   qRgb(128, 128, 0), qRgb(192, 192, 192), qRgb(128, 128, 128), qRgb(0, 0, 255),
               qRgb(0, 255, 0),     qRgb(0, 255, 255), qRgb(255, 0, 0)};
}

AppState::~AppState() = default;

}  // namespace kalvora
