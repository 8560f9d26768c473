/*
 * Declares two widgets that hold no filter data themselves: both refer to the same AppState and
 * WindowHost, and read and write the conditions there. The table picks a condition, the editor
 * changes it, and control returns to the table through the host. The inline accessors hand out the
 * child controls, which remain owned by their Qt parents.
 */
#pragma once
// Form29 ("FILTERS WINDOWS") shows the filter list and applies it; Form34
// ("Add Filter") edits one condition.

#include <QWidget>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kalvora {

struct AppState;
class WindowHost;

class FiltersWindow : public QWidget {
    Q_OBJECT
public:
    FiltersWindow(AppState& state, WindowHost& host, QWidget* parent = nullptr);

    // Row r (0..8) shows condition r + 1 and becomes visible.
    void ShowRow(int r);
    // Rewrites rows 0..FilterCount-1 and hides the others.
    void ShowList();
    // Expects r in 0..8 and stores r + 1 as SelectedFilter.
    void SelectRow(int r);

    void AddFilterClick();
    void RemoveFilterClick();
    void RemoveAllClick();
    void ApplyClick();

    // r must be 0..8 in these three accessors, since operator[] of std::array makes no range
    // check.
    QLabel* ElementLabel(int r) const { return label4_[static_cast<size_t>(r)]; }
    QLabel* OperationLabel(int r) const { return label5_[static_cast<size_t>(r)]; }
    QLabel* ValueLabel(int r) const { return label6_[static_cast<size_t>(r)]; }
    QPushButton* AddButton() const { return add_; }
    QPushButton* RemoveButton() const { return remove_; }
    QPushButton* RemoveAllButton() const { return removeAll_; }
    QPushButton* ApplyButton() const { return apply_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Returns -1 for an object that is not one of the row labels.
    int rowOf(QObject* label) const;

    // Held by reference, so the state and the host must outlive the window.
    AppState& state_;
    WindowHost& host_;
    // Entry r of the three arrays together forms one table row.
    std::array<QLabel*, 9> label4_{}, label5_{}, label6_{};
    QPushButton* add_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* removeAll_ = nullptr;
    QPushButton* apply_ = nullptr;
};

class AddFilterWindow : public QWidget {
    Q_OBJECT
public:
    AddFilterWindow(AppState& state, WindowHost& host, QWidget* parent = nullptr);

    // Shows condition i in the fields (the double-click on a row).
    void ShowCondition(int i);
    // Adds or rewrites a condition depending on SelectedFilter; refused input leaves the window
    // open.
    void OkClick();
    void CancelClick();

    QComboBox* ElementList() const { return combo1_; }
    QRadioButton* Option(int i) const { return options_[static_cast<size_t>(i)]; }
    QLineEdit* ValueBox() const { return text1_; }
    QPushButton* PickerButton() const { return picker_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FiltersWindow* filters();

    AppState& state_;
    WindowHost& host_;
    QComboBox* combo1_ = nullptr;
    // The button at index i stands for operation number i + 1.
    std::array<QRadioButton*, 3> options_{};
    QLineEdit* text1_ = nullptr;
    QPushButton* picker_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace kalvora
