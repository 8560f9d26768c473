/*
 * Reduces the system to upper triangular form column by column, then solves it from the last row
 * upwards. The reciprocal of each pivot is kept in d and serves both phases. The matrix is used
 * up: entries below the diagonal keep stale values, so it must be filled again before another
 * call.
 */
#include "norms/linear_system.h"

#include "state/norms_state.h"

#include <array>
#include <cmath>

namespace kalvora {

SolveResult SolveLinearSystem(NormsState& norms) {
    auto& a = norms.LinearSystemMatrix;
    auto& b = norms.LinearSystemRhs;
    const int n = norms.MassBalancePhaseCount;
    SolveResult result;
    // An empty system counts as solved and leaves the arrays untouched.
    if (n <= 0) return result;
    if (n >= kMassBalanceSlots) {
        result.status = SolveResult::TooLarge;
        return result;
    }
    const double eps = std::pow(10.0, -30.0);
    std::array<float, kMassBalanceSlots> d{};
    for (int k = 1; k <= n - 1; ++k) {
        int p = k;
        float magnitude = std::fabs(a[k][k]);
        for (int i = k + 1; i <= n; ++i) {
            if (std::fabs(a[i][k]) > magnitude) {
                magnitude = std::fabs(a[i][k]);
                p = i;
            }
        }
        if (p != k) {
            for (int j = k; j <= n; ++j) std::swap(a[k][j], a[p][j]);
            std::swap(b[k], b[p]);
        } else if (static_cast<double>(std::fabs(a[k][k])) < eps) {
            result.status = SolveResult::ZeroPivot;
            result.column = k;
            return result;
        }
        d[k] = 1.0f / a[k][k];
        for (int i = k + 1; i <= n; ++i) {
            if (a[i][k] == 0.0f) continue;
            // With rows (2, 1 | 3) and (1, 3 | 4), d[1] is 0.5 and f is -0.5, so the second row
            // becomes 2.5 | 2.5; back substitution then gives 1 and 1.
            const float f = a[i][k] * -d[k];
            for (int j = k + 1; j <= n; ++j) a[i][j] = a[k][j] * f + a[i][j];
            b[i] = b[k] * f + b[i];
        }
    }
    if (static_cast<double>(std::fabs(a[n][n])) < eps) {
        result.status = SolveResult::SingularLast;
        result.column = n;
        return result;
    }
    d[n] = 1.0f / a[n][n];
    b[n] = b[n] * d[n];
    for (int k = n - 1; k >= 1; --k) {
        float s = 0.0f;
        for (int j = k + 1; j <= n; ++j) s = s + a[k][j] * b[j];
        b[k] = (b[k] - s) * d[k];
    }
    return result;
}

}  // namespace kalvora
