#include "dataset/sample_name_index.h"

#include "state/app_state.h"

#include <algorithm>

namespace kalvora {

bool SampleNameIndex::stands(const AppState& app) const {
    const int n = std::clamp<int>(app.SampleCount, 0, kMaxSamples);
    if (static_cast<int>(names_.size()) != n) return false;
    for (int s = 1; s <= n; ++s) {
        const QString& held = names_[static_cast<size_t>(s - 1)];
        const QString& now = app.SampleNames[static_cast<size_t>(s)];
        // The held copy keeps a shared text from being changed in place, so
        // the same characters at the same place are the same name.
        if (held.constData() != now.constData() || held.size() != now.size()) return false;
    }
    return true;
}

void SampleNameIndex::Refresh(const AppState& app) {
    if (stands(app)) return;
    const int n = std::clamp<int>(app.SampleCount, 0, kMaxSamples);
    names_.assign(app.SampleNames.begin() + 1, app.SampleNames.begin() + 1 + n);
    first_.clear();
    first_.reserve(n);
    for (int s = n; s >= 1; --s) first_.insert(names_[static_cast<size_t>(s - 1)], static_cast<int16_t>(s));
}

int16_t SampleNameIndex::First(const QString& name) const { return first_.value(name, 0); }

const SampleNameIndex& SampleNameIndexOf(AppState& app) {
    SampleNameIndex& index = app.SampleNameIndexInstance.Get<SampleNameIndex>();
    index.Refresh(app);
    return index;
}

}  // namespace kalvora
