#pragma once
// Form6, the Operation window: derives new columns from the data set
// (arithmetic, geochemical, unit conversions, REE) and opens the filters.

#include <QWidget>

#include <functional>
#include <map>

class QComboBox;
class QPushButton;

namespace kalvora {

struct AppState;
class WindowHost;

class OperationWindow : public QWidget {
    Q_OBJECT
public:
    OperationWindow(AppState& state, WindowHost& host, QWidget* parent = nullptr);

    QComboBox* ListA() const { return combo1_; }
    QComboBox* ListB() const { return combo2_; }
    QComboBox* ChondriteList() const { return combo3_; }
    QPushButton* OkButton() const { return ok_; }
    // A button by its control name ("Command1" .. "Command29").
    QPushButton* Button(const QString& name) const;

    void OkClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* addButton(const QString& name, const QString& caption, QWidget* parent);
    // Runs an operation and, when it appended a column, lists it (when
    // `list`), captions its picker button and gives it a grid column.
    void makeColumn(const std::function<void()>& op, bool list);
    void feoTotal();
    void focusOk();
    void arithmetic(const QString& name);
    void constantOperation(bool divide);
    void openPicker(const QString& target);

    AppState& state_;
    WindowHost& host_;
    QComboBox* combo1_ = nullptr;
    QComboBox* combo2_ = nullptr;
    QComboBox* combo3_ = nullptr;
    QPushButton* ok_ = nullptr;
    std::map<QString, QPushButton*> buttons_;
};

}  // namespace kalvora
