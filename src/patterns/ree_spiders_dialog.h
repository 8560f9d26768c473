#pragma once
// Form8, the REE spiders dialog: the presence of the 15 REE, the choice of
// the normalisation table with its values, the sample list of the graph (at
// most 50) and the plot options; its Plot draws the REE graph.

#include <QWidget>

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kalvora {

struct AppState;
class WindowHost;

class ReeSpidersDialog : public QWidget {
    Q_OBJECT
public:
    // The dialog's load reads the default table into the state and shows
    // it; given `shownTable` (the texts of that table as read earlier, 1..15)
    // it shows those and reads nothing.
    ReeSpidersDialog(AppState& state, WindowHost& host, QWidget* parent = nullptr,
                     const std::array<QString, 16>* shownTable = nullptr);

    // Plot > Spider > REE.
    void OpenFromMenu();
    // Modify Spider on an REE graph: the table choice, the list and its count.
    void OpenForModify(const QString& tableText, const QStringList& names, int count);
    // The picker's OK: the list becomes `names`.
    void SetList(const QStringList& names);
    // The sample names offered (the candidate box).
    QStringList Candidates() const;
    QStringList List() const;
    void Plot();
    // Refreshes the presence markers from the state.
    void ShowMarkers();
    // Fills the candidate box with every sample (after a data load).
    void FillCandidates(const QStringList& names);

    // The "..." button: fills and shows the sample-list picker.
    std::function<void()> openPicker;

    QComboBox* combo1;  // candidates
    QComboBox* combo2;  // normalisation table
    QComboBox *combo4, *combo5, *combo6;
    QListWidget* list1;
    QLabel* label36;  // count
    QLineEdit *text1, *text2;
    std::array<QLabel*, 15> shape1{};
    std::array<QLabel*, 15> label33{};
    QPushButton *addButton, *pickerButton, *removeButton, *removeAllButton, *plotButton, *cancelButton;

private:
    void ReadTable(bool report);
    void Add();
    void UpdateCount();

    AppState& state_;
    WindowHost& host_;
};

}  // namespace kalvora
