#pragma once
// Form19, the sample-list picker: candidate samples on the left, chosen ones
// on the right, buttons that move names between them, and an OK that hands
// the chosen names to the dialog that opened it.

#include "patterns/sample_picker.h"

#include <QWidget>

#include <functional>

class QListWidget;
class QPushButton;

namespace kalvora {

// The form name the window is registered, found and named under.
inline constexpr char kSamplePickerForm[] = "Form19";  // SamplePickerDialog

class WindowHost;

class SamplePickerDialog : public QWidget {
    Q_OBJECT
public:
    explicit SamplePickerDialog(WindowHost& host, QWidget* parent = nullptr);

    // Fills both lists (rows rows each) and remembers where OK goes.
    void Open(int rows, const QStringList& left, const QStringList& right,
              std::function<void(const QStringList&)> onOk);
    SamplePicker& Lists() { return picker_; }
    void Ok();

    QListWidget *mfg1, *mfg2;
    QPushButton *addButton, *removeButton, *addAllButton, *removeAllButton, *cancelButton, *okButton;

private:
    void Show();
    static std::vector<int> SelectedRows(const QListWidget* w);

    WindowHost& host_;
    SamplePicker picker_;
    std::function<void(const QStringList&)> onOk_;
};

}  // namespace kalvora
