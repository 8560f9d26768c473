#pragma once
// What the oxide, magma and phase windows of the mass balance do to its
// variables: the chosen oxides, the two magmas (from a sample or a file) and
// the phases, handed over through one composition file per phase in the
// data folder's "phases" folder.

#include <QString>

#include <array>
#include <filesystem>
#include <optional>

namespace kalvora {

struct AppState;
struct NormsState;

// The captions of the ten oxide buttons, in the order the oxides are kept.
extern const std::array<QString, 10> kMassBalanceOxideButtons;

// OK of the oxide window: the teal buttons become the chosen oxides, in
// button order.  The magma and phase values taken for an earlier choice
// belong to other oxides, so they are cleared (and the phases released).
void ConfirmOxides(NormsState& norms, const std::array<bool, 10>& chosen);

// A data set loaded or closed: no oxide chosen, and no magma or phase, so
// nothing taken from the data set before is balanced against the new one.
void ForgetMassBalanceInput(NormsState& norms);

// Value shown in each oxide row (1..count): the value, or nullopt for "nd".
using OxideValues = std::array<std::optional<float>, 16>;

// True when the data set has a column for every chosen oxide; else false,
// with the refusal in *error ("An Error Occurred: the data set has no column
// FeOtot", every such oxide named).  The mass balance would take them as 0
// in every phase and sample magma.
[[nodiscard]] bool CheckOxideColumns(const AppState& state, const std::array<bool, 10>& chosen, QString* error);
// The same for the oxides chosen before (MassBalanceOxideNames).
[[nodiscard]] bool CheckOxideColumns(const AppState& state, QString* error);

// A magma taken from the first sample of that name: for each chosen oxide,
// the sample's value in the column of that exact name when above 0, else 0;
// nullopt (and 0) when no column has the name.  A value (or the total)
// beyond the single-precision range refuses the sample: nullopt, the magma
// as it was, the message (beginning "An Error Occurred") in *error.
[[nodiscard]] std::optional<OxideValues> TakeMagmaFromSample(AppState& state, bool initial, const QString& sampleName,
                                                             QString* error);

// A magma read from a name-and-value file.  On a file that cannot be read or
// is not made of name and value pairs, the magma keeps the values it had and
// the message (beginning "An Error Occurred") is returned in *error.
[[nodiscard]] std::optional<OxideValues> TakeMagmaFromFile(NormsState& norms, bool initial,
                                                           const std::filesystem::path& file, QString* error);

// The phase file of a sample: the folder "phases" of the data folder (so no
// sample name can overwrite a shipped table or a work file), the sample name
// with the characters that are not safe in a file name escaped as %XX (so
// distinct names keep distinct files and none leaves the folder), ".txt".
std::filesystem::path PhaseFilePath(const std::filesystem::path& dataFolder, const QString& sampleName);

// Writes the composition of sample s (every column of the data set, a name
// line and a value line each) to its phase file, making the phases folder
// when it is not there yet; false when it cannot, with the message in
// *error.  What it writes reads back: a name the plain line would not give
// back (a comma, a double quote, a line break, a blank at an end, an empty
// name) is written between double quotes in its storable form
// (StorableName), and a value that is not finite refuses the file.
[[nodiscard]] bool WritePhaseFile(const AppState& state, int sample, QString* error);

// A phase chosen on a Select button (the next of at most 8), and one
// released: the first entry of that name goes, the later ones move up.
void ChoosePhase(NormsState& norms, const QString& sampleName);
void ReleasePhase(NormsState& norms, const QString& sampleName);

// The text of a value line of a phase file: " 47.5 ", " .35 ", " 0 ".
QString PhaseValueText(double v);

// OK of the phase window: reads every chosen phase's file into the phase
// compositions and totals.  (*shown)[k] holds what each oxide row of phase k
// shows (nullopt: hidden), also for the phases read before a failure.  A
// phase file that is missing or unreadable, or an oxide value that is no
// number or lies beyond the single-precision range, stops the reading:
// false, with the message in *error.
[[nodiscard]] bool ReadPhaseFiles(AppState& state, std::array<OxideValues, 9>* shown, QString* error);

}  // namespace kalvora
