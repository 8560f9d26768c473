#pragma once
// The events between subsystems, as the signals of one object that AppState
// owns (AppState::events).  The code where a thing happens emits the signal;
// the subsystems that take part listen.  A window connects with itself as
// the context object, an installer without a window with its host's object
// (WindowHost::HostObject()), so a connection ends with whatever made it and
// nothing reaches a window or a host that is gone.  Each signal is called on
// the emitting thread, in the order its connections were made.
//
// Where a lower layer asks a higher one for a result, a plain function in the
// subsystem's state serves instead (OperationsState::reeSampleValues,
// ModelsState::changeModelRefill).

#include "state/graph_window_state.h"

#include <QMetaMethod>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace kalvora {

class Prompter;

// The column lists that a new column goes to.
enum class ColumnLists : int8_t {
    All,          // the Binary Plot and Triangular Plot dialogs' and the Operation window's
    PlotDialogs,  // the Binary Plot and Triangular Plot dialogs' only
};

class AppEvents : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // True while at least one listener is connected to the signal: a command
    // that another subsystem serves does nothing until one is.
    template <typename... Args>
    bool HasListener(void (AppEvents::*signal)(Args...)) const {
        return isSignalConnected(QMetaMethod::fromSignal(signal));
    }

signals:
    // ---- the data set ----
    // A data set has been installed (the .KVD open, every import, the project
    // open): each subsystem refills the lists and tables of its windows.  The
    // listeners run in the order the main window's installers connected them
    // (its own shell filling first, the graph windows' marking last); none of
    // them reads what another one changes.
    void dataSetInstalled();
    // The data window closed and took the data set with it (DataLoaded is
    // 0): windows that hold choices made from its samples drop them.
    void dataSetClosed();
    // A column was added to the data set: the lists named append its name.
    void columnAdded(const QString& name, kalvora::ColumnLists lists);
    // Every column list is emptied and filled with these names.
    void columnsReplaced(const QStringList& names);

    // ---- the column picker ----
    // The picker's captions or enabled states (OperationsState) changed.
    void pickerChanged();
    // A column was picked for the list named by target ("BinaryPlot1",
    // "TriangularPlot1".."3", "form4-1", "form4-2", "Elabora1", "Elabora2",
    // "FILTERING"): the receiver of that target writes the name into its list.
    void columnPicked(const QString& target, const QString& name);

    // ---- windows ----
    // Hides the form of that name when it exists ("Form2", "Form13", ...).
    void hideForm(const QString& form);
    // Insert Model opens a model window ("Form26" Mixing, "Form27" Isotopic
    // AFC, "Form28" Spider Models) for graph slot g: the window prepares
    // itself for the slot (its target, its default colour, its symbol
    // previews, what its opener resets) and shows itself.
    void openModelWindow(const QString& form, int g);

    // ---- graph windows ----
    // The window model of slot g has just been made (GraphState::GraphWindows).
    void graphWindowCreated(int g);
    // A mouse button went down or up on a graph: the model-parameter panel
    // hides (once the popup menu has closed).
    void graphMouseButton();
    // A double click on graph g asks for what, by the graph's kind.
    void graphDoubleClicked(kalvora::GraphDoubleClick what, int g);
    // The mouse is on pattern p of the REE or spider graph g.
    void highlightPattern(int g, int p);
    // A press on a graph served a pick request of a model window (one signal
    // per pick, in the order served); the window writes it into its control.
    void pickServed(const kalvora::ServedPick& pick);

    // ---- plots ----
    // PlotsState::LogLogSize changed: the Binary Plot dialog shows it.
    void logLogSizeChanged();
    // The model curves of graph g (GraphModelCount of them) are to be drawn
    // on screen and into its open metafile, their messages going to
    // prompter.  Without a listener a binary graph shows no curve.
    void drawModelCurves(int g, kalvora::Prompter& prompter);

    // ---- the buttons of the Operation window that other subsystems serve ----
    // "CIPW": the norm of every sample (the window then shows the CIPW table).
    void runCipw();
    // "Eu/Eu*": the Eu anomaly dialog, with the chondrite table file chosen.
    void openEuAnomaly(const QString& tableFile);
    // "(La/Sm)N", "(La/Yb)N", "(Tb/Yb)N": loads the chondrite table and
    // appends the ratio column ("LaSm", "LaYb", "TbYb").
    void appendReeRatio(const QString& tableFile, const QString& ratio);
};

}  // namespace kalvora
