#include "symbols/point_file.h"

#include "state/text_record_file.h"
#include "symbols/symbol_family.h"

#include <QFile>

namespace kalvora {

std::optional<PointFile> ReadPointFile(const QString& path, int numbers, bool named, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("cannot open %1").arg(path);
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    // Line ends and blanks after the last record start no record of their own.
    while (!bytes.isEmpty() &&
           (bytes.back() == '\n' || bytes.back() == '\r' || bytes.back() == ' ' || bytes.back() == '\t'))
        bytes.chop(1);
    TextRecordReader reader;
    reader.OpenBytes(bytes.toStdString());
    PointFile out;
    try {
        while (!reader.AtEnd()) {
            if (static_cast<int>(out.records.size()) == kPointFileRecords) {
                out.truncated = true;
                break;
            }
            PointRecord r;
            for (int i = 0; i < numbers; ++i) r.value[static_cast<size_t>(i)] = reader.ReadNumber();
            if (named) r.name = reader.ReadText();
            out.records.push_back(r);
        }
    } catch (const TextRecordError& e) {
        if (error) *error = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(e.what()));
        return std::nullopt;
    }
    return out;
}

std::optional<PointFile> LoadPointFile(AppState& state, const QString& path, int numbers, bool named) {
    QString error;
    std::optional<PointFile> f = ReadPointFile(path, numbers, named, &error);
    if (!f) {
        ShowSymbolMessage(state, QStringLiteral("An Error Occurred: the point file cannot be read (%1)").arg(error),
                          QStringLiteral("Error"));
        return std::nullopt;
    }
    if (f->truncated)
        ShowSymbolMessage(state,
                          QStringLiteral("Attention! The point file %1 holds more than %2 points: only the first %2 "
                                         "are drawn, the rest were left out.")
                              .arg(path)
                              .arg(kPointFileRecords),
                          QStringLiteral("Attention!"));
    return f;
}

}  // namespace kalvora
