#pragma once
// The writer of the two files of a curve model: the model description file
// data/<g>modelExplain<k>.txt and the model curve file data/<g>modello<k>.txt.
//
// Both are plain-printed text, one item per line (the curve file's head line
// holds its eight fields in 14-column print zones), CR LF line ends.  A
// number field is in number form: a blank (or the minus sign) before it,
// one blank after it, no 0 before the point below 1 (" .5 "), at most 7
// significant digits for a single-precision value and 15 for a double, an
// exponent form ("1E-05") for very small or large magnitudes.
//
// Both files are replaced together (ReplaceFilesTogether, platform/
// file_replace.h): a failed write leaves the older model files as they were,
// and a reader never sees a new file beside an old one.

#include "state/models_state.h"

#include <QString>
#include <QVariant>

#include <array>
#include <filesystem>
#include <string>

namespace kalvora {

struct AppState;

enum class NumberPrecision { Single, Double };

// The number form of a value: " 2 ", " .1 ", "-12.5 ".
std::string NumberForm(double v, NumberPrecision precision);
// The same for a value rounded to the given decimals, written quickly.
std::string NumberFormDecimals(double v, int decimals);
void AppendNumberFormDecimals(std::string& out, double v, int decimals);
std::string IntegerForm(long long v);
// What a value of variable type holds: a whole number (of any integer
// type), a single, a double, or anything else taken as its text.
enum class VariantKind { Integer, Single, Double, Text };
VariantKind KindOf(const QVariant& v);
// A value of variable type in the form of what it holds: a text as it
// stands, a number in number form.
std::string VariantForm(const QVariant& v);

// The numeric prefix of a parameter: the number at the start of its text
// for a text ("0.5abc" is 0.5, "nd" is 0), the number itself for a number.
double ValueOf(const QVariant& v);
// A parameter converted as a whole: a number, or a text that is one plain
// number apart from surrounding blanks; nullopt for anything else.
std::optional<double> WholeValueOf(const QVariant& v);

// What a model procedure writes beside the model state: its title, the nine
// parameter params already in field form ("/" for an unused slot), whether the
// D lines are "/" (the mixing models), the steps written and the step count
// of the head line, and the decimals of the written values.
struct ModelFileContent {
    QString title;
    std::array<std::string, 9> params{"/", "/", "/", "/", "/", "/", "/", "/", "/"};
    bool slashDLines = false;
    int firstStep = 1;
    int lastStep = 0;
    int headSteps = 0;
    int decimals = 6;
};

// Slot helpers.
inline std::string SlotAsPassed(const QVariant& v) { return VariantForm(v); }
inline std::string SlotValueOf(const QVariant& v) { return NumberForm(ValueOf(v), NumberPrecision::Double); }

// The bytes of the two files of the model state's last run.
std::string ModelDescriptionBytes(const ModelReplayState& rows, const ModelsState& m, const ModelFileContent& c);
std::string ModelCurveBytes(const ModelReplayState& rows, const ModelStyle& style, const ModelFileContent& c);

// Writes the description file and the curve file of model k of graph g.
// False (and *error) when either cannot be written; no file is then
// changed.
[[nodiscard]] bool WriteModelFiles(const AppState& state, int g, int k, const ModelStyle& style,
                                   const ModelFileContent& c, QString* error);

// Writes bytes to path through a temporary file beside it and a rename
// (ReplaceFile).
[[nodiscard]] bool WriteFileReplacing(const std::filesystem::path& path, const std::string& bytes, QString* error);

}  // namespace kalvora
