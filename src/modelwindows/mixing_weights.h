#pragma once
// The weights of the mixing hyperbola: how much each end member weighs on
// one axis, worked out from the axis column's name.
//   - a plain column (no "/"): 1 and 1;
//   - a ratio A/D whose denominator D (or D without its last character, so
//     that "(Rb/Sr)" finds "Sr") names a column: each end member's value in
//     that column;
//   - otherwise an isotope ratio such as 87Sr/86Sr: the denominator is read
//     as mass number and element symbol ("86Sr"), looked up in the isotope
//     table data/ISOTOPE1.txt, and each weight is the end member's value of
//     that element times the isotope's abundance / 100.
// The end members are the samples last picked on a graph as end member 1
// and 2 (the last sample of each name).  A weight must be above 0: a
// missing value, a zero or negative concentration, an empty denominator,
// an unreadable isotope table, an unknown isotope or an element without a
// column all fail with "I'm not able to process X axis" (or Y axis).

#include <QString>

#include <filesystem>
#include <optional>
#include <vector>

namespace kalvora {

struct AppState;

// One record of the isotope table: element symbol, mass number, abundance
// in per cent.
struct IsotopeRecord {
    QString symbol;
    double mass = 0;
    double abundance = 0;
};

std::filesystem::path IsotopeTableFileName(const std::filesystem::path& dataFolder);
// The records in file order; nullopt when the file cannot be read or a
// record is cut short.
[[nodiscard]] std::optional<std::vector<IsotopeRecord>> ReadIsotopeTable(const std::filesystem::path& path);
// The first record matching the denominator text (for example "86Sr"):
// for n = 1, 2, 3 the leading number of its first n characters against the
// mass number, and the 1, 2 and 3 characters after them against the
// symbol (case counts).
std::optional<IsotopeRecord> FindIsotope(const std::vector<IsotopeRecord>& table, const QString& denominator);

struct MixingWeights {
    double first = 1;   // end member 1
    double second = 1;  // end member 2
};

// The weights of the axis whose column is named `column`; axis is 'X' or
// 'Y' and names the axis in the failure messages.
[[nodiscard]] std::optional<MixingWeights> MixingAxisWeights(const AppState& state, const QString& column, char axis,
                                                             QString* error);

// "I'm not able to process X axis" and the message of a name with more
// than one "/".
QString MixingAxisFailure(char axis);
QString MixingSlashFailure(char axis);

}  // namespace kalvora
