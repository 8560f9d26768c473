/*
 * Carries out Clear Model and Change Model for a graph and keeps the naming and number rules the
 * model windows share. ChangeModel goes from the status-bar text to a model number, from there to
 * the description file, and from the file's title to a window form whose refill function is looked
 * up in the shared state. ClearModels lowers the model count and has the graph drawn again. Both
 * work on the graph numbers in GraphState, not on one passed in.
 */
#include "modelwindows/model_commands.h"
#include "state/form_names.h"

#include "canvas/graph_window_events.h"
#include "canvas/graph_window_model.h"
#include "platform/prompter.h"
#include "plots/binary_drivers.h"
#include "state/app_state.h"

#include <QStringList>

namespace kalvora {

namespace {

const QString kErrorTitle = QStringLiteral("Error");

// The lists are built on the first call and live until the program ends, so returning a reference
// is sound. The last return only covers a value outside the enumeration.
const QStringList& NamesOf(SampleClass cls) {
    static const QStringList c0 = {QStringLiteral("C0"), QStringLiteral("c0"), QStringLiteral("cO"),
                                   QStringLiteral("CO"), QStringLiteral("Co"), QStringLiteral("co")};
    static const QStringList source = {QStringLiteral("Source"), QStringLiteral("source"), QStringLiteral("SOURCE")};
    static const QStringList ca = {QStringLiteral("cA"), QStringLiteral("Ca"), QStringLiteral("ca"),
                                   QStringLiteral("CA")};
    switch (cls) {
    case SampleClass::C0: return c0;
    case SampleClass::Source: return source;
    case SampleClass::CA: return ca;
    }
    return c0;
}

bool IsRatioMixingTitle(const QString& t) {
    return t == QLatin1String("Mixing(R-R)") || t == QLatin1String("Mixing(R-E)") ||
           t == QLatin1String("Mixing(R-1/E)");
}

}  // namespace

void ClearModels(AppState& state, Prompter& prompter, bool all) {
    GraphState& gs = state.graphs;
    // DrawBinaryGraph is given no graph number, so the clicked graph has to be made the current
    // one first. This holds even when the test below finds nothing to clear.
    gs.CurrentGraph = gs.ClickedGraph;
    const int g = gs.CurrentGraph;
    if (!IsGraphSlot(g) || gs.GraphModelCount[g] <= 0) return;
    // The four kind flags are written together, so the graph is left with exactly one kind.
    gs.GraphIsXY[g] = kTrue;
    gs.GraphIsREE[g] = kFalse;
    gs.GraphIsSpider[g] = kFalse;
    gs.GraphIsTriangular[g] = kFalse;
    GraphWindowModel& w = gs.GraphWindows(g);
    w.picture1.Cls();
    w.Picture2.Cls();
    // Only the count falls; no curve or description file is deleted here. The curves are drawn for
    // models 1 to the count, so with three models "last" leaves 1 and 2.
    gs.GraphModelCount[g] = all ? int16_t{0} : static_cast<int16_t>(gs.GraphModelCount[g] - 1);
    DrawBinaryGraph(state, prompter);
}

QString PreselectedSample(const AppState& state, SampleClass cls) {
    const QStringList& names = NamesOf(cls);
    // The samples form the outer loop, so their order in the data decides and not the order of the
    // spellings.
    for (int s = 1; s <= state.SampleCount; ++s) {
        const QString& n = state.SampleNames[static_cast<size_t>(s)];
        if (names.contains(n)) return n;
    }
    return QString();
}

QString SingleText(float v) {
    // Seven digits hide the noise of widening to double: the float nearest 0.1 shows as "0.1". The
    // exponent sign is then made a capital, turning "1e-05" into "1E-05".
    QString t = QString::number(static_cast<double>(v), 'g', 7);
    t.replace(QLatin1Char('e'), QLatin1Char('E'));
    return t;
}

QString DBoxText(float v) { return v == 0 ? QStringLiteral("nd") : SingleText(v); }

QString FormOfModelTitle(const QString& title) {
    // Titles are compared exactly, case included. "mixing (Elem Vs Elem)" is not a ratio title and
    // goes to the Models window further down.
    if (IsRatioMixingTitle(title)) return kMixingForm;
    if (title == QLatin1String("AFCiso")) return kIsotopicAfcForm;
    static const QStringList models = {QStringLiteral("FC"),
                                       QStringLiteral("EC"),
                                       QStringLiteral("ISC"),
                                       QStringLiteral("Zone Refining"),
                                       QStringLiteral("Batch melting(mod. D0 or DR)"),
                                       QStringLiteral("Batch melting(non modal)"),
                                       QStringLiteral("FM"),
                                       QStringLiteral("CM"),
                                       QStringLiteral("AFC"),
                                       QStringLiteral("RAFC"),
                                       QStringLiteral("RFT"),
                                       QStringLiteral("mixing (Elem Vs Elem)")};
    if (models.contains(title)) return kModelsForm;
    return QString();
}

bool ChangeModel(AppState& state, Prompter& prompter, const QString& panel1) {
    const int g = state.graphs.CurrentGraph;
    const std::optional<int> k = ModelPointOnPanel(state, g, panel1);
    if (!k) {
        prompter.Message(QStringLiteral("An Error Occurred: no model of this graph is under the mouse"), MsgButtons::Ok,
                         kErrorTitle);
        return false;
    }
    QString why;
    const std::optional<ModelDescription> d =
        ReadModelDescription(ModelExplainFileName(state.DataFolder(), g, *k), &why);
    if (!d) {
        prompter.Message(
            QStringLiteral("An Error Occurred: the description of model %1 cannot be read (%2)").arg(*k).arg(why),
            MsgButtons::Ok, kErrorTitle);
        return false;
    }
    const QString form = FormOfModelTitle(d->title);
    auto hook = state.models.changeModelRefill.find(form);
    // The iterator is used only after the test against end(), and an entry holding an empty
    // function counts as no window, since calling it would throw.
    if (form.isEmpty() || hook == state.models.changeModelRefill.end() || !hook->second) {
        prompter.Message(QStringLiteral("An Error Occurred: no window makes models of the kind \"%1\"").arg(d->title),
                         MsgButtons::Ok, kErrorTitle);
        return false;
    }
    if (!hook->second(g, *k, *d)) return false;
    // Set last, because the Mixing window takes any mode other than 0 as a change: after a refused
    // refill, its next plot must not overwrite model k.
    state.models.ModelToChange = static_cast<int16_t>(*k);
    state.ChangeModelMode = -1;
    return true;
}

}  // namespace kalvora
