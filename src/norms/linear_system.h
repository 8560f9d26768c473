#pragma once
// Gaussian elimination with partial pivoting and back substitution on the
// linear system of the mass balance (NormsState::LinearSystemMatrix and
// LinearSystemRhs, rows and columns 1..n), in single precision; the solution
// replaces the right-hand side.

#include <cstdint>

namespace kalvora {

struct NormsState;

struct SolveResult {
    enum Status {
        Solved,
        ZeroPivot,     // a pivot of column `column` below 1E-30 (no larger entry below it)
        SingularLast,  // the last pivot below 1E-30
        TooLarge,      // an order beyond the 15 rows of the arrays
    } status = Solved;
    int column = 0;  // the column whose pivot failed
    bool ok() const { return status == Solved; }
};

// Solves the n-by-n system in place (n = MassBalancePhaseCount, 0..15).  On
// a failed pivot the right-hand side is left partly transformed and is no
// solution: the status says so.
[[nodiscard]] SolveResult SolveLinearSystem(NormsState& norms);

}  // namespace kalvora
