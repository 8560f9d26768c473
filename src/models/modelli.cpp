/*
 * Computes the points of geochemical model curves, one step at a time for the rows of the current
 * graph, and hands the finished curve to the file writer. A model method turns its parameters into
 * a Run and a point formula. ParentCurve, AssimilationCurve or, for RFT, the method itself then
 * checks the run, loads the compositions and calls StepLoop. FinishSteps works out the rows of the
 * two axes, writes both files and only then counts the curve. The steps share ModelResults,
 * ModelElementCount and ModelStepCount in the application state, with the parent composition in
 * step 0. The partition values read by the formulas must be in the state before a model is called.
 */
#include "models/modelli.h"

#include "models/model_files.h"
#include "models/modelli_run.h"
#include "dataset/data_set.h"
#include "operations/elab_dati.h"
#include "platform/prompter.h"
#include "state/app_state.h"
#include "state/decimal_rounding.h"
#include "state/single_range.h"
#include "state/text_record_file.h"

#include <cmath>
#include <limits>

namespace kalvora {

const QString Modelli::kDivisionByZero = QStringLiteral("An Error Occurred: division by Zero");
const QString Modelli::kRateMessage = QStringLiteral("R value must be 0<R<1");
const QString Modelli::kZeroStep = QStringLiteral("An Error Occurred: the step of the model must not be 0");
// The limits 5000 and 20 are spelled out in this text and the next, while the checks compare with
// kMaxModelSteps and kMaxModelRows; a change of a limit needs a change of its text.
const QString Modelli::kTooManySteps = QStringLiteral("An Error Occurred: the model needs more than 5000 steps");
const QString Modelli::kTooManyRows = QStringLiteral("An Error Occurred: the model needs more than 20 rows");
const QString Modelli::kNoGraph = QStringLiteral("An Error Occurred: no graph for the model");

Modelli& ModelliObj(AppState& state) { return state.ModelliInstance.Get<Modelli>(state); }

Modelli::Modelli(AppState& state) : state_(state) {}

void Modelli::ShowMessage(Prompter& prompter, const QString& text, const QString& title) {
    prompter.Message(text, MsgButtons::Ok, title);
}

// Adds up v exactly as StepLoop does, so rounding of the sum gives the same number of passes in
// both. From 0 to 1 by 0.25 it counts 5. Counting stops at limit + 1, so a step too small to move
// v ends too, and a result above limit means too many. A start already past the end gives 0.
int CountLoopPasses(double start, double end, double step, int limit) {
    int n = 0;
    double v = start;
    while ((step < 0 ? v >= end : v <= end) && n <= limit) {
        ++n;
        v += step;
    }
    return n;
}

// ---------------------------------------------------------------- frame

int Modelli::LastSample(const QVariant& name) const {
    // The scan runs on after a match, so among samples of the same name the last one is taken; 0
    // means that no sample has the name.
    const QString n = name.toString();
    int p = 0;
    for (int s = 1; s <= state_.SampleCount; ++s)
        if (state_.SampleNames[static_cast<size_t>(s)] == n) p = s;
    return p;
}

// Unlike LastSample this stops at the first match: with the name at samples 3 and 7 it gives 3,
// where LastSample gives 7.
int Modelli::FirstSample(const QVariant& name) const {
    const QString n = name.toString();
    for (int s = 1; s <= state_.SampleCount; ++s)
        if (state_.SampleNames[static_cast<size_t>(s)] == n) return s;
    return 0;
}

// Pairs model rows with data columns by name, as the row order need not follow the column order. A
// row without a column of its name gets no call, and a row whose name stands over two columns gets
// two, the higher column last.
void Modelli::EachRowColumn(const std::function<void(int row, int column)>& take) const {
    const ModelReplayState& rows = state_.operations.models;
    for (int i = 1; i <= std::min<int>(rows.ModelElementCount, kMaxModelRows); ++i)
        for (int e = 1; e <= state_.ElementCount; ++e)
            if (state_.ElementNames[static_cast<size_t>(e)] == rows.ModelElementNames[static_cast<size_t>(i)])
                take(i, e);
}

void Modelli::EachRowValue(int sample, const std::function<void(int row, double value)>& take) const {
    EachRowColumn([&](int i, int e) { take(i, Round6(state_.SampleValues(sample, e))); });
}

// Usually fills step 0, the c0 that StepLoop passes to the point formula. A row without a matching
// column keeps what the step held before.
void Modelli::StartingComposition(int sample, int step) {
    EachRowValue(sample, [&](int i, double v) { state_.operations.models.ModelResults(step, i) = v; });
}

// Works on a copy and stores it only when each value fits, so a refused sample leaves the
// composition in into untouched. Rows without a matching column keep their earlier value.
bool Modelli::TakeSample(Prompter& prompter, int sample, std::array<float, kMaxModelRows + 1>& into) const {
    // The rows are kept in single precision: a value beyond it would be an
    // infinity in every point of the curve, so the model is not run.
    std::array<float, kMaxModelRows + 1> taken = into;
    int badColumn = 0;
    EachRowColumn([&](int i, int e) {
        const double v = Round6(state_.SampleValues(sample, e));
        if (!FitsSingle(v)) {
            // Only the first column that does not fit is kept for the message; the walk goes on,
            // but one message is enough to name the cause.
            if (badColumn == 0) badColumn = e;
            return;
        }
        taken[static_cast<size_t>(i)] = static_cast<float>(v);
    });
    if (badColumn != 0) {
        ShowMessage(prompter,
                    QStringLiteral("An Error Occurred: sample %1 cannot be used in the model: in column %2 %3.")
                        .arg(state_.SampleNames[static_cast<size_t>(sample)],
                             state_.ElementNames[static_cast<size_t>(badColumn)],
                             BeyondSingleText(state_.SampleValues(sample, badColumn))),
                    kModelErrorTitle);
        return false;
    }
    into = taken;
    return true;
}

// The range test keeps an unset or foreign column number from indexing ElementNames; such a column
// gets an empty name.
QString AxisName(const AppState& s, int16_t column) {
    return column >= 1 && column <= kMaxColumns ? s.ElementNames[static_cast<size_t>(column)] : QString();
}

namespace {

// The row of an axis that is a plain column already among the first `rows`
// model rows, or 0 when the axis needs its recipe replayed.
int PlainAxisRow(const AppState& s, int16_t recipeLength, int16_t column, int rows) {
    // Length 3 is a recipe of a single triple, the only form taken as a plain column. Any other
    // length gives 0 even if the axis column has a row of its name.
    if (recipeLength != 3) return 0;
    const QString name = AxisName(s, column);
    const ModelReplayState& m = s.operations.models;
    for (int i = 1; i <= std::min(rows, kMaxModelRows); ++i)
        if (m.ModelElementNames[static_cast<size_t>(i)] == name) return i;
    return 0;
}

// A recipe holds triples from index 1 on, with the operation text first. A length of 7 gives the
// triples at 1 and 4; the lone text at 7 is no full triple and is left out. RowStep walks the
// recipe in the same way, so the two loops must stay alike.
int KnownOperations(const std::vector<QString>& recipe, int16_t length) {
    int n = 0;
    const int last = std::min<int>(length, kMaxRecipeTexts);
    for (int j = 1; j + 2 <= last; j += 3)
        if (IsModelOperation(recipe[static_cast<size_t>(j)])) ++n;
    return n;
}

}  // namespace

// Has to be asked before the replay, because the replay itself raises ModelElementCount and so
// widens the rows searched.
bool Modelli::AxesNeedReplay() const {
    const ModelReplayState& rows = state_.operations.models;
    const GraphState& gs = state_.graphs;
    const int g = gs.CurrentGraph;
    return PlainAxisRow(state_, rows.XRecipeLength, gs.GraphXElement[static_cast<size_t>(g)], rows.ModelElementCount) ==
               0 ||
           PlainAxisRow(state_, rows.YRecipeLength, gs.GraphYElement[static_cast<size_t>(g)], rows.ModelElementCount) ==
               0;
}

// Foretells the row count after RowStep, one new row for each known operation, so that a run too
// large is refused before a step is computed. With 18 element rows, two operations for X and one
// for Y it gives 21.
int Modelli::PredictedRows() const {
    const ModelReplayState& rows = state_.operations.models;
    const GraphState& gs = state_.graphs;
    const int g = gs.CurrentGraph;
    int n = rows.ModelElementCount;
    if (PlainAxisRow(state_, rows.XRecipeLength, gs.GraphXElement[static_cast<size_t>(g)], n) == 0)
        n += KnownOperations(rows.XRecipe, rows.XRecipeLength);
    // Y is searched among the element rows only, while RowStep also searches the rows added for X.
    // Y may therefore be counted here although RowStep later finds a row for it.
    if (PlainAxisRow(state_, rows.YRecipeLength, gs.GraphYElement[static_cast<size_t>(g)], rows.ModelElementCount) == 0)
        n += KnownOperations(rows.YRecipe, rows.YRecipeLength);
    return n;
}

// The tests go from cheap to costly, and the zero step is refused before the passes are counted. A
// range without any pass is accepted.
bool Modelli::CheckSteps(const Run& run) {
    const int g = state_.graphs.CurrentGraph;
    if (!IsGraphSlot(g)) {
        ShowMessage(run.prompter, kNoGraph, kModelErrorTitle);
        return false;
    }
    if (run.step == 0) {
        ShowMessage(run.prompter, kZeroStep, kModelErrorTitle);
        return false;
    }
    if (CountLoopPasses(run.start, run.end, run.step, kMaxModelSteps) > kMaxModelSteps) {
        ShowMessage(run.prompter, kTooManySteps, kModelErrorTitle);
        return false;
    }
    return true;
}

bool Modelli::CheckRun(const Run& run) {
    // CheckSteps comes first because PredictedRows indexes the graph arrays with CurrentGraph,
    // which must be a valid slot by then.
    if (!CheckSteps(run)) return false;
    if (state_.operations.models.ModelElementCount > kMaxModelRows || PredictedRows() > kMaxModelRows) {
        ShowMessage(run.prompter, kTooManyRows, kModelErrorTitle);
        return false;
    }
    return true;
}

// Needs the parent composition in step 0 and a run that passed CheckSteps, which bounds the number
// of steps written. A false return leaves ModelStepCount as it was, though some steps of
// ModelResults are already overwritten.
bool Modelli::StepLoop(const Run& run, const std::function<bool(double)>& takePass, const PointFn& point) {
    ModelReplayState& rows = state_.operations.models;
    int s = 0;
    double v = run.start;
    const double end = run.end;
    const double step = run.step;
    while (step < 0 ? v >= end : v <= end) {
        // A refused pass gets no step number, so the stored steps stay consecutive. An empty
        // takePass accepts every pass.
        if (takePass && !takePass(v)) {
            v += step;
            continue;
        }
        ++s;
        for (int i = 1; i <= rows.ModelElementCount; ++i) {
            const double c0 = rows.ModelResults(0, i);
            // With the zero rule on, a parent value of 0 or a v of 0 gives a 0 point without
            // calling the formula, which keeps F = 0 away from logarithms and negative powers.
            // Models for which v = 0 is a real point switch the rule off.
            if (run.zeroRule && v * c0 <= 0) {
                rows.ModelResults(s, i) = 0;
                continue;
            }
            const Point p = point(v, i, c0);
            if (p.divisionByZero) {
                ShowMessage(run.prompter, kDivisionByZero, run.divisionTitle);
                return false;
            }
            // Catches overflow, 0 / 0 and powers without a real value in one place, so the
            // formulas need no tests of their own for them.
            if (!std::isfinite(p.value)) {
                ShowMessage(run.prompter, run.fault, kModelErrorTitle);
                return false;
            }
            rows.ModelResults(s, i) = RoundDecimals(p.value, run.decimals);
        }
        v += step;
    }
    rows.ModelStepCount = static_cast<int16_t>(s);
    return true;
}

// Finds for each axis the model row to plot and stores it in GraphModelXRow and GraphModelYRow. An
// axis that is a plain column uses its element row; otherwise its recipe is run again on the model
// rows, which may leave ModelElementCount higher than before.
bool Modelli::RowStep(Prompter& prompter, int lastStep, bool withStepZero) {
    ModelReplayState& rows = state_.operations.models;
    GraphState& gs = state_.graphs;
    const int g = gs.CurrentGraph;
    const int16_t savedSteps = rows.ModelStepCount;
    const int elementRows = rows.ModelElementCount;
    // The replay builds the steps 1..ModelStepCount; for a curve that starts
    // at step 0 the step after the last lends it a copy of step 0.
    const bool lend = withStepZero && AxesNeedReplay();
    // With lastStep 10, step 0 is copied to step 11, the replay works on steps 1 to 11, and the
    // derived rows of step 11 are copied back to step 0 below. ModelResults must have room for
    // that extra step.
    if (lend) {
        for (int i = 1; i <= elementRows; ++i) rows.ModelResults(lastStep + 1, i) = rows.ModelResults(0, i);
    }
    rows.ModelStepCount = static_cast<int16_t>(lend ? lastStep + 1 : lastStep);
    ElabDati& elab = ElabDatiObj(state_);
    auto axis = [&](const std::vector<QString>& recipe, int16_t length, int16_t column, int16_t& row) {
        // The row count is read at the time of the call, so Y can also use a row that the replay
        // for X has just added.
        if (const int plain = PlainAxisRow(state_, length, column, rows.ModelElementCount)) {
            row = static_cast<int16_t>(plain);
            return true;
        }
        const int last = std::min<int>(length, kMaxRecipeTexts);
        for (int j = 1; j + 2 <= last; j += 3) {
            // In a triple the operation is followed by the second argument and then the first, so
            // a comes from j + 2 and b from j + 1. Exchanging them would change the result of any
            // operation that depends on order.
            const double a = LeadingNumber(recipe[static_cast<size_t>(j + 2)]);
            const double b = LeadingNumber(recipe[static_cast<size_t>(j + 1)]);
            if (!elab.ModOperazione(prompter, a, b, recipe[static_cast<size_t>(j)])) return false;
        }
        // The result of a recipe is taken from the last row, after its last operation has run.
        row = rows.ModelElementCount;
        return true;
    };
    // The && keeps Y from being replayed once X has failed.
    const bool ok = axis(rows.XRecipe, rows.XRecipeLength, gs.GraphXElement[static_cast<size_t>(g)],
                         gs.GraphModelXRow[static_cast<size_t>(g)]) &&
                    axis(rows.YRecipe, rows.YRecipeLength, gs.GraphYElement[static_cast<size_t>(g)],
                         gs.GraphModelYRow[static_cast<size_t>(g)]);
    if (lend) {
        for (int i = elementRows + 1; i <= rows.ModelElementCount; ++i)
            rows.ModelResults(0, i) = rows.ModelResults(lastStep + 1, i);
    }
    // Restored after a failure as well, so the lent step is not counted as part of the curve.
    rows.ModelStepCount = savedSteps;
    return ok;
}

bool Modelli::WriteAndCount(const Run& run, int firstStep, int lastStep, int headSteps, int decimals, bool slashD,
                            const ModelStyle& style) {
    GraphState& gs = state_.graphs;
    const int g = gs.CurrentGraph;
    // Mode 0 adds a curve after the last one of the graph, and mode -1 writes over the curve
    // ModelToChange. Any other mode returns false without a message and writes nothing.
    int k = 0;
    if (state_.ChangeModelMode == 0) {
        k = gs.GraphModelCount[static_cast<size_t>(g)] + 1;
    } else if (state_.ChangeModelMode == -1) {
        k = state_.models.ModelToChange;
    } else {
        return false;
    }
    ModelFileContent c;
    c.title = run.title;
    c.params = run.params;
    c.slashDLines = slashD;
    c.firstStep = firstStep;
    c.lastStep = lastStep;
    c.headSteps = headSteps;
    c.decimals = decimals;
    QString why;
    if (!WriteModelFiles(state_, g, k, style, c, &why)) {
        ShowMessage(run.prompter, run.fault + QStringLiteral(": ") + why, kModelErrorTitle);
        return false;
    }
    // The curve keeps the rows of this run (a later run of another kind may
    // leave the graph's rows elsewhere).
    if (k >= 1 && k <= kMaxModelsPerGraph) {
        gs.ModelXRow[static_cast<size_t>(k)][static_cast<size_t>(g)] = gs.GraphModelXRow[static_cast<size_t>(g)];
        gs.ModelYRow[static_cast<size_t>(k)][static_cast<size_t>(g)] = gs.GraphModelYRow[static_cast<size_t>(g)];
    }
    // The model counts only once both of its files are on disk.
    if (state_.ChangeModelMode == 0) gs.GraphModelCount[static_cast<size_t>(g)] = static_cast<int16_t>(k);
    else state_.ChangeModelMode = 0;
    return true;
}

// The order matters: the axis rows must exist before the values are tested, and the test must come
// before the writing, so that a bad derived value leaves the files and the curve count alone.
bool Modelli::Finish(const Run& run, int firstStep, int lastStep, int headSteps, int decimals, bool slashD,
                     const ModelStyle& style) {
    // A replay that fails has said why; the run ends without a model.
    if (!RowStep(run.prompter, lastStep, firstStep == 0)) return false;
    // A derived row (a ratio over a row of zeros, ...) may hold values that
    // are not numbers: such a curve is not written.
    const ModelReplayState& rows = state_.operations.models;
    for (int s = firstStep; s <= lastStep; ++s) {
        for (int i = 1; i <= std::min<int>(rows.ModelElementCount, kMaxModelRows); ++i) {
            if (!std::isfinite(rows.ModelResults(s, i))) {
                ShowMessage(run.prompter, run.fault, kModelErrorTitle);
                return false;
            }
        }
    }
    return WriteAndCount(run, firstStep, lastStep, headSteps, decimals, slashD, style);
}

namespace {

// The two outcomes of a point formula: a value, which StepLoop still tests for being finite, or a
// division by zero, which ends the run with its own message.
Modelli::Point Value(double v) { return {false, v}; }
Modelli::Point Division() { return {true, 0}; }

}  // namespace

// Sets what the curves have in common. The sign of step gives the direction of the loop, so a
// falling curve passes its high end as start and a negative step. Parameters, zeroRule and
// decimals are changed by the model after this call.
Modelli::Run Modelli::CurveRun(Prompter& prompter, const QString& title, const char* model,
                               const QString& divisionTitle, double start, double end, double step) {
    Run run(prompter);
    run.title = title;
    run.fault = ModelFault(model);
    run.divisionTitle = divisionTitle;
    run.start = start;
    run.end = end;
    run.step = step;
    return run;
}

bool Modelli::FinishSteps(const Run& run, const ModelStyle& style) {
    // Steps run from 1 to the count StepLoop left, so step 0, the parent, is not written and
    // RowStep has nothing to lend. The files get 6 decimals.
    const int steps = state_.operations.models.ModelStepCount;
    return Finish(run, 1, steps, steps, 6, false, style);
}

// Common course of the models with one source composition. The checks come before step 0 is
// overwritten, and step 0 is filled before StepLoop reads it as c0.
bool Modelli::ParentCurve(Run& run, const QVariant& C0, const ModelStyle& style,
                          const std::function<bool(double)>& takePass, const PointFn& point) {
    if (!CheckRun(run)) return false;
    StartingComposition(LastSample(C0), 0);
    if (!StepLoop(run, takePass, point)) return false;
    run.params[2] = SlotAsPassed(C0);
    return FinishSteps(run, style);
}

// Like ParentCurve, but with a second composition, which takeAssimilant must load before StepLoop
// since the formula reads it. The parent is the first sample of its name, and an unknown parent
// ends the run without a message.
bool Modelli::AssimilationCurve(Run& run, const QVariant& C01, const QVariant& CA, const ModelStyle& style,
                                const std::function<bool()>& takeAssimilant, const PointFn& point) {
    if (!CheckRun(run)) return false;
    const int p = FirstSample(C01);
    if (p == 0) return false;
    StartingComposition(p, 0);
    if (!takeAssimilant()) return false;
    if (!StepLoop(run, {}, point)) return false;
    run.params[2] = SlotAsPassed(C01);
    run.params[3] = SlotAsPassed(CA);
    return FinishSteps(run, style);
}

bool Modelli::CheckRate(Prompter& prompter, double R) {
    // R = 1 divides by R - 1 in the AFC models: refused with the rate message too.
    if (R > 1 || R < 0 || R == 1) {
        ShowMessage(prompter, kRateMessage, kProgramTitle);
        return false;
    }
    return true;
}

// ------------------------------------------------------- crystallisation

bool Modelli::FC(Prompter& prompter, int16_t, const QVariant& C0, const QVariant& finit, const QVariant& ffin,
                 const QVariant& stepF, const ModelStyle& style) {
    // For a positive stepF the loop falls from ffin to finit with both ends included: ffin 1,
    // finit 0.5 and stepF 0.25 give F = 1, 0.75 and 0.5.
    Run run = CurveRun(prompter, QStringLiteral("FC"), "FC", kModelErrorTitle, ValueOf(ffin), ValueOf(finit),
                       -ValueOf(stepF));
    const ModelsState& m = state_.models;
    return ParentCurve(run, C0, style, {}, [&](double F, int i, double c0) {
        // D - 1 is formed in single precision and only then widened for the power. With D = 2, F =
        // 0.5 and c0 = 10 the point is 5.
        const float dm1 = m.ModelD[static_cast<size_t>(i)] - 1.0f;
        return Value(c0 * std::pow(F, static_cast<double>(dm1)));
    });
}

bool Modelli::EC(Prompter& prompter, int16_t, const QVariant& C0, const QVariant& finit, const QVariant& ffin,
                 const QVariant& stepF, const ModelStyle& style) {
    // The end lies one step above finit, so finit itself is left out: from ffin 1 to finit 0 by
    // 0.25 the points are 1, 0.75, 0.5 and 0.25.
    Run run = CurveRun(prompter, QStringLiteral("EC"), "EC", kModelErrorTitle, ValueOf(ffin),
                       ValueOf(finit) + ValueOf(stepF), -ValueOf(stepF));
    const ModelsState& m = state_.models;
    return ParentCurve(run, C0, style, {}, [&](double F, int i, double c0) {
        const double D = m.ModelD[static_cast<size_t>(i)];
        // This is F + D (1 - F): with D = 0.5 and F = 0.5 it is 0.75, so a c0 of 12 gives 16.
        const double q = F + (D - D * F);
        if (q == 0) return Division();
        return Value(c0 * (1 / q));
    });
}

bool Modelli::ISC(Prompter& prompter, int16_t, const QVariant& C0, const QVariant&, const QVariant& ff,
                  const QVariant& mminit, const QVariant& mmfin, const QVariant& stepm, const ModelStyle& style) {
    Run run = CurveRun(prompter, QStringLiteral("ISC"), "ISC", kModelErrorTitle, ValueOf(mmfin),
                       ValueOf(mminit) + ValueOf(stepm), -ValueOf(stepm));
    const double f = ValueOf(ff);
    const ModelsState& m = state_.models;
    return ParentCurve(run, C0, style, {}, [&](double M, int i, double c0) {
        const float D = m.ModelD[static_cast<size_t>(i)];
        const float dm1 = D - 1.0f;
        // A zero denominator gives a value that is not finite: the fault.
        const double E = (static_cast<double>(dm1) * f) / ((1 - f) * static_cast<double>(D) + f);
        // The test cannot be left to StepLoop: a power with an infinite exponent may be a finite
        // 0, and 1 to any power is 1, so a bad exponent could pass as a valid point.
        if (!std::isfinite(E)) return Value(std::numeric_limits<double>::quiet_NaN());
        return Value(c0 * std::pow(M, E));
    });
}

bool Modelli::ZR(Prompter& prompter, int16_t, const QVariant& C0, const QVariant& finit, const QVariant& ffin,
                 const QVariant& stepF, const ModelStyle& style) {
    // The loop rises here, and it starts one step after finit. At n = 0 the bracket below is 1,
    // which is just the parent.
    Run run = CurveRun(prompter, QStringLiteral("Zone Refining"), "ZR", kProgramTitle, ValueOf(finit) + ValueOf(stepF),
                       ValueOf(ffin), ValueOf(stepF));
    const ModelsState& m = state_.models;
    return ParentCurve(run, C0, style, {}, [&](double n, int i, double c0) {
        const float D = m.ModelD[static_cast<size_t>(i)];
        if (D == 0) return Division();
        const double Dd = D;
        const double e = std::exp(-(Dd * n));
        const double invD = 1 / Dd;
        // (1/D - 1) and its product with the exponential at extended
        // precision, the bracket rounded to double.
        const long double second = (1.0L / static_cast<long double>(D) - 1.0L) * static_cast<long double>(e);
        // The bracket is 1/D - (1/D - 1) exp(-D n): with D = 0.5 and n = 2 it is 2 - 0.368, about
        // 1.632.
        const double bracket = static_cast<double>(static_cast<long double>(invD) - second);
        return Value(c0 * bracket);
    });
}

// ----------------------------------------------------------- melting

namespace {

// Batch melting's point: C0 / (D + F (1 - P)), with D and P single.
Modelli::Point BatchMelt(double c0, double F, float D, float P) {
    const float omp = 1.0f - P;
    const double den = static_cast<double>(D) + F * static_cast<double>(omp);
    // At F = 0 the denominator is D itself, so D = 0 ends the run. A P above 1 can also bring it
    // to zero: D = 0.5, P = 2 and F = 0.5 give 0.5 - 0.5.
    if (den == 0) return Division();
    return Value(c0 * (1 / den));
}

}  // namespace

bool Modelli::BM(Prompter& prompter, int16_t, const QVariant& C0, const QVariant& finit, const QVariant& ffin,
                 const QVariant& stepF, const ModelStyle& style) {
    Run run = CurveRun(prompter, QStringLiteral("Batch melting(mod. D0 or DR)"), "BM", kModelErrorTitle, ValueOf(ffin),
                       ValueOf(finit), -ValueOf(stepF));
    // F = 0 is a real point, c0 / D, which the zero rule would turn into 0. A missing parent value
    // therefore has to be tested in the formula.
    run.zeroRule = false;
    const ModelsState& m = state_.models;
    return ParentCurve(run, C0, style, {}, [&](double F, int i, double c0) {
        if (IsMissing(c0)) return Value(0);  // a missing parent value gives missing points
        const float D = m.ModelD[static_cast<size_t>(i)];
        // Passing D for P as well makes the denominator D + F (1 - D).
        return BatchMelt(c0, F, D, D);
    });
}

bool Modelli::BMnonModal(Prompter& prompter, int16_t, const QVariant& C0, const QVariant& finit, const QVariant& ffin,
                         const QVariant& stepF, const ModelStyle& style) {
    Run run = CurveRun(prompter, QStringLiteral("Batch melting(non modal)"), "BM", kModelErrorTitle, ValueOf(ffin),
                       ValueOf(finit), -ValueOf(stepF));
    run.zeroRule = false;
    const ModelsState& m = state_.models;
    return ParentCurve(run, C0, style, {}, [&](double F, int i, double c0) {
        if (IsMissing(c0)) return Value(0);
        // D and P come from the non-modal arrays, not from ModelD, so those two must be filled
        // before this model runs.
        return BatchMelt(c0, F, m.NonModalD0[static_cast<size_t>(i)], m.NonModalP[static_cast<size_t>(i)]);
    });
}

bool Modelli::FM(Prompter& prompter, int16_t, const QVariant& C0, const QVariant& finit, const QVariant& ffin,
                 const QVariant& stepF, const ModelStyle& style) {
    Run run =
        CurveRun(prompter, QStringLiteral("FM"), "FM", kProgramTitle, ValueOf(ffin), ValueOf(finit), -ValueOf(stepF));
    const ModelsState& m = state_.models;
    return ParentCurve(run, C0, style, {}, [&](double F, int i, double c0) {
        const float D = m.ModelD[static_cast<size_t>(i)];
        if (D == 0) return Division();
        const float exponent = 1.0f / D - 1.0f;
        // With D = 0.5, F = 0.75 and c0 = 10 this is 20 times 0.25, or 5. At F = 1 and D above 1
        // the power is infinite, and StepLoop ends the run with the fault message.
        return Value((c0 / static_cast<double>(D)) * std::pow(1 - F, static_cast<double>(exponent)));
    });
}

bool Modelli::CM(Prompter& prompter, int16_t, const QVariant& C0, const QVariant& mp, const QVariant& finit,
                 const QVariant& ffin, const QVariant& stepF, const ModelStyle& style) {
    Run run =
        CurveRun(prompter, QStringLiteral("CM"), "CM", kProgramTitle, ValueOf(ffin), ValueOf(finit), -ValueOf(stepF));
    const double MP = ValueOf(mp);
    const ModelsState& m = state_.models;
    // A pass with F of 1 or more is skipped with a message, and the loop goes on. From 1 down to
    // 0.5 by 0.25 there is one message, and F = 0.75 becomes step 1.
    const auto below1 = [&](double F) {
        if (F < 1) return true;
        ShowMessage(prompter, QStringLiteral("Attention in CM model F have to be <1"), kProgramTitle);
        return false;
    };
    return ParentCurve(run, C0, style, below1, [&](double F, int i, double c0) {
        const float D = m.ModelD[static_cast<size_t>(i)];
        if (D == 0) return Division();
        // MP moves X from D towards 1: D = 0.2 and MP = 0.1 give 0.28. With MP = 0, X is D and the
        // formula is that of FM.
        const double X = static_cast<double>(D) * (1 - MP) + MP;
        return Value((c0 / X) * std::pow(1 - F, 1 / X - 1));
    });
}

// --------------------------------------------------------------- AFC

bool Modelli::AFC(Prompter& prompter, int16_t, const QVariant& C01, const QVariant& CA, const QVariant& Rp,
                  const QVariant& finit, const QVariant& ffin, const QVariant& stepF, const ModelStyle& style) {
    const double R = ValueOf(Rp);
    // Must come before the run, because the formula divides by R - 1.
    if (!CheckRate(prompter, R)) return false;
    Run run = CurveRun(prompter, QStringLiteral("AFC"), "AFC", kModelErrorTitle, ValueOf(ffin), ValueOf(finit),
                       -ValueOf(stepF));
    run.params[0] = SlotAsPassed(Rp);
    ModelsState& m = state_.models;
    // The assimilant goes into ModelCA of the shared state, from where the point formula reads it.
    const auto assimilant = [&] { return TakeSample(prompter, LastSample(CA), m.ModelCA); };
    return AssimilationCurve(run, C01, CA, style, assimilant, [&](double F, int i, double c0) {
        const double D = m.ModelD[static_cast<size_t>(i)];
        const double sum = (R - 1) + D;
        const double z = sum / (R - 1);
        const double ca = m.ModelCA[static_cast<size_t>(i)];
        // Here Q = CA R / (R - 1), and R / sum = Q / (CA z).
        if (ExponentNearZero(z)) return Value(c0 + ca * (R / (R - 1)) * std::log(F));
        // With R = 0.5 and D = 1, sum is 0.5 and z is -1; at F = 0.5, f is 0.5 and the point is
        // half c0 plus half CA. With D = 0.5, sum is 0 and R / sum has no value, which is why the
        // logarithm form above is needed.
        const double f = std::pow(F, -z);
        return Value(c0 * f + ca * (R / sum) * (1 - f));
    });
}

bool Modelli::RAFC(Prompter& prompter, int16_t, const QVariant& C01, const QVariant& CA, const QVariant& CR,
                   const QVariant& rap, const QVariant& rrp, const QVariant& Rcp, const QVariant& finit,
                   const QVariant& ffin, const QVariant& stepF, const ModelStyle& style) {
    const double ra = ValueOf(rap);
    const double rr = ValueOf(rrp);
    const double Rc = ValueOf(Rcp);
    // As in EC, the end lies one step above finit, so finit gets no point.
    Run run = CurveRun(prompter, QStringLiteral("RAFC"), "RAFC", kModelErrorTitle, ValueOf(ffin),
                       ValueOf(finit) + ValueOf(stepF), -ValueOf(stepF));
    run.params[0] = NumberForm(rr, NumberPrecision::Double);
    run.params[1] = NumberForm(ra, NumberPrecision::Double);
    run.params[4] = NumberForm(Rc, NumberPrecision::Double);
    run.params[5] = SlotAsPassed(CR);
    ModelsState& m = state_.models;
    const auto assimilantAndRecharge = [&] {
        const int a = LastSample(CA);
        int r = LastSample(CR);
        // A recharge sample that is not found is replaced by the assimilant, so both compositions
        // are then the same. The parameter slot still holds CR as passed.
        if (r == 0) r = a;
        return TakeSample(prompter, a, m.ModelCA) && TakeSample(prompter, r, m.ModelCR);
    };
    return AssimilationCurve(run, C01, CA, style, assimilantAndRecharge, [&](double F, int i, double c0) {
        // The formula holds for a growing and for a shrinking chamber; only
        // a net rate of (nearly) zero has no value.
        if (std::fabs((ra + rr) - Rc) < 0.00001) return Division();
        const double net = ra + rr - Rc;
        const double ca = m.ModelCA[static_cast<size_t>(i)];
        const double cr = m.ModelCR[static_cast<size_t>(i)];
        const float dm1 = m.ModelD[static_cast<size_t>(i)] - 1.0f;
        // With rr = 0 and Rc = 1, Q and z become those of AFC with ra in the place of R.
        const double Q = (ra * ca + rr * cr) / net;
        const double z = (Rc * static_cast<double>(dm1) + ra + rr) / net;
        // As z nears 0, (Q / z) (1 - f) tends to Q ln F; the division itself would lose its digits
        // or fail.
        if (ExponentNearZero(z)) return Value(c0 + Q * std::log(F));
        const double f = std::pow(F, -z);
        return Value(c0 * f + (Q / z) * (1 - f));
    });
}

// --------------------------------------------------------------- RFT

bool Modelli::RFT(Prompter& prompter, int16_t, const QVariant& Cw1, const QVariant& Cz1, const QVariant& M0p,
                  const QVariant& numcicli, const QVariant& stcicli1, const QVariant& yyVal, const QVariant& xxVal,
                  const QVariant& wwVal, const QVariant& zzVal, const ModelStyle& style) {
    const double M0 = ValueOf(M0p);
    const double y = ValueOf(yyVal);
    const double x = ValueOf(xxVal);
    const double w = ValueOf(wwVal);
    const double z = ValueOf(zzVal);
    // The loop variable is the cycle number, from 0 to numcicli, so step 1 of the curve is n = 0.
    Run run =
        CurveRun(prompter, QStringLiteral("RFT"), "RFT", kModelErrorTitle, 0, ValueOf(numcicli), ValueOf(stcicli1));
    // Needed for the point at n = 0, and also because step 0 is not filled here: the formula
    // ignores c0 and uses Cz and Cw instead.
    run.zeroRule = false;
    // The rows in memory keep 7 decimals, while the files get the 6 that FinishSteps passes on.
    run.decimals = 7;
    if (!CheckRun(run)) return false;
    ModelsState& m = state_.models;
    std::array<double, kMaxModelRows + 1> Cw{};
    std::array<double, kMaxModelRows + 1> Cz{};
    const int sw = LastSample(Cw1);
    const int sz = LastSample(Cz1);
    // Both arrays start at 0, so a row without a matching column keeps 0.
    EachRowValue(sw, [&](int i, double v) { Cw[static_cast<size_t>(i)] = v; });
    EachRowValue(sz, [&](int i, double v) { Cz[static_cast<size_t>(i)] = v; });
    const bool ok = StepLoop(run, {}, [&](double n, int i, double) {
        const double kept = (1 - x) - y;
        const double keptN = std::pow(kept, n);
        // The chamber's mass after n cycles.
        const double M = M0 * keptN + (w + z) * (1 - keptN) / (1 - kept);
        const float dm1 = m.ModelD[static_cast<size_t>(i)] - 1.0f;
        const double rayleigh = std::pow(1 - x, static_cast<double>(dm1));
        // K is the factor by which one cycle changes the element's mass. With D = 1, rayleigh is 1
        // and K equals kept, so equal Cz and Cw give the same value at every cycle.
        const double K = kept * rayleigh;
        const double V = std::pow(K, n);
        const double cz = Cz[static_cast<size_t>(i)];
        const double cw = Cw[static_cast<size_t>(i)];
        // A missing value of the chamber or of the added magma: missing points.
        if (IsMissing(cz) || IsMissing(cw)) return Value(0);
        // The element's mass after n cycles over the chamber's mass: the
        // starting magma's share and the share of every addition.
        const double S = M0 * cz * V / M + ((cz * z + cw * w) / M) * ((1 - V) / (1 - K));
        // S is the value before the crystallisation of the current cycle. At n = 0 it is cz, so
        // the first point is cz times rayleigh and not cz itself.
        return Value(S * rayleigh);
    });
    if (!ok) return false;
    // The slots are filled only after the loop has succeeded. Plain numbers are stored as read by
    // ValueOf, while the samples and the two cycle parameters go in as passed.
    run.params[0] = NumberForm(y, NumberPrecision::Double);
    run.params[1] = NumberForm(x, NumberPrecision::Double);
    run.params[2] = SlotAsPassed(Cz1);
    run.params[3] = SlotAsPassed(Cw1);
    run.params[4] = NumberForm(w, NumberPrecision::Double);
    run.params[5] = NumberForm(z, NumberPrecision::Double);
    run.params[6] = SlotAsPassed(numcicli);
    run.params[7] = SlotAsPassed(stcicli1);
    run.params[8] = NumberForm(M0, NumberPrecision::Double);
    return FinishSteps(run, style);
}

}  // namespace kalvora
