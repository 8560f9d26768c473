#include "operations/operations_windows.h"
#include "state/form_names.h"

#include "operations/column_picker_window.h"
#include "operations/elab_dati.h"
#include "operations/filters_window.h"
#include "operations/operation_window.h"
#include "platform/units.h"
#include "platform/window_host.h"
#include "state/app_state.h"

#include <QMdiSubWindow>

namespace kalvora {

namespace {

// Makes a closed window go for good, so the next opening loads it afresh.
void UnloadOnClose(QWidget* w) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->setAttribute(Qt::WA_DeleteOnClose);
}

}  // namespace

void InstallOperationsWindows(AppState& state, WindowHost& host) {
    // The picker, made at its first use (its buttons show the captions the
    // state keeps), is borderless at the top left of the client area.
    host.RegisterWindow(QStringLiteral("Form13"), [&state, &host]() -> QWidget* {
        auto* picker = new ColumnPickerWindow(state, host);
        host.FrameFixed(picker);
        if (auto* sub = qobject_cast<QMdiSubWindow*>(picker->parentWidget())) {
            sub->setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
            sub->setFixedSize(TwipsToPixels(kPickerWidthTwips), TwipsToPixels(kPickerHeightTwips));
            sub->move(0, 0);
            sub->hide();
        }
        return picker;
    });
    host.RegisterWindow(kOperationForm, [&state, &host]() -> QWidget* {
        auto* w = new OperationWindow(state, host);
        host.FrameFixed(w);
        UnloadOnClose(w);
        return w;
    });
    host.RegisterWindow(QStringLiteral("Form29"), [&state, &host]() -> QWidget* {
        auto* w = new FiltersWindow(state, host);
        host.FrameFixed(w);
        UnloadOnClose(w);
        return w;
    });
    host.RegisterWindow(QStringLiteral("Form34"), [&state, &host]() -> QWidget* {
        auto* w = new AddFilterWindow(state, host);
        host.FrameFixed(w);
        UnloadOnClose(w);
        return w;
    });

    host.OnAction(QStringLiteral("opzElabInput"), [&state, &host] {
        if (state.DataLoaded != kTrue) return;
        if (QWidget* w = host.Window(kOperationForm)) host.ShowChild(w);
    });

    // A new data set: the picker shows its columns, and no operation record
    // of an earlier data set can pass for the record of a new column.
    QObject::connect(&state.events, &AppEvents::dataSetInstalled, &host.HostObject(), [&state] {
        ElabDati& o = ElabDatiObj(state);
        o.ResettaForm13();
        o.InserisciInForm13Start();
        o.RemoveOperationRecords();
        // The column lists show the columns of the data set just loaded, as
        // after every import (the Operation window exists from start-up).
        RefillColumnLists(state);
    });
}

}  // namespace kalvora
