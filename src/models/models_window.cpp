#include "models/models_window.h"

#include "models/modelli.h"
#include "models/partition_coeff_window.h"
#include "platform/window_host.h"
#include "state/app_state.h"

#include <QObject>

namespace kalvora {

void InstallModelsWindows(AppState& state, WindowHost& host) {
    ModelliObj(state).SetPrompter(&host.Prompt());
    // The state may outlive the main window (tests): the model object then
    // shows no more messages.
    if (auto* owner = dynamic_cast<QObject*>(&host)) {
        QObject::connect(owner, &QObject::destroyed, [&state] { ModelliObj(state).SetPrompter(nullptr); });
    }
    host.RegisterWindow(kCoefficientForm, [&state, &host]() -> QWidget* {
        auto* w = new CoefficientWindow(state, host);
        host.FrameFixed(w);
        return w;
    });
    host.RegisterWindow(kPeriodicTableForm, [&state, &host]() -> QWidget* {
        auto* w = new PeriodicTableWindow(state, host);
        host.FrameFixed(w);
        return w;
    });
    host.OnAction(QStringLiteral("opzPartition"), [&host] {
        if (QWidget* w = host.Window(kPeriodicTableForm)) host.ShowChild(w, true);
    });
}

}  // namespace kalvora
