#pragma once
// Form16, the Spiders dialog: the choice of a reference composition (ten
// shipped ones or a file of the user's) with the presence of its elements,
// the sample list (at most 50) and the plot options; its Plot draws the
// spider graph.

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

class SpidersDialog : public QWidget {
    Q_OBJECT
public:
    SpidersDialog(AppState& state, WindowHost& host, QWidget* parent = nullptr);

    // Plot > Spider > Other Spider.
    void OpenFromMenu();
    // Modify Spider on a spider graph.
    void OpenForModify(const QStringList& names, int count);
    void SetList(const QStringList& names);
    QStringList List() const;
    // The reference choice (the combo's Click).
    void ChooseReference();
    void Plot();
    void ShowMarkers();

    std::function<void()> openPicker;

    QComboBox* combo1;  // reference
    QComboBox* combo2;  // samples
    QComboBox *combo4, *combo5, *combo6;
    QListWidget* list1;
    QLabel* label3;  // count
    QLineEdit *text1, *text2;
    std::array<QLabel*, 30> shape2{};
    std::array<QLabel*, 30> label1{};
    QPushButton *addButton, *pickerButton, *removeButton, *removeAllButton, *plotButton, *cancelButton;

private:
    void UpdateCount();

    AppState& state_;
    WindowHost& host_;
};

}  // namespace kalvora
