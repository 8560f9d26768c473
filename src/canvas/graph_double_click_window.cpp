/*
 * Builds the handlers that answer a double click on a graph by copying the data of its slot into a
 * dialog and then showing it. InstallGraphDoubleClickDialogs ties each case to a form name and a
 * fill function; the fills read GraphState and write controls through small helpers that look them
 * up by object name. Form4 serves both X-Y graphs and diagrams, so its two fills also switch
 * controls on and off that the other may have left in the opposite state.
 */
#include "canvas/graph_double_click_window.h"

#include "platform/window_host.h"
#include "state/app_state.h"
#include "state/log10.h"
#include "state/number_format.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <initializer_list>

namespace kalvora {

namespace {

// A name the form lacks gives a null pointer, which fails every cast below, so nothing happens; a
// widget of another kind is passed over the same way.
void SetText(QWidget* form, const char* name, const QString& text) {
    QWidget* w = form->findChild<QWidget*>(QString::fromLatin1(name));
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(text);
    else if (auto* l = qobject_cast<QLabel*>(w)) l->setText(text);
    else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // An editable combo takes any text, while a fixed one only moves to a matching item and
        // otherwise keeps its selection, so its list must be filled first.
        if (c->isEditable()) c->setEditText(text);
        else c->setCurrentText(text);
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(text);
}

// For a name listed in several calls the last call wins; the Form4 fills use this by setting a
// whole group first and then correcting part of it.
void SetVisible(QWidget* form, std::initializer_list<const char*> names, bool visible) {
    for (const char* n : names)
        if (QWidget* w = form->findChild<QWidget*>(QString::fromLatin1(n))) w->setVisible(visible);
}

void RefillColumns(const AppState& state, QWidget* form, std::initializer_list<const char*> combos) {
    QStringList names;
    // Columns count from 1, so entry 0 is passed over and column 3 lands at combo index 2.
    for (int e = 1; e <= state.ElementCount; ++e) names << state.ElementNames[static_cast<size_t>(e)];
    for (const char* n : combos)
        if (auto* c = form->findChild<QComboBox*>(QString::fromLatin1(n))) {
            c->clear();
            c->addItems(names);
        }
}

// Column 0 or one past kMaxColumns gives an empty name instead of an index outside the valid
// columns.
QString ColumnNameOf(const AppState& state, int column) {
    return column >= 1 && column <= kMaxColumns ? state.ElementNames[static_cast<size_t>(column)] : QString();
}

// Top decade, and the bottom one ("/" for a minimum of 0 or less).
QString TopExponent(double max) { return GeneralText(DecadeWholePart(max) + 1); }
QString BottomExponent(double min) { return min > 0 ? GeneralText(DecadeWholePart(min)) : QStringLiteral("/"); }

// Here and in the other fills s indexes the 16-entry slot arrays unchecked, so it must already be
// a slot number from 1 to 15.
void FillLinearBoxes(const AppState& state, QWidget* f, int s) {
    const GraphState& gs = state.graphs;
    SetText(f, "Text1", GeneralText(gs.GraphXMax[s]));
    SetText(f, "Text2", GeneralText(gs.GraphXMin[s]));
    SetText(f, "Text3", GeneralText(gs.GraphXStep[s]));
    SetText(f, "Text4", GeneralText(gs.GraphYMax[s]));
    SetText(f, "Text5", GeneralText(gs.GraphYMin[s]));
    SetText(f, "Text6", GeneralText(gs.GraphYStep[s]));
}

// These boxes are separate from the linear ones, so an X-Y graph fills both sets and visibility
// alone decides which is seen.
void FillExponentBoxes(const AppState& state, QWidget* f, int s) {
    const GraphState& gs = state.graphs;
    SetText(f, "Text8", TopExponent(gs.GraphXMax[s]));
    SetText(f, "Text7", BottomExponent(gs.GraphXMin[s]));
    SetText(f, "Text10", TopExponent(gs.GraphYMax[s]));
    SetText(f, "Text9", BottomExponent(gs.GraphYMin[s]));
}

void FillSizeBoxes(const AppState& state, QWidget* f, int s) {
    SetText(f, "Text11", GeneralText(state.graphs.GraphPlotWidth[s]));
    SetText(f, "Text12", GeneralText(state.graphs.GraphPlotHeight[s]));
}

// The graph options dialog for an X-Y graph: every box from the graph, the
// scale toggles from its axis mode.
void FillOptionsForXY(AppState& state, QWidget* f, int s) {
    GraphState& gs = state.graphs;
    // Form4 may last have served a diagram, whose fill hides these controls, so they come back
    // first; the calls at the end then hide what the axis mode rules out.
    SetVisible(f, {"Text7", "Text8", "Text9", "Text10", "Combo1", "Combo2", "Combo6", "Label7", "Label8", "Command3",
                   "Command4"},
               true);
    gs.CurrentGraph = static_cast<int16_t>(s);
    // Has to precede the SetText calls on these combos, because clearing the lists would discard
    // the names chosen there.
    RefillColumns(state, f, {"Combo1", "Combo2"});
    FillSizeBoxes(state, f, s);
    FillLinearBoxes(state, f, s);
    FillExponentBoxes(state, f, s);
    gs.ClickedGraph = static_cast<int16_t>(s);
    SetText(f, "Combo1", ColumnNameOf(state, gs.GraphXElement[s]));
    SetText(f, "Combo2", ColumnNameOf(state, gs.GraphYElement[s]));
    const QString& mode = gs.GraphAxisMode[s];
    // X is read from the start of the mode and y from its end, so "logxlogy" sets both, and a text
    // with neither part leaves both axes linear.
    const bool logX = mode.startsWith(QLatin1String("logx"));
    const bool logY = mode.endsWith(QLatin1String("logy"));
    SetText(f, "Label8", logX ? QStringLiteral("LOG") : QStringLiteral("LIN"));
    SetText(f, "Label7", logY ? QStringLiteral("LOG") : QStringLiteral("LIN"));
    // Each axis swaps its boxes on its own: with only x logarithmic, Text7 and Text8 replace Text1
    // to Text3 while y keeps Text4 to Text6.
    SetVisible(f, {"Text1", "Text2", "Text3", "Label3"}, !logX);
    SetVisible(f, {"Text7", "Text8"}, logX);
    SetVisible(f, {"Text4", "Text5", "Text6", "Label6"}, !logY);
    SetVisible(f, {"Text9", "Text10"}, logY);
    // Log-log graphs are square: a size preset instead of width and height.
    SetVisible(f, {"Text11", "Text12"}, !(logX && logY));
    SetVisible(f, {"Combo6"}, logX && logY);
}

// The graph options dialog for a classification or isotope diagram, whose
// columns cannot be changed.
void FillOptionsForDiagram(AppState& state, QWidget* f, int s) {
    GraphState& gs = state.graphs;
    gs.ClickedGraph = static_cast<int16_t>(s);
    FillLinearBoxes(state, f, s);
    FillSizeBoxes(state, f, s);
    SetText(f, "Combo1", ColumnNameOf(state, gs.GraphXElement[s]));
    SetText(f, "Combo2", ColumnNameOf(state, gs.GraphYElement[s]));
    // Must run before the log-log branch, which turns the exponent boxes and Combo6 on again.
    SetVisible(f, {"Text7", "Text8", "Text9", "Text10", "Combo1", "Combo2", "Combo6", "Label7", "Label8", "Command3",
                   "Command4"},
               false);
    const QString& key = gs.GraphDiagramName[s];
    // The six diagrams on log-log axes show decade exponents, not linear limits.
    if (key == QLatin1String("TaYbThYb") || key == QLatin1String("CrY") || key == QLatin1String("TaYb") ||
        key == QLatin1String("NbY") || key == QLatin1String("Rb(YNb)") || key == QLatin1String("Rb(YbTa)")) {
        FillExponentBoxes(state, f, s);
        SetText(f, "Label8", QStringLiteral("LOG"));
        SetText(f, "Label7", QStringLiteral("LOG"));
        SetVisible(f, {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Label3", "Label6", "Label15", "Label16",
                       "Text11", "Text12", "Label13", "Label14"},
                   false);
        SetVisible(f, {"Text7", "Text8", "Text9", "Text10", "Combo6"}, true);
    }
}

void FillTriangularReplot(const AppState& state, QWidget* f, int s) {
    RefillColumns(state, f, {"Combo1", "Combo2", "Combo3"});
    const GraphState& gs = state.graphs;
    // An apex holding a label such as "Zr" converts to 0, for which ColumnNameOf gives an empty
    // name; only a column number yields a name.
    SetText(f, "Combo1", ColumnNameOf(state, gs.GraphApexTop[s].toInt()));
    SetText(f, "Combo2", ColumnNameOf(state, gs.GraphApexLeft[s].toInt()));
    SetText(f, "Combo3", ColumnNameOf(state, gs.GraphApexRight[s].toInt()));
}

void FillPatternYRange(AppState& state, QWidget* f, int s) {
    GraphState& gs = state.graphs;
    SetText(f, "Text1", TopExponent(gs.GraphYMax[s]));
    // The bottom limit gets the same +1 as the top one here, unlike in BottomExponent, so that
    // helper would show a different number.
    SetText(f, "Text2", GeneralText(DecadeWholePart(gs.GraphYMin[s]) + 1));
    gs.ClickedGraph = static_cast<int16_t>(s);
}

}  // namespace

// The handlers keep plain pointers to state and host, so both must outlive them.
void InstallGraphDoubleClickDialogs(AppState& state, WindowHost& host) {
    auto& handlers = state.GraphWindow.doubleClick;
    AppState* st = &state;
    WindowHost* h = &host;
    auto install = [&](GraphDoubleClick c, const char* form, void (*fill)(AppState&, QWidget*, int)) {
        // A handler already present stays, so a subsystem with its own dialog has to install it
        // before this runs.
        if (handlers.count(c)) return;
        handlers[c] = [st, h, form, fill](int s) {
            QWidget* f = h->Window(QString::fromLatin1(form));
            if (!f) return;
            // Filling comes before showing, so the dialog never appears with the values of the
            // previous graph.
            fill(*st, f, s);
            h->ShowChild(f, true);
        };
    };
    install(GraphDoubleClick::XYOptions, "Form4", &FillOptionsForXY);
    install(GraphDoubleClick::DiagramOptions, "Form4", &FillOptionsForDiagram);
    // The lambda adapts the signature: a function taking a const AppState does not convert to the
    // pointer type that install expects.
    install(GraphDoubleClick::TriangularReplot, "Form3",
            [](AppState& a, QWidget* f, int s) { FillTriangularReplot(a, f, s); });
    install(GraphDoubleClick::PatternYRange, "Form11", &FillPatternYRange);
    if (!handlers.count(GraphDoubleClick::ModifySpider))
        handlers[GraphDoubleClick::ModifySpider] = [h](int) { h->RunAction(QStringLiteral("opzModSpi")); };
}

}  // namespace kalvora
