// The chondrite tables of the Operation window and the total of the rare
// earths.

#include "operations/elab_dati.h"

#include "platform/prompter.h"
#include "state/text_record_file.h"

namespace kalvora {

namespace {

// Pairs the name shown in the list with a file name relative to the data folder.
struct ChondriteTable {
    const char* text;
    const char* file;
};

constexpr ChondriteTable kTables[] = {
    {"Haskin et al.(1968)", "normREE-NAA-Haskin1968.txt"},
    {"Nakamura (1974)", "normREE-Nakamura1974.txt"},
    {"Boynton (1984)", "normREE-IDMS-Boynton1984.txt"},
    {"Sun & McDonald (1989)", "normREE-SunandMcD1989.txt"},
};

// Boynton (1984), La..Lu: the reference of an element a table lacks.
constexpr double kBoynton[16] = {0,     0.31,   0.808, 0.122,  0.6,  0,      0.195, 0.0735,
                                 0.259, 0.0474, 0.322, 0.0718, 0.21, 0.0324, 0.209, 0.0322};

}  // namespace

// The names come in table order, which is therefore the order in the list.
QStringList ChondriteTableNames() {
    QStringList names;
    for (const ChondriteTable& t : kTables) names.append(QString::fromUtf8(t.text));
    return names;
}

// The comparison is exact, including case and spaces, so any other typed text gives no path.
// Whether the file exists is not tested here.
std::optional<std::filesystem::path> ChondriteTableFile(const AppState& state, const QString& text) {
    for (const ChondriteTable& t : kTables)
        if (text == QString::fromUtf8(t.text)) return state.DataFolder() / t.file;
    return std::nullopt;
}

// Works all or nothing: the table and every sample's values are read before AppendValues is
// called, so an earlier failure leaves the data set unchanged.
bool AppendTotalRee(AppState& state, Prompter& prompter, const QString& tableText) {
    const auto& values = state.operations.reeSampleValues;
    const std::optional<std::filesystem::path> file = ChondriteTableFile(state, tableText);
    if (!values || !file) return false;
    // Positions 1 to 15 run from La to Lu; 0 is unused, and 5 is promethium, which is left out of
    // the total.
    std::array<double, 16> reference{};
    bool gap = false;
    try {
        TextRecordReader r;
        if (!r.Open(*file)) return false;
        for (int i = 1; i <= 15; ++i) {
            const double v = r.ReadNumber();
            // A 1 in the file marks an element without a reference. A 1 read for La (i = 1)
            // becomes 0.31; position 5 keeps whatever the file holds.
            if (i != 5 && v == 1) {
                reference[static_cast<size_t>(i)] = kBoynton[i];
                gap = true;
            } else {
                reference[static_cast<size_t>(i)] = v;
            }
        }
    } catch (const TextRecordError&) {
        return false;
    }
    if (state.ElementCount >= kMaxColumns) {
        prompter.Message(QStringLiteral("An Error Occurred During Data Elaboration: the data set already holds "
                                        "%1 columns and can hold no more than %1")
                             .arg(kMaxColumns),
                         MsgButtons::Ok, QStringLiteral("Error"));
        return false;
    }
    // Shown once, however many elements were replaced.
    if (gap)
        prompter.Message(QStringLiteral("The selected normalization file do not contains data for one or more "
                                        "elements, unavaible normalization values will be replaced with data from "
                                        "Boynton (1984), see the tutorial for more detail."),
                         MsgButtons::Ok, kProgramTitle);
    // One slot more than there are samples, because samples count from 1.
    std::vector<double> totals(static_cast<size_t>(state.SampleCount) + 1, 0.0);
    for (int s = 1; s <= state.SampleCount; ++s) {
        std::array<double, 16> raw{}, normalized{};
        if (!values(s, raw, normalized)) return false;
        double total = 0;
        for (int k = 1; k <= 15; ++k) {
            // A raw value of 0 counts as not measured and is rebuilt from the normalized one: 100
            // for La with reference 0.31 gives 31. If both are 0, the element adds nothing.
            if (raw[static_cast<size_t>(k)] == 0)
                raw[static_cast<size_t>(k)] = normalized[static_cast<size_t>(k)] * reference[static_cast<size_t>(k)];
            if (k != 5) total += raw[static_cast<size_t>(k)];
        }
        totals[static_cast<size_t>(s)] = total;
    }
    return ElabDatiObj(state).AppendValues(prompter, totals, QStringLiteral("TotREE")) != 0;
}

}  // namespace kalvora
