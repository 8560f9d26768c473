/*
 * Reads a point file into memory and either returns its records or gives the reason it could not.
 * ReadPointFile does the parsing and is all or nothing: one bad field discards the records read
 * before it. LoadPointFile wraps it and turns a failure or a cut-off list into a message for the
 * user.
 */
#include "symbols/point_file.h"

#include "state/single_range.h"
#include "state/text_record_file.h"
#include "symbols/symbol_family.h"

#include "platform/file_check.h"

namespace kalvora {

std::optional<PointFile> ReadPointFile(const QString& path, int numbers, bool named, QString* error) {
    std::optional<std::string> bytes = ReadRegularFile(std::filesystem::path(path.toStdU16String()), error);
    if (!bytes) return std::nullopt;
    // Line ends and blanks after the last record start no record of their own.
    while (!bytes->empty() &&
           (bytes->back() == '\n' || bytes->back() == '\r' || bytes->back() == ' ' || bytes->back() == '\t'))
        bytes->pop_back();
    TextRecordReader reader;
    reader.OpenBytes(std::move(*bytes));
    PointFile out;
    try {
        while (!reader.AtEnd()) {
            // Tested only when more text remains, so a file of exactly 500 records is not marked
            // truncated. Record 501 is never parsed, so a bad field there raises no error.
            if (static_cast<int>(out.records.size()) == kPointFileRecords) {
                out.truncated = true;
                break;
            }
            PointRecord r;
            // numbers must not exceed 3, the size of the value array; with fewer, the remaining
            // values stay 0.
            for (int i = 0; i < numbers; ++i) {
                const double v = reader.ReadNumber();
                // A registered point keeps its values in single precision.
                if (!FitsSingle(v)) {
                    // The caller may pass a null error pointer. Records are numbered from 1 in the
                    // text, hence the size plus one.
                    if (error)
                        *error = QStringLiteral("%1: record %2: %3")
                                     .arg(path)
                                     .arg(out.records.size() + 1)
                                     .arg(BeyondSingleText(v));
                    return std::nullopt;
                }
                r.value[static_cast<size_t>(i)] = v;
            }
            if (named) r.name = reader.ReadText();
            out.records.push_back(r);
        }
    } catch (const TextRecordError& e) {
        if (error) *error = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(e.what()));
        return std::nullopt;
    }
    return out;
}

std::optional<PointFile> LoadPointFile(const QString& path, int numbers, bool named, Prompter& prompter) {
    QString error;
    std::optional<PointFile> f = ReadPointFile(path, numbers, named, &error);
    if (!f) {
        ShowSymbolMessage(prompter, QStringLiteral("An Error Occurred: the point file cannot be read (%1)").arg(error),
                          QStringLiteral("Error"));
        return std::nullopt;
    }
    // Truncation is only a notice: the first 500 records are still returned for drawing.
    if (f->truncated)
        ShowSymbolMessage(prompter,
                          QStringLiteral("Attention! The point file %1 holds more than %2 points: only the first %2 "
                                         "are drawn, the rest were left out.")
                              .arg(path)
                              .arg(kPointFileRecords),
                          QStringLiteral("Attention!"));
    return f;
}

}  // namespace kalvora
