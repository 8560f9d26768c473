/*
 * Reads the coefficient table of one element from its text file into the 1-based record arrays of
 * state.models. The bytes are split into lines, each line is parsed into a local Record, and the
 * store is written only after the whole file has passed its checks. A failed read therefore leaves
 * the previous element's records and count in place.
 */
#include "models/partition_coeff.h"

#include "state/number_format.h"

#include "state/app_state.h"
#include "platform/file_check.h"
#include "state/text_record_file.h"
#include "platform/error_result.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kalvora {

std::filesystem::path PartitionCoeffFile(const AppState& state, const QString& element) {
    return state.DataFolder() / "PC" / (element.toStdString() + ".txt");
}

namespace {

struct Record {
    QString rock, mineral, reference;
    double value = 0, min = 0, max = 0;
};

// A field is taken at the tab that ends it. From the sixth tab on the reference is overwritten at
// each tab, so X, Y and Z after the fifth tab end as "Y\tZ".
Record ParseLine(const QString& line) {
    Record r;
    int t = 0;
    qsizetype before = -1;  // position of the previous tab
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] != QLatin1Char('\t')) continue;
        ++t;
        const QString field = line.mid(before + 1, i - before - 1);
        switch (t) {
        case 1: r.rock = field; break;
        case 2: r.mineral = field; break;
        case 3: r.value = LeadingNumber(field); break;
        case 4: r.min = LeadingNumber(field); break;
        case 5:
            r.max = LeadingNumber(field);
            r.reference = line.mid(i + 1);
            break;
        default: r.reference = line.mid(before + 1); break;
        }
        before = i;
    }
    return r;
}

}  // namespace

bool PartitionCoeff(AppState& state, const QString& element, QString* error) {
    const auto path = PartitionCoeffFile(state, element);
    // Without an element the path would end in a bare ".txt", so it is refused before any read.
    if (element.isEmpty()) {
        return Failed(error, QStringLiteral("cannot read ") + QString::fromStdString(path.string()));
    }
    const std::optional<std::string> read = ReadRegularFile(path, error);
    if (!read) return false;
    const std::string& bytes = *read;
    std::vector<Record> records;
    size_t start = 0;
    size_t i = 0;
    auto take = [&](size_t endPos) {
        records.push_back(ParseLine(QString::fromLatin1(bytes.data() + start, static_cast<qsizetype>(endPos - start))));
    };
    while (i < bytes.size()) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            take(i);
            // A CR LF pair counts as one line end; otherwise it would add an empty record.
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            start = ++i;
        } else {
            ++i;
        }
        // One record over the limit is enough to know the file is refused.
        if (records.size() > static_cast<size_t>(kMaxCoeffRecords)) break;
    }
    // Takes a last line that has no line end; after a closing line end, start equals the size and
    // nothing is added.
    if (start < bytes.size() && records.size() <= static_cast<size_t>(kMaxCoeffRecords)) take(bytes.size());
    if (records.size() > static_cast<size_t>(kMaxCoeffRecords)) {
        if (error)
            *error = QString::fromStdString(path.string()) +
                     QStringLiteral(" holds more than %1 records").arg(kMaxCoeffRecords);
        return false;
    }
    ModelsState& m = state.models;
    for (size_t n = 0; n < records.size(); ++n) {
        // Slot 0 is not written; the grid rows use the same numbering.
        const size_t r = n + 1;
        m.CoeffRock[r] = records[n].rock;
        m.CoeffMineral[r] = records[n].mineral;
        m.CoeffValue[r] = records[n].value;
        m.CoeffMin[r] = records[n].min;
        m.CoeffMax[r] = records[n].max;
        m.CoeffReference[r] = records[n].reference;
    }
    // Slots past the count keep older records, so readers must stop at CoeffRecordCount.
    m.CoeffRecordCount = static_cast<int16_t>(records.size());
    return true;
}

QString CoeffText(double v) { return GeneralText(v); }

}  // namespace kalvora
