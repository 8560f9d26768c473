#pragma once
// The partition-coefficient tables data/PC/<element>.txt: one record per
// line, six tab-separated fields (rock, mineral, value, min, max,
// reference).  Read into the record store of the model state.

#include <QString>

#include <filesystem>

namespace kalvora {

struct AppState;

// data/PC/<element>.txt of the program folder.
std::filesystem::path PartitionCoeffFile(const AppState& state, const QString& element);

// Reads the element's table into CoeffRock .. CoeffMax and CoeffRecordCount.
// A file that cannot be read, or that holds more records than the store,
// changes nothing and gives false with *error set.
//
// Fields: rock up to the first tab, mineral up to the second, value, min and
// max the numeric prefixes of the third to fifth fields (0 when empty), the
// reference the rest of the line after the fifth tab (with more tabs, the
// rest after the last tab but one).  A field that a short line lacks is
// empty (0 for a number).
[[nodiscard]] bool PartitionCoeff(AppState& state, const QString& element, QString* error);

// A coefficient as the table shows it: shortest form, up to 15 significant
// digits ("0.5", "12", "0").
QString CoeffText(double v);

}  // namespace kalvora
