#pragma once
// What the OK of a model window reads from its boxes and lists before it
// stores anything: a box the user types a number into takes its text only
// when the whole text is one number (TypedNumber: "0,3" and "abc" are
// refused, not read as 0); a box the window itself fills with "nd" (not
// determined) reads "nd" as 0, as it always has.  A list that names a
// sample must name one the data set holds.

#include <QString>

#include <optional>

namespace kalvora {

struct AppState;

// The number of a box: the whole text as one number, or 0 for "nd" (blanks
// around it aside) where ndReadsZero; nullopt for anything else.
std::optional<double> BoxNumber(const QString& text, bool ndReadsZero);

// "An Error Occurred: 0,3 is not a number (R=Ra/Rc: R value)".
QString BoxNotANumberMessage(const QString& text, const QString& box);

// A number kept in single precision (a D) must lie in its range
// (FitsSingle): "An Error Occurred: 1e300 cannot be used (D for Rb): the
// value 1E+300 lies beyond the single-precision range (+-3.4E+38)" when it
// does not, else empty.
QString SingleRangeProblem(double v, const QString& text, const QString& box);

// "An Error Occurred: no sample of the data set is named "select" (Parent
// C0)".
QString NoSuchSampleMessage(const QString& name, const QString& list);

// True when a sample of the data set bears that name.
bool SampleNamed(const AppState& state, const QString& name);

}  // namespace kalvora
