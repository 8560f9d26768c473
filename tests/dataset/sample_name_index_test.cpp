// The index of sample names against the search of the names it stands for.

#include "dataset/data_set.h"
#include "dataset/sample_name_index.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kalvora {
namespace {

// After each change to the names the index finds, for every name asked,
// the sample the search finds: the first of a repeated name, 0 for none.
TEST(SampleNameIndex, FindsWhatTheSearchFindsAfterEveryChange) {
    auto app = std::make_unique<AppState>();
    for (int s = 1; s <= 6; ++s) app->SampleNames[s] = QStringLiteral("N%1").arg(s);
    app->SampleNames[5] = QStringLiteral("N2");  // a repeated name
    app->SampleCount = 6;
    struct Change {
        const char* what;
        std::function<void(AppState&)> apply;
    };
    const Change changes[] = {
        {"as built", [](AppState&) {}},
        {"a name assigned", [](AppState& a) { a.SampleNames[3] = QStringLiteral("N1"); }},
        {"a name changed in place", [](AppState& a) { a.SampleNames[1][1] = u'9'; }},
        {"a name appended to", [](AppState& a) { a.SampleNames[2].append(u'x'); }},
        {"a name cleared", [](AppState& a) { a.SampleNames[4].clear(); }},
        {"a name truncated", [](AppState& a) { a.SampleNames[6].truncate(1); }},
        {"fewer samples", [](AppState& a) { a.SampleCount = 2; }},
        {"more samples", [](AppState& a) { a.SampleCount = 8; }},
        {"a name beyond the old count", [](AppState& a) { a.SampleNames[8] = QStringLiteral("N2x"); }},
        {"the names swapped", [](AppState& a) { std::swap(a.SampleNames[1], a.SampleNames[2]); }},
        {"no samples", [](AppState& a) { a.SampleCount = 0; }},
    };
    const QString asked[] = {QStringLiteral("N1"),
                             QStringLiteral("N2"),
                             QStringLiteral("N3"),
                             QStringLiteral("N9"),
                             QStringLiteral("N2x"),
                             QStringLiteral("N"),
                             QString(),
                             QStringLiteral("n1"),
                             QStringLiteral("N6"),
                             QStringLiteral("N5")};
    for (const Change& c : changes) {
        c.apply(*app);
        for (const QString& name : asked)
            EXPECT_EQ(SampleNameIndexOf(*app).First(name), FindSampleFirst(*app, name))
                << c.what << ": " << name.toStdString();
    }
}

}  // namespace
}  // namespace kalvora
