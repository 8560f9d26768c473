#pragma once
// The CIPW norm of every sample of the loaded data set.  From each sample's
// major-element oxides (wt%) and a few trace elements (ppm) the class forms
// molecular proportions, allocates them in the classical order to the
// normative minerals (with the silica-deficiency steps when silica runs
// short), turns every mineral back into wt% and totals oxides and minerals.
// Norm writes every sample into the CIPW table and into CipwResults.
//
// Callers outside this folder use ComputeCipwNorm (below): it runs Norm and
// sets CipwDone only when the norm was computed.

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace kalvora {

struct AppState;
class Prompter;

inline const QString kCipwMissingSpecies =
    QStringLiteral("An Error Occurred: I'm not able to identify all necessary species for CIPW");
inline const QString kCipwFailed = QStringLiteral("An Error Occurred: CIPW failed");
inline const QString kCipwFailedTitle = QStringLiteral("Attention");

// The table's header captions of columns 1..32 (index 0 empty).
extern const std::array<QString, 33> kCipwColumnCaptions;

enum class NormStatus {
    Done,            // every sample computed and written
    MissingSpecies,  // a required column is missing: nothing written
    Failed,          // a sample gave no finite norm: the run stopped there
};

// The analysis of one sample as the norm reads it: oxides in wt%, Ni, Ba,
// Sr, Cr and Zr in ppm of the element, F in wt%.  Negative values count 0.
struct CipwAnalysis {
    float FeO = 0, MnO = 0, Ni = 0, CaO = 0, Ba = 0, Sr = 0, P2O5 = 0, S = 0, Cr = 0, CO2 = 0, Zr = 0, SiO2 = 0,
          TiO2 = 0, K2O = 0, Al2O3 = 0, Na2O = 0, Fe2O3 = 0, F = 0, MgO = 0;
};

class CIPW {
public:
    explicit CIPW(AppState& state);

    // Computes the norm of every sample 1..SampleCount and writes the CIPW
    // table (header, one row per sample, the sample names) and CipwResults.
    // A missing required column shows kCipwMissingSpecies and changes
    // nothing; a sample whose norm is not finite shows kCipwFailed and stops
    // the run (earlier rows stay written).
    [[nodiscard]] NormStatus Norm(Prompter& prompter);

    // The norm of one analysis into the public fields and the totals below.
    void ComputeSample(const CipwAnalysis& a);

    // ---- the minerals of the last sample computed, wt% of the rock ----
    double Apatite = 0, Pyrite = 0, Chromite = 0, Fluorite = 0, Calcite = 0, Zircon = 0, Ilmenite = 0, Sphene = 0,
           Orthoclase = 0, Albite = 0, Aegerine = 0, Anorthite = 0, Corundum = 0, Magnetite = 0, Hematite = 0,
           Diopside = 0, Hypersthene = 0, Wollastonite = 0, Quartz = 0, Olivine = 0, Perovskite = 0, Rutile = 0,
           Nepheline = 0, Leucite = 0, Calcium_Orthosilicate = 0, Kaliophilite = 0, Na2SiO3 = 0, K_meta = 0;
    double AcmiteAmount = 0;
    // Totals of the sample, each rounded to one decimal, and their difference.
    double OxideTotal = 0, PhaseTotal = 0, OxidePhaseDifference = 0;

    // The value that column c (1..32) of the table shows for the last sample.
    double ColumnValue(int c) const;

    int16_t MissingSpecies = 0;

private:
    // Finds the columns; false (MissingSpecies -1) when a required one is
    // missing.
    bool lookUpColumns();
    CipwAnalysis readSample(int s) const;
    // Stores the results of sample s (and, for a large value, its text).
    void writeRow(int s);
    // Rows 1..rows were written: they show their results from now on.
    void finishTable(int rows);

    struct KeptText {
        int row, col;
        QString text;
    };
    std::vector<KeptText> keptTexts_;

    AppState& state_;
    int16_t missingBa_ = 0, missingZr_ = 0, missingSr_ = 0, missingCr_ = 0, missingF_ = 0, missingP2O5_ = 0,
            missingS_ = 0, missingCO2_ = 0, missingNi_ = 0;
    // Data-set columns of the species (101 = not found), in CipwAnalysis order.
    std::array<int16_t, 19> column_{};
};

// The captions of the 29 mineral buttons of the CIPW table window; button k
// stands for table column k + 1.
extern const std::array<QString, 29> kCipwButtonCaptions;

// Appends one data-set column per chosen button (indexes 0..28, in the order
// given), named by the button's caption and holding the numbers the table
// column shows; each gets its column-picker button and its data-grid column.
// Refuses the whole request when the columns would pass the data set's 100:
// false, with the message in *error.
[[nodiscard]] bool AppendCipwMinerals(AppState& state, const std::vector<int>& buttons, QString* error);

// What a newly installed data set does to the CIPW table: SampleCount + 1
// rows, 33 columns, the sample names in column 0 (other cells keep their
// texts until the next norm), and CipwDone cleared.
void FitCipwTableToDataSet(AppState& state);

// The CIPW table given rows + 1 rows (the results of rows cut off are no
// longer shown), and the table emptied: texts, results shown and providers.
void FitCipwTableRows(AppState& state, int rows);
void ClearCipwTable(AppState& state);

// The one CIPW object of the program.
CIPW& CipwObj(AppState& state);

// Runs the norm as every command needs it: Norm on CipwObj, then CipwDone
// becomes -1 only when the status is Done.  The Operation window's CIPW
// button, the Q'(F')-ANOR diagram and its redraws call this.
[[nodiscard]] NormStatus ComputeCipwNorm(AppState& state, Prompter& prompter);

}  // namespace kalvora
