#pragma once
// The columns the classification diagrams derive from the data set (the
// alkali sum, FeOtot, ratios, sums and scaled elements), shared by the
// diagram plots and the graph rebuild.  A derived column is appended once
// per data set: a later drawing finds the column of the same name above
// the columns loaded and computes its values again in place, so the data
// set does not fill with copies.

#include "state/arithmetic_operations.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace kalvora {

struct AppState;
class Prompter;

// A derived quantity: one arithmetic operation on column a and column b
// or the constant c (a + b, a / b, a / c, c * a, ...), named as the data
// operation names its column ("(Na2O+K2O)", "(Ti/100)", "(3*Y)").
struct Derived {
    ArithmeticOp op;
    QString a, b;
    float c = 0;

    QString Name() const;
};

Derived Sum(const char* a, const char* b);
Derived Ratio(const char* a, const char* b);
Derived DivideBy(const char* a, float c);
Derived Times(const char* a, float c);

// A column derived earlier in this data set (one above the columns loaded)
// that bears the name; 0 when there is none.
int16_t DerivedColumnNamed(const AppState& st, const QString& name);

// The values that the data operation gives the column, written into column n.
void RecomputeInPlace(AppState& st, const Derived& d, int16_t n);

// The column of a derived quantity: the one derived before, computed again,
// or a new one appended and listed in the plot dialogs.  0 when the
// operation failed (it said why on p).
int16_t Derive(AppState& st, Prompter& p, const Derived& d);

// How many of `derived` have no column yet.
int NewColumnsFor(const AppState& st, const std::vector<Derived>& derived);

// True when the data set has room for `columns` more; else a message.
bool RoomFor(const AppState& st, Prompter& p, int columns);

// FeOtot: the column of that name, else one made from FeO and Fe2O3
// (listed in the plot dialogs and the Operation window).  0 when the
// operation failed (it said why on p).
bool FeOtotAvailable(const AppState& st);
int16_t FeOtotColumn(AppState& st, Prompter& p);

}  // namespace kalvora
