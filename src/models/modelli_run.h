#pragma once
// What one model run of Modelli carries through its frame: the model's
// titles and messages, its step range and its description-file params.

#include "models/model_files.h"
#include "models/modelli.h"

#include <QString>

#include <array>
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
