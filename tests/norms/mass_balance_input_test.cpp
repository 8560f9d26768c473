// The mass-balance inputs: oxide choice, magmas from samples and files, and
// the phase files with their escaped names.

#include "norms/mass_balance_input.h"
#include "state/app_state.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <set>

namespace kalvora {
namespace {

class MassBalanceInput : public ::testing::Test {
protected:
    void SetUp() override {
        st.ProgramFolder = folder.path();
        const char* names[] = {"SiO2", "K2O", "MgO", "FeOtot"};
        st.ElementCount = 4;
        for (int e = 1; e <= 4; ++e) st.ElementNames[e] = QString::fromLatin1(names[e - 1]);
        st.SampleCount = 2;
        st.SampleNames[1] = QStringLiteral("A/B");
        st.SampleNames[2] = QStringLiteral("A_B");
        const double v[2][4] = {{47.5, 0.35, -12345.67, 0}, {50, 1.123456, 3, 9}};
        for (int s = 1; s <= 2; ++s)
            for (int e = 1; e <= 4; ++e) st.SampleValues(s, e) = v[s - 1][e - 1];
        st.DataLoaded = kTrue;
    }
    void Choose(std::initializer_list<int> buttons) {
        std::array<bool, 10> chosen{};
        for (int b : buttons) chosen[static_cast<size_t>(b)] = true;
        ConfirmOxides(st.norms, chosen);
    }
    test::TempProgramFolder folder;
    AppState st;
};

TEST_F(MassBalanceInput, OxidesKeepButtonOrderAndClearEarlierValues) {
    Choose({0, 1});
    st.norms.MassBalanceInitialMagma[1] = 5;
    st.norms.MassBalanceInitialTotal = 5;
    ChoosePhase(st.norms, QStringLiteral("A_B"));
    st.norms.MassBalancePhaseTotal[1] = 3;
    Choose({8, 0});  // K2O then SiO2 clicked: kept as SiO2, K2O
    EXPECT_EQ(st.norms.MassBalanceOxideCount, 2);
    EXPECT_EQ(st.norms.MassBalanceOxideNames[1], QStringLiteral("SiO2"));
    EXPECT_EQ(st.norms.MassBalanceOxideNames[2], QStringLiteral("K2O"));
    EXPECT_EQ(st.norms.MassBalanceOxidesChosen, kTrue);
    EXPECT_EQ(st.norms.MassBalanceInitialMagma[1], 0.0f);
    EXPECT_EQ(st.norms.MassBalanceInitialTotal, 0.0f);
    EXPECT_EQ(st.norms.MassBalancePhaseCount, 0);
    EXPECT_EQ(st.norms.MassBalancePhaseTotal[1], 0.0f);
    Choose({});
    EXPECT_EQ(st.norms.MassBalanceOxideCount, 0);
    EXPECT_EQ(st.norms.MassBalanceOxidesChosen, 0);
}

// Chosen oxides the data set has no column for are refused by name; the
// fixture has SiO2, K2O, MgO and FeOtot.
TEST_F(MassBalanceInput, ChosenOxidesTheDataSetLacksAreNamed) {
    struct Case {
        std::vector<int> buttons;
        QString message;
    };
    const std::vector<Case> cases = {
        {{0, 3, 5, 8}, QString()},
        {{0, 1}, QStringLiteral("An Error Occurred: the data set has no column TiO2")},
        {{1, 3, 9}, QStringLiteral("An Error Occurred: the data set has no column TiO2, P2O5")},
        {{}, QString()},
    };
    for (const Case& c : cases) {
        std::array<bool, 10> chosen{};
        for (int b : c.buttons) chosen[static_cast<size_t>(b)] = true;
        QString message;
        EXPECT_EQ(CheckOxideColumns(st, chosen, &message), c.message.isEmpty());
        EXPECT_EQ(message, c.message);
    }
    // A data set without FeOtot (iron would be taken as 0 everywhere).
    Choose({0, 3});
    QString message;
    EXPECT_TRUE(CheckOxideColumns(st, &message)) << message.toStdString();
    st.ElementNames[4] = QStringLiteral("FeO");
    EXPECT_FALSE(CheckOxideColumns(st, &message));
    EXPECT_EQ(message, QStringLiteral("An Error Occurred: the data set has no column FeOtot"));
}

TEST_F(MassBalanceInput, MagmaFromSample) {
    Choose({0, 1, 3, 5});  // SiO2, TiO2 (no column), FeOtot, MgO
    QString error;
    const std::optional<OxideValues> taken = TakeMagmaFromSample(st, true, QStringLiteral("A/B"), &error);
    ASSERT_TRUE(taken.has_value()) << error.toStdString();
    const OxideValues& v = *taken;
    EXPECT_EQ(v[1], 47.5f);
    EXPECT_FALSE(v[2].has_value());  // "nd"
    EXPECT_EQ(v[3], 0.0f);           // 0 shows 0
    EXPECT_EQ(v[4], 0.0f);           // the missing value shows 0
    EXPECT_EQ(st.norms.MassBalanceInitialTotal, 47.5f);
}

// The magma is kept in single precision: a sample value above its range,
// or a total beyond it, refuses the sample with the magma as it was; a value
// below 0 is taken as 0 whatever its size.
TEST_F(MassBalanceInput, MagmaFromSampleBeyondTheSingleRangeIsRefused) {
    struct Case {
        double mgo;
        double sio2;
        QString message;  // empty: taken
    };
    const std::vector<Case> cases = {
        {1e300, 47.5,
         QStringLiteral("An Error Occurred: the value of MgO in sample A/B (1E+300) lies beyond the single-precision "
                        "range (+-3.4E+38)")},
        {3e38, 3e38,
         QStringLiteral("An Error Occurred: the total of sample A/B lies beyond the single-precision range "
                        "(+-3.4E+38)")},
        {-1e300, 47.5, QString()},
        {3e38, 1, QString()},
    };
    Choose({0, 5});  // SiO2, MgO
    for (const Case& c : cases) {
        st.norms.MassBalanceInitialMagma[1] = 7;
        st.norms.MassBalanceInitialMagma[2] = 8;
        st.norms.MassBalanceInitialTotal = 15;
        st.SampleValues(1, 1) = c.sio2;
        st.SampleValues(1, 3) = c.mgo;
        QString error;
        const std::optional<OxideValues> v = TakeMagmaFromSample(st, true, QStringLiteral("A/B"), &error);
        EXPECT_EQ(v.has_value(), c.message.isEmpty()) << c.mgo;
        EXPECT_EQ(error, c.message) << c.mgo;
        if (v) {
            EXPECT_EQ((*v)[2], c.mgo > 0 ? static_cast<float>(c.mgo) : 0.0f) << c.mgo;
            EXPECT_TRUE(std::isfinite(st.norms.MassBalanceInitialTotal)) << c.mgo;
            continue;
        }
        EXPECT_EQ(st.norms.MassBalanceInitialMagma[1], 7.0f) << c.mgo;
        EXPECT_EQ(st.norms.MassBalanceInitialMagma[2], 8.0f) << c.mgo;
        EXPECT_EQ(st.norms.MassBalanceInitialTotal, 15.0f) << c.mgo;
    }
}

TEST_F(MassBalanceInput, MagmaFromFileReadsPairsEitherWay) {
    Choose({0, 5, 8});  // SiO2, MgO, K2O
    const auto file = folder.path() / "magma.txt";
    test::WriteFileBytes(file, "SiO2,47.5\r\nK2O\r\n-12345.67\r\nRb,x\r\nMgO , 3\r\n");
    QString error;
    auto v = TakeMagmaFromFile(st.norms, false, file, &error);
    ASSERT_TRUE(v.has_value()) << error.toStdString();
    EXPECT_EQ((*v)[1], 47.5f);
    EXPECT_EQ((*v)[2], 3.0f);
    EXPECT_EQ((*v)[3], -12345.67f);
    EXPECT_FLOAT_EQ(st.norms.MassBalanceFinalTotal, 47.5f + 3 - 12345.67f);

    // A chosen oxide without a number, a name without its value: refused, the
    // magma as it was.
    for (const char* bad : {"SiO2,abc\r\n", "MgO,2\r\nSiO2"}) {
        test::WriteFileBytes(file, bad);
        EXPECT_FALSE(TakeMagmaFromFile(st.norms, false, file, &error).has_value()) << bad;
        EXPECT_TRUE(error.startsWith(QStringLiteral("An Error Occurred"))) << bad;
        EXPECT_EQ(st.norms.MassBalanceFinalMagma[1], 47.5f);
    }
    EXPECT_FALSE(TakeMagmaFromFile(st.norms, false, folder.path() / "none.txt", &error).has_value());
}

TEST_F(MassBalanceInput, PhaseFileNamesStayInThePhasesFolderAndApart) {
    const std::vector<QString> names = {QStringLiteral("A/B"),
                                        QStringLiteral("A_B"),
                                        QStringLiteral(".."),
                                        QStringLiteral("..\\..\\x"),
                                        QStringLiteral("a:b*c?d\"e<f>g|h"),
                                        QStringLiteral("A%2FB"),
                                        QStringLiteral("tab\tname"),
                                        QStringLiteral("BAS 1"),
                                        QStringLiteral("v1.2")};
    std::set<std::filesystem::path> seen;
    const auto data = st.DataFolder();
    for (const QString& n : names) {
        const auto p = PhaseFilePath(data, n);
        EXPECT_EQ(p.parent_path(), data / "phases") << n.toStdString();
        EXPECT_EQ(p.filename().string().find_first_of("\\/:*?\"<>|\t"), std::string::npos) << p;
        EXPECT_NE(p.filename().string().substr(0, 2), "..") << p;
        EXPECT_TRUE(seen.insert(p).second) << p;
    }
    EXPECT_EQ(PhaseFilePath(data, QStringLiteral("BAS 1")).filename(), "BAS 1.txt");
    EXPECT_EQ(PhaseFilePath(data, QStringLiteral("v1.2")).filename(), "v1.2.txt");
    EXPECT_EQ(PhaseFilePath(data, QStringLiteral("A/B")).filename(), "A%2FB.txt");
    EXPECT_EQ(PhaseFilePath(data, QStringLiteral("A%2FB")).filename(), "A%252FB.txt");
    EXPECT_EQ(PhaseFilePath(data, QStringLiteral("..")).filename(), "%2E%2E.txt");
}

// A phase named after a shipped table or a work file of the data folder is
// written into the phases folder; the file of that name keeps its bytes.
TEST_F(MassBalanceInput, PhaseNamedAfterADataFileLeavesThatFile) {
    QString error;
    const auto data = st.DataFolder();
    test::WriteFileBytes(data / "1modello1.txt", "model file\r\n");
    for (const char* name : {"normREE-IDMS-Boynton1984", "ISOTOPE1", "1modello1"}) {
        const auto shipped = data / (std::string(name) + ".txt");
        ASSERT_TRUE(std::filesystem::exists(shipped)) << shipped;
        const std::string before = test::ReadFileBytes(shipped);
        st.SampleNames[1] = QString::fromLatin1(name);
        ASSERT_TRUE(WritePhaseFile(st, 1, &error)) << error.toStdString() << name;
        EXPECT_EQ(test::ReadFileBytes(shipped), before) << name;
        EXPECT_EQ(test::ReadFileBytes(data / "phases" / (std::string(name) + ".txt")).substr(0, 14),
                  "SiO2\r\n 47.5 \r\n")
            << name;

        // And the phase is read back from its own file, not the shipped one.
        Choose({0});
        ChoosePhase(st.norms, st.SampleNames[1]);
        QString error;
        std::array<OxideValues, 9> shown;
        EXPECT_TRUE(ReadPhaseFiles(st, &shown, &error)) << error.toStdString();
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_EQ(st.norms.MassBalancePhaseComposition[1][1], 47.5f) << name;
    }
}

TEST_F(MassBalanceInput, PhaseFileWrittenAndReadBack) {
    EXPECT_EQ(PhaseValueText(47.5), QStringLiteral(" 47.5 "));
    EXPECT_EQ(PhaseValueText(0.35), QStringLiteral(" .35 "));
    EXPECT_EQ(PhaseValueText(-12345.67), QStringLiteral(" 0 "));
    QString error;
    ASSERT_TRUE(WritePhaseFile(st, 1, &error)) << error.toStdString();
    ASSERT_TRUE(WritePhaseFile(st, 2, &error)) << error.toStdString();
    EXPECT_EQ(test::ReadFileBytes(PhaseFilePath(st.DataFolder(), QStringLiteral("A/B"))),
              "SiO2\r\n 47.5 \r\nK2O\r\n .35 \r\nMgO\r\n 0 \r\nFeOtot\r\n 0 \r\n");
    Choose({0, 3, 5, 8});  // SiO2, FeOtot, MgO, K2O
    ChoosePhase(st.norms, QStringLiteral("A/B"));
    ChoosePhase(st.norms, QStringLiteral("A_B"));
    std::array<OxideValues, 9> shown;
    EXPECT_TRUE(ReadPhaseFiles(st, &shown, &error)) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(st.norms.MassBalancePhaseComposition[1][1], 47.5f);
    EXPECT_EQ(st.norms.MassBalancePhaseComposition[4][1], 0.35f);
    EXPECT_EQ(st.norms.MassBalancePhaseComposition[4][2], 1.1235f);  // four decimals
    EXPECT_FLOAT_EQ(st.norms.MassBalancePhaseTotal[2], 50 + 9 + 3 + 1.1235f);
    EXPECT_EQ(shown[2][2], 9.0f);

    // Releasing the first of A, B, C keeps B and C in order.
    ReleasePhase(st.norms, QStringLiteral("A/B"));
    EXPECT_EQ(st.norms.MassBalancePhaseCount, 1);
    EXPECT_EQ(st.norms.MassBalancePhaseNames[1], QStringLiteral("A_B"));

    // A phase file gone: the message.
    ChoosePhase(st.norms, QStringLiteral("gone"));
    EXPECT_FALSE(ReadPhaseFiles(st, &shown, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("An Error Occurred")));
}

TEST_F(MassBalanceInput, EveryPhaseFileWrittenReadsBackWhateverItsColumnNames) {
    // Column names a plain name line would not give back, around the two
    // oxides, with values at the edges of what a double holds.
    const char* names[] = {"A,B",        "\"Q", "SiO2", "x\r\ny", " lead", "trail ", "",
                           "say \"hi\"", "MgO", "K2O",  "e\xE9",  "TiO2",  ","};
    const double values[] = {1e300, -1e300, 47.5, 5e-324, 1e-320, 1.7976931348623157e308, 3, 4,
                             7.25,  1e300,  2,    0.125,  9};
    const int n = static_cast<int>(std::size(names));
    st.ElementCount = static_cast<int16_t>(n);
    for (int e = 1; e <= n; ++e) {
        st.ElementNames[e] = QString::fromLatin1(names[e - 1]);
        st.SampleValues(1, e) = values[e - 1];
    }
    st.ElementNames[11] = QStringLiteral("e\u00E9\u4E2D");  // beyond Latin-1
    QString error;
    ASSERT_TRUE(WritePhaseFile(st, 1, &error)) << error.toStdString();
    Choose({0, 1, 5});  // SiO2, TiO2, MgO
    ChoosePhase(st.norms, st.SampleNames[1]);
    std::array<OxideValues, 9> shown;
    ASSERT_TRUE(ReadPhaseFiles(st, &shown, &error)) << error.toStdString();
    EXPECT_EQ(st.norms.MassBalancePhaseComposition[1][1], 47.5f);
    EXPECT_EQ(st.norms.MassBalancePhaseComposition[2][1], 0.125f);
    EXPECT_EQ(st.norms.MassBalancePhaseComposition[3][1], 7.25f);
    // Plain names keep their plain line.
    const std::string bytes = test::ReadFileBytes(PhaseFilePath(st.DataFolder(), st.SampleNames[1]));
    EXPECT_NE(bytes.find("\r\nSiO2\r\n 47.5 \r\n"), std::string::npos);
    EXPECT_EQ(bytes.rfind("\"A,B\"\r\n", 0), 0u);

    // An oxide beyond the single-precision range is refused, naming it.
    st.SampleValues(1, 3) = 1e300;
    ASSERT_TRUE(WritePhaseFile(st, 1, &error)) << error.toStdString();
    EXPECT_FALSE(ReadPhaseFiles(st, &shown, &error));
    EXPECT_TRUE(error.startsWith("An Error Occurred: the value of SiO2")) << error.toStdString();
    EXPECT_TRUE(error.contains("single-precision")) << error.toStdString();

    // Values that each fit but whose total does not: refused, naming the
    // phase.
    st.SampleValues(1, 3) = 3e38;
    st.SampleValues(1, 12) = 3e38;
    ASSERT_TRUE(WritePhaseFile(st, 1, &error)) << error.toStdString();
    EXPECT_FALSE(ReadPhaseFiles(st, &shown, &error));
    EXPECT_TRUE(error.startsWith("An Error Occurred: the total of phase " + st.SampleNames[1])) << error.toStdString();

    // A value that is not finite is not written; the file before stays.
    const std::string before = test::ReadFileBytes(PhaseFilePath(st.DataFolder(), st.SampleNames[1]));
    st.SampleValues(1, 5) = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(WritePhaseFile(st, 1, &error));
    EXPECT_TRUE(error.startsWith("An Error Occurred: I'm not able to write")) << error.toStdString();
    EXPECT_TRUE(error.contains("not a finite number")) << error.toStdString();
    EXPECT_EQ(test::ReadFileBytes(PhaseFilePath(st.DataFolder(), st.SampleNames[1])), before);
}

}  // namespace
}  // namespace kalvora
