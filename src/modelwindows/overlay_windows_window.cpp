/*
 * Joins the secondary model windows to the rest of the program and holds the helpers they share.
 * InstallOverlayWindows registers a factory for each window, then answers the program's events:
 * opening a window for a graph, delivering a pick into its boxes, and refreshing sample lists
 * after a load. Those connections use the host's object as context, so they end with the host
 * their handlers refer to. Change Model takes a separate way, through refill functions kept in the
 * model state, because it needs an answer. The helpers handle frame size and position, graph
 * focus, redrawing and the colours of a model run.
 */
#include "modelwindows/overlay_windows_window.h"
#include "state/form_names.h"

#include "canvas/graph_window.h"
#include "canvas/graph_window_model.h"
#include "modelwindows/isotopic_afc_window.h"
#include "modelwindows/mineral_picker_window.h"
#include "modelwindows/mixing_window.h"
#include "modelwindows/non_modal_window.h"
#include "modelwindows/spider_models_window.h"
#include "modelwindows/style_picker_widget.h"
#include "platform/prompter.h"
#include "platform/window_host.h"
#include "plots/binary_drivers.h"
#include "state/app_state.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

namespace kalvora {

void FillSampleNames(const AppState& state, std::initializer_list<QComboBox*> lists) {
    QStringList names;
    // Samples count from 1, so slot 0 is never listed; with no samples the lists are left empty.
    for (int s = 1; s <= state.SampleCount; ++s) names.append(state.SampleNames[static_cast<size_t>(s)]);
    for (QComboBox* list : lists) {
        // Read before the list is emptied and put back last, since clear() wipes the edit text and
        // the first item added to an empty list becomes current. The text returns even when the
        // new data set has no sample of that name.
        const QString text = list->currentText();
        list->clear();
        list->addItems(names);
        list->setEditText(text);
    }
}

void InstallChangeModelRefill(AppState& state, WindowHost& host, const char* form,
                              std::function<bool(int g, int k, const ModelDescription& d)> refill) {
    const QString name = QString::fromLatin1(form);
    // Installing again for the same form replaces the earlier refill.
    state.models.changeModelRefill[name] = std::move(refill);
    // With state.events as context the connection also ends when that object is destroyed, so a
    // host that outlives the state does not run the erase on it. The name is captured as a copy,
    // which keeps the key valid until then.
    QObject::connect(&host.HostObject(), &QObject::destroyed, &state.events,
                     [&state, name] { state.models.changeModelRefill.erase(name); });
}

void DeliverPick(WindowHost& host, const char* form, std::initializer_list<std::pair<const char*, QString>> texts) {
    QWidget* w = host.Window(QString::fromLatin1(form));
    if (!w) return;
    for (const auto& [control, text] : texts) {
        const QString name = QString::fromLatin1(control);
        // A list is looked for first, then a box; a name that matches neither is skipped and the
        // remaining texts are still delivered.
        if (auto* combo = w->findChild<QComboBox*>(name)) {
            // A list without free text can only select an entry it holds, so a text it lacks
            // leaves its choice unchanged.
            if (combo->isEditable()) combo->setEditText(text);
            else combo->setCurrentText(text);
        } else if (auto* edit = w->findChild<QLineEdit*>(name)) {
            edit->setText(text);
        }
    }
    host.ShowChild(w, true);
}

ModelRunColours::ModelRunColours(AppState& state, ModelStylePicker& picker, int g) : state_(state), g_(g) {
    GraphState& gs = state.graphs;
    // With three models on the graph a new run works on model 4; a requested change of model 2
    // works on 2.
    k_ = state.ChangeModelMode != 0 ? state.models.ModelToChange : gs.GraphModelCount[g] + 1;
    // The old colours must be saved before the assignments below overwrite them. They are all that
    // Restore brings back: the style and line width set through picker.Apply stay.
    oldLine_ = gs.GraphModelLineColour[k_][g];
    oldSymbol_ = gs.GraphModelSymbolColour[k_][g];
    picker.Apply(&gs.GraphLineWidth[g]);
    // Read after picker.Apply, which is what brings the picker's swatches into the style.
    gs.GraphModelLineColour[k_][g] = state.models.Style.ModelLineCol.toInt();
    gs.GraphModelSymbolColour[k_][g] = state.models.Style.ModelSymbCol.toInt();
}

// Nothing calls this automatically, not even destruction, so the code that starts a run must call
// it when the run fails.
void ModelRunColours::Restore() {
    state_.graphs.GraphModelLineColour[k_][g_] = oldLine_;
    state_.graphs.GraphModelSymbolColour[k_][g_] = oldSymbol_;
}

void FitToContents(QWidget* form) {
    // A fixed frame takes the size its form needs now.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget())) {
        // A fixed size is an equal minimum and maximum, so both limits have to be lifted before
        // the frame can grow or shrink. The form is adjusted before its frame, whose size hint
        // depends on it, and the frame is then fixed again at the new size.
        frame->setMinimumSize(0, 0);
        frame->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        form->adjustSize();
        frame->adjustSize();
        frame->setFixedSize(frame->sizeHint());
    } else {
        form->adjustSize();
    }
}

void RedrawBinaryGraph(AppState& state, Prompter& prompter, int g) {
    if (!IsGraphSlot(g)) return;
    const QString& mode = state.graphs.GraphAxisMode[g];
    if (mode != QLatin1String("normx-normy") && mode != QLatin1String("normx-logy") &&
        mode != QLatin1String("logx-normy") && mode != QLatin1String("logx-logy"))
        return;
    // DrawBinaryGraph is not told the graph, so it has to be made current first, and it stays
    // current afterwards. An unsupported axis mode has returned by now and leaves CurrentGraph
    // alone.
    state.graphs.CurrentGraph = static_cast<int16_t>(g);
    DrawBinaryGraph(state, prompter);
}

void PlaceBesideGraph(QWidget* form, int g) {
    // A null form, or one that is not framed inside a client area, ends in the return below
    // without being moved.
    auto* frame = form ? qobject_cast<QMdiSubWindow*>(form->parentWidget()) : nullptr;
    QMdiArea* area = frame ? frame->mdiArea() : nullptr;
    if (!area || !IsGraphSlot(g)) return;
    const QSize room = area->viewport()->size();
    for (QMdiSubWindow* sub : area->subWindowList()) {
        auto* graph = qobject_cast<FRMPICTURE*>(sub);
        // Closed or hidden graph windows are passed over, since there is nothing in sight to keep
        // uncovered.
        if (!graph || graph->Slot() != g || graph->Model().IsClosed() || !sub->isVisibleTo(area)) continue;
        const QRect at = sub->geometry();
        // The frame's present size decides the place, so a form whose controls have changed should
        // be fitted before this call.
        const QSize size = frame->size();
        int x;
        // In an area 1000 wide, a form 300 wide beside a graph at x 100 and 500 wide goes to x
        // 600. With the graph at x 400 the right side would need 1200, so the form goes to x 100
        // on its left.
        if (at.x() + at.width() + size.width() <= room.width()) x = at.x() + at.width();
        else if (at.x() - size.width() >= 0) x = at.x() - size.width();
        else return;
        // In an area 600 high, a form 400 high beside a graph at y 300 moves up to y 200. A form
        // taller than the area gives a negative limit, and the outer max keeps its top at 0.
        const int y = std::max(0, std::min(at.y(), room.height() - size.height()));
        frame->move(x, y);
        return;
    }
}

void FocusGraphWindow(AppState& state, QWidget* from, int g) {
    if (!IsGraphSlot(g)) return;
    GraphWindowModel& model = state.graphs.GraphWindows(g);
    // Shown before the search below, because the graph window may only come into being here. This
    // happens even when no client area is found.
    model.Show();
    QMdiArea* area = nullptr;
    // Climbs from the given window through its parents to the nearest client area, the window
    // itself included.
    for (QWidget* w = from; w && !area; w = w->parentWidget()) area = qobject_cast<QMdiArea*>(w);
    if (!area) return;
    for (QMdiSubWindow* sub : area->subWindowList())
        if (auto* graph = qobject_cast<FRMPICTURE*>(sub); graph && graph->Slot() == g) {
            sub->show();
            area->setActiveSubWindow(sub);
            sub->setFocus();
        }
}

void InstallOverlayWindows(AppState& state, WindowHost& host) {
    // The factory keeps references to the state and the host, so both must live as long as it can
    // be called.
    host.RegisterWindow(kNonModalForm, [&state, &host]() -> QWidget* {
        auto* w = new NonModalWindow(state, host);
        host.FrameFixed(w);
        return w;
    });
    host.RegisterWindow(kMineralPickerForm, [&host]() -> QWidget* {
        auto* w = new MineralPickerWindow(host);
        host.FrameFixed(w);
        // No border and no title bar.
        if (auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            frame->setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
        return w;
    });
    host.RegisterWindow(kMixingForm, [&state, &host]() -> QWidget* {
        auto* w = new MixingWindow(state, host);
        host.FrameFixed(w);
        return w;
    });
    host.RegisterWindow(kIsotopicAfcForm, [&state, &host]() -> QWidget* {
        auto* w = new IsotopicAfcWindow(state, host);
        host.FrameFixed(w);
        // Filled at creation because a data set may already be loaded: the load handler at the end
        // refreshes only windows that exist by then.
        w->FillSampleLists();
        return w;
    });
    host.RegisterWindow(kSpiderModelsForm, [&state, &host]() -> QWidget* {
        auto* w = new SpiderModelsWindow(state, host);
        host.FrameFixed(w);
        return w;
    });
    // Insert Model reaches the windows through the program's events, Change
    // Model through the refills of the model state (which answer whether
    // the window took the model).
    QObject* context = &host.HostObject();
    // A window that refuses to open has told the user why.
    QObject::connect(&state.events, &AppEvents::openModelWindow, context, [&host](const QString& form, int g) {
        // A form name other than these three is ignored here.
        if (form == QLatin1String(kMixingForm)) {
            if (auto* w = qobject_cast<MixingWindow*>(host.Window(kMixingForm))) static_cast<void>(w->OpenFor(g));
        } else if (form == QLatin1String(kIsotopicAfcForm)) {
            if (auto* w = qobject_cast<IsotopicAfcWindow*>(host.Window(kIsotopicAfcForm)))
                static_cast<void>(w->OpenFor(g));
        } else if (form == QLatin1String(kSpiderModelsForm)) {
            if (auto* w = qobject_cast<SpiderModelsWindow*>(host.Window(kSpiderModelsForm))) w->OpenFor(g);
        }
    });
    // The picks of the Mixing and Isotopic AFC windows' select-on-graph
    // buttons: a mixing end member's X and Y values into their boxes, the
    // parent and the assimilant into their lists.
    QObject::connect(&state.events, &AppEvents::pickServed, context, [&host](const ServedPick& pick) {
        switch (pick.role) {
        case PickRole::MixingC1: DeliverPick(host, kMixingForm, {{"Text1", pick.x}, {"Text3", pick.y}}); break;
        case PickRole::MixingC2: DeliverPick(host, kMixingForm, {{"Text8", pick.x}, {"Text6", pick.y}}); break;
        case PickRole::IsotopicC0: DeliverPick(host, kIsotopicAfcForm, {{"Combo1", pick.name}}); break;
        case PickRole::IsotopicCA: DeliverPick(host, kIsotopicAfcForm, {{"Combo5", pick.name}}); break;
        default: break;
        }
    });
    InstallChangeModelRefill(state, host, kMixingForm, [&host](int g, int k, const ModelDescription& d) {
        auto* w = qobject_cast<MixingWindow*>(host.Window(kMixingForm));
        // A window that cannot be had answers false, the same as one that refuses the model.
        return w && w->RefillForChange(g, k, d);
    });
    InstallChangeModelRefill(state, host, kIsotopicAfcForm, [&host](int g, int k, const ModelDescription& d) {
        auto* w = qobject_cast<IsotopicAfcWindow*>(host.Window(kIsotopicAfcForm));
        return w && w->RefillForChange(g, k, d);
    });
    // Every load gives the sample lists the names of the new data set.
    QObject::connect(&state.events, &AppEvents::dataSetInstalled, context, [&host] {
        // Asks only for windows already made, so loading data does not create them;
        // FillSampleNames keeps the text of each list it refills.
        if (auto* w = qobject_cast<IsotopicAfcWindow*>(host.ExistingWindow(kIsotopicAfcForm))) w->FillSampleLists();
        if (auto* w = qobject_cast<SpiderModelsWindow*>(host.ExistingWindow(kSpiderModelsForm))) w->FillSampleLists();
    });
}

}  // namespace kalvora
