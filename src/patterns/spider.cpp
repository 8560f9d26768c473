/*
 * Loads a reference composition from a text file and divides a sample's values by it, element by
 * element. Both loaders share ReadSpiderFile, which only collects records; they then write the
 * element count, names and reference values into the patterns state. DeterminaSpiderPresenti and
 * DeterminaValoriSpider work from those arrays, so a reference has to be loaded before either is
 * called. The state arrays are used from slot 1, while the records vector starts at 0.
 */
#include "patterns/spider.h"

#include "patterns/ree.h"
#include "platform/prompter.h"
#include "state/app_state.h"
#include "state/single_range.h"
#include "state/rounding.h"
#include "state/text_record_file.h"
#include "platform/error_result.h"

#include <cmath>

namespace kalvora {

// The first text of an entry is both what the dialog lists and the key that
// SpiderReferencePathOfText compares exactly, spacing included. Changing it here changes both
// together, but a copy of the old text kept elsewhere would no longer match.
const std::array<SpiderReferenceEntry, 10>& SpiderReferences() {
    static const std::array<SpiderReferenceEntry, 10> refs = {{
        {"Primordial mantle-Wood et al. (1979a)", "\\data\\SPIDER-PrimordialMantle-Wood&al1979a.txt"},
        {"Primordial mantle-McDonough et al. (1992)", "\\data\\SPIDER-PrimordialMantle-McDonough&al1992.txt"},
        {"Primordial mantle-Taylor & McLennan (1985)", "\\data\\SPIDER-PrimordialMantle-Taylor&McLennan1985.txt"},
        {"Condrite-Wood et al. (1979b)", "\\data\\SPIDER-Condrite-Wood&al1979b.txt"},
        {"MORB-Bevins et al. (1984)", "\\data\\SPIDER-MORB-Bevins&al1984.txt"},
        {"Upper cont. crust-Taylor &  McLennan (1981)", "\\data\\SPIDER-UpperContCrust-Taylor&McLennan1981.txt"},
        {"Lower  cont.crust-Weaver & Tarney (1984)", "\\data\\SPIDER-LowerContCrust-Weaver&Tarney1984.txt"},
        {"Average cont crust-Weaver & Tarney (1984)", "\\data\\SPIDER-AverageContCrust-Weaver&Tarney1984.txt"},
        {"Average N-type MORB-Saunders & Tarney (1984);Sun (1980)",
         "\\data\\SPIDER-AverageNtMORB-Saunders&Tarney1984.txt"},
        {"Average OIB-Sun (1980)", "\\data\\SPIDER-AverageOIB-Sun1980.txt"},
    }};
    return refs;
}

QString SpiderReferencePathOfText(const AppState& s, const QString& text) {
    for (const SpiderReferenceEntry& r : SpiderReferences())
        if (text == QLatin1String(r.dialogText))
            return QString::fromStdString(ProgramRelativePath(s, QLatin1String(r.file)).string());
    return QString();
}

// An element counts as present when some data column has exactly its name. Sample values are not
// looked at, so a present element can still be missing in a given sample.
void SPIDER::DeterminaSpiderPresenti() {
    PatternsState& p = s_.patterns;
    for (int i = 1; i <= p.SpiderElementCount; ++i) {
        p.SpiderPresent[static_cast<size_t>(i)] = kTrue;
        bool found = false;
        for (int j = 1; j <= s_.ElementCount; ++j)
            if (s_.ElementNames[static_cast<size_t>(j)] == p.SpiderElementNames[static_cast<size_t>(i)]) found = true;
        if (!found) p.SpiderPresent[static_cast<size_t>(i)] = kFalse;
    }
}

namespace {

struct SpiderRecord {
    QString name;
    bool nameIsOne = false;  // the unquoted number 1
    float value = 0;
};

// Reads the count and the records; false and *error on a read failure.
bool ReadSpiderFile(const std::filesystem::path& file, int& count, std::vector<SpiderRecord>& records, QString* error) {
    TextRecordReader r;
    if (!r.Open(file)) {
        return Failed(error, QStringLiteral("the file %1 cannot be opened").arg(QString::fromStdString(file.string())));
    }
    try {
        // The count steers the loop below and comes from the file, so callers have to check it
        // before they index records. A count above the limit returns true with no records, and a
        // negative one skips the loop with the same result.
        count = RoundToInt16(LeadingNumber(r.ReadField().text));
        if (count > kMaxSpiderElements) return true;  // the caller refuses it
        for (int i = 1; i <= count; ++i) {
            const RecordField name = r.ReadField();
            SpiderRecord rec;
            rec.name = name.text;
            // Only a bare 1 qualifies; a quoted "1" is an ordinary name. LoadReference ignores
            // this flag, and LoadSpiderReferenceForDialog acts on it.
            rec.nameIsOne = !name.quoted && name.number && *name.number == 1.0;
            const double value = LeadingNumber(r.ReadField().text);
            // The check comes before the cast, so a value too large for a float is reported with
            // its element instead of being stored.
            if (!FitsSingle(value))
                return Failed(error, QStringLiteral("in the file %1 the element %2: %3")
                                         .arg(QString::fromStdString(file.filename().string()), rec.name,
                                              BeyondSingleText(value)));
            rec.value = static_cast<float>(value);
            records.push_back(rec);
        }
    } catch (const TextRecordError&) {
        // Only complete records are counted. A file that announces 12 elements and stops after the
        // fifth name gives "ends after 4 of its 12 elements", because that name has no value yet.
        if (error)
            *error = QStringLiteral("the file %1 ends after %2 of its %3 elements")
                         .arg(QString::fromStdString(file.filename().string()))
                         .arg(records.size())
                         .arg(count);
        return false;
    }
    return true;
}

}  // namespace

bool SPIDER::CaricaNormalizzazioneSpider(const std::filesystem::path& file, Prompter& prompter) {
    QString error;
    if (LoadReference(file, &error)) return true;
    prompter.Message(QStringLiteral("An Error Occurred: Spider Diagram Failed: ") + error, MsgButtons::Ok,
                     QStringLiteral("Attention"));
    return false;
}

bool SPIDER::LoadReference(const std::filesystem::path& file, QString* errorOut) {
    PatternsState& p = s_.patterns;
    int count = 0;
    std::vector<SpiderRecord> records;
    QString error;
    const bool ok = ReadSpiderFile(file, count, records, &error);
    if (ok && count > kMaxSpiderElements)
        error = QStringLiteral("the reference composition has %1 elements, more than 40").arg(count);
    if (!ok || count > kMaxSpiderElements || count < 0) {
        if (ok && count < 0) error = QStringLiteral("the element count is negative");
        // When the file cannot be opened, count is still 0, so this branch sets the element count
        // to 0. Counts outside the range skip it and leave the earlier reference as it was.
        if (count >= 0 && count <= kMaxSpiderElements) {
            // What was read before the failure stays.
            p.SpiderElementCount = static_cast<int16_t>(count);
            for (size_t i = 0; i < records.size(); ++i) {
                p.SpiderElementNames[i + 1] = records[i].name;
                p.SpiderReference[i + 1] = records[i].value;
            }
        }
        if (errorOut) *errorOut = error;
        return false;
    }
    p.SpiderElementCount = static_cast<int16_t>(count);
    for (int i = 1; i <= count; ++i) {
        p.SpiderElementNames[static_cast<size_t>(i)] = records[static_cast<size_t>(i - 1)].name;
        p.SpiderReference[static_cast<size_t>(i)] = records[static_cast<size_t>(i - 1)].value;
    }
    return true;
}

// Nothing but the element count is touched until the whole file has been read and checked, so a
// failure leaves the names and values alone and sets the count to 0. With maxElements 30, a file
// of 35 elements is refused. maxElements must not exceed kMaxSpiderElements, because above that
// limit ReadSpiderFile returns a count without records and the copy loop would index an empty
// vector.
bool LoadSpiderReferenceForDialog(AppState& s, const std::filesystem::path& file, int maxElements, QString* error) {
    PatternsState& p = s.patterns;
    int count = 0;
    std::vector<SpiderRecord> records;
    bool ok = !file.empty() && ReadSpiderFile(file, count, records, error);
    if (file.empty() && error) *error = QStringLiteral("no reference file was chosen");
    if (ok && (count > maxElements || count < 0)) {
        ok = false;
        if (error)
            *error =
                QStringLiteral("the reference composition has %1 elements, more than %2").arg(count).arg(maxElements);
    }
    if (!ok) {
        p.SpiderElementCount = 0;
        return false;
    }
    p.SpiderElementCount = static_cast<int16_t>(count);
    for (int i = 1; i <= count; ++i) {
        const SpiderRecord& r = records[static_cast<size_t>(i - 1)];
        if (r.nameIsOne) {
            // A reference of 0 makes DeterminaValoriSpider treat the element as having no usable
            // value, so its point is filled in and not divided.
            p.SpiderReference[static_cast<size_t>(i)] = 0;
        } else {
            p.SpiderElementNames[static_cast<size_t>(i)] = r.name;
            p.SpiderReference[static_cast<size_t>(i)] = r.value;
        }
    }
    return true;
}

void SPIDER::DeterminaValoriSpider(int s) {
    PatternsState& p = s_.patterns;
    const int n = p.SpiderElementCount;
    for (int i = 1; i <= n; ++i) {
        const auto I = static_cast<size_t>(i);
        // The search runs to the end, so if two columns share the name the last one is used.
        int16_t col = kColumnNotFound;
        for (int j = 1; j <= s_.ElementCount; ++j)
            if (s_.ElementNames[static_cast<size_t>(j)] == p.SpiderElementNames[I]) col = static_cast<int16_t>(j);
        column_[I] = col;
        // The column test comes first so that SampleValues is not called with kColumnNotFound.
        // Zero and negative values count as missing, since the filling works on logarithms.
        bool ok = col != kColumnNotFound && s_.SampleValues(s, col) > 0;
        // This also keeps the division below from dividing by zero.
        if (p.SpiderReference[I] == 0) ok = false;
        p.SpiderMissing[I] = p.SpiderNeedsFill[I] = ok ? kFalse : kTrue;
        if (ok) {
            // Beyond the single range a value becomes an infinity, which the
            // pattern plot refuses.
            p.SpiderRaw[I] = NarrowToSingle(s_.SampleValues(s, col));
            // The division is done in double and narrowed once: a sample value of 12 against a
            // reference of 0.5 gives 24.
            p.SpiderNormalized[I] = NarrowToSingle(s_.SampleValues(s, col) / double(p.SpiderReference[I]));
        } else {
            p.SpiderRaw[I] = 0;
            p.SpiderNormalized[I] = 0;
        }
    }
    // The filling needs the flags of all elements, so it runs after the loop. The pointers are to
    // slot 0, while the elements sit in slots 1 to n.
    if (n >= 1) FillPatternGaps(p.SpiderNormalized.data(), p.SpiderNeedsFill.data(), n);
}

SPIDER& SpiderObj(AppState& state) { return state.SpiderInstance.Get<SPIDER>(state); }

}  // namespace kalvora
