#pragma once
// The state of the spreadsheet and .ROC imports.

#include <QString>

#include <array>
#include <cstdint>

namespace kalvora {

struct ImportState {
    // The titles of the last workbook appended (1..100), after the bracket
    // names were replaced.
    std::array<QString, 101> ImportNames;
    // Per sample (1..5000): the symbol code of the last spreadsheet import,
    // or the K code of each sample of the last .ROC import.
    std::array<int16_t, 5001> ImportSymbols{};
};

}  // namespace kalvora
