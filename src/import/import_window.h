#pragma once
// The import progress window Form15 and the File > Import commands.

#include <QWidget>

class QLabel;
class QProgressBar;

namespace kalvora {

struct AppState;
class WindowHost;

// The progress window: a fixed tool window without caption text, its label
// above its progress bar (minimum 0).
class ImportProgressWindow : public QWidget {
    Q_OBJECT
public:
    explicit ImportProgressWindow(QWidget* parent = nullptr);
    QLabel* Label1() const { return label_; }
    QProgressBar* ProgressBar1() const { return bar_; }

private:
    QLabel* label_;
    QProgressBar* bar_;
};

// Registers Form15 and gives the items opzImportWSymbol, opzRoc and the
// hidden opzopenxls their commands.
void InstallImportWindows(AppState& state, WindowHost& host);

}  // namespace kalvora
