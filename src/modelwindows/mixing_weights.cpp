/*
 * Turns the name of an axis column into the two factors by which the end members weigh in the
 * mixing hyperbola. MixingAxisWeights takes the text after the slash and tries it first as a
 * column name, then as an isotope found through ReadIsotopeTable and FindIsotope. Both ways end in
 * ColumnWeights, which reads the values of the two picked samples. The application state is only
 * read here, and a failure gives nullopt with a message naming the axis.
 */
#include "modelwindows/mixing_weights.h"

#include "state/app_state.h"
#include "state/text_record_file.h"

namespace kalvora {

namespace {

// The last sample of that name, or 0.
int LastSampleNamed(const AppState& state, const QString& name) {
    // Samples count from 1, so 0 is free to mean "none"; the loop runs on after a match, which
    // makes the last of several equal names win.
    int found = 0;
    for (int s = 1; s <= state.SampleCount; ++s)
        if (state.SampleNames[static_cast<size_t>(s)] == name) found = s;
    return found;
}

// The end-member samples last picked, both present.
std::optional<std::pair<int, int>> EndMembers(const AppState& state) {
    const PickRequests& p = state.GraphWindow.picks;
    const int e1 = LastSampleNamed(state, p.PickedC1);
    const int e2 = LastSampleNamed(state, p.PickedC2);
    if (e1 == 0 || e2 == 0) return std::nullopt;
    return std::pair{e1, e2};
}

// Both end members' values of column c as weights, each above 0.
std::optional<MixingWeights> ColumnWeights(const AppState& state, int c, double factor) {
    const auto e = EndMembers(state);
    if (!e) return std::nullopt;
    // The raw values are tested for the missing marker before the factor is applied, since a
    // scaled marker would no longer compare equal to it.
    const double v1 = state.SampleValues(e->first, c), v2 = state.SampleValues(e->second, c);
    // A missing value is no concentration; a weight of 0 or below gives
    // the hyperbola no meaning.
    if (v1 == kMissingValue || v2 == kMissingValue) return std::nullopt;
    const MixingWeights w{v1 * factor, v2 * factor};
    // Written as "not above 0" so that a NaN is refused as well.
    if (!(w.first > 0) || !(w.second > 0)) return std::nullopt;
    return w;
}

}  // namespace

QString MixingAxisFailure(char axis) { return QStringLiteral("I'm not able to process %1 axis").arg(QChar(axis)); }

QString MixingSlashFailure(char axis) {
    return QStringLiteral("more than one symbol / are present, I'm not able to process %1 axis").arg(QChar(axis));
}

std::filesystem::path IsotopeTableFileName(const std::filesystem::path& dataFolder) {
    return dataFolder / "ISOTOPE1.txt";
}

std::optional<std::vector<IsotopeRecord>> ReadIsotopeTable(const std::filesystem::path& path) {
    TextRecordReader r;
    if (!r.Open(path)) return std::nullopt;
    std::vector<IsotopeRecord> out;
    try {
        // The end is tested only between records; one that stops after its symbol or mass throws,
        // and the records read so far are dropped with it.
        while (!r.AtEnd()) {
            IsotopeRecord rec;
            rec.symbol = r.ReadText();
            rec.mass = r.ReadNumber();
            rec.abundance = r.ReadNumber();
            out.push_back(rec);
        }
    } catch (const TextRecordError&) {
        return std::nullopt;
    }
    return out;
}

std::optional<IsotopeRecord> FindIsotope(const std::vector<IsotopeRecord>& table, const QString& d) {
    // Slot 0 stays unused so that n is both the index and the length of the number part. For
    // "86Sr", n = 2 gives mass 86 and the symbols "S", "Sr" and "Sr", so a record Sr 86 matches
    // there.
    double mass[4] = {0, 0, 0, 0};
    QString symbols[4][3];
    for (int n = 1; n <= 3; ++n) {
        mass[n] = LeadingNumber(d.left(n));
        for (int len = 1; len <= 3; ++len) symbols[n][len - 1] = d.mid(n, len);
    }
    for (const IsotopeRecord& rec : table)
        for (int n = 1; n <= 3; ++n) {
            if (rec.mass != mass[n]) continue;
            // Past the end of a short text the pieces are empty ("86" has nothing after two
            // characters); they must not match a record with an empty symbol.
            for (const QString& s : symbols[n])
                if (!s.isEmpty() && rec.symbol == s) return rec;
        }
    return std::nullopt;
}

std::optional<MixingWeights> MixingAxisWeights(const AppState& state, const QString& column, char axis,
                                               QString* error) {
    auto fail = [&](const QString& message) -> std::optional<MixingWeights> {
        if (error) *error = message;
        return std::nullopt;
    };
    const qsizetype slashes = column.count(QLatin1Char('/'));
    if (slashes > 1) return fail(MixingSlashFailure(axis));
    // Without a ratio the weights are 1 and 1, and no end member needs to have been picked.
    if (slashes == 0) return MixingWeights{};
    const QString d = column.mid(column.lastIndexOf(QLatin1Char('/')) + 1);
    // An empty denominator names nothing.
    if (d.isEmpty()) return fail(MixingAxisFailure(axis));
    const QString shorter = d.left(d.size() - 1);
    for (int c = 1; c <= state.ElementCount; ++c) {
        const QString& name = state.ElementNames[static_cast<size_t>(c)];
        // For "(Rb/Sr)" d is "Sr)" and the shorter form "Sr". The first column matching either
        // form decides: if its weights fail, the isotope table is not tried.
        if (name == shorter || name == d) {
            if (auto w = ColumnWeights(state, c, 1.0)) return w;
            return fail(MixingAxisFailure(axis));
        }
    }
    const auto table = ReadIsotopeTable(IsotopeTableFileName(state.DataFolder()));
    if (!table) return fail(MixingAxisFailure(axis));
    const auto rec = FindIsotope(*table, d);
    if (!rec) return fail(MixingAxisFailure(axis));
    int c = 0;
    for (int i = 1; i <= state.ElementCount; ++i)
        if (state.ElementNames[static_cast<size_t>(i)] == rec->symbol) c = i;
    if (c == 0) return fail(MixingAxisFailure(axis));
    // The abundance is in per cent: a value of 300 and an abundance of 10 give a weight of 30.
    if (auto w = ColumnWeights(state, c, rec->abundance / 100)) return w;
    return fail(MixingAxisFailure(axis));
}

}  // namespace kalvora
