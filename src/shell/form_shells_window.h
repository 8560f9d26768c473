#pragma once
// The dialog and tool windows that the main window creates hidden at
// start-up and that later work fills: each is a child window of the main
// window with its caption.  The sample lists, grids and column lists that the
// data-file reader already fills are here so that it can fill them.

#include <QWidget>

#include <vector>

class QComboBox;

namespace kalvora {

class ShellForm : public QWidget {
    Q_OBJECT
public:
    // number: the form's number (Form<number>); caption: its window title.
    ShellForm(int number, const QString& caption, QWidget* parent = nullptr);
    int Number() const { return number_; }

    // Sample lists that receive every sample name at each data-file load.
    const std::vector<QComboBox*>& SampleLists() const { return sampleLists_; }

    QComboBox* AddSampleList(const QString& name, const QString& frameCaption);

private:
    int number_;
    std::vector<QComboBox*> sampleLists_;
};

// The caption of Form<number> (empty text when the form has none yet).
QString ShellFormCaption(int number);

// Creates Form<number> with its caption and the controls named above.
ShellForm* CreateShellForm(int number, QWidget* parent = nullptr);

}  // namespace kalvora
