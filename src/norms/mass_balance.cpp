/*
 * Fits phase amounts that turn the initial magma into the final one, and lays the result out as a
 * text grid. Control runs straight through CalculateMassBalance: input checks, recalculation to
 * 100 % with the report file, normal equations, solution, differences and shares, grid. The first
 * failing step sets the message and returns, so a report can carry the values of earlier steps
 * without a grid. The caller must have filled the counts, compositions and totals in NormsState;
 * the linear system there is workspace that this code overwrites.
 */
#include "norms/mass_balance.h"

#include "norms/norm_format.h"
#include "state/norms_state.h"
#include "state/text_record_file.h"

#include <algorithm>
#include <cmath>

namespace kalvora {

namespace {

QString Reason(const QString& why) { return kMassBalanceError + QStringLiteral(": ") + why; }

}  // namespace

MassBalanceReport CalculateMassBalance(NormsState& nm, const std::array<QString, 9>& phaseLabels,
                                       const std::filesystem::path& reportFile) {
    MassBalanceReport r;
    const int m = std::clamp<int>(nm.MassBalanceOxideCount, 0, kMassBalanceMaxOxides);
    const int n = std::clamp<int>(nm.MassBalancePhaseCount, 0, kMassBalanceMaxPhases);

    // Nothing to balance: refused before the report file, which keeps the
    // last report.
    if (m == 0) {
        r.message = Reason(kMassBalanceNothingChosen);
        return r;
    }
    // An analysis that sums to 0 over the chosen oxides cannot be taken to 100 %.
    if (nm.MassBalanceInitialTotal == 0.0f) {
        r.message = Reason(QStringLiteral("the initial magma's chosen oxides sum to 0"));
        return r;
    }
    if (nm.MassBalanceFinalTotal == 0.0f) {
        r.message = Reason(QStringLiteral("the final magma's chosen oxides sum to 0"));
        return r;
    }
    // The zero totals are ruled out before the writer is created, so the divisions below have
    // nonzero divisors and a refused input leaves the report file alone.
    for (int j = 1; j <= n; ++j) {
        if (nm.MassBalancePhaseTotal[j] == 0.0f) {
            r.message = Reason(QStringLiteral("the chosen oxides of phase %1 (%2) sum to 0")
                                   .arg(j)
                                   .arg(nm.MassBalancePhaseNames[static_cast<size_t>(j)]));
            return r;
        }
    }

    // Recalculation to 100 % and the report file.
    TextRecordWriter file(reportFile);
    for (int i = 1; i <= m; ++i) {
        // An oxide of 30 in a total of 60 becomes 50 %. The running total of these percentages
        // should come near 100 and is printed in the TOT row as a check.
        r.initialPercent[i] = nm.MassBalanceInitialMagma[i] * 100.0f / nm.MassBalanceInitialTotal;
        r.initialPercentTotal = r.initialPercentTotal + r.initialPercent[i];
        r.finalPercent[i] = nm.MassBalanceFinalMagma[i] * 100.0f / nm.MassBalanceFinalTotal;
        r.finalPercentTotal = r.finalPercentTotal + r.finalPercent[i];
        file.Record(SingleAsDecimal(r.initialPercent[i]), LineEnd::Continue);
        file.Record(SingleAsDecimal(r.finalPercent[i]), LineEnd::Continue);
        for (int j = 1; j <= n; ++j) {
            const float scaled = nm.MassBalancePhaseComposition[i][j] * 100.0f;
            r.phasePercent[i][j] = scaled / nm.MassBalancePhaseTotal[j];
            file.Record(SingleAsDecimal(r.phasePercent[i][j]), LineEnd::Continue);
            r.phasePercentTotal[j] = r.phasePercentTotal[j] + r.phasePercent[i][j];
        }
        // An oxide makes one line: initial, final, then the phases in order.
        file.EndLine();
    }
    QString why;
    if (!file.Commit(&why)) {
        r.message = Reason(QStringLiteral("cannot write %1: %2").arg(QString::fromStdString(reportFile.string()), why));
        return r;
    }
    // This flag stays set when a later step fails, so a report may have both a message and a
    // written file.
    r.reportFileWritten = true;

    // With more unknowns than oxides the normal equations have no unique solution, since their
    // rank cannot exceed m.
    if (n > m) {
        r.message = Reason(
            QStringLiteral("%1 phases and only %2 oxides: choose at least as many oxides as phases").arg(n).arg(m));
        return r;
    }

    // Observed difference, design matrix and the normal equations.
    std::array<std::array<float, 16>, 16> x{};
    // Amounts are percent of the initial magma, so mass conservation reads final * (100 + sum of
    // amounts) = 100 * initial + sum of amount * phase. Rearranged, final - initial = sum of
    // amount * (phase - final) / 100, which gives the matrix entry. With initial 50, phase 40 and
    // amount -20, the final value is 4200 / 80 = 52.5; the difference 2.5 equals -20 * (40 - 52.5)
    // / 100.
    for (int i = 1; i <= m; ++i) {
        r.observedDiff[i] = r.finalPercent[i] - r.initialPercent[i];
        for (int j = 1; j <= n; ++j) x[i][j] = (r.phasePercent[i][j] - r.finalPercent[i]) / 100.0f;
    }
    // Least squares: the transpose of x times x goes into the matrix, the transpose of x times the
    // observed differences into the right-hand side, both from slot 1 as the solver expects.
    for (int j = 1; j <= n; ++j) {
        for (int k = 1; k <= n; ++k) {
            float s = 0.0f;
            for (int i = 1; i <= m; ++i) s = s + x[i][j] * x[i][k];
            nm.LinearSystemMatrix[j][k] = s;
        }
        float s = 0.0f;
        for (int i = 1; i <= m; ++i) s = s + x[i][j] * r.observedDiff[i];
        nm.LinearSystemRhs[j] = s;
    }
    r.solve = SolveLinearSystem(nm);
    if (!r.solve.ok()) {
        r.message =
            Reason(QStringLiteral("the phases are not independent over the chosen oxides (no pivot in column %1 of the "
                                  "normal equations): no amounts")
                       .arg(r.solve.column));
        return r;
    }
    // The solver leaves the amounts in the right-hand side. They are copied so that the report
    // does not depend on NormsState, which the next calculation overwrites.
    for (int j = 1; j <= n; ++j) r.amount[j] = nm.LinearSystemRhs[j];

    // Calculated difference and the material added or subtracted.
    for (int i = 1; i <= m; ++i) {
        float c = 0.0f, mat = 0.0f;
        for (int j = 1; j <= n; ++j) {
            c = c + x[i][j] * r.amount[j];
            mat = mat + r.phasePercent[i][j] * r.amount[j] / 100.0f;
        }
        r.calculatedDiff[i] = c;
        r.material[i] = mat;
    }
    float t = 0.0f;
    for (int i = 1; i <= m; ++i) t = t + r.material[i];
    for (int i = 1; i <= m; ++i) {
        // With no phase chosen every material is 0, so such a calculation ends here, after the
        // file was written. Amounts that cancel out end here too, as there is no total to divide
        // by.
        if (t == 0.0f) {
            r.message = Reason(QStringLiteral("the material added or subtracted sums to 0"));
            return r;
        }
        // Dividing by a negative total makes the percentages of subtracted material positive: -8
        // of -20 is 40 %.
        r.materialPercent[i] = r.material[i] / t * 100.0f;
    }
    for (int i = 1; i <= m; ++i) r.residual[i] = r.observedDiff[i] - r.calculatedDiff[i];

    // Amounts split by sign, and their shares.
    std::array<float, 16> added{}, subtracted{};
    float sa = 0.0f, ss = 0.0f, sabs = 0.0f;
    // An amount of 0 goes to the added side. The other array keeps its 0 in that slot, so the
    // slots of both still match the phases.
    for (int j = 1; j <= n; ++j) {
        if (r.amount[j] >= 0.0f) added[j] = r.amount[j];
        else subtracted[j] = r.amount[j];
        sa = sa + added[j];
        ss = ss + subtracted[j];
        sabs = sabs + std::fabs(r.amount[j]);
    }
    // Amounts 5, -15 and -5 give an added share of 100 for the first, subtracted shares of 75 and
    // 25 for the others, and shares of all phases of 20, 60 and 20. A side without phases gets 0
    // instead of a division by 0.
    for (int j = 1; j <= n; ++j) {
        r.addedShare[j] = sa == 0.0f ? 0.0f : added[j] / sa * 100.0f;
        r.subtractedShare[j] = ss == 0.0f ? 0.0f : subtracted[j] / ss * 100.0f;
        if (sabs == 0.0f) {
            r.message = Reason(QStringLiteral("every phase amount is 0"));
            return r;
        }
        r.amountShare[j] = std::fabs(r.amount[j]) / sabs * 100.0f;
    }
    for (int i = 1; i <= m; ++i) {
        r.residualSquares = r.residualSquares + r.residual[i] * r.residual[i];
        r.residualSum = r.residualSum + r.residual[i];
    }

    // The report grid.
    auto& g = r.grid;
    // An empty text leaves its cell as it is but still moves to the next column, which is how
    // headings skip columns.
    auto put = [&g](int row, std::initializer_list<const char*> texts) {
        int c = 0;
        for (const char* t : texts) {
            if (*t) g[static_cast<size_t>(row)][static_cast<size_t>(c)] = QString::fromLatin1(t);
            ++c;
        }
    };
    auto num = [&g](int row, int col, float v, int decimals) {
        g[static_cast<size_t>(row)][static_cast<size_t>(col)] = RoundedGeneralText(v, decimals);
    };
    put(1, {"RECAL.", "ANALYSES", "(WT.%)", "TO 100%"});
    put(3, {"OXIDE", "INIT", "FINAL"});
    // All eight headers are set, even for phases not chosen; they take columns 3 to 10, the last
    // of the grid.
    for (int j = 1; j <= 8; ++j) g[3][static_cast<size_t>(2 + j)] = phaseLabels[static_cast<size_t>(j)];
    // Row numbers below depend on m and n. At the limits, m = 10 and n = 8, the last row used is 2
    // * 10 + 20 + 8 = 48, inside the 60 rows; a longer layout has to keep within that.
    for (int i = 1; i <= m; ++i) {
        g[static_cast<size_t>(3 + i)][0] = nm.MassBalanceOxideNames[static_cast<size_t>(i)];
        g[static_cast<size_t>(3 + i)][1] = GeneralSingleText(r.initialPercent[i]);
        g[static_cast<size_t>(3 + i)][2] = GeneralSingleText(r.finalPercent[i]);
        for (int j = 1; j <= n; ++j) num(3 + i, 2 + j, r.phasePercent[i][j], 2);
    }
    put(m + 4, {"TOT"});
    num(m + 4, 1, r.initialPercentTotal, 2);
    num(m + 4, 2, r.finalPercentTotal, 2);
    for (int j = 1; j <= n; ++j) num(m + 4, 2 + j, r.phasePercentTotal[j], 2);
    put(m + 6, {"RESULTS"});
    put(m + 7, {"", "BULK COMP.", "OBS.DIFF.", "CALC.DIFF.", "OBS.-CALC."});
    put(m + 8, {"", "OR ADDED OR", "BETWEEN", "BETWEEN", "RESIDUALS"});
    put(m + 9, {"OXIDE", "SUBTR.MATL.", "MAGMAS", "MAGMAS"});
    for (int i = 1; i <= m; ++i) {
        g[static_cast<size_t>(m + 9 + i)][0] = nm.MassBalanceOxideNames[static_cast<size_t>(i)];
        num(m + 9 + i, 1, r.materialPercent[i], 3);
        num(m + 9 + i, 2, r.observedDiff[i], 3);
        num(m + 9 + i, 3, r.calculatedDiff[i], 3);
        num(m + 9 + i, 4, r.residual[i], 3);
    }
    put(2 * m + 10, {"", "", "", "TOTAL"});
    num(2 * m + 10, 4, r.residualSum, 3);
    put(2 * m + 12, {"SUM OF", "THE SQUARES", "OF THE", "RESIDUALS"});
    num(2 * m + 12, 4, r.residualSquares, 4);
    put(2 * m + 14, {"PHASE", "AMOUNT AS", "AMOUNT AS", "AMOUNT AS", "AMOUNT AS"});
    put(2 * m + 15, {"NAME", "WT.% OF ", "WT.% OF ", "WT.% OF ", "WT.% OF "});
    put(2 * m + 16, {"", "INIT. MAGMA", "ALL PHASES", "ADDED PHS.", "SUBTRD.PHS."});
    for (int j = 1; j <= n; ++j) {
        const int row = 2 * m + 17 + j;
        g[static_cast<size_t>(row)][0] = nm.MassBalancePhaseNames[static_cast<size_t>(j)];
        num(row, 1, r.amount[j], 2);
        num(row, 2, r.amountShare[j], 2);
        num(row, 3, r.addedShare[j], 2);
        num(row, 4, r.subtractedShare[j], 2);
    }
    for (int j = 1; j <= n; ++j) {
        if (r.amount[j] > 0.0f) r.addedTotal = r.addedTotal + r.amount[j];
        else r.subtractedTotal = r.subtractedTotal + r.amount[j];
    }
    // The sign is turned for display: amounts 5, -15 and -5 print as 5 added and 20 subtracted.
    r.subtractedTotal = -r.subtractedTotal;
    put(2 * m + 20 + n, {"TOTAL REL.", "TO INITIAL", "MAGMA"});
    num(2 * m + 20 + n, 3, r.addedTotal, 2);
    num(2 * m + 20 + n, 4, r.subtractedTotal, 2);
    r.gridBuilt = true;
    return r;
}

}  // namespace kalvora
