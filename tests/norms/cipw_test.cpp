// The CIPW norm against published and hand-worked norms, and the table it
// writes.

#include "norms/cipw.h"
#include "norms/norm_format.h"
#include "platform/scripted_prompter.h"
#include "state/app_state.h"
#include "norms/tholeiite_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kalvora {
namespace {

using Analysis = std::map<std::string, double>;

const std::vector<std::string>& kMajors = test::kMajorOxides;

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
    double tolerance = 0.0101;               // published norms are given to the hundredth
};

void PrintTo(const NormCase& c, std::ostream* os) { *os << c.name; }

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
        // The table holds hundredths; a case worked finer reads the norm's own values.
        const double got = nc.tolerance < 0.01 ? CipwObj(*st).ColumnValue(c) : st->norms.CipwResults(1, c);
        EXPECT_NEAR(got, want, nc.tolerance) << nc.name << " " << cap;
    }
}

// Nockolds (1954) average tholeiite with its published norm; the
// undersaturated, peralkaline, peraluminous and high-Ti rocks worked by hand through the
// allocation order (molecular proportions, then the minerals in turn).
const NormCase kCases[] = {
    {"tholeiite",
     test::kTholeiiteOxides,
     {{"Apatite", 0.54},
      {"Ilmenite", 3.86},
      {"Orthoclase", 4.85},
      {"Albite", 18.87},
      {"Anorthite", 25.96},
      {"Magnetite", 4.18},
      {"Diopside", 19.83},
      {"Hypersthene", 17.32},
      {"Quartz", 3.71}}},
    {"basanite",
     {{"SiO2", 45},
      {"TiO2", 2},
      {"Al2O3", 14},
      {"Fe2O3", 3},
      {"FeO", 9},
      {"MgO", 10},
      {"CaO", 11},
      {"Na2O", 3.5},
      {"K2O", 1}},
     {{"Ilmenite", 3.80},
      {"Orthoclase", 5.91},
      {"Albite", 10.26},
      {"Anorthite", 19.54},
      {"Magnetite", 4.35},
      {"Diopside", 28.25},
      {"Olivine", 15.91},
      {"Nepheline", 10.49}}},
    {"comendite",
     {{"SiO2", 72},
      {"TiO2", 0.3},
      {"Al2O3", 10},
      {"Fe2O3", 3},
      {"FeO", 2},
      {"MgO", 0.1},
      {"CaO", 0.4},
      {"Na2O", 6},
      {"K2O", 4.5}},
     {{"Ilmenite", 0.57},
      {"Orthoclase", 26.59},
      {"Albite", 26.38},
      {"Acmite", 8.68},
      {"Na2SiO3", 3.38},
      {"Diopside", 1.75},
      {"Hypersthene", 2.51},
      {"Quartz", 28.44}}},
    // A peraluminous granite: the alumina left after the feldspars exceeds
    // the calcium (anorthite takes all CaO, the rest is corundum, no
    // diopside).  Molecular Al2O3 0.142213 - K2O 0.050955 - Na2O 0.051630 =
    // 0.039628 against CaO 0.014265 - 3.33 x P2O5 0.001409 = 0.009574:
    // corundum 0.030054; hypersthene is all of FeO + MgO, 0.021694.
    {"granite",
     {{"SiO2", 73.0},
      {"TiO2", 0.2},
      {"Al2O3", 14.5},
      {"Fe2O3", 0.5},
      {"FeO", 1.2},
      {"MnO", 0.05},
      {"MgO", 0.4},
      {"CaO", 0.8},
      {"Na2O", 3.2},
      {"K2O", 4.8},
      {"P2O5", 0.2}},
     {{"Apatite", 0.4737},
      {"Ilmenite", 0.3800},
      {"Orthoclase", 28.3650},
      {"Albite", 27.0769},
      {"Anorthite", 2.6634},
      {"Corundum", 3.0644},
      {"Magnetite", 0.7250},
      {"Hypersthene", 2.5492},
      {"Quartz", 33.5636}}},
    // A peralkaline rhyolite whose sodium left after albite (0.033527) is
    // less than its Fe2O3 (0.037572): all of it is acmite, taking 4 SiO2
    // each; no sodium metasilicate, and the ferric iron left (0.004045) is
    // magnetite.
    {"pantellerite",
     {{"SiO2", 70.0},
      {"TiO2", 0.4},
      {"Al2O3", 10.5},
      {"Fe2O3", 6.0},
      {"FeO", 2.5},
      {"MnO", 0.1},
      {"MgO", 0.2},
      {"CaO", 0.5},
      {"Na2O", 5.5},
      {"K2O", 4.5},
      {"P2O5", 0.05}},
     {{"Apatite", 0.1184},
      {"Ilmenite", 0.7600},
      {"Orthoclase", 26.5922},
      {"Albite", 28.9551},
      {"Acmite", 15.4897},
      {"Magnetite", 0.9365},
      {"Diopside", 1.8832},
      {"Hypersthene", 3.0964},
      {"Quartz", 22.4219}}},
    // An ilmenite-rich basalt short of silica only for part of its
    // hypersthene (olivine and hypersthene, no nepheline), worked by hand to
    // a few units in the sixth decimal, so a molecular weight wrong in its
    // fourth digit shows.  Molecular proportions (wt% / weight):
    //   SiO2 45.5 / 60.0843 = 0.757269   TiO2 5.0 / 79.87 = 0.062602
    //   Al2O3 13.5 / 101.96 = 0.132405   Fe2O3 4.0 / 159.6922 = 0.025048
    //   FeO 10.0 / 71.85 + MnO 0.2 / 70.94 = 0.139179 + 0.002819 = 0.141998
    //   MgO 7.5 / 40.31 = 0.186058       CaO 10.0 / 56.08 = 0.178317
    //   Na2O 2.6 / 61.98 = 0.041949      K2O 1.0 / 94.2 = 0.010616
    //   P2O5 0.7 / 141.95 = 0.004931
    // In order: apatite 0.004931 takes CaO 3.33 x 0.004931 (CaO 0.161895);
    // ilmenite takes all TiO2 0.062602 from FeO (0.079396 left); orthoclase
    // 0.010616 (SiO2 -6 x), albite 0.041949 (SiO2 -6 x); anorthite takes the
    // Al2O3 left, 0.079840 (SiO2 -2 x, CaO 0.082055 left); magnetite 0.025048
    // (FeO 0.054348 left); FeO + MgO 0.240406 (Fe share 0.226068) gives
    // diopside 0.082055 (SiO2 -2 x) and hypersthene 0.158351 (SiO2 -1 x).
    // SiO2 ends at -0.040261: olivine 0.040261 from hypersthene, which keeps
    // 0.158351 - 2 x 0.040261 = 0.077829.  Weight percent: ilmenite
    // 0.062602 x 151.7452, diopside 0.082055 x (248.09 Fe + 216.55 Mg),
    // hypersthene x (131.93 Fe + 100.39 Mg), olivine x (203.78 Fe + 140.7 Mg).
    {"highTiBasalt",
     {{"SiO2", 45.5},
      {"TiO2", 5.0},
      {"Al2O3", 13.5},
      {"Fe2O3", 4.0},
      {"FeO", 10.0},
      {"MnO", 0.2},
      {"MgO", 7.5},
      {"CaO", 10.0},
      {"Na2O", 2.6},
      {"K2O", 1.0},
      {"P2O5", 0.7}},
     {{"Apatite", 1.657957},
      {"Ilmenite", 9.499512},
      {"Orthoclase", 5.909375},
      {"Albite", 21.999994},
      {"Anorthite", 22.212269},
      {"Magnetite", 5.799622},
      {"Diopside", 18.354140},
      {"Hypersthene", 8.368228},
      {"Olivine", 6.238831}},
     1e-4},
};

INSTANTIATE_TEST_SUITE_P(Cipw, PublishedNorm, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A float weight percent whose molecular proportion w / mw is exactly the
// float t, found among the floats next to t * mw.
float WeightFor(float t, float mw) {
    float w = t * mw;
    for (int i = 0; i < 64; ++i) {
        if (w / mw == t) return w;
        w = (w / mw < t) ? std::nextafter(w, 1e9f) : std::nextafter(w, 0.0f);
    }
    ADD_FAILURE() << "no weight for " << t;
    return 0;
}

// A calcium-only residue without Fe and Mg becomes wollastonite.
TEST(CipwFaults, CalciumWithoutFeAndMgIsWollastonite) {
    CipwAnalysis a;
    a.SiO2 = 60;
    a.Al2O3 = 10;
    a.CaO = 20;
    AppState st;
    CIPW cipw(st);
    cipw.ComputeSample(a);
    const double al = 10.0f / 101.96f, ca = 20.0f / 56.08f;
    EXPECT_NEAR(cipw.Anorthite, al * 278.2093, 1e-4);
    EXPECT_NEAR(cipw.Wollastonite, (ca - al) * 116.1637, 1e-3);
    EXPECT_NEAR(cipw.Quartz, (60.0f / 60.0843f - 2 * al - (ca - al)) * 60.0843, 1e-3);
    EXPECT_EQ(cipw.Diopside, 0);
    EXPECT_EQ(cipw.Hypersthene, 0);
    EXPECT_EQ(cipw.OxideTotal, 90.0);
    EXPECT_EQ(cipw.PhaseTotal, 90.0);
    EXPECT_EQ(cipw.OxidePhaseDifference, 0.0);
}

// Pyrite and fluorite take the S and F that they consume: one FeS2 for two
// S, one CaF2 for two F.
TEST(CipwFaults, PyriteAndFluoriteCountHalfTheSulphurAndFluorine) {
    CipwAnalysis a;
    a.SiO2 = 50;
    a.Al2O3 = 15;
    a.FeO = 10;
    a.MgO = 8;
    a.CaO = 10;
    a.S = 1;
    a.F = 1;
    AppState st;
    CIPW cipw(st);
    cipw.ComputeSample(a);
    EXPECT_NEAR(cipw.Pyrite, 1.0f / 32.06f / 2 * 135.9664, 1e-5);
    EXPECT_NEAR(cipw.Fluorite, 1.0f / 19.0f / 2 * 94.0762, 1e-5);
    // F is no oxide of the total; S is.
    EXPECT_EQ(cipw.OxideTotal, 94.0);
}

// A deficiency that equals the mineral a step converts converts it fully and
// ends the silica-deficiency steps.
TEST(CipwFaults, ExactTiesConvertFully) {
    AppState st;
    CIPW cipw(st);
    {  // D equals the sphene: all of it becomes perovskite.
        CipwAnalysis a;
        a.CaO = 5;
        a.TiO2 = 10;
        cipw.ComputeSample(a);
        const double ca = 5.0f / 56.08f;
        EXPECT_EQ(cipw.Sphene, 0);
        EXPECT_NEAR(cipw.Perovskite, ca * 135.9782, 1e-6);
        EXPECT_EQ(cipw.Kaliophilite, 0);
        EXPECT_EQ(cipw.Leucite, 0);
    }
    {  // D equals half the wollastonite: all of it becomes Ca2SiO4.
        const float ca = 10.0f / 56.08f;
        CipwAnalysis a;
        a.CaO = 10;
        a.SiO2 = WeightFor(ca / 2, 60.0843f);
        cipw.ComputeSample(a);
        EXPECT_EQ(cipw.Wollastonite, 0);
        EXPECT_NEAR(cipw.Calcium_Orthosilicate, ca / 2.0 * 172.24, 1e-6);
        EXPECT_EQ(cipw.Kaliophilite, 0);
        EXPECT_EQ(cipw.Leucite, 0);
    }
    {  // D equals the diopside: it breaks down to Ca2SiO4 and olivine.
        const float t = 0.2f;
        CipwAnalysis a;
        a.MgO = WeightFor(t, 40.31f);
        a.CaO = WeightFor(t, 56.08f);
        a.SiO2 = WeightFor(t, 60.0843f);
        cipw.ComputeSample(a);
        EXPECT_EQ(cipw.Diopside, 0);
        EXPECT_NEAR(cipw.Calcium_Orthosilicate, t / 2.0 * 172.24, 1e-6);
        EXPECT_NEAR(cipw.Olivine, t / 2.0 * 140.7, 1e-6);
        EXPECT_EQ(cipw.Kaliophilite, 0);
        EXPECT_EQ(cipw.Leucite, 0);
    }
}

// Silica short beyond every step ends in kaliophilite taken from leucite.
TEST(CipwNorm, DeepDeficiencyEndsInKaliophilite) {
    CipwAnalysis a;
    a.SiO2 = 1;
    a.Al2O3 = 10;
    a.K2O = 9;
    AppState st;
    CIPW cipw(st);
    cipw.ComputeSample(a);
    const double k = 9.0f / 94.2f, si = 1.0f / 60.0843f;
    // Orthoclase takes 6 SiO2 per K2O; leucite gives back 2 per unit, and
    // the rest of the deficiency turns leucite into kaliophilite.
    const double d = 6 * k - si - 2 * k;
    EXPECT_NEAR(cipw.Kaliophilite, d / 2 * 316.32, 1e-3);
    EXPECT_NEAR(cipw.Leucite, (k - d / 2) * 436.4945, 1e-3);
    EXPECT_EQ(cipw.Orthoclase, 0);
    EXPECT_EQ(cipw.Quartz, 0);
}

TEST(CipwNorm, ZirconiumInPpmCountsAsItsOxide) {
    auto st = StateWith({"SiO2", "TiO2", "Al2O3", "Fe2O3", "FeO", "MnO", "MgO", "CaO", "Na2O", "K2O", "Zr"},
                        {{{"SiO2", 50}, {"MgO", 10}, {"CaO", 5}, {"Zr", 10000}}});
    ScriptedPrompter p;
    ASSERT_EQ(CipwObj(*st).Norm(p), NormStatus::Done);
    EXPECT_FLOAT_EQ(st->norms.CipwResults(1, Col("wt%_Oxides")), 66.4f);  // 65 + 1.351
    EXPECT_NEAR(CipwObj(*st).Zircon, 1.351 / 123.22f * 183.3031, 1e-4);
}

// Of two columns with one name the later one is read.
TEST(CipwNorm, DuplicateColumnLastWins) {
    std::vector<std::string> cols = kMajors;
    cols.push_back("CaO");
    auto st = StateWith(cols, {{{"SiO2", 50}, {"MgO", 10}, {"CaO", 99}}});
    // The second CaO column holds 5, the first 99.
    st->SampleValues(1, static_cast<int>(cols.size())) = 5;
    ScriptedPrompter p;
    ASSERT_EQ(CipwObj(*st).Norm(p), NormStatus::Done);
    EXPECT_EQ(st->norms.CipwTable.TextMatrix(1, 30), QStringLiteral("65.0"));
}

// The required columns, one missing at a time (and a misspelt one): the
// message, no norm, no CipwDone, the table and matrix unchanged.
TEST(CipwNorm, MissingRequiredColumnChangesNothing) {
    for (const std::string& drop : std::vector<std::string>{"SiO2", "TiO2", "Al2O3", "Fe2O3", "FeO", "MnO", "MgO",
                                                            "CaO", "Na2O", "K2O", "SIO2"}) {
        std::vector<std::string> cols;
        for (const auto& c : kMajors)
            if (c != drop) cols.push_back(c == "SiO2" && drop == "SIO2" ? "SIO2" : c);
        auto st = StateWith(cols, {{{"SiO2", 50}, {"CaO", 10}}});
        st->norms.CipwTable.SetRows(2);
        st->norms.CipwTable.SetCols(33);
        st->norms.CipwTable.SetTextMatrix(1, 5, QStringLiteral("old"));
        st->norms.CipwResults(1, 5) = 7;
        ScriptedPrompter p;
        EXPECT_EQ(ComputeCipwNorm(*st, p), NormStatus::MissingSpecies) << drop;
        ASSERT_EQ(p.MessageTexts().size(), 1u);
        EXPECT_EQ(p.MessageTexts()[0], kCipwMissingSpecies);
        EXPECT_EQ(st->CipwDone, kFalse);
        EXPECT_EQ(st->norms.CipwTable.TextMatrix(0, 1), QString());
        EXPECT_EQ(st->norms.CipwTable.TextMatrix(1, 5), QStringLiteral("old"));
        EXPECT_EQ(st->norms.CipwResults(1, 5), 7.0f);
    }
}

// The table: 33 columns, the header captions, two decimals for minerals and
// one for the totals, the names in column 0, the matrix read back from the
// texts; a data set without samples gets the header only.
TEST(CipwTable, HeaderFormatsAndNames) {
    const Analysis& tholeiite = test::kTholeiiteOxides;
    auto st = StateWith(kMajors, {tholeiite, {{"SiO2", -12345.67}, {"CaO", 5}}});
    ScriptedPrompter p;
    ASSERT_EQ(ComputeCipwNorm(*st, p), NormStatus::Done);
    const FlexGridModel& t = st->norms.CipwTable;
    EXPECT_EQ(t.Cols(), 33);
    EXPECT_EQ(t.Rows(), 3);
    EXPECT_EQ(t.TextMatrix(0, 0), QString());
    EXPECT_EQ(t.TextMatrix(0, 25), QStringLiteral("Ca_Orthosilic"));
    EXPECT_EQ(t.TextMatrix(0, 28), QStringLiteral("K_meta"));
    EXPECT_EQ(t.TextMatrix(0, 32), QStringLiteral("Ox-Ph"));
    EXPECT_EQ(t.TextMatrix(1, 0), QStringLiteral("S1"));
    EXPECT_EQ(t.TextMatrix(1, Col("Apatite")), QStringLiteral("0.54"));
    EXPECT_EQ(t.TextMatrix(1, Col("Quartz")), QStringLiteral("3.71"));
    EXPECT_EQ(t.TextMatrix(1, Col("Rutile")), QStringLiteral("0.00"));
    EXPECT_EQ(t.TextMatrix(1, 30), QStringLiteral("99.1"));
    EXPECT_EQ(t.TextMatrix(1, 32), FixedText(99.1 - st->norms.CipwResults(1, 31), 1));
    for (int c = 1; c <= 32; ++c) {
        const QString text = t.TextMatrix(1, c);
        EXPECT_EQ(text.size() - text.indexOf(u'.') - 1, c >= 30 ? 1 : 2) << c;
        EXPECT_EQ(st->norms.CipwResults(1, c), text.toFloat()) << c;
    }
    // The missing silica counts 0: calcium alone, all wollastonite (no
    // silica: Ca2SiO4 and kaliophilite fill the gap).
    EXPECT_EQ(t.TextMatrix(2, 30), QStringLiteral("5.0"));

    auto empty = StateWith(kMajors, {});
    ASSERT_EQ(ComputeCipwNorm(*empty, p), NormStatus::Done);
    EXPECT_EQ(empty->norms.CipwTable.Rows(), 1);
    EXPECT_EQ(empty->norms.CipwTable.TextMatrix(0, 1), QStringLiteral("Apatite"));
}

TEST(CipwTable, FixedFormats) {
    struct Row {
        double v;
        int decimals;
        const char* text;
    };
    const Row rows[] = {{4.567, 2, "4.57"},
                        {0, 2, "0.00"},
                        {-0.3, 1, "-0.3"},
                        {99.96, 1, "100.0"},
                        {99.94, 1, "99.9"},
                        {0.125, 2, "0.13"},
                        {-0.001, 2, "0.00"},
                        {2.5, 0, "3"},
                        {12345.675, 2, "12345.68"},
                        {2.675, 2, "2.68"},
                        {1.005, 2, "1.01"},
                        {0.375, 2, "0.38"},
                        {1e20, 2, "100000000000000000000.00"}};
    for (const Row& r : rows) EXPECT_EQ(FixedDecimals(r.v, r.decimals), r.text) << r.v;
    const Row more[] = {{0.05, 2, "0.05"},      {0.5, 2, "0.50"},     {-0.05, 2, "-0.05"},       {12.3, 0, "12"},
                        {0.00049, 4, "0.0005"}, {-4.567, 2, "-4.57"}, {1234.5678, 3, "1234.568"}};
    for (const Row& r : more) EXPECT_EQ(FixedDecimals(r.v, r.decimals), r.text) << r.v;
    // Away from halves the text is the correctly rounded one.
    unsigned state = 12345;
    for (int i = 0; i < 20000; ++i) {
        state = state * 1103515245u + 12345u;
        const double v = (static_cast<double>(state) / 4294967296.0 - 0.3) * 2000.0;
        const int d = static_cast<int>(state % 5);
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, d);
        std::string want(buf, r.ptr);
        if (want.find_first_not_of("-0.") == std::string::npos && want[0] == '-') want.erase(0, 1);
        float f = 0;
        char out[48];
        const int len = FixedDigits(v, d, out, &f);
        ASSERT_EQ(std::string(out, static_cast<size_t>(len)), want) << v << " " << d;
        float g = 0;
        std::from_chars(want.data(), want.data() + want.size(), g);
        ASSERT_EQ(f, g) << want;
    }
    EXPECT_EQ(FixedValueAsSingle(4.567, 2), 4.57f);
    EXPECT_EQ(GeneralSingleText(47.5f), QStringLiteral("47.5"));
    EXPECT_EQ(GeneralSingleText(0.35f), QStringLiteral("0.35"));
    EXPECT_EQ(GeneralSingleText(0.0f), QStringLiteral("0"));
    EXPECT_EQ(GeneralSingleText(1e-5f), QStringLiteral("1E-05"));
    EXPECT_EQ(RoundedGeneralText(12.5, 2), QStringLiteral("12.5"));
    EXPECT_EQ(RoundedGeneralText(2.0004, 3), QStringLiteral("2"));
    EXPECT_EQ(RoundedGeneralText(-0.00001, 3), QStringLiteral("0"));
}

// The table keeps only the results and makes each text when it is read:
// every text is the one the norm's value gives at the column's decimals
// (large values included), across reruns, a failed run, a cut and a clear.
TEST(CipwTable, EveryTextIsTheValueAtItsDecimals) {
    // Basanites to rhyolites, some scaled far beyond any rock so that the
    // totals and minerals pass what a float holds to the hundredth.
    const double scales[] = {1, 0.001, 37, 1000, 1e4, 2e6};
    std::vector<Analysis> rocks;
    for (int s = 0; s < 240; ++s) {
        const double f = (s % 40) / 39.0, k = scales[s % 6] * (1 + (s % 7) * 0.0137);
        const double r[11] = {42 + 34 * f,   3 - 2.8 * f,   14 - 1 * f,  3 - 2 * f,     9 - 8 * f,     0.2 - 0.15 * f,
                              12 - 11.8 * f, 11 - 10.3 * f, 3 + 1.5 * f, 0.5 + 4.5 * f, 0.6 - 0.55 * f};
        Analysis a;
        for (size_t e = 0; e < 11; ++e) a[kMajors[e]] = r[e] * k;
        rocks.push_back(a);
    }
    auto st = StateWith(kMajors, rocks);
    const FlexGridModel& t = st->norms.CipwTable;
    // The texts the norm's values give, sample by sample.
    auto expect = [&](int s, const char* when) {
        const Analysis& a = rocks[static_cast<size_t>(s - 1)];
        CipwAnalysis in;
        in.SiO2 = float(a.at("SiO2")), in.TiO2 = float(a.at("TiO2")), in.Al2O3 = float(a.at("Al2O3")),
        in.Fe2O3 = float(a.at("Fe2O3")), in.FeO = float(a.at("FeO")), in.MnO = float(a.at("MnO")),
        in.MgO = float(a.at("MgO")), in.CaO = float(a.at("CaO")), in.Na2O = float(a.at("Na2O")),
        in.K2O = float(a.at("K2O")), in.P2O5 = float(a.at("P2O5"));
        CIPW norm(*st);
        norm.ComputeSample(in);
        for (int c = 1; c <= 32; ++c) {
            const QString want = FixedText(norm.ColumnValue(c), c >= 30 ? 1 : 2);
            ASSERT_EQ(t.TextMatrix(s, c).toStdString(), want.toStdString())
                << when << " sample " << s << " column " << c;
            ASSERT_EQ(st->norms.CipwResults(s, c), want.toFloat()) << when << " sample " << s << " column " << c;
        }
    };
    ScriptedPrompter p;
    ASSERT_EQ(ComputeCipwNorm(*st, p), NormStatus::Done);
    int large = 0;
    for (int s = 1; s <= 240; ++s) {
        expect(s, "first run");
        large += t.TextMatrix(s, 30).size() > 8;
    }
    EXPECT_GT(large, 30);
    // The grid's copy reads the same texts.
    FlexGridModel& grid = st->norms.CipwTable;
    grid.SetCurrentCell(5, 29);
    grid.SetSelectionEnd(6, 32);
    EXPECT_EQ(grid.SelectionText(), t.TextMatrix(5, 29) + u'\t' + t.TextMatrix(5, 30) + u'\t' + t.TextMatrix(5, 31) +
                                        u'\t' + t.TextMatrix(5, 32) + u'\r' + t.TextMatrix(6, 29) + u'\t' +
                                        t.TextMatrix(6, 30) + u'\t' + t.TextMatrix(6, 31) + u'\t' +
                                        t.TextMatrix(6, 32));

    // Rerun with the scales moved on: a large value's row now small and back.
    std::rotate(rocks.begin(), rocks.begin() + 1, rocks.end());
    for (int s = 1; s <= 240; ++s)
        for (size_t e = 0; e < 11; ++e)
            st->SampleValues(s, static_cast<int>(e + 1)) = rocks[static_cast<size_t>(s - 1)].at(kMajors[e]);
    ASSERT_EQ(ComputeCipwNorm(*st, p), NormStatus::Done);
    for (int s = 1; s <= 240; ++s) expect(s, "rerun");

    // A failed run at sample 100: the rows after it keep the rerun's texts.
    const std::vector<QString> after = {t.TextMatrix(150, 1), t.TextMatrix(240, 30), t.TextMatrix(101, 32)};
    std::rotate(rocks.begin(), rocks.begin() + 1, rocks.end());
    for (int s = 1; s < 100; ++s)
        for (size_t e = 0; e < 11; ++e)
            st->SampleValues(s, static_cast<int>(e + 1)) = rocks[static_cast<size_t>(s - 1)].at(kMajors[e]);
    st->SampleValues(100, 1) = 1e300;
    ASSERT_EQ(ComputeCipwNorm(*st, p), NormStatus::Failed);
    for (int s = 1; s < 100; ++s) expect(s, "failed run");
    EXPECT_EQ((std::vector<QString>{t.TextMatrix(150, 1), t.TextMatrix(240, 30), t.TextMatrix(101, 32)}), after);

    // A smaller data set cuts the rows; growing again shows them empty, as
    // is a cleared table.
    st->SampleCount = 2;
    FitCipwTableToDataSet(*st);
    st->SampleCount = 240;
    FitCipwTableToDataSet(*st);
    EXPECT_FALSE(t.TextMatrix(2, 1).isEmpty());
    for (int c = 1; c <= 32; ++c) EXPECT_EQ(t.TextMatrix(3, c), QString()) << c;
    EXPECT_EQ(t.TextMatrix(3, 0), QStringLiteral("S3"));
    ClearCipwTable(*st);
    EXPECT_EQ(t.TextMatrix(1, 1), QString());
}

// A value that overflows single precision stops the run with the message.
TEST(CipwNorm, NonFiniteSampleStopsTheRun) {
    auto st = StateWith(kMajors, {{{"SiO2", 50}, {"CaO", 10}}, {{"SiO2", 1e300}}, {{"SiO2", 40}}});
    ScriptedPrompter p;
    EXPECT_EQ(ComputeCipwNorm(*st, p), NormStatus::Failed);
    EXPECT_EQ(st->CipwDone, kFalse);
    ASSERT_EQ(p.records.size(), 1u);
    EXPECT_TRUE(p.records[0].text.startsWith(kCipwFailed));
    EXPECT_EQ(p.records[0].title, kCipwFailedTitle);
    EXPECT_EQ(st->norms.CipwTable.TextMatrix(1, 30), QStringLiteral("60.0"));
    EXPECT_EQ(st->norms.CipwTable.TextMatrix(3, 30), QString());
}

// The norm fills its table in one batch: a view hears of it once, and a
// second run over other analyses leaves no text of the first behind (the
// texts are written where the earlier ones lay) nor changes a copy of one.
TEST(CipwNorm, TheTableIsFilledInOneBatchAndARerunRewritesEveryCell) {
    auto st = StateWith(kMajors, {{{"SiO2", 50}, {"Al2O3", 15}, {"CaO", 10}, {"MgO", 8}, {"Na2O", 3}},
                                  {{"SiO2", 72}, {"Al2O3", 14}, {"K2O", 5}, {"Na2O", 4}},
                                  {{"SiO2", 45}, {"MgO", 20}, {"FeO", 10}, {"CaO", 8}}});
    ScriptedPrompter p;
    FlexGridModel& t = st->norms.CipwTable;
    ASSERT_EQ(ComputeCipwNorm(*st, p), NormStatus::Done);
    int announcements = 0;
    QObject::connect(&t, &QAbstractItemModel::dataChanged, [&] { ++announcements; });
    QObject::connect(&t, &QAbstractItemModel::headerDataChanged, [&] { ++announcements; });
    QObject::connect(&t, &QAbstractItemModel::modelReset, [&] { ++announcements; });
    std::vector<QString> first;
    std::vector<float> firstResults;
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 32; ++c) {
            first.push_back(t.TextMatrix(r, c));
            firstResults.push_back(st->norms.CipwResults(r, c));
        }
    const std::vector<QString> copies = first;

    // The same analyses in another order: every cell follows its sample.
    for (int e = 1; e <= st->ElementCount; ++e) std::swap(st->SampleValues(1, e), st->SampleValues(3, e));
    ASSERT_EQ(ComputeCipwNorm(*st, p), NormStatus::Done);
    EXPECT_LE(announcements, 3);  // the cells, and at most each header once
    for (int c = 1; c <= 32; ++c) {
        EXPECT_EQ(t.TextMatrix(1, c), first[static_cast<size_t>(64 + c - 1)]) << c;
        EXPECT_EQ(t.TextMatrix(3, c), first[static_cast<size_t>(c - 1)]) << c;
        EXPECT_EQ(t.TextMatrix(2, c), first[static_cast<size_t>(32 + c - 1)]) << c;
        EXPECT_EQ(st->norms.CipwResults(1, c), firstResults[static_cast<size_t>(64 + c - 1)]) << c;
    }
    EXPECT_EQ(first, copies);
}

}  // namespace
}  // namespace kalvora
