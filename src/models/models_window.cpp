/*
 * Registers the factories of the coefficient and periodic table windows with the host and ties the
 * partition action to showing the latter.
 */
#include "models/models_window.h"

#include "models/partition_coeff_window.h"
#include "platform/window_host.h"
#include "state/app_state.h"

namespace kalvora {

void InstallModelsWindows(AppState& state, WindowHost& host) {
    // The lambdas hold state and host by reference, so both must outlive these registrations.
    host.RegisterWindow(QStringLiteral("Form25"), [&state, &host]() -> QWidget* {
        auto* w = new CoefficientWindow(state, host);
        host.FrameFixed(w);
        return w;
    });
    host.RegisterWindow(QStringLiteral("Form24"), [&state, &host]() -> QWidget* {
        auto* w = new PeriodicTableWindow(state, host);
        host.FrameFixed(w);
        return w;
    });
    host.OnAction(QStringLiteral("opzPartition"), [&host] {
        if (QWidget* w = host.Window(QStringLiteral("Form24"))) host.ShowChild(w, true);
    });
}

}  // namespace kalvora
