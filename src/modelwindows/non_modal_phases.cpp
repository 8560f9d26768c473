#include "modelwindows/non_modal_phases.h"

#include "state/text_record_file.h"

namespace kalvora {

QString PhaseTableLimitMessage(int elements) { return TooManyElementsMessage(elements, kPhaseTableRows); }

bool StoreNonModalSums(const PhaseTableTexts& texts, int count, ModelsState& models) {
    if (count > kPhaseTableRows) return false;
    for (int i = 1; i <= count; ++i) {
        double d0 = 0, p = 0;
        for (int c = 0; c < kPhaseColumns; ++c) {
            const double k = LeadingNumber(texts[static_cast<size_t>(i + 1)][static_cast<size_t>(c)]);
            d0 += LeadingNumber(texts[0][static_cast<size_t>(c)]) * k;
            p += LeadingNumber(texts[1][static_cast<size_t>(c)]) * k;
        }
        models.NonModalD0[static_cast<size_t>(i)] = static_cast<float>(d0);
        models.NonModalP[static_cast<size_t>(i)] = static_cast<float>(p);
    }
    return true;
}

}  // namespace kalvora
