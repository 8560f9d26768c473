/*
 * Turns the typed phase table into two bulk sums for each model element in two passes: the first
 * parses every row it needs into doubles and stops at the first text that is not a number, the
 * second multiplies and stores, so a refused table leaves the earlier sums whole.
 */
#include "modelwindows/non_modal_phases.h"

#include "state/text_record_file.h"

namespace kalvora {

QString PhaseTableLimitMessage(int elements) { return TooManyElementsMessage(elements, kPhaseTableRows); }

bool StoreNonModalSums(const PhaseTableTexts& texts, int count, ModelsState& models, QString* error) {
    if (error) error->clear();
    if (count > kPhaseTableRows) return false;
    // Every box read is checked before anything is stored.
    std::array<std::array<double, kPhaseColumns>, kPhaseBoxRows> v{};
    // Count elements end at row count + 1: two elements read rows 0 to 3, and six reach row 7, the
    // table's last. With no elements X0 and p are still checked.
    for (int r = 0; r <= count + 1; ++r)
        for (int c = 0; c < kPhaseColumns; ++c) {
            const QString& text = texts[static_cast<size_t>(r)][static_cast<size_t>(c)];
            const std::optional<double> n = TypedNumber(text);
            if (!n) {
                const QString row = r == 0   ? QStringLiteral("X0")
                                    : r == 1 ? QStringLiteral("p")
                                             : QStringLiteral("K row %1").arg(r - 1);
                if (error) *error = NotANumberMessage(text) + QStringLiteral(" (%1, phase %2)").arg(row).arg(c + 1);
                return false;
            }
            v[static_cast<size_t>(r)][static_cast<size_t>(c)] = *n;
        }
    // With X0 0.6 and 0.4, K 0.1 and 0.5 and zeros elsewhere, d0 is 0.06 + 0.2 = 0.26.
    for (int i = 1; i <= count; ++i) {
        double d0 = 0, p = 0;
        for (size_t c = 0; c < kPhaseColumns; ++c) {
            const double k = v[static_cast<size_t>(i + 1)][c];
            d0 += v[0][c] * k;
            p += v[1][c] * k;
        }
        models.NonModalD0[static_cast<size_t>(i)] = static_cast<float>(d0);
        models.NonModalP[static_cast<size_t>(i)] = static_cast<float>(p);
    }
    return true;
}

}  // namespace kalvora
