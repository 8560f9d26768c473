#pragma once
// The sample-list picker's two lists: the candidate samples (left) and the
// chosen ones (right), each of SampleCount rows, and the moves between them.
// A selection is a set of rows; the names moved are the texts of the
// selected rows, as the grid's selection text gives them.

#include <QString>
#include <QStringList>

#include <vector>

namespace kalvora {

class SamplePicker {
public:
    // Both lists get `rows` rows; the texts fill them from row 0.
    void Fill(int rows, const QStringList& left, const QStringList& right);
    int Rows() const { return static_cast<int>(left_.size()); }
    const std::vector<QString>& Left() const { return left_; }
    const std::vector<QString>& Right() const { return right_; }

    // "Add -->": each selected left name goes to the first empty right row,
    // unless a row above it already holds the name.
    void AddSelected(const std::vector<int>& leftRows);
    // "<-- Remove": every right row whose text is one of the selected
    // right names (or empty) goes; the rest are packed from row 0.
    void RemoveSelected(const std::vector<int>& rightRows);
    // "Add all": the right list becomes a copy of the left one, row by row.
    void AddAll();
    // "Remove All".
    void RemoveAll();
    // The non-empty right rows in order: the list handed to the dialog.
    QStringList Chosen() const;

private:
    std::vector<QString> left_, right_;
};

}  // namespace kalvora
