/*
 * Keeps two lists whose equal length is set by Fill; blank right rows are free places, so names
 * come and go without changing the row count, and Chosen leaves the blanks out.
 */
#include "patterns/sample_picker.h"

#include <algorithm>

namespace kalvora {

void SamplePicker::Fill(int rows, const QStringList& left, const QStringList& right) {
    rows = std::max(rows, 0);
    left_.assign(static_cast<size_t>(rows), QString());
    right_.assign(static_cast<size_t>(rows), QString());
    for (int i = 0; i < rows && i < left.size(); ++i) left_[static_cast<size_t>(i)] = left[i];
    for (int i = 0; i < rows && i < right.size(); ++i) right_[static_cast<size_t>(i)] = right[i];
}

void SamplePicker::AddSelected(const std::vector<int>& leftRows) {
    for (int row : leftRows) {
        if (row < 0 || row >= Rows()) continue;
        const QString name = left_[static_cast<size_t>(row)];
        // With right rows A, B, blank, blank, adding B stops at row 1 and adding C fills row 2. A
        // blank name equals the first blank row, so it changes nothing.
        for (QString& r : right_) {
            if (r == name) break;
            if (r.isEmpty()) {
                r = name;
                break;
            }
        }
    }
}

void SamplePicker::RemoveSelected(const std::vector<int>& rightRows) {
    QStringList gone;
    for (int row : rightRows)
        if (row >= 0 && row < Rows()) gone.append(right_[static_cast<size_t>(row)]);
    // Matching is by text, so every copy of a selected name goes: A, B, A with row 0 selected
    // becomes B, blank, blank. kept cannot be longer than right_, so the copy back fits.
    std::vector<QString> kept;
    for (const QString& r : right_)
        if (!r.isEmpty() && !gone.contains(r)) kept.push_back(r);
    std::fill(right_.begin(), right_.end(), QString());
    std::copy(kept.begin(), kept.end(), right_.begin());
}

void SamplePicker::AddAll() { right_ = left_; }

void SamplePicker::RemoveAll() { std::fill(right_.begin(), right_.end(), QString()); }

QStringList SamplePicker::Chosen() const {
    QStringList out;
    for (const QString& r : right_)
        if (!r.isEmpty()) out.append(r);
    return out;
}

}  // namespace kalvora
