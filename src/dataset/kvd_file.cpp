/*
 * Reads a data file into an image, installs the image in AppState and its grid, and writes the
 * data set back. ReadDataSetFile does not touch AppState, so a refused file leaves the loaded data
 * set as it was. InstallDataSet fills the tables first and FillDataGrid then builds the grid from
 * them. Symbol and colour codes are held as grid text from there on, so WriteDataSetFile collects
 * them with TakeCodesFromGrid before it writes. The reader and the writer must agree on the empty
 * field that ends most lines.
 */
#include "dataset/kvd_file.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QStringList>

#include "dataset/data_set.h"
#include "platform/error_result.h"
#include "state/text_record_file.h"

namespace kalvora {

namespace {

// The grid text of a code: the texts of the usual codes are made once and
// shared by every cell that shows them.
QString CodeText(int v) {
    static const std::array<QString, 100> kTexts = [] {
        std::array<QString, 100> t;
        for (int i = 0; i < 100; ++i) t[static_cast<size_t>(i)] = QString::number(i);
        return t;
    }();
    // A file may hold any 16-bit code, so negative codes and those from 100 up get a text made for
    // the call.
    return (v >= 0 && v < 100) ? kTexts[static_cast<size_t>(v)] : QString::number(v);
}

// Going through UTF-16 keeps characters of the path that a narrow local encoding could lose.
std::filesystem::path ToPath(const QString& p) { return std::filesystem::path(p.toStdU16String()); }

// A refused file: the text to show in *error, what was wrong in *detail.
std::nullopt_t Refused(QString* error, QString* detail, const QString& message, const QString& what) {
    // Either pointer may be null. Returning nullopt lets a caller report and refuse in one return
    // statement.
    if (error) *error = message;
    if (detail) *detail = what;
    return std::nullopt;
}

// Refusal of a file whose first line asks for more than the tables hold.
QString LimitMessage(int count, int limit, const char* what) {
    return QStringLiteral("An Error Occurred: the file has %1 %3; at most %2 %3 can be loaded.")
        .arg(count)
        .arg(limit)
        .arg(QLatin1String(what));
}

}  // namespace

QString PlainColumnName(const QString& name) {
    // The whole name must match, so "SiO[2]" becomes "SiO2" while a longer name that contains it
    // stays as it is. Lookups such as FindColumn compare exactly and would not find "SiO2" under
    // the bracketed spelling.
    static const std::pair<const char*, const char*> kNames[] = {
        {"SiO[2]", "SiO2"}, {"TiO[2]", "TiO2"},     {"Al[2]O[3]", "Al2O3"}, {"Fe[2]O[3]", "Fe2O3"},
        {"Na[2]O", "Na2O"}, {"K[2]O", "K2O"},       {"P[2]O[5]", "P2O5"},   {"H[2]O+", "H2O+"},
        {"H2[O]-", "H2O-"}, {"Cr[2]O[3]", "Cr2O3"},
    };
    for (const auto& [from, to] : kNames)
        if (name == QLatin1String(from)) return QString::fromLatin1(to);
    return name;
}

std::optional<DataSetImage> ReadDataSetFile(const std::filesystem::path& path, QString* error, QString* detail) {
    TextRecordReader in;
    QString why;
    if (!in.Open(path, &why)) {
        // A folder, a FIFO or a device is named, so the user sees why.
        return Refused(error, detail, kDataFileErrorText + QStringLiteral(": ") + why + QLatin1Char('.'), why);
    }

    // The image is built inside the optional that is returned, so its value block need not be
    // copied at the end.
    std::optional<DataSetImage> result(std::in_place);
    DataSetImage& img = *result;
    try {
        const int16_t elements = in.ReadInt16();
        const int16_t samples = in.ReadInt16();
        const int16_t legend = in.ReadInt16();
        // The counts are checked before they serve as sizes: a negative one cast to size_t would
        // ask for an enormous block. The upper limits below bound the memory taken and keep later
        // indexes within the tables.
        if (elements < 0 || samples < 0 || legend < 0)
            return Refused(error, detail,
                           QStringLiteral("An Error Occurred: the file's first line gives a negative count."),
                           QStringLiteral("negative count"));
        if (elements > kMaxColumns)
            return Refused(error, detail, LimitMessage(elements, kMaxColumns, "columns"),
                           QStringLiteral("too many columns"));
        if (samples > kMaxSamples)
            return Refused(error, detail, LimitMessage(samples, kMaxSamples, "samples"),
                           QStringLiteral("too many samples"));
        if (legend > kMaxLegend)
            return Refused(error, detail, LimitMessage(legend, kMaxLegend, "legend records"),
                           QStringLiteral("too many legend records"));
        img.elementCount = elements;
        img.sampleCount = samples;
        img.legendCount = legend;

        // The empty field that ends line 1 and the titles SAMPLE, SYMBOL, COLOR.
        for (int i = 0; i < 4; ++i) in.SkipField();
        img.elementNames.reserve(elements);
        for (int e = 0; e < elements; ++e) img.elementNames.push_back(PlainColumnName(in.ReadText()));

        img.samples.resize(samples);
        // One flat block, a row of values per sample. With 3 columns the first sample fills
        // entries 0..2 and the second 3..5; values moves on by 3 after each row.
        img.valueBlock.resize(static_cast<size_t>(samples) * static_cast<size_t>(elements));
        double* values = img.valueBlock.data();
        for (auto& s : img.samples) {
            in.SkipField();  // the empty field that ends the previous line
            s.name = in.ReadText();
            s.symbol = in.ReadInt16();
            s.colour = in.ReadInt16();
            s.plotFlag = in.ReadInt16();
            in.ReadNumbers(values, static_cast<size_t>(elements));
            values += elements;
        }
    } catch (const TextRecordError& e) {
        // What was wrong and on which line ("line 3: read past the end of
        // the file"), as every other refusal says why.
        const QString what = QString::fromStdString(e.what());
        return Refused(
            error, detail,
            kDataFileErrorText + QStringLiteral(": the data file cannot be read (") + what + QStringLiteral(")."),
            what);
    }

    // Legend block: a short one keeps the records it has.
    try {
        in.SkipField();  // the empty field that ends the last sample line
        for (int k = 0; k < img.legendCount; ++k) {
            // Each field read stays, also when a later field of the record
            // fails; what was not read keeps its former content.
            DataSetImage::LegendRecord& rec = img.legend.emplace_back();
            rec.fieldsRead = 0;
            rec.label = in.ReadText();
            // Raised after each successful read, because the next read may throw. A record whose
            // colour cannot be read stays in the list with fieldsRead 1, and InstallDataSet then
            // takes its label alone.
            rec.fieldsRead = 1;
            rec.colour = in.ReadInt16();
            rec.fieldsRead = 2;
            rec.symbol = in.ReadInt16();
            rec.fieldsRead = 3;
        }
        // Reached when every announced record was read in full; any exception before this point
        // leads to the handler below.
        img.legendComplete = true;
    } catch (const TextRecordError&) {
        img.legendComplete = false;
    }

    return result;
}

// Rebuilds the grid from the tables in app, which must already hold the new counts, names and plot
// flags. Symbols and colours come as arguments, indexed from 0 by sample. Value cells get no text
// here; their providers read SampleValues on demand.
void FillDataGrid(AppState& app, const std::vector<int16_t>& symbols, const std::vector<int16_t>& colours) {
    FlexGridModel& g = app.DataGrid;
    const int elements = std::clamp<int>(app.ElementCount, 0, kMaxColumns);
    const int samples = std::clamp<int>(app.SampleCount, 0, kMaxSamples);

    // One fill: the views hear of it once, at its end.
    FlexGridFill fill(g);
    // Start from an empty grid; the highlight the window gave cell (1, 1)
    // stays.
    const QColor firstCell = g.CellBackColor(1, 1);
    g.ClearColumnProviders();
    g.Clear();
    g.SetRows(samples + 1);
    // Four columns come before the values: sample name, symbol, colour and plot flag. Data column
    // e therefore stands in grid column e + 3, so 10 data columns give 14 grid columns, with
    // values in 4..13.
    g.SetCols(elements + 4);
    if (firstCell.isValid()) g.SetCellBackColor(1, 1, firstCell);
    for (int c = 1; c <= elements + 3; ++c) g.SetColWidth(c, 1500);

    // The map is sized along with the grid; the four leading entries stay 0, as those columns show
    // no data column.
    app.GridColumnElement.assign(static_cast<size_t>(elements + 4), 0);
    for (int e = 1; e <= elements; ++e) {
        app.GridColumnElement[static_cast<size_t>(e + 3)] = static_cast<int16_t>(e);
        g.SetTextMatrix(0, e + 3, app.ElementNames[e]);
        ServeDataGridValueColumn(app, e + 3, static_cast<int16_t>(e));
    }
    g.SetTextMatrix(0, kGridSymbolCol, QStringLiteral("Symbol"));
    g.SetTextMatrix(0, kGridColourCol, QStringLiteral("Color"));
    g.SetTextMatrix(0, kGridPlotFlagCol, QStringLiteral("Plot (0-1)"));
    for (int s = 1; s <= samples; ++s) {
        const size_t i = static_cast<size_t>(s - 1);
        g.SetTextMatrix(s, 0, app.SampleNames[s]);
        // A list shorter than the sample count gives code 0 for the samples it lacks.
        g.SetTextMatrix(s, kGridSymbolCol, CodeText(i < symbols.size() ? symbols[i] : 0));
        g.SetTextMatrix(s, kGridColourCol, CodeText(i < colours.size() ? colours[i] : 0));
        g.SetTextMatrix(s, kGridPlotFlagCol, CodeText(app.SamplePlotFlag[s]));
    }
}

void InstallDataSet(AppState& app, const DataSetImage& image, const QString& path) {
    app.DataEdited = false;
    const int elements = std::clamp<int>(image.elementCount, 0, kMaxColumns);
    // The smaller of the announced count and the rows present is used, so no sample is read past
    // the end of the image.
    const int samples = std::clamp<int>(std::min<size_t>(image.samples.size(), image.sampleCount), 0, kMaxSamples);

    app.graphs.GraphModelCount.fill(0);
    app.graphs.GraphSpiderModelCount.fill(0);
    // Drops the last four characters, the length of the ".KVD" that ProposedDataFileName adds
    // again: "rocks.KVD" gives "rocks". A path of four characters or fewer gives an empty base
    // name.
    app.DataFileBaseName = path.size() > 4 ? path.left(path.size() - 4) : QString();
    app.CipwDone = kFalse;

    app.ElementCount = static_cast<int16_t>(elements);
    app.SampleCount = static_cast<int16_t>(samples);
    // Takes the announced count even if fewer records could be read; ReadDataSetFile has already
    // held it to kMaxLegend.
    app.LegendCount = image.legendCount;
    // A column without a name in the image gets an empty one, so the name of an earlier data set
    // does not linger.
    for (int e = 1; e <= elements; ++e)
        app.ElementNames[e] =
            static_cast<size_t>(e - 1) < image.elementNames.size() ? image.elementNames[e - 1] : QString();

    // These lists live just long enough to reach FillDataGrid, whose cells then hold the codes.
    std::vector<int16_t> symbols(samples), colours(samples);
    for (int s = 1; s <= samples; ++s) {
        const auto& smp = image.samples[static_cast<size_t>(s - 1)];
        app.SampleNames[s] = smp.name;
        symbols[s - 1] = smp.symbol;
        colours[s - 1] = smp.colour;
        app.SamplePlotFlag[s] = smp.plotFlag;
    }
    // The image holds a row per sample, the store a column per element:
    // copied in blocks of samples, so that both sides stay in the cache.
    constexpr int kBlock = 64;
    // With 150 samples the blocks are 1..64, 65..128 and 129..150; std::min cuts the last one
    // short. Within a block each column is copied in turn.
    for (int s0 = 1; s0 <= samples; s0 += kBlock) {
        const int s1 = std::min(samples, s0 + kBlock - 1);
        for (int e = 1; e <= elements; ++e)
            for (int s = s0; s <= s1; ++s)
                app.SampleValues(s, e) = image.Value(static_cast<size_t>(s - 1), static_cast<size_t>(e - 1));
    }

    const size_t records = std::min<size_t>(image.legend.size(), kMaxLegend);
    for (size_t k = 0; k < records; ++k) {
        const DataSetImage::LegendRecord& rec = image.legend[k];
        // The image counts records from 0 and the tables from 1. Fields that were not read are
        // skipped rather than overwritten with defaults.
        if (rec.fieldsRead >= 1) app.LegendLabel[k + 1] = rec.label;
        if (rec.fieldsRead >= 2) app.StoredLegendColour[k + 1] = rec.colour;
        if (rec.fieldsRead >= 3) app.StoredLegendSymbol[k + 1] = rec.symbol;
    }
    if (image.legendComplete) app.LegendDefined = kTrue;

    app.ElementCountLoaded = app.ElementCount;
    app.ElementCountLoaded2 = app.ElementCount;

    // Must follow the table copies above, since it takes counts, column names, sample names and
    // plot flags from app.
    FillDataGrid(app, symbols, colours);

    app.DataLoaded = kTrue;
    for (int s = 1; s <= samples; ++s) app.SampleFilterPass[s] = 1;
}

bool OpenDataSetFile(AppState& app, const QString& path, QString* error) {
    // The file is read to its end before anything is installed, so on failure app is unchanged and
    // *error holds the reason.
    const std::optional<DataSetImage> image = ReadDataSetFile(ToPath(path), error);
    if (!image) return false;
    InstallDataSet(app, *image, path);
    return true;
}

// ---------------------------------------------------------------- save

QString ProposedDataFileName(const AppState& app) { return app.DataFileBaseName + QStringLiteral(".KVD"); }

QString DataFileSaveName(const QString& chosen) {
    if (chosen.right(4) == QLatin1String(".KVD")) return chosen;
    return chosen + QStringLiteral(".KVD");
}

// Collects the codes as the grid shows them now, edits included, relying on grid row s being
// sample s. Symbols and colours go into the caller's lists, resized to one entry per sample, but
// the plot flags are written straight into app.
void TakeCodesFromGrid(AppState& app, std::vector<int16_t>& symbols, std::vector<int16_t>& colours) {
    const int samples = std::clamp<int>(app.SampleCount, 0, kMaxSamples);
    symbols.assign(static_cast<size_t>(samples), 0);
    colours.assign(static_cast<size_t>(samples), 0);
    for (int s = 1; s <= samples; ++s) {
        symbols[s - 1] = RoundToInt16(LeadingNumber(app.DataGrid.TextMatrix(s, kGridSymbolCol)));
        colours[s - 1] = RoundToInt16(LeadingNumber(app.DataGrid.TextMatrix(s, kGridColourCol)));
        app.SamplePlotFlag[s] = RoundToInt16(LeadingNumber(app.DataGrid.TextMatrix(s, kGridPlotFlagCol)));
    }
}

namespace {

// Must refuse exactly the characters that StorableName replaces; if the two differ, a name is
// written unchanged that the file cannot hold, or is reported as changed when it is not.
bool IsStorable(const QString& name) {
    for (const QChar ch : name) {
        const char16_t u = ch.unicode();
        if (u == u'"' || u == u'\r' || u == u'\n' || u > 0xFF) return false;
    }
    return true;
}

}  // namespace

QString StorableName(const QString& name) {
    QString out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t u = name[i].unicode();
        if (u == u'"') {
            out += QLatin1Char('\'');
        } else if (u == u'\r' || u == u'\n') {
            out += QLatin1Char(' ');
            // Skipping the LF makes "A", CR, LF, "B" into "A B" with one blank; a lone CR or LF
            // also gives one blank.
            if (u == u'\r' && i + 1 < name.size() && name[i + 1] == u'\n') ++i;  // CR LF is one line break
        } else if (u > 0xFF) {
            out += QLatin1Char('?');
        } else {
            out += name[i];
        }
    }
    return out;
}

// Stops at the first value that is not finite, going through the samples of one column before the
// next. The missing value is an ordinary finite number and passes. Both names go into the message
// in a single arg call, so a "%2" inside a sample name is not taken for a place marker.
bool CheckDataSetWritable(const AppState& app, QString* error) {
    const int elements = std::clamp<int>(app.ElementCount, 0, kMaxColumns);
    const int samples = std::clamp<int>(app.SampleCount, 0, kMaxSamples);
    // An infinite or undefined value would be written as text that no reader
    // takes back as a number.
    for (int e = 1; e <= elements; ++e)
        for (int s = 1; s <= samples; ++s)
            if (!std::isfinite(app.SampleValues(s, e)))
                return Failed(error, QStringLiteral("The data file cannot be saved: the value of sample '%1' in "
                                                    "column '%2' is not a number. Change it and save again.")
                                         .arg(app.SampleNames[s], app.ElementNames[e]));
    return true;
}

QString RenamedNames::Written(const char* kind, int index, const QString& name) {
    if (IsStorable(name)) return name;
    QString stored = StorableName(name);
    // The listing stops at kListed lines while count_ goes on, which lets Notice say how many more
    // there are. The name is filled in last, because a "%1" inside it would be replaced by a later
    // arg call.
    if (lines_.size() < kListed)
        lines_ << QStringLiteral("%1 %2 written as \"%3\"").arg(QLatin1String(kind)).arg(index).arg(stored);
    ++count_;
    return stored;
}

QString RenamedNames::Notice() const {
    // An empty text means that every name was written as it is.
    if (count_ == 0) return {};
    QString text = QStringLiteral(
                       "The data file was saved. A name in the file cannot hold a double quote or a "
                       "line break, so %1 written changed (\" as ', a line break as a blank, a "
                       "character outside Latin-1 as ?):\n")
                       .arg(count_ == 1 ? QStringLiteral("one name was") : QStringLiteral("%1 names were").arg(count_));
    // The lines are appended after the arg calls on the text are done, so percent signs in names
    // stay untouched.
    text += lines_.join(QLatin1Char('\n'));
    if (count_ > lines_.size()) text += QStringLiteral("\nand %1 more.").arg(count_ - lines_.size());
    return text;
}

bool WriteDataSetFile(AppState& app, const QString& path, QString* error, QString* renamedNotice) {
    // Cleared first, so a refused save does not leave the notice of an earlier one behind.
    if (renamedNotice) renamedNotice->clear();
    std::vector<int16_t> symbols, colours;
    // Comes before everything else because it also refreshes SamplePlotFlag, which the sample
    // lines below write. The check that follows still runs before the writer exists, so a refusal
    // there writes nothing.
    TakeCodesFromGrid(app, symbols, colours);
    if (!CheckDataSetWritable(app, error)) return false;

    const int elements = std::clamp<int>(app.ElementCount, 0, kMaxColumns);
    const int samples = std::clamp<int>(app.SampleCount, 0, kMaxSamples);
    const int legend = std::clamp<int>(app.LegendCount, 0, kMaxLegend);

    // Every name is written in a form the file can hold, so what was loaded
    // can always be saved; the data set itself keeps the names as they are.
    RenamedNames renamed;
    TextRecordWriter out(ToPath(path));
    // Continue followed by EndLine leaves an empty field at the end of the line, which
    // ReadDataSetFile skips after the counts, before each sample and before the legend. Changing
    // how a line ends here means changing those SkipField calls too.
    out.Record({elements, samples, legend}, LineEnd::Continue);
    out.EndLine();
    out.Record({"SAMPLE", "SYMBOL", "COLOR"}, LineEnd::Continue);
    for (int e = 1; e <= elements; ++e)
        out.Record(renamed.Written("column", e, app.ElementNames[e]), LineEnd::Continue);
    out.EndLine();
    for (int s = 1; s <= samples; ++s) {
        out.Record(
            {renamed.Written("sample", s, app.SampleNames[s]), symbols[s - 1], colours[s - 1], app.SamplePlotFlag[s]},
            LineEnd::Continue);
        for (int e = 1; e <= elements; ++e) out.Record(app.SampleValues(s, e), LineEnd::Continue);
        out.EndLine();
    }
    // Legend records close with LineEnd::End and so leave no empty field; the reader goes from one
    // record to the next without a skip.
    for (int k = 1; k <= legend; ++k)
        out.Record({renamed.Written("legend label", k, app.LegendLabel[k]), app.StoredLegendColour[k],
                    app.StoredLegendSymbol[k]},
                   LineEnd::End);

    QString why;
    // On failure the function returns before DataEdited is cleared, so the edits still count as
    // unsaved.
    if (!out.Commit(&why)) return Failed(error, kDataFileErrorText + QStringLiteral(": ") + why);
    // Handed out after the commit, because its text says that the file was saved.
    if (renamedNotice) *renamedNotice = renamed.Notice();
    app.DataEdited = false;
    return true;
}

}  // namespace kalvora
