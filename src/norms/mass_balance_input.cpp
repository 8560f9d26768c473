/*
 * Collects the input of the mass balance in NormsState: the chosen oxides, two magmas and the
 * phases. ConfirmOxides comes first, because it assigns the oxide slots that the magmas and phases
 * are stored by and wipes what was stored before. Magmas come from a sample or a text file and
 * replace the old values only when the whole reading succeeded. Phases are chosen by name alone;
 * WritePhaseFile puts a sample into a file and ReadPhaseFiles later fills the compositions from
 * the files of the chosen names. Both find a file through PhaseFilePath, so they agree on its
 * name.
 */
#include "norms/mass_balance_input.h"

#include "dataset/data_set.h"
#include "dataset/kvd_file.h"
#include "norms/norm_format.h"
#include "platform/error_result.h"
#include "state/app_state.h"
#include "state/number_format.h"
#include "state/single_range.h"
#include "state/text_record_file.h"

#include <QStringList>

#include <charconv>
#include <cmath>

namespace kalvora {

// The position here is the index into the chosen flags, and the text is also the column name
// looked up in the data set and the name matched in composition files. A changed spelling breaks
// those matches.
const std::array<QString, 10> kMassBalanceOxideButtons = {
    QStringLiteral("SiO2"), QStringLiteral("TiO2"), QStringLiteral("Al2O3"), QStringLiteral("FeOtot"),
    QStringLiteral("MnO"),  QStringLiteral("MgO"),  QStringLiteral("CaO"),   QStringLiteral("Na2O"),
    QStringLiteral("K2O"),  QStringLiteral("P2O5")};

// Chosen oxides are packed into slots from 1 on, in button order: SiO2, MgO and K2O take slots 1,
// 2 and 3. Slot 0 stays unused.
void ConfirmOxides(NormsState& nm, const std::array<bool, 10>& chosen) {
    nm.MassBalanceOxidesChosen = 0;
    nm.MassBalanceOxideCount = 0;
    for (int b = 0; b < 10; ++b) {
        if (!chosen[static_cast<size_t>(b)]) continue;
        nm.MassBalanceOxideCount = static_cast<int16_t>(nm.MassBalanceOxideCount + 1);
        nm.MassBalanceOxideNames[static_cast<size_t>(nm.MassBalanceOxideCount)] =
            kMassBalanceOxideButtons[static_cast<size_t>(b)];
    }
    for (int i = nm.MassBalanceOxideCount + 1; i < kMassBalanceSlots; ++i)
        nm.MassBalanceOxideNames[static_cast<size_t>(i)].clear();
    // The values are stored by slot, and a slot may now stand for another oxide, so magmas, phases
    // and totals of the former choice must go.
    nm.MassBalanceInitialMagma.fill(0);
    nm.MassBalanceFinalMagma.fill(0);
    nm.MassBalanceInitialTotal = nm.MassBalanceFinalTotal = 0;
    for (auto& row : nm.MassBalancePhaseComposition) row.fill(0);
    nm.MassBalancePhaseTotal.fill(0);
    nm.MassBalancePhaseCount = 0;
    for (auto& name : nm.MassBalancePhaseNames) name.clear();
    // The flag is set last and needs at least one oxide; confirming an empty choice leaves it 0.
    if (nm.MassBalanceOxideCount > 0) nm.MassBalanceOxidesChosen = kTrue;
}

// The empty braces make all ten flags false, so confirming them clears everything and chooses
// nothing.
void ForgetMassBalanceInput(NormsState& nm) { ConfirmOxides(nm, {}); }

namespace {

// Missing columns are gathered first, so that one message names them all.
bool CheckOxides(const AppState& state, const QStringList& oxides, QString* error) {
    QStringList lacking;
    for (const QString& o : oxides)
        if (FindColumnFirst(state, o) == kColumnNotFound) lacking << o;
    if (lacking.isEmpty()) return true;
    return Failed(
        error,
        QStringLiteral("An Error Occurred: the data set has no column %1").arg(lacking.join(QStringLiteral(", "))));
}

}  // namespace

// This overload checks a choice that is not yet confirmed, by its button flags, and changes
// nothing in the state.
bool CheckOxideColumns(const AppState& state, const std::array<bool, 10>& chosen, QString* error) {
    QStringList oxides;
    for (int b = 0; b < 10; ++b)
        if (chosen[static_cast<size_t>(b)]) oxides << kMassBalanceOxideButtons[static_cast<size_t>(b)];
    return CheckOxides(state, oxides, error);
}

// This overload checks the oxides already confirmed, by the names in their slots.
bool CheckOxideColumns(const AppState& state, QString* error) {
    const NormsState& nm = state.norms;
    QStringList oxides;
    for (int i = 1; i <= nm.MassBalanceOxideCount && i < kMassBalanceSlots; ++i)
        oxides << nm.MassBalanceOxideNames[static_cast<size_t>(i)];
    return CheckOxides(state, oxides, error);
}

namespace {

constexpr const char* kBeyondSingle = "lies beyond the single-precision range (+-3.4E+38)";

}  // namespace

std::optional<OxideValues> TakeMagmaFromSample(AppState& state, bool initial, const QString& sampleName,
                                               QString* error) {
    NormsState& nm = state.norms;
    // The work is done on a copy, so a value or total out of range leaves the stored magma and its
    // total as they were.
    std::array<float, kMassBalanceSlots> values = initial ? nm.MassBalanceInitialMagma : nm.MassBalanceFinalMagma;
    float total = 0;
    OxideValues shown{};
    const int s = FindSampleFirst(state, sampleName);
    // Slots are set to 0 first, because an oxide whose column is missing is skipped below and
    // would otherwise keep the value of the former magma.
    for (int i = 1; i <= nm.MassBalanceOxideCount; ++i) values[static_cast<size_t>(i)] = 0;
    for (int i = 1; i <= nm.MassBalanceOxideCount; ++i) {
        const QString& oxide = nm.MassBalanceOxideNames[static_cast<size_t>(i)];
        const int16_t e = FindColumnFirst(state, oxide);
        if (e == kColumnNotFound) continue;
        // A sample that is not found gives 0 for every oxide. The total is then 0 too, which
        // CalculateMassBalance refuses.
        const double v = s > 0 ? state.SampleValues(s, e) : 0.0;
        // The magma is kept in single precision, as a magma file's values.
        if (v > 0 && !FitsSingle(v)) {
            if (error)
                *error = QStringLiteral("An Error Occurred: the value of %1 in sample %2 (%3) %4")
                             .arg(oxide, sampleName, GeneralText(v), QLatin1String(kBeyondSingle));
            return std::nullopt;
        }
        // Negative values and NaN fail the test v > 0 and count as 0, so they can neither lower
        // the total nor spoil it.
        const float f = v > 0 ? static_cast<float>(v) : 0.0f;
        values[static_cast<size_t>(i)] = f;
        total = total + f;
        shown[static_cast<size_t>(i)] = f;
    }
    // Values that fit one by one can still overflow when added: 3E+38 twice is infinite in single
    // precision.
    if (!std::isfinite(total)) {
        if (error)
            *error = QStringLiteral("An Error Occurred: the total of sample %1 %2")
                         .arg(sampleName, QLatin1String(kBeyondSingle));
        return std::nullopt;
    }
    (initial ? nm.MassBalanceInitialMagma : nm.MassBalanceFinalMagma) = values;
    (initial ? nm.MassBalanceInitialTotal : nm.MassBalanceFinalTotal) = total;
    return shown;
}

namespace {

// The fault of a composition value kept in single precision, or nullptr.
const char* ValueFault(const RecordField& field, double v) {
    // This test comes first because v is just a filler when the field holds no number.
    if (!field.number) return "is not a number";
    if (!FitsSingle(v)) return kBeyondSingle;
    return nullptr;
}

// Name and value pairs of a composition file, by the field reading of the
// program's text files; onPair(name, field) for each pair answers nullptr
// or what is wrong with the value.  False, with the reason, when the file
// cannot be read, a value is wrong or the file ends after a name.
template <typename F>
bool ReadPairs(const std::filesystem::path& file, QString* error, F onPair) {
    TextRecordReader reader;
    QString why;
    if (!reader.Open(file, &why)) {
        *error = QStringLiteral("An Error Occurred: I'm not able to open %1 (%2)")
                     .arg(QString::fromStdString(file.string()), why);
        return false;
    }
    try {
        while (!reader.AtEnd()) {
            const RecordField name = reader.ReadField();
            // An empty field at the very end is what remains after the last pair, not a name, so
            // the reading ends without an error.
            if (reader.AtEnd() && name.empty()) break;
            // When the file ends after a name, this read throws, and the handler below turns that
            // into a message.
            const RecordField value = reader.ReadField();
            if (const char* fault = onPair(name.text, value)) {
                *error = QStringLiteral("An Error Occurred: the value of %1 in %2 %3")
                             .arg(name.text, QString::fromStdString(file.string()), QLatin1String(fault));
                return false;
            }
        }
    } catch (const TextRecordError&) {
        *error = QStringLiteral("An Error Occurred: %1 ends after a name without its value")
                     .arg(QString::fromStdString(file.string()));
        return false;
    }
    return true;
}

}  // namespace

std::optional<OxideValues> TakeMagmaFromFile(NormsState& nm, bool initial, const std::filesystem::path& file,
                                             QString* error) {
    // Starting from zeros, an oxide the file does not mention ends up as 0 instead of keeping its
    // former value.
    std::array<float, kMassBalanceSlots> values{};
    float total = 0;
    OxideValues shown{};
    const bool ok = ReadPairs(file, error, [&](const QString& name, const RecordField& field) -> const char* {
        for (int i = 1; i <= nm.MassBalanceOxideCount; ++i) {
            // Names must match exactly, including case. A pair whose name is not a chosen oxide is
            // passed over before its value is looked at, so text in such a value does no harm.
            if (nm.MassBalanceOxideNames[static_cast<size_t>(i)] != name) continue;
            if (const char* fault = ValueFault(field, field.number.value_or(0))) return fault;
            const float f = static_cast<float>(*field.number);
            values[static_cast<size_t>(i)] = f;
            total = total + f;
            shown[static_cast<size_t>(i)] = f;
        }
        return nullptr;
    });
    // Nothing has been stored yet at this point, so a file that fails halfway leaves the former
    // magma in place.
    if (!ok) return std::nullopt;
    if (!std::isfinite(total)) {
        if (error)
            *error = QStringLiteral("An Error Occurred: the total of %1 %2")
                         .arg(QString::fromStdString(file.string()), QLatin1String(kBeyondSingle));
        return std::nullopt;
    }
    (initial ? nm.MassBalanceInitialMagma : nm.MassBalanceFinalMagma) = values;
    (initial ? nm.MassBalanceInitialTotal : nm.MassBalanceFinalTotal) = total;
    return shown;
}

std::filesystem::path PhaseFilePath(const std::filesystem::path& dataFolder, const QString& sampleName) {
    // Percent-escaping with '%' itself escaped is one to one.  Dots are
    // escaped where they could make "." or ".." or a trailing dot, blanks
    // where Windows would drop them.
    static const QString kUnsafe = QStringLiteral("\\/:*?\"<>|%");
    QString out;
    const int n = sampleName.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = sampleName[i];
        // Control characters and those that Windows forbids in file names are escaped, as is '%'.
        // "An 40/Ab.1" becomes "An 40%2FAb.1.txt": the inner blank and the single inner dot stay.
        bool escape = c.unicode() < 32 || c.unicode() == 127 || kUnsafe.contains(c);
        // A dot is escaped at either end or next to another dot, so "a..b" becomes "a%2E%2Eb".
        // Replacing the earlier result loses nothing, as a dot is not in kUnsafe.
        if (c == u'.')
            escape = i == 0 || i == n - 1 || (i > 0 && sampleName[i - 1] == u'.') ||
                     (i + 1 < n && sampleName[i + 1] == u'.');
        if (c == u' ' && i == n - 1) escape = true;
        if (escape && c.unicode() < 256)
            out += QLatin1Char('%') + QString::number(c.unicode(), 16).rightJustified(2, u'0').toUpper();
        else if (escape)
            out += QStringLiteral("%u") + QString::number(c.unicode(), 16).rightJustified(4, u'0').toUpper();
        else out += c;
    }
    out += QStringLiteral(".txt");
    return dataFolder / "phases" / out.toStdString();
}

// Just the name is recorded; the composition follows with ReadPhaseFiles. A choice beyond the
// maximum is ignored without a message, and a name chosen twice takes two slots.
void ChoosePhase(NormsState& nm, const QString& sampleName) {
    if (nm.MassBalancePhaseCount >= kMassBalanceMaxPhases) return;
    nm.MassBalancePhaseCount = static_cast<int16_t>(nm.MassBalancePhaseCount + 1);
    nm.MassBalancePhaseNames[static_cast<size_t>(nm.MassBalancePhaseCount)] = sampleName;
}

// Releases the first slot with this name; an unknown name changes nothing. Compositions and totals
// are not moved along, so ReadPhaseFiles has to run again before they match the names.
void ReleasePhase(NormsState& nm, const QString& sampleName) {
    for (int k = 1; k <= nm.MassBalancePhaseCount; ++k) {
        if (nm.MassBalancePhaseNames[static_cast<size_t>(k)] != sampleName) continue;
        // Later names move down to keep the slots 1..count without gaps: releasing A from A, B, C
        // leaves B, C, and the freed third slot is cleared.
        for (int j = k; j < nm.MassBalancePhaseCount; ++j)
            nm.MassBalancePhaseNames[static_cast<size_t>(j)] = nm.MassBalancePhaseNames[static_cast<size_t>(j + 1)];
        nm.MassBalancePhaseNames[static_cast<size_t>(nm.MassBalancePhaseCount)].clear();
        nm.MassBalancePhaseCount = static_cast<int16_t>(nm.MassBalancePhaseCount - 1);
        return;
    }
}

QString PhaseValueText(double v) {
    // Written this way round, the test also catches NaN, for which v <= 0 would be false.
    if (!(v > 0)) return QStringLiteral(" 0 ");
    char buf[64];
    // std::to_chars ignores the locale, so the decimal separator is a point on any system. With 15
    // significant digits, 0.25 becomes " .25 ", 12.5 becomes " 12.5 " and 0.00001 becomes " 1E-05
    // ".
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    QString s = QString::fromLatin1(buf, static_cast<int>(r.ptr - buf)).toUpper();
    if (s.startsWith(QLatin1String("0."))) s.remove(0, 1);
    return QLatin1Char(' ') + s + QLatin1Char(' ');
}

namespace {

// A name line that the field reading gives back as written: a plain line
// where it can (no comma, double quote or line break, no blank at either
// end, not empty), else the name's storable form between double quotes.
QString PhaseNameField(const QString& name) {
    const bool plain = !name.isEmpty() && !name.contains(u',') && !name.contains(u'"') && !name.contains(u'\r') &&
                       !name.contains(u'\n') && name.front() != u' ' && name.back() != u' ' &&
                       StorableName(name) == name;
    return plain ? name : QLatin1Char('"') + StorableName(name) + QLatin1Char('"');
}

}  // namespace

// Writes every column of sample s, not just the chosen oxides, so the file stays usable when the
// oxide choice changes. s must be a valid sample index, as it is not checked here.
bool WritePhaseFile(const AppState& state, int s, QString* error) {
    const std::filesystem::path path = PhaseFilePath(state.DataFolder(), state.SampleNames[static_cast<size_t>(s)]);
    // With the error code the call reports failure without throwing, and a folder that already
    // exists is no failure.
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec)
        return Failed(error, QStringLiteral("An Error Occurred: I'm not able to write %1 (%2)")
                                 .arg(QString::fromStdString(path.string()), QString::fromStdString(ec.message())));
    TextRecordWriter w(path);
    for (int e = 1; e <= state.ElementCount; ++e) {
        const double v = state.SampleValues(s, e);
        // What is written is read back: no value that is not a number.
        if (!std::isfinite(v))
            return Failed(error,
                          QStringLiteral("An Error Occurred: I'm not able to write %1 (the value of %2 is not a "
                                         "finite number)")
                              .arg(QString::fromStdString(path.string()), state.ElementNames[static_cast<size_t>(e)]));
        // Name and value alternate in the order ReadPairs takes them, so the two prints must stay
        // together and in this order.
        w.Print({PhaseNameField(state.ElementNames[static_cast<size_t>(e)])});
        w.Print({PhaseValueText(v)});
    }
    QString why;
    // Commit comes after all columns, so a value refused in the loop returns without it.
    if (!w.Commit(&why))
        return Failed(error, QStringLiteral("An Error Occurred: I'm not able to write %1 (%2)")
                                 .arg(QString::fromStdString(path.string()), why));
    return true;
}

bool ReadPhaseFiles(AppState& state, std::array<OxideValues, 9>* shown, QString* error) {
    NormsState& nm = state.norms;
    *shown = {};
    // All phases are cleared before the first file is read. If phase 3 fails, phases 1 and 2 hold
    // new values and the later ones 0, so the compositions must not be used after a false result.
    nm.MassBalancePhaseTotal.fill(0);
    for (auto& row : nm.MassBalancePhaseComposition) row.fill(0);
    for (int k = 1; k <= nm.MassBalancePhaseCount && k <= kMassBalanceMaxPhases; ++k) {
        const std::filesystem::path file =
            PhaseFilePath(state.DataFolder(), nm.MassBalancePhaseNames[static_cast<size_t>(k)]);
        // Column k of the composition belongs to the name in slot k. Note the index order: the
        // composition is [oxide][phase], while shown is [phase][oxide].
        const bool ok = ReadPairs(file, error, [&](const QString& name, const RecordField& field) -> const char* {
            for (int i = 1; i <= nm.MassBalanceOxideCount; ++i) {
                if (nm.MassBalanceOxideNames[static_cast<size_t>(i)] != name) continue;
                // The number is tested before it is dereferenced on the next line.
                if (!field.number) return ValueFault(field, 0);
                // A stored value of exactly -1 counts as 0. Others are rounded first, and the
                // range check then applies to the rounded value, the one that is kept.
                const double v = *field.number == -1.0 ? 0.0 : RoundedThroughText(*field.number, 4);
                if (const char* fault = ValueFault(field, v)) return fault;
                const float f = static_cast<float>(v);
                nm.MassBalancePhaseComposition[static_cast<size_t>(i)][static_cast<size_t>(k)] = f;
                // The total adds the rounded single-precision values, the same ones that
                // CalculateMassBalance later divides by it.
                nm.MassBalancePhaseTotal[static_cast<size_t>(k)] = nm.MassBalancePhaseTotal[static_cast<size_t>(k)] + f;
                (*shown)[static_cast<size_t>(k)][static_cast<size_t>(i)] = f;
            }
            return nullptr;
        });
        if (!ok) return false;
        // Values that each fit can still sum past the range.
        if (!std::isfinite(nm.MassBalancePhaseTotal[static_cast<size_t>(k)]))
            return Failed(error,
                          QStringLiteral("An Error Occurred: the total of phase %1 %2")
                              .arg(nm.MassBalancePhaseNames[static_cast<size_t>(k)], QLatin1String(kBeyondSingle)));
    }
    return true;
}

}  // namespace kalvora
