#pragma once
// The first sample of each name, found through an index instead of a search
// of the names: a plot of 50 listed samples of a data set of 5000 looks each
// one up in constant time.
//
// The state keeps the index (SampleNameIndexOf) while its names stand.  It
// holds a copy of every name it was built from: a name written since then,
// even changed where it lies, no longer shares its text with that copy, so
// one pass over the names (no text compared) tells whether the index still
// stands, and a changed set of names builds it again.

#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

namespace kalvora {

struct AppState;

class SampleNameIndex {
public:
    // Makes the index stand for the state's names 1..SampleCount.
    void Refresh(const AppState& app);
    // The first sample of that exact name, 0 when none (as FindSampleFirst)
    // among the names of the last Refresh.
    int16_t First(const QString& name) const;

private:
    bool stands(const AppState& app) const;

    std::vector<QString> names_;  // the names indexed, shared with the state's
    QHash<QString, int16_t> first_;
};

// The state's index, brought up to its names.
const SampleNameIndex& SampleNameIndexOf(AppState& app);

}  // namespace kalvora
