#include "import/table_readers.h"

#include "dataset/kvd_file.h"
#include "import/cell_rules.h"
#include "import/scratch_files.h"
#include "platform/error_result.h"
#include "state/app_state.h"
#include "state/text_record_file.h"

namespace kalvora {

namespace {

// A refused table: why in *error, and in *tooLarge whether it was refused
// for its size.
std::nullopt_t Refused(QString* error, bool* tooLarge, const QString& why, bool forSize = false) {
    if (error) *error = why;
    if (tooLarge) *tooLarge = forSize;
    return std::nullopt;
}

QString CellName(int row, int col) { return ColumnLetters(col) + QString::number(row); }

// A key or name column from row 2 to the last sample row: "A2:A5001".
QString SampleColumn(const char* letter) {
    return QStringLiteral("%1%2:%1%3").arg(QLatin1String(letter)).arg(2).arg(kSpreadsheetLastRow);
}

// False, with the refusal in *why, for titles with an empty cell between two
// titles (every later column would take its neighbour's values).
bool TitlesWithoutGap(const std::vector<QString>& titles, int firstCol, QString* why) {
    auto blank = [](const QString& t) { return t.trimmed().isEmpty(); };
    int last = -1;
    for (int i = static_cast<int>(titles.size()) - 1; i >= 0; --i)
        if (!blank(titles[static_cast<size_t>(i)])) {
            last = i;
            break;
        }
    for (int i = 0; i < last; ++i)
        if (blank(titles[static_cast<size_t>(i)]))
            return Failed(why, QStringLiteral("the title cell %1 is empty, between column titles; give it a title "
                                              "or remove the column")
                                   .arg(CellName(1, firstCol + i)));
    return true;
}

// The displayed text of a title cell as the clipboard gives it (CR LF
// after it), one cell per entry.
std::optional<std::vector<QString>> TitleCells(const Workbook& wb, int firstCol, int lastCol, QString* why) {
    std::vector<QString> cells;
    for (int c = firstCol; c <= lastCol; ++c) {
        const std::optional<QString> t = wb.RangeText(CellRange{1, c, 1, c}, why);
        if (!t) return std::nullopt;
        cells.push_back(*t);
    }
    return cells;
}

// A one-column range of the workbook as the import takes it: the range's
// text (the clipboard's shape) printed into its scratch file, and the
// non-empty lines that file holds, each beside the cell it came from (the
// lines are made from the cells, not read back).
struct ColumnCells {
    QStringList lines;
    std::vector<SheetCell> cells;  // [k]: the cell of lines[k]
};
std::optional<ColumnCells> ReadColumn(const Workbook& wb, const QString& range, const std::filesystem::path& file,
                                      QString* why) {
    const std::optional<CellRange> r = ParseCellRange(range);
    if (!r || r->firstCol != r->lastCol) {
        Failed(why, QStringLiteral("%1 is not a cell range").arg(range));
        return std::nullopt;
    }
    ColumnCells out;
    const int rows = std::min(r->lastRow, wb.LastRow()) - r->firstRow + 1;
    out.cells.reserve(static_cast<size_t>(std::max(rows, 0)));
    QString statement;
    const int col = r->firstCol;
    for (int row = r->firstRow; row <= r->lastRow; ++row) {
        if (row <= wb.LastRow() && col <= wb.LastColumn()) {
            std::optional<SheetCell> cell = wb.Cell(row, col, why);
            if (!cell) return std::nullopt;
            const QString text = ClipboardCellText(*cell);
            statement += text;
            if (!text.isEmpty()) {
                out.lines.append(ScratchLineText(text));
                out.cells.push_back(std::move(*cell));
            }
        }
        statement += QLatin1String("\r\n");
    }
    if (!WriteScratch(file, statement, why)) return std::nullopt;
    return out;
}

// A one-column range's non-empty texts, through its scratch file.
std::optional<QStringList> ColumnList(const Workbook& wb, const QString& range, const std::filesystem::path& file,
                                      QString* why) {
    std::optional<ColumnCells> c = ReadColumn(wb, range, file, why);
    if (!c) return std::nullopt;
    return std::move(c->lines);
}

// The codes of a one-column range by a code rule; nullopt (and *why) when
// the range cannot be read or at the first text that is no code.
template <class Rule>
std::optional<std::vector<int16_t>> CodeColumn(const Workbook& wb, const QString& range,
                                               const std::filesystem::path& file, Rule rule, const char* what,
                                               QString* why) {
    const std::optional<ColumnCells> c = ReadColumn(wb, range, file, why);
    if (!c) return std::nullopt;
    std::vector<int16_t> codes;
    codes.reserve(c->cells.size());
    for (size_t k = 0; k < c->cells.size(); ++k) {
        const std::optional<int16_t> code = rule(c->cells[k], c->lines[static_cast<qsizetype>(k)]);
        if (!code) {
            *why = QStringLiteral("%1 %2 (\"%3\") is not a code from -32767 to 32767")
                       .arg(QLatin1String(what))
                       .arg(k + 1)
                       .arg(c->lines[static_cast<qsizetype>(k)]);
            return std::nullopt;
        }
        codes.push_back(*code);
    }
    return codes;
}

QString OutOfRange(int row, int col, const QString& text) {
    return QStringLiteral("the value in %1 (\"%2\") is not a number that can be stored").arg(CellName(row, col), text);
}

// False, with the refusal in *why, for a workbook with a sample (a filled
// cell in columns 1 to lastCol) below the last row a data set reads.
bool NoSampleBelowLastRow(const Workbook& wb, int lastCol, const char* verb, QString* why) {
    const int r = wb.LastFilledRow(1, lastCol, kSpreadsheetLastRow + 1);
    if (r <= 0) return true;
    return Failed(
        why,
        QStringLiteral("the workbook has a sample in row %1, below row %2; at most %3 samples (rows 2 to %2) can be %4")
            .arg(r)
            .arg(kSpreadsheetLastRow)
            .arg(kSpreadsheetLastRow - 1)
            .arg(QLatin1String(verb)));
}

void Start(const ImportProgress& p, const QString& label, int maximum) {
    if (p.start) p.start(label, maximum);
}
void Step(const ImportProgress& p, int value) {
    if (p.step) p.step(value);
}

std::vector<QString> ToVector(const QStringList& l) { return std::vector<QString>(l.begin(), l.end()); }

// The sample names (A2:A5001) and symbols (B2:B5001) of a workbook into
// `t`, whose sample count is the number of symbols; false (and *why) when
// either cannot be read.
template <class T>
bool ReadSamplesAndSymbols(const Workbook& wb, const std::filesystem::path& dataFolder, T& t, QString* why) {
    const auto samples = ColumnList(wb, SampleColumn("A"), dataFolder / kNameScratch, why);
    if (!samples) return false;
    t.sampleNames = ToVector(*samples);
    const auto symbolCodes = CodeColumn(wb, SampleColumn("B"), dataFolder / kKeyScratch, CellKeyCode, "symbol", why);
    if (!symbolCodes) return false;
    t.symbols = *symbolCodes;
    t.samples = static_cast<int>(t.symbols.size());
    return true;
}

}  // namespace

// ------------------------------------------------------- new data set --

std::optional<ImportedTable> ReadNewWorkbook(const Workbook& wb, const std::filesystem::path& dataFolder,
                                             const ImportProgress& progress, QString* error, bool* tooLarge) {
    using R = ImportedTable;
    if (const int c = wb.LastFilledColumn(1, 105); c > 0)
        return Refused(error, tooLarge,
                       QStringLiteral("the workbook has a column title in %1, beyond CZ1; at most 100 columns (titles "
                                      "E1 to CZ1) can be imported")
                           .arg(CellName(1, c)),
                       true);
    QString why;
    if (!NoSampleBelowLastRow(wb, 4, "imported", &why)) return Refused(error, tooLarge, why, true);
    // Titles: slot n - 1 holds the title of sheet column n; slots 3 to 103
    // are printed, slot 3 (column D) empty.
    std::optional<std::vector<QString>> titles = TitleCells(wb, 5, 104, &why);
    if (!titles) return Refused(error, tooLarge, why);
    if (!TitlesWithoutGap(*titles, 5, &why)) return Refused(error, tooLarge, why);
    titles->insert(titles->begin(), QString());
    const std::optional<QStringList> names = ScratchLines(dataFolder / kTitleScratch, *titles, &why);
    if (!names) return Refused(error, tooLarge, why);

    R t;
    t.namesAsRead = *names;
    for (const QString& n : *names) t.columnNames.push_back(PlainColumnName(n));
    const int columns = static_cast<int>(t.columnNames.size());

    if (!ReadSamplesAndSymbols(wb, dataFolder, t, &why)) return Refused(error, tooLarge, why);
    const auto colourCodes =
        CodeColumn(wb, SampleColumn("C"), dataFolder / kColourScratch, CellKeyCode, "colour", &why);
    if (!colourCodes) return Refused(error, tooLarge, why);
    t.colours = *colourCodes;
    const auto flagCodes = CodeColumn(wb, SampleColumn("D"), dataFolder / kPlotScratch, CellKeyCode, "plot flag", &why);
    if (!flagCodes) return Refused(error, tooLarge, why);
    t.plotFlags = *flagCodes;

    Start(progress, QStringLiteral("Importing file .XLS"), columns + 4);
    t.values.assign(static_cast<size_t>(t.samples), std::vector<double>(static_cast<size_t>(columns), 0.0));
    // The cells are read row by row (the cells of a row lie side by side in
    // the workbook); the refusal is that of the first cell that fails column
    // by column, and the progress steps come after each column before it,
    // as a column-by-column reading gives them.
    const int last = columns + 4;
    int failCol = last + 1, failRow = 0;
    QString failure;
    for (int r = 2; r <= t.samples + 1; ++r) {
        std::vector<double>& row = t.values[static_cast<size_t>(r - 2)];
        for (int c = 5; c <= last && c < failCol; ++c) {
            double number;
            std::optional<double> v;
            QString failed;
            if (wb.NumberAt(r, c, &number)) {
                if (NewImportNumberValue(number, &row[static_cast<size_t>(c - 5)])) continue;
                failed = OutOfRange(r, c, GeneralCellText(number));
            } else if (const std::optional<SheetCell> cell = wb.Cell(r, c, &why); !cell) {
                failed = why;
            } else {
                v = NewImportCellValue(*cell);
                if (!v) failed = OutOfRange(r, c, CellValueText(*cell));
            }
            if (v) {
                row[static_cast<size_t>(c - 5)] = *v;
            } else if (c < failCol || (c == failCol && r < failRow)) {
                failCol = c;
                failRow = r;
                failure = failed;
            }
        }
    }
    for (int c = 5; c <= last && c < failCol; ++c) Step(progress, c);
    if (failCol <= last) return Refused(error, tooLarge, failure);
    return t;
}

// ------------------------------------------------------------ append --

std::optional<AppendedTable> ReadAppendWorkbook(const Workbook& wb, const std::filesystem::path& dataFolder,
                                                const std::vector<QString>& loadedNames, int loadedSamples,
                                                const ImportProgress& progress, QString* error, bool* tooLarge) {
    using R = AppendedTable;
    if (const int c = wb.LastFilledColumn(1, 102); c > 0)
        return Refused(error, tooLarge,
                       QStringLiteral("the workbook has a column title in %1, beyond CW1; at most 98 columns (titles "
                                      "D1 to CW1) can be appended")
                           .arg(CellName(1, c)),
                       true);
    QString why;
    if (!NoSampleBelowLastRow(wb, 3, "appended", &why)) return Refused(error, tooLarge, why, true);
    const std::optional<std::vector<QString>> titles = TitleCells(wb, 4, 101, &why);
    if (!titles) return Refused(error, tooLarge, why);
    if (!TitlesWithoutGap(*titles, 4, &why)) return Refused(error, tooLarge, why);
    const std::optional<QStringList> names = ScratchLines(dataFolder / kTitleScratch, *titles, &why);
    if (!names) return Refused(error, tooLarge, why);

    R t;
    if (!ReadSamplesAndSymbols(wb, dataFolder, t, &why)) return Refused(error, tooLarge, why);
    if (loadedSamples + t.samples > kMaxSamples)
        return Refused(error, tooLarge,
                       QStringLiteral("the data set holds %1 samples and the workbook %2; together they pass the %3 "
                                      "samples a data set can hold")
                           .arg(loadedSamples)
                           .arg(t.samples)
                           .arg(kMaxSamples),
                       true);
    const auto colourCodes =
        CodeColumn(wb, SampleColumn("C"), dataFolder / kColourScratch, CellKeyCode, "colour", &why);
    if (!colourCodes) return Refused(error, tooLarge, why);
    t.colours = *colourCodes;

    const int n = static_cast<int>(names->size());
    Start(progress, QStringLiteral("Importing file .XLS"), n + 3);
    for (const QString& name : *names) t.importNames.append(PlainColumnName(name));

    t.values.assign(static_cast<size_t>(t.samples), std::vector<double>(loadedNames.size(), kMissingValue));
    for (int c = 4; c <= n + 3; ++c) {
        const QString& title = t.importNames[c - 4];
        for (size_t j = 0; j < loadedNames.size(); ++j) {
            if (loadedNames[j] != title) continue;
            for (int k = 1; k <= t.samples; ++k) {
                const std::optional<SheetCell> cell = wb.Cell(k + 1, c, &why);
                if (!cell) return Refused(error, tooLarge, why);
                const std::optional<double> v = ImportValueCell(*cell);
                if (!v) return Refused(error, tooLarge, OutOfRange(k + 1, c, CellValueText(*cell)));
                t.values[static_cast<size_t>(k - 1)][j] = *v;
            }
        }
        Step(progress, c);
    }
    return t;
}

// ---------------------------------------- analysis workbook and .ROC --

namespace {

// Names read one cell at a time through the title scratch file, each whole
// from its cell ("Rb, ppm" stays one name): blanks around it and a pair of
// double quotes around it are taken off.  An empty title between titles is
// refused.
constexpr size_t kNameListEntries = 100;

std::optional<QStringList> FieldNames(const Workbook& wb, int firstCol, int lastCol, const std::filesystem::path& data,
                                      QString* why) {
    std::optional<std::vector<QString>> cells = TitleCells(wb, firstCol, lastCol, why);
    if (!cells) return std::nullopt;
    if (!TitlesWithoutGap(*cells, firstCol, why)) return std::nullopt;
    // The name list has 100 entries: those the row gives no cell for
    // (the .ROC sheet's 99 from C1) are printed as empty ones.
    if (cells->size() < kNameListEntries) cells->resize(kNameListEntries);
    std::optional<QStringList> lines = ScratchLines(data / kTitleScratch, *cells, why);
    if (!lines) return std::nullopt;
    QStringList names;
    for (const QString& line : *lines) {
        QString n = line.trimmed();
        if (n.size() >= 2 && n.startsWith(u'"') && n.endsWith(u'"')) n = n.mid(1, n.size() - 2).trimmed();
        if (!n.isEmpty()) names.append(n);
    }
    return names;
}

// The value block by position: sample s, column e at (s + 1, e + offset);
// false (and *why) at a cell that cannot be read or is out of range.
bool ReadBlock(const Workbook& wb, ImportedTable& t, int offset, int stepBase, const ImportProgress& progress,
               QString* why) {
    const int columns = static_cast<int>(t.columnNames.size());
    t.values.assign(static_cast<size_t>(t.samples), std::vector<double>(static_cast<size_t>(columns), 0.0));
    for (int e = 1; e <= columns; ++e) {
        for (int s = 1; s <= t.samples; ++s) {
            const std::optional<SheetCell> cell = wb.Cell(s + 1, e + offset, why);
            if (!cell) return false;
            const std::optional<double> v = ImportValueCell(*cell);
            if (!v) return Failed(why, OutOfRange(s + 1, e + offset, CellValueText(*cell)));
            // An empty cell, a text without a number and a true 0 are missing.
            t.values[static_cast<size_t>(s - 1)][static_cast<size_t>(e - 1)] = *v == 0 ? kMissingValue : *v;
        }
        Step(progress, e + stepBase);
    }
    return true;
}

QString TooManyNames(int n) {
    return QStringLiteral("the workbook's titles give %1 column names; at most %2 columns can be imported")
        .arg(n)
        .arg(kMaxColumns);
}

// The column names from row 1 (field-wise, from sheet column `firstColumn`)
// and the sample names from A2..A500 into `t`; false (and *error, *tooLarge
// as a reader's) when either cannot be read or there are too many names.
bool ReadNamesAndSamples(const Workbook& wb, int firstColumn, const std::filesystem::path& dataFolder, ImportedTable& t,
                         QString* error, bool* tooLarge) {
    QString why;
    const std::optional<QStringList> names = FieldNames(wb, firstColumn, 101, dataFolder, &why);
    if (!names) {
        Refused(error, tooLarge, why);
        return false;
    }
    if (names->size() > kMaxColumns) {
        Refused(error, tooLarge, TooManyNames(static_cast<int>(names->size())), true);
        return false;
    }
    t.namesAsRead = *names;
    t.columnNames = ToVector(*names);
    const auto samples = ColumnList(wb, QStringLiteral("A2:A500"), dataFolder / kNameScratch, &why);
    if (!samples) {
        Refused(error, tooLarge, why);
        return false;
    }
    t.sampleNames = ToVector(*samples);
    return true;
}

}  // namespace

std::optional<ImportedTable> ReadAnalysisWorkbook(const Workbook& wb, const std::filesystem::path& dataFolder,
                                                  const ImportProgress& progress, QString* error, bool* tooLarge) {
    QString why;
    ImportedTable t;
    if (!ReadNamesAndSamples(wb, 2, dataFolder, t, error, tooLarge)) return std::nullopt;
    t.samples = static_cast<int>(t.sampleNames.size());
    Start(progress, QStringLiteral("Importing file .XLS"), static_cast<int>(t.columnNames.size()) + 1);
    if (!ReadBlock(wb, t, 1, 1, progress, &why)) return Refused(error, tooLarge, why);
    return t;
}

std::optional<ImportedTable> ReadRocWorkbook(const Workbook& wb, const std::filesystem::path& dataFolder,
                                             const ImportProgress& progress, QString* error, bool* tooLarge) {
    QString why;
    ImportedTable t;
    if (!ReadNamesAndSamples(wb, 3, dataFolder, t, error, tooLarge)) return std::nullopt;
    const auto codes = CodeColumn(wb, QStringLiteral("B2:B500"), dataFolder / kKeyScratch, CellLineCode, "code", &why);
    if (!codes) return Refused(error, tooLarge, why);
    t.symbols = *codes;
    t.samples = static_cast<int>(t.symbols.size());
    if (t.samples == 0)
        return Refused(error, tooLarge, QStringLiteral("the sheet holds no sample (no code in B2 to B500)"));
    Start(progress, QStringLiteral("Importing file IGPET file .ROC"), static_cast<int>(t.columnNames.size()) + 4);
    if (!ReadBlock(wb, t, 2, 2, progress, &why)) return Refused(error, tooLarge, why);
    // The codes are read once more from column C, which overwrites them
    // entry by entry.
    const auto codes2 = CodeColumn(wb, QStringLiteral("C2:C500"), dataFolder / kKeyScratch, CellLineCode, "code", &why);
    if (!codes2) return Refused(error, tooLarge, why);
    for (size_t k = 0; k < codes2->size() && k < t.symbols.size(); ++k) t.symbols[k] = (*codes2)[k];
    return t;
}

// ------------------------------------------------------ .ROC as text --

namespace {

bool IsDummy(const QString& f) {
    return f == QLatin1String("dum") || f == QLatin1String("Dum") || f == QLatin1String("DUM");
}
bool IsEnd(const QString& f) {
    return f == QLatin1String("end") || f == QLatin1String("END") || f == QLatin1String("End");
}
bool IsNameMarker(const QString& f) {
    return f == QLatin1String("s") || f == QLatin1String("S") || f == QLatin1String("S$") || f == QLatin1String("s$");
}

}  // namespace

std::optional<ImportedTable> ReadRocText(const std::filesystem::path& path, QString* error, bool* tooLarge) {
    using R = ImportedTable;
    TextRecordReader in;
    QString why;
    if (!in.Open(path, &why)) return Refused(error, tooLarge, why);
    // Every field of the file, read as the field reading takes them.
    std::vector<QString> fields;
    try {
        for (;;) fields.push_back(in.ReadText());
    } catch (const TextRecordError&) {}
    size_t i = 0;
    auto next = [&]() -> const QString* { return i < fields.size() ? &fields[i++] : nullptr; };

    const QString* first = next();
    if (!first) return Refused(error, tooLarge, QStringLiteral("the file is empty"));
    std::vector<char> keys;
    if (IsDummy(*first)) keys.push_back('D');
    R t;
    int endAt = 0;
    for (int h = 1; h <= 100; ++h) {
        const QString* f = next();
        if (!f) return Refused(error, tooLarge, QStringLiteral("the file ends inside its header"));
        if (IsEnd(*f)) {
            endAt = h;
            break;
        }
        if (*f == QLatin1String("J") || *f == QLatin1String("j")) keys.push_back('J');
        else if (*f == QLatin1String("K") || *f == QLatin1String("k")) keys.push_back('K');
        else if (*f == QLatin1String("L") || *f == QLatin1String("l")) keys.push_back('L');
        else if (IsNameMarker(*f)) continue;
        else t.columnNames.push_back(PlainColumnName(*f));
    }
    if (endAt == 0 || endAt == 100)
        return Refused(error, tooLarge, QStringLiteral("the header has no end marker among its first 99 fields"));
    for (const QString& n : t.columnNames) t.namesAsRead.append(n);
    const size_t columns = t.columnNames.size();
    const bool dummy = !keys.empty() && keys.front() == 'D';

    // Past the last non-empty field nothing but empty fields is left: the
    // file has ended there.
    size_t filledEnd = fields.size();
    while (filledEnd > i && fields[filledEnd - 1].isEmpty()) --filledEnd;
    std::optional<QString> failure;
    auto readKeys = [&](int16_t& code) {
        for (char key : keys) {
            if (key == 'D' && !dummy) continue;
            const QString* f = next();
            if (!f) return false;
            if (key == 'K') {
                const std::optional<double> v = TextToNumber(*f);
                const std::optional<int16_t> c = v ? CheckedRoundToInt16(*v) : std::nullopt;
                if (!c) {
                    failure = QStringLiteral("the K field \"%1\" of record %2 is not a 16-bit code")
                                  .arg(*f)
                                  .arg(t.samples + 1);
                    return false;
                }
                code = *c;
            }
        }
        return true;
    };
    while (i < filledEnd) {
        if (t.samples == kMaxSamples)
            return Refused(
                error, tooLarge,
                QStringLiteral("the file holds more than %1 samples, the most a data set can hold").arg(kMaxSamples),
                true);
        int16_t code = 0;
        QString name;
        const QString* f = nullptr;
        if (dummy) {
            if (!readKeys(code))
                return Refused(error, tooLarge, failure.value_or(QStringLiteral("the last record is cut short")));
            if (!(f = next())) return Refused(error, tooLarge, QStringLiteral("the last record is cut short"));
            name = *f;
        } else {
            if (!(f = next())) return Refused(error, tooLarge, QStringLiteral("the last record is cut short"));
            name = *f;
            if (!readKeys(code))
                return Refused(error, tooLarge, failure.value_or(QStringLiteral("the last record is cut short")));
        }
        std::vector<double> row(columns, 0.0);
        for (size_t e = 0; e < columns; ++e) {
            if (!(f = next())) return Refused(error, tooLarge, QStringLiteral("the last record is cut short"));
            const std::optional<double> v = ImportValueText(*f);
            if (!v)
                return Refused(
                    error, tooLarge,
                    QStringLiteral("the value \"%1\" of record %2 is out of range").arg(*f).arg(t.samples + 1));
            row[e] = *v;
        }
        t.sampleNames.push_back(name);
        t.symbols.push_back(code);
        t.values.push_back(std::move(row));
        ++t.samples;
    }
    if (t.samples == 0) return Refused(error, tooLarge, QStringLiteral("the file holds no record after its header"));
    return t;
}

}  // namespace kalvora
