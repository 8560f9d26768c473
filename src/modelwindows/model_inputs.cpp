/*
 * Turns the text of a window's boxes and lists into a value or a refusal message, and stores
 * nothing itself. The caller reads the number first, tests its range next and shows whatever
 * message comes back; an empty message means the value passed.
 */
#include "modelwindows/model_inputs.h"

#include "dataset/data_set.h"
#include "state/app_state.h"
#include "state/single_range.h"
#include "state/text_record_file.h"

namespace kalvora {

// Without ndReadsZero, "nd" goes on to TypedNumber like other text.
std::optional<double> BoxNumber(const QString& text, bool ndReadsZero) {
    if (ndReadsZero && text.trimmed() == QLatin1String("nd")) return 0.0;
    return TypedNumber(text);
}

QString BoxNotANumberMessage(const QString& text, const QString& box) {
    return NotANumberMessage(text) + QStringLiteral(" (") + box + QLatin1Char(')');
}

QString SingleRangeProblem(double v, const QString& text, const QString& box) {
    if (FitsSingle(v)) return {};
    return QStringLiteral("An Error Occurred: %1 cannot be used (%2): %3")
        .arg(text.trimmed(), box, BeyondSingleText(v));
}

QString NoSuchSampleMessage(const QString& name, const QString& list) {
    return QStringLiteral("An Error Occurred: no sample of the data set is named \"%1\" (%2)").arg(name, list);
}

bool SampleNamed(const AppState& state, const QString& name) { return FindSampleFirst(state, name) != 0; }

}  // namespace kalvora
