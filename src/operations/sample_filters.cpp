// The sample filter list and the flags it gives every sample.

#include "operations/sample_filters.h"

#include "dataset/data_set.h"
#include "operations/elab_dati.h"
#include "platform/prompter.h"

namespace kalvora {

// Codes other than 1, 2 and 3 give an empty string, among them the 0 that RemoveSelectedFilter and
// RemoveAllFilters leave in an emptied slot.
QString FilterSign(int16_t operation) {
    switch (operation) {
    case 1: return QStringLiteral(">");
    case 2: return QStringLiteral("<");
    case 3: return QStringLiteral("=");
    default: return QString();
    }
}

// Columns count from 1, which leaves 0 free to mean "not found". When two columns share a name,
// the lower number wins.
int16_t LoadedColumnFirst(const AppState& state, const QString& name) {
    for (int e = 1; e <= state.ElementCountLoaded2 && e <= kMaxColumns; ++e)
        if (state.ElementNames[e] == name) return static_cast<int16_t>(e);
    return 0;
}

bool FilterListHasRoom(const AppState& state) { return state.operations.FilterCount < kMaxFilters; }

bool AddFilterCondition(AppState& state, const QString& element, int16_t operation, double value) {
    OperationsState& o = state.operations;
    // Both checks come before the count is raised, so a refused condition leaves no half-filled
    // slot.
    if (LoadedColumnFirst(state, element) == 0 || !FilterListHasRoom(state)) return false;
    // Conditions fill slots 1..FilterCount: with FilterCount 0 the first one goes into slot 1.
    const int i = ++o.FilterCount;
    o.FilterOperation[static_cast<size_t>(i)] = operation;
    o.FilterValue[static_cast<size_t>(i)] = value;
    o.FilterElement[static_cast<size_t>(i)] = element;
    return true;
}

// The element name is stored unchecked, unlike in AddFilterCondition; if it is no loaded column,
// Filtri stops with its message when the list is applied.
bool EditFilterCondition(AppState& state, int index, const QString& element, int16_t operation, double value) {
    OperationsState& o = state.operations;
    if (index < 1 || index > o.FilterCount) return false;
    o.FilterOperation[static_cast<size_t>(index)] = operation;
    o.FilterValue[static_cast<size_t>(index)] = value;
    o.FilterElement[static_cast<size_t>(index)] = element;
    return true;
}

// Closes the gap so that the conditions stay contiguous and in order. With FilterCount 4 and
// SelectedFilter 2, slot 3 moves to 2 and slot 4 to 3, then slot 4 is blanked and the count
// becomes 3. SelectedFilter itself is not moved, and the sample flags keep their values until
// Filtri runs again.
bool RemoveSelectedFilter(AppState& state) {
    OperationsState& o = state.operations;
    const int sel = o.SelectedFilter;
    if (sel < 1 || sel > o.FilterCount) return false;
    for (int i = sel; i < o.FilterCount; ++i) {
        o.FilterOperation[static_cast<size_t>(i)] = o.FilterOperation[static_cast<size_t>(i + 1)];
        o.FilterValue[static_cast<size_t>(i)] = o.FilterValue[static_cast<size_t>(i + 1)];
        o.FilterElement[static_cast<size_t>(i)] = o.FilterElement[static_cast<size_t>(i + 1)];
    }
    const size_t last = static_cast<size_t>(o.FilterCount);
    o.FilterOperation[last] = 0;
    o.FilterValue[last] = 0;
    o.FilterElement[last].clear();
    --o.FilterCount;
    return true;
}

void RemoveAllFilters(AppState& state) {
    OperationsState& o = state.operations;
    o.FilterCount = 0;
    o.FilterOperation.fill(0);
    o.FilterValue.fill(0);
    for (QString& e : o.FilterElement) e.clear();
    // The flags are reset here too, because they hold the result of the last Filtri run and do not
    // follow the list by themselves.
    for (int s = 1; s <= state.SampleCount && s <= kMaxSamples; ++s) state.SampleFilterPass[static_cast<size_t>(s)] = 1;
}

bool ElabDati::Filtri(Prompter& prompter) {
    OperationsState& o = s_.operations;
    // Every condition is checked before any is applied, so a bad one leaves
    // the flags as they were.
    std::array<int16_t, kMaxFilters + 1> columns{};
    for (int i = 1; i <= o.FilterCount; ++i) {
        columns[static_cast<size_t>(i)] = LoadedColumnFirst(s_, o.FilterElement[static_cast<size_t>(i)]);
        if (columns[static_cast<size_t>(i)] == 0) {
            message(prompter,
                    QStringLiteral("An error occurred: the filter column \"%1\" is not one of the loaded columns")
                        .arg(o.FilterElement[static_cast<size_t>(i)]),
                    kProgramTitle);
            return false;
        }
    }
    // Starting from 1 makes the result independent of an earlier run; with an empty list every
    // sample passes.
    for (int s = 1; s <= s_.SampleCount; ++s) s_.SampleFilterPass[static_cast<size_t>(s)] = 1;
    for (int i = 1; i <= o.FilterCount; ++i) {
        const int16_t e = columns[static_cast<size_t>(i)];
        const double V = o.FilterValue[static_cast<size_t>(i)];
        const int16_t op = o.FilterOperation[static_cast<size_t>(i)];
        for (int s = 1; s <= s_.SampleCount; ++s) {
            const double v = s_.SampleValues(s, e);
            // A sample without a value in the filter column meets no condition.
            bool pass = !IsMissing(v);
            // An operation code outside 1..3 compares nothing, so each sample with a value meets
            // that condition. Code 3 compares doubles exactly: a value computed as 0.1 + 0.2 does
            // not equal 0.3.
            if (pass && op == 1) pass = v > V;
            else if (pass && op == 2) pass = v < V;
            else if (pass && op == 3) pass = v == V;
            // A flag is only cleared here, never set back to 1, which joins the conditions by
            // "and". For a value of 5, "> 3" leaves the flag at 1 and "< 4" then clears it,
            // whichever comes first.
            if (!pass) s_.SampleFilterPass[static_cast<size_t>(s)] = 0;
        }
    }
    return true;
}

}  // namespace kalvora
