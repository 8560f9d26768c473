// The models that leave the common frame in part: element-against-element
// mixing, the ratio-mixing hyperbolas, the isotopic AFC and the spider
// crystallisation model.

#include "models/model_files.h"
#include "models/modelli.h"
#include "models/modelli_run.h"
#include "dataset/data_set.h"
#include "platform/prompter.h"
#include "state/app_state.h"
#include "state/decimal_rounding.h"
#include "state/text_record_file.h"

#include <cmath>

namespace kalvora {

namespace {

// Computes mixing lines, an isotope curve and an REE pattern with loops of its own instead of
// StepLoop. The curve methods turn their QVariant arguments into doubles, fill ModelResults(step,
// row) with points rounded to six decimals, set ModelStepCount and hand over to Finish or
// WriteAndCount for the files; the five ratio models all go through MixCurve. SpiderFC shares none
// of that: it works on 15 fixed REE slots and writes its own file. A point that is not finite ends
// a run before its files are written, but ModelResults is shared state and may by then be partly
// overwritten.
const QString kMixFault = ModelFault("Mixing");

}  // namespace

// -------------------------------------------------------------- Mix

bool Modelli::Mix(Prompter& prompter, int16_t, const QVariant& C1, const QVariant& C2, const QVariant& stepxp,
                  const ModelStyle& style) {
    const double stepx = ValueOf(stepxp);
    Run run(prompter);
    run.title = QStringLiteral("mixing (Elem Vs Elem)");
    run.fault = kMixFault;
    run.divisionTitle = kModelErrorTitle;
    if (stepx == 0) {
        ShowMessage(prompter, kMixFault, kModelErrorTitle);
        return false;
    }
    // The step must split 0..1 into equal parts: 0.25 gives N = 4 and passes, 0.3 gives 3.33 and
    // is refused. NaN is refused here too, as it compares unequal to itself.
    const double N = 1 / stepx;
    if (std::floor(N) != N) {
        ShowMessage(prompter, QStringLiteral("An Error Occurred"), kModelErrorTitle);
        return false;
    }
    // The steps 0..N must fit the result table.
    if (N < 1 || N > kMaxModelSteps) {
        ShowMessage(prompter, kTooManySteps, kModelErrorTitle);
        return false;
    }
    // N is now a whole number from 1 to kMaxModelSteps, so the cast loses nothing; negative steps
    // went out with N < 1.
    const int n = static_cast<int>(N);
    // The frame's checks with a step range that always passes.
    run.start = 0;
    run.end = 0;
    run.step = 1;
    if (!CheckRun(run)) return false;
    // A derived axis is rebuilt with one working step after the last.
    if (AxesNeedReplay() && n + 1 > kMaxModelSteps) {
        ShowMessage(prompter, kTooManySteps, kModelErrorTitle);
        return false;
    }
    ModelReplayState& rows = state_.operations.models;
    // The end members are points of the line themselves, C1 at step 0 and C2 at step n. Both must
    // be in place before the loops below, which read them.
    StartingComposition(LastSample(C1), 0);
    StartingComposition(LastSample(C2), n);
    for (int i = 1; i <= rows.ModelElementCount; ++i) {
        // An end member missing a value gives that row missing points (0,
        // as the frame's zero rule gives them), its end points included.
        if (!IsMissing(rows.ModelResults(0, i)) && !IsMissing(rows.ModelResults(n, i))) continue;
        for (int k = 0; k <= n; ++k) rows.ModelResults(k, i) = 0;
    }
    // Only the inner points are computed, X being the share of C2. With a step of 0.25, 10 in C1
    // and 50 in C2, k = 1 gives 0.25 x 50 + 0.75 x 10 = 20. With n = 1 the loop does not run and
    // the line is its two end members.
    for (int k = 1; k <= n - 1; ++k) {
        const double X = k * stepx;
        for (int i = 1; i <= rows.ModelElementCount; ++i) {
            const double v = X * rows.ModelResults(n, i) + (1 - X) * rows.ModelResults(0, i);
            if (!std::isfinite(v)) {
                ShowMessage(prompter, kMixFault, kModelErrorTitle);
                return false;
            }
            rows.ModelResults(k, i) = Round6(v);
        }
    }
    // The count leaves out both end members, while Finish is told to write them: n = 4 counts 3
    // steps but covers the 5 steps 0..4.
    rows.ModelStepCount = static_cast<int16_t>(n - 1);
    run.params[4] = SlotAsPassed(C1);
    run.params[5] = SlotAsPassed(C2);
    // Derived rows are rebuilt over every step written, end members included.
    return Finish(run, 0, n, n + 1, 6, true, style);
}

// ------------------------------------------------ ratio mixing hyperbolas

namespace {

// Passed to MixCurve as a plain int, because the class declaration does not know this type.
enum MixKind { kMixRR = 0, kMixRR1, kMixRE, kMixRE1, kMixRunoSuE1 };

}  // namespace

// Frame of the five ratio mixing models. RR and RE move X evenly from x11 to x22 and solve the
// hyperbola for Y; the other three move the share f of the first member and get X and Y by mass
// balance. Points go to the steps 1..n, X in row 1 and Y in row 2.
bool Modelli::MixCurve(Prompter& prompter, int16_t numgraph, int kind, const QVariant& x11p, const QVariant& y11p,
                       const QVariant& x22p, const QVariant& y22p, const QVariant& b1p, const QVariant& b2p,
                       const QVariant& d1p, const QVariant& d2p, const ModelStyle& style) {
    GraphState& gs = state_.graphs;
    if (!IsGraphSlot(numgraph)) {
        ShowMessage(prompter, kNoGraph, kModelErrorTitle);
        return false;
    }
    // Set before the checks and the writing, since Run carries no graph number and the model is
    // filed under CurrentGraph. It stays set when the run is refused later.
    gs.CurrentGraph = numgraph;
    const int g = numgraph;
    const double x11 = ValueOf(x11p), y11 = ValueOf(y11p), x22 = ValueOf(x22p), y22 = ValueOf(y22p);
    const bool withB = kind == kMixRR || kind == kMixRR1;
    // With b1 = b2 = 1 the b factors drop out of the products below, which turns the ratio-ratio
    // hyperbola into the ratio-element one, where X mixes linearly.
    const double b1 = withB ? ValueOf(b1p) : 1.0;
    const double b2 = withB ? ValueOf(b2p) : 1.0;
    const double d1 = ValueOf(d1p), d2 = ValueOf(d2p);
    ModelReplayState& rows = state_.operations.models;
    Run run(prompter);
    run.fault = kMixFault;
    run.divisionTitle = kModelErrorTitle;
    run.title = kind == kMixRR || kind == kMixRR1 ? QStringLiteral("Mixing(R-R)")
                : kind == kMixRunoSuE1            ? QStringLiteral("Mixing(R-1/E)")
                                                  : QStringLiteral("Mixing(R-E)");
    int n = 0;
    // Stores one point at the next step. n moves only for a finite point, so it ends as the number
    // of points to write.
    auto store = [&](double X, double Y) {
        if (!std::isfinite(X) || !std::isfinite(Y)) return false;
        ++n;
        rows.ModelResults(n, 2) = Round6(Y);
        rows.ModelResults(n, 1) = Round6(X);
        return true;
    };
    if (kind == kMixRR || kind == kMixRE) {
        // The sign of h gives the direction, negative when x22 lies below x11. Equal ends give h =
        // 0, which CheckSteps must refuse, as the loop below would never leave x11.
        const double h = (x22 - x11) / (kind == kMixRR ? 40 : 100);
        run.start = x11;
        run.end = x22;
        run.step = h;
        if (!CheckSteps(run)) return false;
        // Coefficients of A X + B X Y + C Y + D = 0 through both end members. With x11 = 0, y11 =
        // 1, x22 = 4, y22 = 3 and all b and d at 1, A = 2, B = 0, C = -4 and D = 4, so X = 2 gives
        // Y = -(4 + 4) / -4 = 2. When b1 d2 equals b2 d1, B is 0 and the curve is a straight line.
        const double A = b1 * d2 * y22 - b2 * d1 * y11;
        const double B = b2 * d1 - b1 * d2;
        const double C = b1 * d2 * x11 - b2 * d1 * x22;
        const double D = b2 * d1 * x22 * y11 - b1 * d2 * x11 * y22;
        double X = x11;
        // X is a running sum, so rounding decides whether the point at x22 still falls inside; n
        // is therefore counted and not taken as 41 or 101.
        while (h < 0 ? X >= x22 : X <= x22) {
            const double den = B * X + C;
            // At X = x11 the divisor is b2 d1 (x11 - x22), so a zero d1 or b2 already ends the run
            // at the first point.
            if (den == 0 || !store(X, -(A * X + D) / den)) {
                ShowMessage(prompter, kMixFault, kModelErrorTitle);
                return false;
            }
            X += h;
        }
    } else {
        // f starts at 0, so the curve runs from the second member to the first. Ten additions of
        // 0.1 end just below 1 in double precision, which keeps the eleventh point inside the
        // condition.
        for (double f = 0; f <= 1; f += 0.1) {
            const double dy = f * d1 + (1 - f) * d2;
            if (dy == 0) {
                ShowMessage(prompter, kMixFault, kModelErrorTitle);
                return false;
            }
            // Each ratio is weighted by its member's element content: f = 0.5, d1 = 10, d2 = 30,
            // y11 = 0.7 and y22 = 0.5 give dy = 20 and Y = (3.5 + 7.5) / 20 = 0.55. X is then 20
            // for RE1 and 0.05 for the 1/E kind.
            const double Y = (f * d1 * y11 + (1 - f) * d2 * y22) / dy;
            double X = 0;
            if (kind == kMixRR1) {
                const double dx = f * b1 + (1 - f) * b2;
                if (dx == 0) {
                    ShowMessage(prompter, kMixFault, kModelErrorTitle);
                    return false;
                }
                X = (f * b1 * x11 + (1 - f) * b2 * x22) / dx;
            } else if (kind == kMixRE1) {
                // Here and in the 1/E case X follows from d1 and d2 alone; x11 and x22 only reach
                // the params.
                X = dy;
            } else {
                X = 1 / dy;
            }
            if (!store(X, Y)) {
                ShowMessage(prompter, kMixFault, kModelErrorTitle);
                return false;
            }
        }
    }
    rows.ModelStepCount = static_cast<int16_t>(n);
    rows.ModelElementCount = 2;
    // Rows 1 and 2 already hold the plotted axes, so no recipe is replayed and the run goes
    // straight to WriteAndCount.
    gs.GraphModelXRow[static_cast<size_t>(g)] = 1;
    gs.GraphModelYRow[static_cast<size_t>(g)] = 2;
    if (kind == kMixRR1) {
        run.params = {SlotAsPassed(x11p), SlotAsPassed(y11p), SlotAsPassed(x22p),
                      SlotAsPassed(y22p), SlotAsPassed(b1p),  SlotAsPassed(b2p),
                      SlotAsPassed(d1p),  SlotAsPassed(d2p),  "/"};
    } else if (kind == kMixRE1 || kind == kMixRunoSuE1) {
        run.params = {SlotAsPassed(x11p),
                      SlotAsPassed(y11p),
                      SlotAsPassed(x22p),
                      SlotAsPassed(y22p),
                      "/",
                      "/",
                      SlotAsPassed(d1p),
                      SlotAsPassed(d2p),
                      "/"};
    }
    return WriteAndCount(run, 1, n, n, kind == kMixRR1 ? 8 : 6, true, style);
}

bool Modelli::MixRR(Prompter& prompter, int16_t numgraph, const QVariant& x11, const QVariant& y11, const QVariant& x22,
                    const QVariant& y22, const QVariant& b1, const QVariant& b2, const QVariant& d1, const QVariant& d2,
                    const ModelStyle& style) {
    return MixCurve(prompter, numgraph, kMixRR, x11, y11, x22, y22, b1, b2, d1, d2, style);
}

bool Modelli::MixRR1(Prompter& prompter, int16_t numgraph, const QVariant& x11, const QVariant& y11,
                     const QVariant& x22, const QVariant& y22, const QVariant& b1, const QVariant& b2,
                     const QVariant& d1, const QVariant& d2, const ModelStyle& style) {
    return MixCurve(prompter, numgraph, kMixRR1, x11, y11, x22, y22, b1, b2, d1, d2, style);
}

bool Modelli::MixRE(Prompter& prompter, int16_t numgraph, const QVariant& x11, const QVariant& y11, const QVariant& x22,
                    const QVariant& y22, const QVariant& d1, const QVariant& d2, const ModelStyle& style) {
    // The empty b values are not converted: MixCurve takes 1 for both in this kind.
    return MixCurve(prompter, numgraph, kMixRE, x11, y11, x22, y22, {}, {}, d1, d2, style);
}

bool Modelli::MixRE1(Prompter& prompter, int16_t numgraph, const QVariant& x11, const QVariant& y11,
                     const QVariant& x22, const QVariant& y22, const QVariant& d1, const QVariant& d2,
                     const ModelStyle& style) {
    return MixCurve(prompter, numgraph, kMixRE1, x11, y11, x22, y22, {}, {}, d1, d2, style);
}

bool Modelli::MixRunoSuE1(Prompter& prompter, int16_t numgraph, const QVariant& x11, const QVariant& y11,
                          const QVariant& x22, const QVariant& y22, const QVariant& d1, const QVariant& d2,
                          const ModelStyle& style) {
    return MixCurve(prompter, numgraph, kMixRunoSuE1, x11, y11, x22, y22, {}, {}, d1, d2, style);
}

// ------------------------------------------------------------ AFCiso

bool Modelli::AFCiso(Prompter& prompter, int16_t numgraph, const QVariant& C01, const QVariant& CA, const QVariant& Rp,
                     const QVariant& finit, const QVariant& ffin, const QVariant& stepF, const ModelStyle& style) {
    const double R = ValueOf(Rp);
    if (!CheckRate(prompter, R)) return false;
    // F falls from ffin to finit, hence the exchanged ends and the negated step.
    Run run = CurveRun(prompter, QStringLiteral("AFCiso"), "AFC", kModelErrorTitle, ValueOf(ffin), ValueOf(finit),
                       -ValueOf(stepF));
    // Both the graph drawn on and the graph whose columns are the rows.
    if (!IsGraphSlot(numgraph)) {
        ShowMessage(prompter, kNoGraph, kModelErrorTitle);
        return false;
    }
    if (!CheckSteps(run)) return false;
    GraphState& gs = state_.graphs;
    const int g = gs.CurrentGraph;
    const int p = FirstSample(C01);
    if (p == 0) return false;
    ModelsState& m = state_.models;
    ModelReplayState& rows = state_.operations.models;
    rows.ModelElementCount = 2;
    // The names must be set before StartingComposition and TakeSample, which find the sample's
    // columns by them.
    rows.ModelElementNames[1] = AxisName(state_, gs.GraphXElement[static_cast<size_t>(numgraph)]);
    rows.ModelElementNames[2] = AxisName(state_, gs.GraphYElement[static_cast<size_t>(numgraph)]);
    gs.GraphModelXRow[static_cast<size_t>(g)] = 1;
    gs.GraphModelYRow[static_cast<size_t>(g)] = 2;
    StartingComposition(p, 0);
    if (!TakeSample(prompter, LastSample(CA), m.ModelCA)) return false;
    const double C0 = rows.ModelResults(0, 1);
    const double r0 = rows.ModelResults(0, 2);
    const double ca = m.ModelCA[1];
    const double rA = m.ModelCA[2];
    // Only row 1 uses a partition coefficient; the isotope ratio in row 2 follows from the mass
    // balance below.
    const double D = m.ModelD[1];
    int s = 0;
    for (double F = run.start; run.step < 0 ? F >= run.end : F <= run.end; F += run.step) {
        ++s;
        const double sum = (R - 1) + D;
        // Keeps F = 0 and a parent without the element away from the power, the logarithm and the
        // division by conc.
        if (F * C0 <= 0) {
            rows.ModelResults(s, 1) = 0;
            rows.ModelResults(s, 2) = 0;
            continue;
        }
        // R < 1, so sum = 0 is z = 0: there, and as near it as a single
        // precision D comes, the limit C0 + CA R / (R - 1) ln F.
        const double z = sum / (R - 1);
        const bool atLimit = ExponentNearZero(z);
        const double f = atLimit ? 1.0 : std::pow(F, -z);
        // With R = 0.5, D = 1.5, F = 0.5, C0 = 10 and ca = 20, sum = 1, z = -2, f = 0.25 and conc
        // = 2.5 + 20 x 0.5 x 0.75 = 10. With D = 0.5 sum is 0 and the limit gives 10 + 20 x 0.693
        // = 23.86. R = 0 leaves C0 F^(D - 1), crystallisation alone.
        const double conc = atLimit ? C0 + ca * (R / (R - 1)) * std::log(F) : C0 * f + ca * (R / sum) * (1 - f);
        if (!std::isfinite(conc)) {
            ShowMessage(prompter, run.fault, kModelErrorTitle);
            return false;
        }
        rows.ModelResults(s, 1) = Round6(conc);
        // The ratio takes R converted as a whole: a text that is no plain
        // number is the model's fault.
        const auto Rw = WholeValueOf(Rp);
        if (!Rw) {
            ShowMessage(prompter, run.fault, kModelErrorTitle);
            return false;
        }
        // The assimilant's share of the element, A (1 - f), with its own
        // limit A' ln F where its exponent is 0.
        const double z2 = ((*Rw - 1) + D) / (*Rw - 1);
        const double assimilated =
            ExponentNearZero(z2) ? (*Rw / (*Rw - 1)) * ca * std::log(F) : (*Rw / (*Rw - 1)) * (ca / z2) * (1 - f);
        // What is left of the parent keeps r0 and the assimilated part brings rA. In the first
        // case above they are 2.5 and 7.5 of 10, so r0 = 0.703 and rA = 0.711 give 0.709. The
        // divisor is the unrounded conc; if it is 0, the result is not finite and the next check
        // stops the run.
        const double ratio = (r0 * C0 * f + rA * assimilated) / conc;
        if (!std::isfinite(ratio)) {
            ShowMessage(prompter, run.fault, kModelErrorTitle);
            return false;
        }
        rows.ModelResults(s, 2) = Round6(ratio);
    }
    rows.ModelStepCount = static_cast<int16_t>(s);
    run.params[0] = SlotValueOf(Rp);
    run.params[2] = SlotAsPassed(C01);
    run.params[3] = SlotAsPassed(CA);
    return WriteAndCount(run, 1, s, s, 6, false, style);
}

// ---------------------------------------------------------- SpiderFC

namespace {

// Keeps the kind of a caller's value in the record: integers as int, both floating kinds as
// double, text as a string.
RecordItem ItemOf(const QVariant& v) {
    switch (KindOf(v)) {
    case VariantKind::Integer: return RecordItem(static_cast<int>(v.toLongLong()));
    case VariantKind::Single:
    case VariantKind::Double: return RecordItem(v.toDouble());
    case VariantKind::Text: break;
    }
    return RecordItem(v.toString());
}

}  // namespace

bool Modelli::SpiderFC(Prompter& prompter, int16_t numgraph, const QVariant& C0, const QVariant& Fp,
                       const ModelStyle& style) {
    const QString spiderFault = ModelFault("FC");
    if (!IsGraphSlot(numgraph)) {
        ShowMessage(prompter, kNoGraph, kModelErrorTitle);
        return false;
    }
    const double F = ValueOf(Fp.typeId() == QMetaType::QString ? Fp : QVariant(Fp.toString()));
    GraphState& gs = state_.graphs;
    ModelsState& m = state_.models;
    // The file number is one past the count, so a run that fails leaves the number free for the
    // next one.
    const int k = gs.GraphSpiderModelCount[static_cast<size_t>(numgraph)] + 1;
    const int p = LastSample(C0);
    // Slot 0 stays unused, as r runs 1..15 like the REE names. An REE without a column keeps 0.
    std::array<double, 16> c0{};
    std::array<double, 16> c{};
    for (int r = 1; r <= 15; ++r) {
        const QString& name = state_.ReeNames[static_cast<size_t>(r)];
        for (int e = 1; e <= state_.ElementCount; ++e) {
            if (!name.isEmpty() && state_.ElementNames[static_cast<size_t>(e)] == name) {
                c0[static_cast<size_t>(r)] = Round6(state_.SampleValues(p, e));
                // The first column of the name wins here, whereas in the model rows the last one
                // does.
                break;
            }
        }
    }
    for (int r = 1; r <= 15; ++r) {
        // A reference, so a negative start also becomes 0 in the c0 copied to SpiderModelC0.
        double& start = c0[static_cast<size_t>(r)];
        if (start <= 0) {
            start = 0;
            c[static_cast<size_t>(r)] = 0;
            continue;
        }
        // ModelD is indexed by REE slot here, and D - 1 is formed in single precision. C0 = 10, F
        // = 0.5 and D = 3 give 10 x 0.25 = 2.5; F = 0 with D below 1 gives infinity and ends the
        // run.
        const float dm1 = m.ModelD[static_cast<size_t>(r)] - 1.0f;
        const double v = start * std::pow(F, static_cast<double>(dm1));
        if (!std::isfinite(v)) {
            ShowMessage(prompter, spiderFault, kModelErrorTitle);
            return false;
        }
        c[static_cast<size_t>(r)] = Round6(v);
    }
    // Copied only once all 15 values have passed, so a refused value leaves the previous pattern
    // in the state.
    for (int r = 1; r <= 15; ++r) {
        m.SpiderModelC0[static_cast<size_t>(r)] = c0[static_cast<size_t>(r)];
        m.SpiderModelC[static_cast<size_t>(r)] = c[static_cast<size_t>(r)];
    }
    TextRecordWriter w(SpiderModelFileName(state_.DataFolder(), numgraph, k));
    w.Record(
        {RecordItem(numgraph), ItemOf(C0), ItemOf(Fp), ItemOf(style.ModelLineSp), ItemOf(style.ModelLineCol),
         ItemOf(style.ModelSymb), ItemOf(style.ModelSymbSp), ItemOf(style.ModelSymbCol), ItemOf(style.ModelSymbWid)},
        LineEnd::End);
    // An REE without a value still gets its record, with 0, so the record order matches the slots.
    for (int r = 1; r <= 15; ++r)
        w.Record({RecordItem(state_.ReeNames[static_cast<size_t>(r)]), RecordItem(c[static_cast<size_t>(r)])},
                 LineEnd::End);
    QString why;
    if (!w.Commit(&why)) {
        ShowMessage(prompter, spiderFault + QStringLiteral(": ") + why, kModelErrorTitle);
        return false;
    }
    // Counted once its file is on disk.
    gs.GraphSpiderModelCount[static_cast<size_t>(numgraph)] = static_cast<int16_t>(k);
    return true;
}

}  // namespace kalvora
