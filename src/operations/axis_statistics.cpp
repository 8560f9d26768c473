// Axis data files, the statistics over them and the automatic axis range.

#include "operations/elab_dati.h"

#include "dataset/data_set.h"
#include "platform/prompter.h"
#include "state/log10.h"
#include "state/text_record_file.h"

#include <cmath>

namespace kalvora {

namespace {

const QString kElaborationFailed = QStringLiteral("An Error Occurred During Data Elaboration");
// Starting values for Max and Min. A file without a usable value leaves them in StatResult while
// the method still returns true, so a caller has to compare against them, as AutoAxisRange does.
constexpr double kNoMaximum = -1E101;
constexpr double kNoMinimum = 1E101;

}  // namespace

// Writes the plottable samples to three files in the data folder: x, y and name together, then x
// alone and y alone. The single-axis files feed the statistics that AutoAxisRange runs afterwards,
// so they must be rewritten before each range is taken. False means the user has already been told
// why.
bool ElabDati::SalvaABCamp(Prompter& prompter, const QString& a, const QString& b) {
    OperationsState& o = s_.operations;
    o.OperationFailed = 0;
    const int16_t ca = FindColumn(s_, a);
    const int16_t cb = FindColumn(s_, b);
    if (ca == kColumnNotFound || cb == kColumnNotFound) {
        speciesMissing(prompter);
        return false;
    }
    const std::filesystem::path data = s_.DataFolder();
    TextRecordWriter both(data / "datiinput.txt");
    TextRecordWriter xs(data / "datiinputx.txt");
    TextRecordWriter ys(data / "datiinputy.txt");
    for (int s = 1; s <= s_.SampleCount; ++s) {
        const double x = s_.SampleValues(s, ca), y = s_.SampleValues(s, cb);
        if (LeadingNumber(s_.DataGrid.TextMatrix(s, kGridSymbolCol)) == 0) continue;
        if (LeadingNumber(s_.DataGrid.TextMatrix(s, kGridPlotFlagCol)) == 0) continue;
        if (s_.SampleFilterPass[static_cast<size_t>(s)] == 0) continue;
        // A sample lacking either value is left out of all three files, so record n is the same
        // sample in each.
        if (IsMissing(x) || IsMissing(y)) continue;
        both.Record({x, y, s_.SampleNames[static_cast<size_t>(s)]}, LineEnd::End);
        xs.Record(x, LineEnd::End);
        ys.Record(y, LineEnd::End);
    }
    QString error;
    if (!both.Commit(&error) || !xs.Commit(&error) || !ys.Commit(&error)) {
        errorMessage(prompter, kElaborationFailed + QStringLiteral(": ") + error);
        return false;
    }
    return true;
}

// Replaces the contents of values with the numbers of the file. With pairs set the result is flat,
// x1, y1, x2, y2, and has to be walked two at a time. An empty file is a success with no values,
// so callers that divide check for that themselves.
bool ElabDati::readValues(Prompter& prompter, const std::filesystem::path& path, std::vector<double>& values,
                          bool pairs) {
    values.clear();
    TextRecordReader r;
    QString error;
    if (!r.Open(path, &error)) {
        errorMessage(prompter, kElaborationFailed + QStringLiteral(": ") + error);
        return false;
    }
    try {
        while (!r.AtEnd()) {
            values.push_back(r.ReadNumber());
            if (pairs) values.push_back(r.ReadNumber());
        }
    } catch (const TextRecordError& e) {
        errorMessage(prompter, kElaborationFailed + QStringLiteral(": ") + QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

bool ElabDati::Max(Prompter& prompter, const std::filesystem::path& path) {
    std::vector<double> v;
    if (!readValues(prompter, path, v, false)) return false;
    double current = kNoMaximum;
    for (double x : v)
        if (x > current) current = x;
    s_.operations.StatResult = current;
    return true;
}

// Smallest value other than zero: 0, 3, 5 gives 3, while -2, 0, 3 gives -2. A file holding nothing
// but zeros ends at kNoMinimum.
bool ElabDati::Min(Prompter& prompter, const std::filesystem::path& path) {
    std::vector<double> v;
    if (!readValues(prompter, path, v, false)) return false;
    double current = kNoMinimum;
    for (double x : v)
        if (x != 0 && x < current) current = x;
    s_.operations.StatResult = current;
    return true;
}

bool ElabDati::Media(Prompter& prompter, const std::filesystem::path& path) {
    std::vector<double> v;
    if (!readValues(prompter, path, v, false)) return false;
    if (v.empty()) {
        errorMessage(prompter, kElaborationFailed + QStringLiteral(": the file holds no value"));
        return false;
    }
    double sum = 0;
    for (double x : v) sum += x;
    s_.operations.StatResult = sum / static_cast<double>(v.size());
    return true;
}

bool ElabDati::Var(Prompter& prompter, const std::filesystem::path& path) {
    // A failure leaves the result of the statistic before this one, not the
    // mean taken on the way.
    const std::optional<double> before = s_.operations.StatResult;
    // Media puts the mean in StatResult, where the next line picks it up. When it fails it has not
    // touched StatResult, so nothing needs restoring here.
    if (!Media(prompter, path)) return false;
    const double m = *s_.operations.StatResult;
    std::vector<double> v;
    const bool read = readValues(prompter, path, v, false);
    if (!read || v.size() < 2) {
        if (read) errorMessage(prompter, kElaborationFailed + QStringLiteral(": a variance needs two values or more"));
        s_.operations.StatResult = before;
        return false;
    }
    double sum = 0;
    for (double x : v) sum += (x - m) * (x - m);
    // Divides by n - 1, hence the demand for two values: 2, 4, 6 has mean 4 and squares summing to
    // 8, giving 4.
    s_.operations.StatResult = sum / static_cast<double>(v.size() - 1);
    return true;
}

bool ElabDati::stdDev(Prompter& prompter, const std::filesystem::path& path) {
    if (!Var(prompter, path)) return false;
    s_.operations.StatResult = std::sqrt(*s_.operations.StatResult);
    return true;
}

namespace {

// Means, variances and covariance (c) of the pairs, all divided by n, unlike Var with its n - 1.
// The divisor cancels in the slope and in the correlation.
struct Moments {
    double meanX = 0, meanY = 0, vx = 0, vy = 0, c = 0;
};

// Needs at least one pair, otherwise the means become 0 / 0; callers rule out an empty vector
// first.
Moments PairMoments(const std::vector<double>& v) {
    Moments m;
    const double n = static_cast<double>(v.size() / 2);
    for (size_t i = 0; i + 1 < v.size(); i += 2) {
        m.meanX += v[i];
        m.meanY += v[i + 1];
    }
    m.meanX /= n;
    m.meanY /= n;
    for (size_t i = 0; i + 1 < v.size(); i += 2) {
        m.vx += (v[i] - m.meanX) * (v[i] - m.meanX);
        m.vy += (v[i + 1] - m.meanY) * (v[i + 1] - m.meanY);
    }
    m.vx /= n;
    m.vy /= n;
    // Subtracting the mean from x alone is enough, because those deviations sum to zero and a
    // constant taken from y would drop out.
    for (size_t i = 0; i + 1 < v.size(); i += 2) m.c += (v[i] - m.meanX) * v[i + 1];
    m.c /= n;
    return m;
}

}  // namespace

bool ElabDati::RegA(Prompter& prompter, const std::filesystem::path& path) {
    std::vector<double> v;
    if (!readValues(prompter, path, v, true)) return false;
    const Moments m = v.empty() ? Moments{} : PairMoments(v);
    if (v.empty() || m.vx == 0) {
        errorMessage(prompter, kElaborationFailed + QStringLiteral(": the x values do not vary"));
        return false;
    }
    // Least-squares slope: (1,3), (2,5), (3,7) gives c = 4/3 and vx = 2/3, so 2.
    s_.operations.StatResult = m.c / m.vx;
    return true;
}

// Intercept of the line whose slope RegA leaves in StatResult; for the same three pairs it is 5 -
// 2 * 2 = 1. RegA also refuses an empty file, which is why PairMoments is called here without a
// check.
bool ElabDati::RegB(Prompter& prompter, const std::filesystem::path& path) {
    if (!RegA(prompter, path)) return false;
    const double k = *s_.operations.StatResult;
    std::vector<double> v;
    if (!readValues(prompter, path, v, true)) return false;
    const Moments m = PairMoments(v);
    s_.operations.StatResult = m.meanY - k * m.meanX;
    return true;
}

bool ElabDati::CoeffCorr(Prompter& prompter, const std::filesystem::path& path) {
    std::vector<double> v;
    if (!readValues(prompter, path, v, true)) return false;
    const Moments m = v.empty() ? Moments{} : PairMoments(v);
    // The product is zero as soon as one of the two variables is constant, and the root below
    // would then be a zero divisor.
    if (v.empty() || m.vx * m.vy == 0) {
        errorMessage(prompter, kElaborationFailed + QStringLiteral(": the values do not vary"));
        return false;
    }
    s_.operations.StatResult = m.c / std::sqrt(m.vy * m.vx);
    return true;
}

std::optional<AxisRangeFields> ElabDati::AutoAxisRange(Prompter& prompter, const QString& xName, const QString& yName,
                                                       AxisKind axis) {
    // A refused SalvaABCamp has said why; the old axis files are not read.
    if (!SalvaABCamp(prompter, xName, yName)) return std::nullopt;
    const std::filesystem::path file = s_.DataFolder() / (axis == AxisKind::X ? "datiinputx.txt" : "datiinputy.txt");
    if (!Max(prompter, file)) return std::nullopt;
    // Copied at once, since Min overwrites the same StatResult.
    double max = *s_.operations.StatResult;
    if (!Min(prompter, file)) return std::nullopt;
    double min = *s_.operations.StatResult;
    // No sample to plot (or none but zeros): no range to propose.
    if (max == kNoMaximum || min == kNoMinimum) return std::nullopt;

    // Taken before the minimum is lowered by a step, for use below if that lowering brings it to
    // zero or less.
    const int lowExp = DecadeWholePart(min);
    double step = (max - min) / 8;
    // The decimals follow the size of the step. They stay at -1 for a step under 1E-8, including 0
    // when all values are equal, and the limits are then neither rounded nor widened.
    int decimals = -1;
    if (step >= 1) decimals = 0;
    else if (step >= 0.1) decimals = 1;
    else if (step >= 0.01) decimals = 2;
    else if (step >= 0.001) decimals = 3;
    else if (step >= 0.0001) decimals = 4;
    else if (step >= 0.00001) decimals = 5;
    else if (step >= 1E-6) decimals = 6;
    else if (step >= 1E-7) decimals = 7;
    else if (step >= 1E-8) decimals = 8;
    if (decimals >= 0) {
        // Values from 2.13 to 9.87 give a step of 0.9675, one decimal, so 1.0; the limits become
        // 2.1 - 1 = 1.1 and 9.9 + 1 = 10.9.
        step = RoundDecimals(step, decimals);
        min = RoundDecimals(min, decimals) - step;
        max = RoundDecimals(max, decimals) + step;
    }
    // Equal limits would leave an axis of no length: a single value of 5 becomes 4 to 6.
    if (min == max) {
        max = max + 1;
        min = min - 1;
    }
    AxisRangeFields f;
    f.maximum = max;
    // The exponents bound the range in powers of ten: 1.1 to 10.9 gets 0 and 2, that is 1 to 100.
    f.topExponent = max > 1 ? DecadeWholePart(max) + 1 : DecadeWholePart(max) + 2;
    f.minimum = min;
    // A limit at or below zero has no logarithm. Values from 1.2 to 20 have a step of 2 and a
    // lower limit of -1, so the exponent comes from 1.2 and is 0.
    if (min <= 0) f.bottomExponent = lowExp;
    else if (min > 1) f.bottomExponent = DecadeWholePart(min);
    else f.bottomExponent = DecadeWholePart(min) - 1;
    f.step = step;
    return f;
}

}  // namespace kalvora
