#pragma once
// The mass-balance window "Mass Balance: after Stormer & Nicholls, 1978"
// (Form30) with its input area and report grid, and the three selection
// windows that fill it: oxides (Form31), magmas (Form32), phases (Form33).

#include "norms/mass_balance_input.h"
#include "platform/flex_grid_model.h"

#include <QWidget>

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace kalvora {

// The form name each window is registered, found and named under.
inline constexpr char kMassBalanceForm[] = "Form30";     // MassBalanceWindow
inline constexpr char kOxideSelectionForm[] = "Form31";  // OxideSelectionWindow
inline constexpr char kMagmaSelectionForm[] = "Form32";  // MagmaSelectionWindow
inline constexpr char kPhaseSelectionForm[] = "Form33";  // PhaseSelectionWindow

struct AppState;
class FlexGridWidget;
class WindowHost;

class MassBalanceWindow : public QWidget {
    Q_OBJECT
public:
    MassBalanceWindow(AppState& state, WindowHost& host, QWidget* parent = nullptr);

    // The Mass Balance command on this window: hides the whole input area.
    void ResetInputArea();
    void SelectOxidesClick();
    void SelectMagmasClick();
    void SelectPhasesClick();
    void CalculateClick();

    // ---- the input area ----
    QLabel* RowLabel(int r) const { return rowLabels_[static_cast<size_t>(r)]; }  // 1..11
    QLineEdit* Box(int col, int r) const {
        return boxes_[static_cast<size_t>(col)][static_cast<size_t>(r)];
    }  // 1..10, 1..11
    QLabel* InitialHeader() const { return initialHeader_; }
    QLabel* FinalHeader() const { return finalHeader_; }
    QLabel* PhaseHeader(int k) const { return phaseHeaders_[static_cast<size_t>(k)]; }  // 1..8
    QPushButton* Button(int n) const { return buttons_[static_cast<size_t>(n)]; }       // Command1..Command4

    // The row labels of the chosen oxides and "TOT" (the oxide window's OK).
    void ShowOxideRows();
    // Hides every value box and the magma and phase headers.
    void HideValues();
    // A magma's column (1 initial, 2 final): "nd" in rows 1..count.
    void StartMagmaColumn(int col);
    // The values taken, then the total row and the header.
    void ShowMagmaColumn(int col, const OxideValues& values, bool totalAndHeader);
    // The phases read by the phase window's OK.
    void ShowPhases(const std::array<OxideValues, 9>& values);

    // ---- the report grid ----
    QString ReportCell(int row, int col) const { return report_.TextMatrix(row + 1, col + 1); }
    FlexGridModel& ReportModel() { return report_; }
    FlexGridWidget* ReportGrid() const { return grid_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The message of a magma or phase choice before the oxides are chosen.
    void refuseBeforeOxides();

    AppState& state_;
    WindowHost& host_;
    std::array<QPushButton*, 5> buttons_{};
    std::array<QLabel*, 12> rowLabels_{};
    std::array<std::array<QLineEdit*, 12>, 11> boxes_{};
    QLabel* initialHeader_ = nullptr;
    QLabel* finalHeader_ = nullptr;
    std::array<QLabel*, 9> phaseHeaders_{};
    // The report: cell (r, c) of the report at (r + 1, c + 1), so that every
    // report cell is a selectable cell (the model's row 0 and column 0 are
    // its headers, hidden here).
    FlexGridModel report_;
    FlexGridWidget* grid_ = nullptr;
};

class OxideSelectionWindow : public QWidget {
    Q_OBJECT
public:
    OxideSelectionWindow(AppState& state, WindowHost& host, QWidget* parent = nullptr);
    // Every opening starts with every oxide red.
    void Reset();
    void OxideClick(int b);
    void SelectAllClick();
    void ClearAllClick();
    void OkClick();
    bool Chosen(int b) const { return chosen_[static_cast<size_t>(b)]; }
    QPushButton* OxideButton(int b) const { return oxides_[static_cast<size_t>(b)]; }
    QPushButton* OkButton() const { return ok_; }

private:
    void paint(int b);
    AppState& state_;
    WindowHost& host_;
    std::array<QPushButton*, 10> oxides_{};
    std::array<bool, 10> chosen_{};
    QPushButton* ok_ = nullptr;
};

class MagmaSelectionWindow : public QWidget {
    Q_OBJECT
public:
    MagmaSelectionWindow(AppState& state, WindowHost& host, QWidget* parent = nullptr);
    void Reset();
    // magma 1: initial, 2: final.
    void SelectFromSamplesClick(int magma);
    void OpenFileClick(int magma);
    void Pick(int magma, const QString& sampleName);
    void OkClick();
    QListWidget* List(int magma) const { return magma == 1 ? list1_ : list2_; }
    QPushButton* OkButton() const { return ok_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppState& state_;
    WindowHost& host_;
    QListWidget* list1_ = nullptr;
    QListWidget* list2_ = nullptr;
    QPushButton* ok_ = nullptr;
    bool filling_ = false;
};

class PhaseSelectionWindow : public QWidget {
    Q_OBJECT
public:
    PhaseSelectionWindow(AppState& state, WindowHost& host, QWidget* parent = nullptr);
    void Reset();
    void SelectClick(int j);
    void Pick(const QString& sampleName);
    void OkClick();
    QPushButton* SelectButton(int j) const { return select_[static_cast<size_t>(j)]; }
    bool ButtonChosen(int j) const { return chosen_[static_cast<size_t>(j)]; }
    QListWidget* List() const { return list_; }
    QLabel* CountLabel() const { return count_; }
    QPushButton* OkButton() const { return ok_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paint(int j);
    // A Select button's caption: "Select", or the name of its phase sized to
    // the button.
    void showCaption(int j, const QString& text);
    AppState& state_;
    WindowHost& host_;
    std::array<QPushButton*, 8> select_{};
    // The sample each Select button chose (empty: none).
    std::array<QString, 8> names_{};
    std::array<bool, 8> chosen_{};
    QListWidget* list_ = nullptr;
    QLabel* count_ = nullptr;
    QPushButton* ok_ = nullptr;
    bool filling_ = false;
};

// The Mass Balance command (menu item and toolbar button).
void RunMassBalanceCommand(AppState& state, WindowHost& host);

// A data set loaded or closed: the oxides, magmas and phases chosen from the
// one before are forgotten, in the windows and in their variables, and the
// selection windows' sample lists are emptied (they refill from the data set
// loaded at their next use).  The last report stays.
void ForgetMassBalanceChoices(AppState& state, WindowHost& host);

}  // namespace kalvora
