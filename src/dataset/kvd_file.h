#pragma once
// The program's own data file (.KVD): one data set with its counts, column
// names, samples (name, symbol code, colour code, plot flag, values) and
// legend records, as record-written lines:
//
//   line 1        ElementCount,SampleCount,LegendCount,            (CR LF)
//   line 2        "SAMPLE","SYMBOL","COLOR","<name 1>",...,"<name n>",
//   one per sample "<sample>",symbol,colour,plot,value 1,...,value n,
//   one per legend "<label>",colour,symbol                       (no comma)
//
// Reading goes into a separate DataSetImage first; the loaded data set is
// only replaced once the whole file has been read, so a bad file leaves the
// data set as it was.
//
// Sample names, column names and legend labels are written between double
// quotes without escaping, so a name holding a double quote or a line break
// (or a character outside Latin-1) cannot be stored as it is: the writer
// writes it in a form the file holds (StorableName) and tells which names it
// changed, so every data set that was loaded can be saved.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "state/app_state.h"

namespace kalvora {

// Message of every open or write error of these files, title "Error".
inline const QString kDataFileErrorText = QStringLiteral("An Error Occurred");
inline const QString kDataFileErrorTitle = QStringLiteral("Error");

// A data file read into memory, before it becomes the data set.
struct DataSetImage {
    struct Sample {
        QString name;
        int16_t symbol = 0;
        int16_t colour = 0;
        int16_t plotFlag = 0;
        std::vector<double> values;  // values[e - 1] is column e (unless valueBlock holds them)
    };
    struct LegendRecord {
        QString label;
        int16_t colour = 0;
        int16_t symbol = 0;
        // How many of label, colour, symbol were read (a short legend
        // block can end inside a record).
        int fieldsRead = 3;
    };

    int16_t elementCount = 0;
    int16_t sampleCount = 0;
    int16_t legendCount = 0;            // as the first line says
    std::vector<QString> elementNames;  // elementNames[e - 1], bracket names already replaced
    std::vector<Sample> samples;        // samples[s - 1]
    // The values of every sample in one block, sample after sample,
    // elementCount of each: the file reader fills this (one allocation, given
    // back whole after the install) and leaves Sample::values empty.  When it
    // is empty the values are those of each Sample.
    std::vector<double> valueBlock;
    double Value(size_t sample, size_t element) const {  // both 0-based
        if (!valueBlock.empty()) {
            const size_t i = sample * static_cast<size_t>(elementCount) + element;
            return i < valueBlock.size() ? valueBlock[i] : 0.0;
        }
        const std::vector<double>& v = samples[sample].values;
        return element < v.size() ? v[element] : 0.0;
    }
    // The legend records that could be read; fewer than legendCount when the
    // file ends early (then legendComplete is false).
    std::vector<LegendRecord> legend;
    bool legendComplete = false;
};

// Reads the whole file.  Refused: a file that cannot be opened, too few
// fields, a field that is not a number where one is needed, negative counts,
// more than 100 columns, 5000 samples or 40 legend records.  A legend block
// shorter than the first line says is not an error.  When refused: nullopt,
// *error the text to show (kDataFileErrorText, then what was wrong: "An Error
// Occurred: the data file cannot be read (line 3: read past the end of the
// file)."), or a message naming the limit for a file too large; *detail what
// went wrong, for a log or a test (e.g. "line 4: ...").
[[nodiscard]] std::optional<DataSetImage> ReadDataSetFile(const std::filesystem::path& path, QString* error,
                                                          QString* detail = nullptr);

// The bracket names of the file ("SiO[2]" -> "SiO2", ..., "H2[O]-" ->
// "H2O-", "Cr[2]O[3]" -> "Cr2O3"); any other name comes back unchanged.
QString PlainColumnName(const QString& name);

// Installs a complete image into the data set: counts, names, values,
// SampleNames, SamplePlotFlag, legend records (a short legend block keeps the
// former labels of the records it lacks and leaves LegendDefined as it was;
// a complete one sets LegendDefined), ElementCountLoaded(2) = ElementCount,
// SampleFilterPass = 1, DataLoaded = -1, CipwDone = 0, GraphModelCount = 0 in
// every graph slot, DataFileBaseName = PathWithoutExtension(path), and the
// data grid (FillDataGrid).
void InstallDataSet(AppState& app, const DataSetImage& image, const QString& path);

// The path without its file name's extension, however long ("a/rocks.xlsx"
// -> "a/rocks"); a name without one (or a dot file, ".rocks") is kept whole.
QString PathWithoutExtension(const QString& path);

// Fills AppState::DataGrid and GridColumnElement from the data set:
// SampleCount + 1 rows, ElementCount + 4 columns, columns 1.. 1500 twips
// wide (column 0 keeps its width), headers "Symbol", "Color", "Plot (0-1)"
// and the column names, sample names in column 0, the codes and plot flag as
// integer text, values as ValueCellText.  symbols/colours are per sample
// (index s - 1).
void FillDataGrid(AppState& app, const std::vector<int16_t>& symbols, const std::vector<int16_t>& colours);

// Read and install in one step; the open command calls this after its file
// dialog.  False when the file is refused, with the message to show (title
// kDataFileErrorTitle) in *error; then nothing in app has changed.
[[nodiscard]] bool OpenDataSetFile(AppState& app, const QString& path, QString* error);

// ---- save ----
// The name the save dialog proposes: DataFileBaseName + ".KVD".
QString ProposedDataFileName(const AppState& app);
// The chosen name with ".KVD" appended unless its last four characters are
// exactly ".KVD" (case-sensitive: "rocks.kvd" becomes "rocks.kvd.KVD").
QString DataFileSaveName(const QString& chosen);

// Takes the codes from the data grid (leading number of the cell text, half
// to even, 0 when the text does not begin with a number): symbol and colour
// codes into the vectors (index s - 1), the plot flag into SamplePlotFlag.
void TakeCodesFromGrid(AppState& app, std::vector<int16_t>& symbols, std::vector<int16_t>& colours);

// The form of a name that the file holds between its double quotes and
// reads back unchanged: a double quote becomes ', a line break (CR LF, CR or
// LF) one blank, a character outside Latin-1 '?'.
QString StorableName(const QString& name);

// The names a save wrote changed, as the message after the save lists them.
class RenamedNames {
public:
    // The name as written (StorableName); notes it when it had to change
    // ("sample 3").
    QString Written(const char* kind, int index, const QString& name);
    // The message listing the changed names; empty when none changed.
    QString Notice() const;

private:
    static constexpr qsizetype kListed = 20;
    QStringList lines_;
    qsizetype count_ = 0;
};

// Checks that every value can be written (an infinite or undefined value
// cannot); false when one cannot, with the message naming the first in
// *error.
[[nodiscard]] bool CheckDataSetWritable(const AppState& app, QString* error);

// Writes the data set to path exactly as given (the caller applies
// DataFileSaveName): takes the codes from the grid, checks the values, and
// writes through a temporary file renamed into place.  Names are written as
// StorableName gives them.  False when it could not be saved, with the
// message to show (title kDataFileErrorTitle) in *error; an existing file of
// that name is then left as it was.  After a save that had to change names,
// *renamedNotice (when given) is the message that lists them (empty when no
// name changed).
[[nodiscard]] bool WriteDataSetFile(AppState& app, const QString& path, QString* error,
                                    QString* renamedNotice = nullptr);

}  // namespace kalvora
