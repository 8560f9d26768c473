#pragma once
// What one model run of Modelli carries through its frame: the model's
// titles and messages, its step range and its description-file params.

#include "models/model_files.h"
#include "models/modelli.h"

#include <QString>

#include <array>
#include <cmath>
#include <string>

namespace kalvora {

struct AppState;

// The title of the models' error messages.
inline const QString kModelErrorTitle = QStringLiteral("Error");

// A model's elaboration message: "An Error Occurred During FC Model Elaboration".
inline QString ModelFault(const char* model) {
    return QStringLiteral("An Error Occurred During %1 Model Elaboration").arg(QLatin1String(model));
}

// The name of graph column `column`, or an empty name outside the columns.
QString AxisName(const AppState& s, int16_t column);

// The exponent z of the assimilation models (AFC, RAFC, isotopic AFC)
// below which the curve takes its z -> 0 limit: C0 F^-z + (Q / z)(1 - F^-z)
// tends to C0 + Q ln F.  At z = 0 the general form divides by 0.  The
// partition coefficients are single precision, and the rounding of D alone
// (half a unit in the last place of a float, 2^-24 D) moves z by about 2^-24
// near the point where it is 0 (D 0.7 as a float beside R 0.3 gives
// z = 1.7e-8 in place of 0), so an exponent within 2^-20 (sixteen such
// roundings) is that point.  There the limit and the general form differ by
// about z ln F / 2 of the value, well below the six figures a model keeps;
// beyond it nothing changes.
inline constexpr double kZeroExponent = 1.0 / (1 << 20);

inline bool ExponentNearZero(double z) { return std::fabs(z) < kZeroExponent; }

struct Modelli::Run {
    explicit Run(Prompter& to) : prompter(to) {}

    Prompter& prompter;     // where the run's messages go: its caller's
    QString title;          // line 1 of the description file
    QString fault;          // the model's elaboration message
    QString divisionTitle;  // the title of its division message
    double start = 0;
    double end = 0;
    double step = 0;
    bool zeroRule = true;
    int decimals = 6;  // rounding of the stored points
    std::array<std::string, 9> params{"/", "/", "/", "/", "/", "/", "/", "/", "/"};
};

}  // namespace kalvora
