#pragma once
// The model object: its one instance (ModelliObj(state)) computes every
// petrogenetic model curve into the model state and writes the model's
// description and curve files, which the model drawing reads back.
//
// A curve model run (FC and the models that follow its frame):
//   1. checks: a step of 0, more than 5000 steps, more than 20 rows or no
//      graph are refused with a message before anything changes;
//   2. the parent sample (the last sample of the name; none gives zeros);
//   3. the starting composition, step 0 of ModelResults, rounded to six
//      decimals;
//   4. the step loop: the step variable starts at the start value and the
//      step is added after every pass (accumulated), a pass runs while the
//      variable has not passed the end; each point obeys the zero rule
//      (v x C0 <= 0 gives 0), is computed and rounded to six decimals; a
//      point that is not a finite number ends the run with the model's
//      message;
//   5. the axis rows: a plain element column is its row, a derived column
//      is rebuilt by replaying its recipe (ElabDati::ModOperazione; a replay
//      that fails has said why and ends the run);
//   6. the model number: a new model of CurrentGraph or the model being
//      changed; both files are written, and only then is the model counted
//      (or the change request consumed).
//
// The caller prepares the model rows and recipes (RecuperoXY), ModelD, the
// style, ChangeModelMode/ModelToChange and CurrentGraph, then redraws the
// graph after the call.  Every procedure returns true when it wrote its
// model's files; its messages go to the prompter the caller passes in.

#include "state/models_state.h"

#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>
#include <functional>

namespace kalvora {

struct AppState;
class Prompter;

class Modelli {
public:
    explicit Modelli(AppState& state);

    // Fractional crystallisation of the 15 REE of one sample at one F for an
    // REE graph: writes spider model file k of graph numgraph.
    bool SpiderFC(Prompter& prompter, int16_t numgraph, const QVariant& C0, const QVariant& F, const ModelStyle& style);

    // Crystallisation: F (ML/M0 for ISC, n for ZR) from the To value down to
    // the From value.
    bool FC(Prompter& prompter, int16_t numgraph, const QVariant& C0, const QVariant& finit, const QVariant& ffin,
            const QVariant& stepF, const ModelStyle& style);
    bool ISC(Prompter& prompter, int16_t numgraph, const QVariant& C0, const QVariant& fa, const QVariant& ff,
             const QVariant& mminit, const QVariant& mmfin, const QVariant& stepm, const ModelStyle& style);
    bool ZR(Prompter& prompter, int16_t numgraph, const QVariant& C0, const QVariant& finit, const QVariant& ffin,
            const QVariant& stepF, const ModelStyle& style);
    // Batch melting, modal (ModelD) and non-modal (NonModalD0, NonModalP).
    bool BM(Prompter& prompter, int16_t numgraph, const QVariant& C0, const QVariant& finit, const QVariant& ffin,
            const QVariant& stepF, const ModelStyle& style);
    bool BMnonModal(Prompter& prompter, int16_t numgraph, const QVariant& C0, const QVariant& finit,
                    const QVariant& ffin, const QVariant& stepF, const ModelStyle& style);
    // Fractional and continuous melting (mp: mass porosity).
    bool FM(Prompter& prompter, int16_t numgraph, const QVariant& C0, const QVariant& finit, const QVariant& ffin,
            const QVariant& stepF, const ModelStyle& style);
    bool CM(Prompter& prompter, int16_t numgraph, const QVariant& C0, const QVariant& mp, const QVariant& finit,
            const QVariant& ffin, const QVariant& stepF, const ModelStyle& style);
    bool EC(Prompter& prompter, int16_t numgraph, const QVariant& C0, const QVariant& finit, const QVariant& ffin,
            const QVariant& stepF, const ModelStyle& style);
    // Assimilation and fractional crystallisation; with recharge.
    bool AFC(Prompter& prompter, int16_t numgraph, const QVariant& C01, const QVariant& CA, const QVariant& R,
             const QVariant& finit, const QVariant& ffin, const QVariant& stepF, const ModelStyle& style);
    bool RAFC(Prompter& prompter, int16_t numgraph, const QVariant& C01, const QVariant& CA, const QVariant& CR,
              const QVariant& ra, const QVariant& rr, const QVariant& Rc, const QVariant& finit, const QVariant& ffin,
              const QVariant& stepF, const ModelStyle& style);
    // Isotopic AFC: rows 1 (X element) and 2 (its isotope ratio) of graph
    // numgraph's columns.
    bool AFCiso(Prompter& prompter, int16_t numgraph, const QVariant& C01, const QVariant& CA, const QVariant& R,
                const QVariant& finit, const QVariant& ffin, const QVariant& stepF, const ModelStyle& style);
    // Replenished, tapped and fractionated chamber over the cycles
    // 0..numcicli.
    bool RFT(Prompter& prompter, int16_t numgraph, const QVariant& Cw1, const QVariant& Cz1, const QVariant& M0,
             const QVariant& numcicli, const QVariant& stcicli1, const QVariant& yyVal, const QVariant& xxVal,
             const QVariant& wwVal, const QVariant& zzVal, const ModelStyle& style);
    // Mixing of two samples, element against element, in steps of stepx.
    bool Mix(Prompter& prompter, int16_t numgraph, const QVariant& C1, const QVariant& C2, const QVariant& stepx,
             const ModelStyle& style);
    // Mixing hyperbolas on ratio axes (rows 1 and 2).
    bool MixRR(Prompter& prompter, int16_t numgraph, const QVariant& x11, const QVariant& y11, const QVariant& x22,
               const QVariant& y22, const QVariant& b1, const QVariant& b2, const QVariant& d1, const QVariant& d2,
               const ModelStyle& style);
    bool MixRR1(Prompter& prompter, int16_t numgraph, const QVariant& x11, const QVariant& y11, const QVariant& x22,
                const QVariant& y22, const QVariant& b1, const QVariant& b2, const QVariant& d1, const QVariant& d2,
                const ModelStyle& style);
    bool MixRE(Prompter& prompter, int16_t numgraph, const QVariant& x11, const QVariant& y11, const QVariant& x22,
               const QVariant& y22, const QVariant& d1, const QVariant& d2, const ModelStyle& style);
    bool MixRE1(Prompter& prompter, int16_t numgraph, const QVariant& x11, const QVariant& y11, const QVariant& x22,
                const QVariant& y22, const QVariant& d1, const QVariant& d2, const ModelStyle& style);
    bool MixRunoSuE1(Prompter& prompter, int16_t numgraph, const QVariant& x11, const QVariant& y11,
                     const QVariant& x22, const QVariant& y22, const QVariant& d1, const QVariant& d2,
                     const ModelStyle& style);

    // One point of a curve model: a value, or a zero divisor met.
    struct Point {
        bool divisionByZero = false;
        double value = 0;
    };

    // The messages every run may show (the texts the models share).
    static const QString kDivisionByZero;  // "An Error Occurred: division by Zero"
    static const QString kRateMessage;     // "R value must be 0<R<1"
    static const QString kZeroStep;
    static const QString kTooManySteps;
    static const QString kTooManyRows;
    static const QString kNoGraph;

private:
    struct Run;
    // A point of the step loop from the step variable v, the row and the
    // row's starting value c0 (step 0).
    using PointFn = std::function<Point(double v, int row, double c0)>;
    // A curve run with the model's title, the elaboration message of the
    // model named `model`, the title of its division message and its steps.
    static Run CurveRun(Prompter& prompter, const QString& title, const char* model, const QString& divisionTitle,
                        double start, double end, double step);
    // The graph and the step range; CheckRun adds the model rows.
    bool CheckSteps(const Run& run);
    bool CheckRun(const Run& run);
    // The AFC models' rate: 0 <= R < 1.
    bool CheckRate(Prompter& prompter, double R);
    bool StepLoop(const Run& run, const std::function<bool(double)>& takePass, const PointFn& point);
    // The frame of a model grown from one parent sample C0: checks, step 0
    // from C0, the step loop, C0 in the params, the axis rows and the files.
    bool ParentCurve(Run& run, const QVariant& C0, const ModelStyle& style, const std::function<bool(double)>& takePass,
                     const PointFn& point);
    // The frame of the AFC models: checks, step 0 from the first sample C01,
    // the assimilant's (and recharge's) values (takeAssimilant, false when
    // it refused them), the step loop, C01 and CA in the params, the axis
    // rows and the files.
    bool AssimilationCurve(Run& run, const QVariant& C01, const QVariant& CA, const ModelStyle& style,
                           const std::function<bool()>& takeAssimilant, const PointFn& point);
    // Finish over the steps 1..ModelStepCount the loop built.
    bool FinishSteps(const Run& run, const ModelStyle& style);
    bool Finish(const Run& run, int firstStep, int lastStep, int headSteps, int decimals, bool slashD,
                const ModelStyle& style);
    [[nodiscard]] bool WriteAndCount(const Run& run, int firstStep, int lastStep, int headSteps, int decimals,
                                     bool slashD, const ModelStyle& style);
    bool RowStep(Prompter& prompter, int lastStep, bool withStepZero);
    bool AxesNeedReplay() const;
    int PredictedRows() const;
    int LastSample(const QVariant& name) const;
    int FirstSample(const QVariant& name) const;
    // Calls take(row, value) for every model row and every column of the
    // row's name (so the last such column wins), the value rounded to six
    // decimals.
    void EachRowValue(int sample, const std::function<void(int row, double value)>& take) const;
    // The same rows and columns, take(row, column).
    void EachRowColumn(const std::function<void(int row, int column)>& take) const;
    void StartingComposition(int sample, int step);
    // The sample's values of the model rows, single, into a row table.  A
    // value beyond the single-precision range is refused with a message
    // naming the sample, the column and the value: false, the table as it
    // was.
    [[nodiscard]] bool TakeSample(Prompter& prompter, int sample, std::array<float, kMaxModelRows + 1>& into) const;
    static void ShowMessage(Prompter& prompter, const QString& text, const QString& title);
    bool MixCurve(Prompter& prompter, int16_t numgraph, int kind, const QVariant& x11, const QVariant& y11,
                  const QVariant& x22, const QVariant& y22, const QVariant& b1, const QVariant& b2, const QVariant& d1,
                  const QVariant& d2, const ModelStyle& style);

    AppState& state_;
};

Modelli& ModelliObj(AppState& state);

// The number of passes of a stepped loop (start, end and step taken once,
// the step added after every pass, a pass while the variable has not passed
// the end), counted up to limit + 1.
int CountLoopPasses(double start, double end, double step, int limit);

}  // namespace kalvora
