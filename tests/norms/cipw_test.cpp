// The CIPW norm against published and hand-worked norms, and the table it
// writes.

#include "norms/cipw.h"
#include "norms/norm_format.h"
#include "platform/scripted_prompter.h"
#include "state/app_state.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kalvora {
namespace {

using Analysis = std::map<std::string, double>;

const std::vector<std::string> kMajors = {"SiO2", "TiO2", "Al2O3", "Fe2O3", "FeO", "MnO",
                                          "MgO",  "CaO",  "Na2O",  "K2O",   "P2O5"};

// A state holding the given columns and one sample per analysis (an oxide
// an analysis lacks is 0).
std::unique_ptr<AppState> StateWith(const std::vector<std::string>& columns, const std::vector<Analysis>& samples) {
    auto st = std::make_unique<AppState>();
    st->ElementCount = static_cast<int16_t>(columns.size());
    for (size_t e = 0; e < columns.size(); ++e) st->ElementNames[e + 1] = QString::fromStdString(columns[e]);
    st->SampleCount = static_cast<int16_t>(samples.size());
    for (size_t s = 0; s < samples.size(); ++s) {
        st->SampleNames[s + 1] = QStringLiteral("S%1").arg(s + 1);
        for (size_t e = 0; e < columns.size(); ++e) {
            auto it = samples[s].find(columns[e]);
            st->SampleValues(static_cast<int>(s + 1), static_cast<int>(e + 1)) =
                it == samples[s].end() ? 0.0 : it->second;
        }
    }
    st->DataLoaded = kTrue;
    return st;
}

// Column numbers of the table by header caption.
int Col(const char* caption) {
    for (int c = 1; c <= 32; ++c)
        if (kCipwColumnCaptions[static_cast<size_t>(c)] == QLatin1String(caption)) return c;
    ADD_FAILURE() << "no column " << caption;
    return 0;
}

struct NormCase {
    const char* name;
    Analysis analysis;
    std::map<std::string, double> expected;  // table caption -> wt%; every other mineral column 0
};

class PublishedNorm : public ::testing::TestWithParam<NormCase> {};

TEST_P(PublishedNorm, MineralsToTheHundredth) {
    const NormCase& nc = GetParam();
    auto st = StateWith(kMajors, {nc.analysis});
    ScriptedPrompter p;
    ASSERT_EQ(ComputeCipwNorm(*st, p), NormStatus::Done);
    EXPECT_TRUE(p.records.empty());
    EXPECT_EQ(st->CipwDone, kTrue);
    for (int c = 1; c <= 29; ++c) {
        const std::string cap = kCipwColumnCaptions[static_cast<size_t>(c)].toStdString();
        auto it = nc.expected.find(cap);
        const double want = it == nc.expected.end() ? 0.0 : it->second;
        EXPECT_NEAR(st->norms.CipwResults(1, c), want, 0.0101) << nc.name << " " << cap;
    }
}

// Nockolds (1954) average tholeiite with its published norm; the
// undersaturated and peralkaline rocks worked by hand through the allocation
// order (molecular proportions, then the minerals in turn).
const NormCase kCases[] = {
    {"tholeiite",
     {{"SiO2", 50.83}, {"TiO2", 2.03}, {"Al2O3", 14.07}, {"Fe2O3", 2.88}, {"FeO", 9.06}, {"MnO", 0.18},
      {"MgO", 6.34}, {"CaO", 10.42}, {"Na2O", 2.23}, {"K2O", 0.82}, {"P2O5", 0.23}},
     {{"Apatite", 0.54}, {"Ilmenite", 3.86}, {"Orthoclase", 4.85}, {"Albite", 18.87}, {"Anorthite", 25.96},
      {"Magnetite", 4.18}, {"Diopside", 19.83}, {"Hypersthene", 17.32}, {"Quartz", 3.71}}},
    {"basanite",
     {{"SiO2", 45}, {"TiO2", 2}, {"Al2O3", 14}, {"Fe2O3", 3}, {"FeO", 9}, {"MgO", 10}, {"CaO", 11}, {"Na2O", 3.5},
      {"K2O", 1}},
     {{"Ilmenite", 3.80}, {"Orthoclase", 5.91}, {"Albite", 10.26}, {"Anorthite", 19.54}, {"Magnetite", 4.35},
      {"Diopside", 28.25}, {"Olivine", 15.91}, {"Nepheline", 10.49}}},
    {"comendite",
     {{"SiO2", 72}, {"TiO2", 0.3}, {"Al2O3", 10}, {"Fe2O3", 3}, {"FeO", 2}, {"MgO", 0.1}, {"CaO", 0.4},
      {"Na2O", 6}, {"K2O", 4.5}},
     {{"Ilmenite", 0.57}, {"Orthoclase", 26.59}, {"Albite", 26.38}, {"Acmite", 8.68}, {"Na2SiO3", 3.38},
      {"Diopside", 1.75}, {"Hypersthene", 2.51}, {"Quartz", 28.44}}},
};

INSTANTIATE_TEST_SUITE_P(Cipw, PublishedNorm, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kalvora
