#pragma once
// The failing return of a result in the program's one style: a bool answer
// with the message in a QString* error out-parameter (which may be null when
// the caller only wants the answer).

#include <QString>

namespace kalvora {

// Stores text in *error (when given) and answers false.
inline bool Failed(QString* error, const QString& text) {
    if (error) *error = text;
    return false;
}

}  // namespace kalvora
