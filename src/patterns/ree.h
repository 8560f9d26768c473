#pragma once
// The REE normalisation class: the columns of the 15 rare-earth elements,
// the shipped normalisation tables, the normalisation of one sample with the
// log-linear filling of missing elements, the Eu anomaly inputs, the
// normalised pattern of a spider model, and the REE ratio columns.
//
// Results go to the working arrays of AppState::patterns (ReeRaw,
// ReeNormalized, ReeMissing, ReeNeedsFill), which every normalisation
// overwrites: a caller normalises one sample and uses the result before it
// normalises the next.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace kalvora {

struct AppState;
class Prompter;

// One shipped REE normalisation table: its file (relative to the program
// folder's data folder), its text in the REE spiders dialog and, when the
// Operation window offers it, its text there.
struct ReeTableEntry {
    const char* file;
    const char* dialogText;
    const char* operationText;  // nullptr when not offered there
};
const std::array<ReeTableEntry, 7>& ReeTables();
// The file of a dialog text ("COND-Haskin et al.(1968)" ...), relative and
// starting with a backslash as the graph state stores it ("\data\normREE-
// NAA-Haskin1968.txt"); empty for a text that names no table.
QString ReeTableFileOfDialogText(const QString& text);
// The dialog text whose file is `relativeFile`; empty when none.
QString ReeDialogTextOfFile(const QString& relativeFile);
// The full path of an Operation-window text ("Haskin et al.(1968)", ...);
// nullopt for a text that names no table.
std::optional<std::filesystem::path> ReeTablePathOfOperationText(const AppState& s, const QString& text);
// Program folder + "\data\..." relative file.
std::filesystem::path ProgramRelativePath(const AppState& s, const QString& relativeFile);

// The 15 values of a normalisation table file, La to Lu, as written (the
// no-value mark 1 included), read field by field.  False (and *error) when
// the file cannot be opened or ends before the 15th field; `read` tells how
// many values were read.
[[nodiscard]] bool ReadReeTableFile(const std::filesystem::path& path, std::array<double, 16>& values, int& read,
                                    QString* error);

// The gap filling shared by the REE and spider normalisations: on the
// base-10 logarithm of the normalised values, the first and the last
// element one step beyond their two nearest available neighbours, then
// every inner gap on the straight line between its neighbours.  needsFill
// -1 marks an element that waits; a filled one gets 0.  Positions 1..n.
template <typename T>
void FillPatternGaps(T* normalized, int16_t* needsFill, int n);

class REE {
public:
    explicit REE(AppState& state) : s_(state) {}

    // ReePresent and the column of each REE.
    void DeterminaREEPresenti();
    // Loads a table into ReeReference.  The value 1 is the tables' mark of
    // "no value" and is stored as 0.  A file that cannot be read shows
    // "An Error Occurred: REE-spider failed" (title "Attenzione") with the
    // reason, keeps the values read before the failure, and answers false.
    bool CaricaNormalizzazione(const std::filesystem::path& path, Prompter& prompter);
    // As CaricaNormalizzazione without the message: the reason in *error.
    [[nodiscard]] bool LoadTable(const std::filesystem::path& path, QString* error);
    // The normalisation of sample s with gap filling.
    void DeterminaValoriREE(int s);
    // Sm, Eu, Gd, Tb and Yb of sample s for the Eu anomaly (no filling; a
    // missing Gd is placed on the Tb-Yb line).
    void DeterminaValoriREExEu(int s);
    // The normalised pattern of spider model n of graph g, read from
    // data\SpiMod_<g>_<n>.txt; the model's style goes to ModelLineSp,
    // CurrentSymbolCode, ModelSymbSp and ModelSymbWid.  False (with the
    // message "An Error Occurred:dello REE-spider failed") when the file
    // cannot be read.
    bool DeterminaValoriREEmod(int g, int n, Prompter& prompter);
    // The ratio column "LaSm", "LaYb" or "TbYb" appended to the data set
    // (the caller adds its grid column and list entries); false (nothing
    // appended) for another key, a data set that already has 100 columns or
    // a ratio that is not a finite number (said through `prompter`).
    bool RapportiREE(const QString& key, Prompter& prompter);

    int16_t Column(int k) const { return column_[static_cast<size_t>(k)]; }

private:
    void FindColumns();
    // Marks element K of sample s missing unless it has a value above 0 and
    // the table a reference above 0; true when present.
    bool MarkPresence(int s, size_t K);

    AppState& s_;
    std::array<int16_t, 16> column_{};
};

REE& ReeObj(AppState& state);

// The spider model file of model n on graph g.
std::filesystem::path SpiderModelFilePath(const AppState& s, int g, int n);

// The names of the samples that the REE spiders dialog offers: every sample
// with an Eu value above 0, provided La, Ce, Sm, Eu, Tb and Yb all have
// columns among the columns as loaded (1..ElementCountLoaded2); else none.
QStringList IndividuaREEgiusti(const AppState& s);

// The largest and smallest normalised REE of the last normalised sample.
void MaxMinREE(AppState& s);

// ---- the Eu anomaly column ----
enum class EuMethod { Algebric, Geometric };
// "algebric" or "geometric" exactly; nullopt for any other text.
std::optional<EuMethod> EuMethodOfText(const QString& text);
// Eu/Eu* of the normalised Sm, Eu and Gd: Eu / ((Sm + Gd) / 2) or
// Eu / sqrt(Sm * Gd); the missing value when one of them is 0 or less.
double EuAnomaly(double sm, double eu, double gd, EuMethod method);
// The Eu/Eu* dialog's OK: computes the column for every sample against the
// loaded ReeReference and appends it to the data set as "Eu/Eu*".
// Refuses (message, nothing appended) a method text other than the two, a
// data set with 100 columns and a value that is not a finite number.  True
// when a column was appended.
[[nodiscard]] bool AppendEuAnomalyColumn(AppState& s, const QString& methodText, Prompter& prompter);
// The Operation window's ratio buttons: loads the table file (the full path
// of its chondrite choice; empty for a choice that names none) and appends
// the ratio column.  A table that cannot be read appends nothing and says
// so.  True when a column was appended.
[[nodiscard]] bool AppendReeRatioColumn(AppState& s, const QString& tableFile, const QString& key, Prompter& prompter);
// The Operation window's Eu/Eu* button's table read: the table file into
// ReeReference, 1 stored as 0; false when it cannot be read (ReeReference
// then unchanged).
[[nodiscard]] bool LoadReeTableForAnomaly(AppState& s, const QString& tableFile, QString* error);

}  // namespace kalvora
