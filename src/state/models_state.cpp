/*
 * Builds the paths of the text files that hold a model's description, curve and spider data, and
 * reads the first two kinds back into structures. Both readers split the file into lines through
 * ReadLines, then take each field by its line position, so a blank line counts like any other. The
 * counts in the file decide how many lines must follow; they are range-checked before they are
 * narrowed, and the line total is checked before the lines are indexed. A failed read gives an
 * empty optional, never a partly filled structure.
 */
#include "state/models_state.h"

#include "platform/file_check.h"
#include "platform/file_replace.h"
#include "state/arithmetic_operations.h"
#include "state/text_record_file.h"

#include <QRegularExpression>
#include <QStringList>

#include <fstream>
#include <iterator>

namespace kalvora {

ModelsState::ModelsState() = default;

bool IsModelOperation(const QString& op) { return OperationForCode(op) != nullptr; }

// The graph number leads and the model number trails: graph 2, model 3 gives "2modelExplain3.txt".
std::filesystem::path ModelExplainFileName(const std::filesystem::path& dataFolder, int g, int k) {
    return dataFolder / (std::to_string(g) + "modelExplain" + std::to_string(k) + ".txt");
}

std::filesystem::path ModelCurveFileName(const std::filesystem::path& dataFolder, int g, int k) {
    return dataFolder / (std::to_string(g) + "modello" + std::to_string(k) + ".txt");
}

std::filesystem::path SpiderModelFileName(const std::filesystem::path& dataFolder, int g, int k) {
    return dataFolder / ("SpiMod_" + std::to_string(g) + "_" + std::to_string(k) + ".txt");
}

namespace {

// The lines of a file without their line ends (CR LF, LF or CR).  A model's
// files are replaced together; a replacement that a killed program left
// half done is finished first, so a description and its curve always come
// from one run.
std::optional<std::vector<QString>> ReadLines(const std::filesystem::path& path, QString* error) {
    if (!FinishInterruptedReplace(path.parent_path(), error)) return std::nullopt;
    const std::optional<std::string> read = ReadRegularFile(path, error);
    if (!read) return std::nullopt;
    const std::string& bytes = *read;
    std::vector<QString> lines;
    size_t start = 0;
    size_t i = 0;
    while (i < bytes.size()) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            lines.push_back(QString::fromLatin1(bytes.data() + start, static_cast<qsizetype>(i - start)));
            // Steps over the LF of a CR LF pair, which would otherwise end a second, empty line
            // and shift every later field by one.
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    // Keeps a last line that has no line end. A file that does end in one gains no empty line
    // here, and an empty file gives no lines at all.
    if (start < bytes.size())
        lines.push_back(QString::fromLatin1(bytes.data() + start, static_cast<qsizetype>(bytes.size() - start)));
    return lines;
}

// True means failure, with the error already set when the caller passed one.
bool TooShort(const std::vector<QString>& lines, size_t needed, const std::filesystem::path& path, QString* error) {
    if (lines.size() >= needed) return false;
    if (error) *error = QString::fromStdString(path.string()) + QStringLiteral(" ends too early");
    return true;
}

}  // namespace

// Reports the first number out of range, or an empty string when all six fit.
QString StyleNumbersProblem(const std::array<double, 6>& style) {
    static const char* const kNames[6] = {"line width",  "line colour",   "symbol",
                                          "symbol size", "symbol colour", "symbol width"};
    for (size_t j = 0; j < style.size(); ++j) {
        const double v = style[j];
        // The two colours must fit 24 bits (0 to 0xFFFFFF); the other four must fit a signed
        // 16-bit integer.
        const bool colour = j == 1 || j == 4;
        const bool in = colour ? (v >= 0 && v <= 16777215.0) : (v >= -32768.0 && v <= 32767.0);
        if (!in)  // NaN fails both comparisons
            return QStringLiteral("its %1 %2 is out of range").arg(QLatin1String(kNames[j]), NumberText(v));
    }
    return {};
}

std::optional<ModelDescription> ReadModelDescription(const std::filesystem::path& path, QString* error) {
    const auto lines = ReadLines(path, error);
    if (!lines) return std::nullopt;
    // Eleven lines are the fixed part: the title, nine parameters and the count.
    if (TooShort(*lines, 11, path, error)) return std::nullopt;
    ModelDescription d;
    d.title = (*lines)[0];
    // Parameter s stands on line s, so element 0 of params is not filled here.
    for (int s = 1; s <= 9; ++s) d.params[static_cast<size_t>(s)] = (*lines)[static_cast<size_t>(s)];
    const double n = LeadingNumber((*lines)[10]);
    if (n < 0 || n > kMaxModelElementNames) {
        if (error) *error = QStringLiteral("bad row count in ") + QString::fromStdString(path.string());
        return std::nullopt;
    }
    d.count = static_cast<int16_t>(n);
    const size_t count = static_cast<size_t>(d.count);
    // All names come first, then all D texts: a count of 3 needs 17 lines, names at 11 to 13 and
    // texts at 14 to 16.
    if (TooShort(*lines, 11 + 2 * count, path, error)) return std::nullopt;
    for (size_t i = 0; i < count; ++i) d.names.push_back((*lines)[11 + i]);
    for (size_t i = 0; i < count; ++i) {
        const QString t = (*lines)[11 + count + i].trimmed();
        d.dTexts.push_back(t);
        d.dValues.push_back(static_cast<float>(LeadingNumber(t)));
    }
    return d;
}

std::optional<ModelCurve> ReadModelCurve(const std::filesystem::path& path, QString* error) {
    const auto lines = ReadLines(path, error);
    if (!lines) return std::nullopt;
    if (TooShort(*lines, 1, path, error)) return std::nullopt;
    // The head's fields stand in print zones (blanks) or, in a file the
    // project file recreated, between commas.
    static const QRegularExpression kSeparators(QStringLiteral("[ ,]+"));
    const QStringList head = (*lines)[0].split(kSeparators, Qt::SkipEmptyParts);
    // Two counts and six style numbers; fields past the eighth are ignored.
    if (head.size() < 8) {
        if (error) *error = QStringLiteral("bad head line in ") + QString::fromStdString(path.string());
        return std::nullopt;
    }
    const double n = LeadingNumber(head[0]);
    const double m = LeadingNumber(head[1]);
    if (n < 0 || n > kMaxModelRows || m < 0 || m > kMaxModelSteps + 2) {
        if (error) *error = QStringLiteral("bad counts in ") + QString::fromStdString(path.string());
        return std::nullopt;
    }
    ModelCurve c;
    c.rows = static_cast<int16_t>(n);
    c.steps = static_cast<int16_t>(m);
    for (int j = 0; j < 6; ++j) c.style[static_cast<size_t>(j)] = LeadingNumber(head[j + 2]);
    const size_t rows = static_cast<size_t>(c.rows);
    // Multiplied as size_t, so the product is not limited to the 16 bits of the counts.
    const size_t values = rows * static_cast<size_t>(c.steps);
    // With 2 rows and 3 steps the file needs 9 lines: the head, names at 1 and 2, values at 3 to
    // 8.
    if (TooShort(*lines, 1 + rows + values, path, error)) return std::nullopt;
    for (size_t i = 0; i < rows; ++i) c.names.push_back((*lines)[1 + i]);
    c.values.reserve(values);
    for (size_t v = 0; v < values; ++v) c.values.push_back(LeadingNumber((*lines)[1 + rows + v]));
    return c;
}

}  // namespace kalvora
