#pragma once
// The symbol and colour dialog (Form5, no caption): twelve symbol boxes and
// twelve colour swatches (Picture1 0..8 and 23..25; 9..20), the sample's
// symbol and colour as they were ("Actual", Picture1 41 and 39) and as
// picked ("NEW", 22 and 21), the scope of OK (Option1 "All samples",
// Option2 "only this sample") and Command1 "Ok (SpBar)", Command2
// "Cancel", which puts back the codes the sample had when the dialog
// opened.  The space bar on Cancel, on "only this sample" or on a box runs
// OK.  A line above the boxes names the sample the dialog acts on.
// InstallRedrawWindows also makes the graph popup's "Change Simbol/Color"
// open it and "Refresh" redraw every graph.

#include <QColor>
#include <QRadioButton>
#include <QWidget>

#include <array>

class QLabel;
class QPushButton;

namespace kalvora {

// The form name the window is registered, found and named under.
inline constexpr char kSymbolColourForm[] = "Form5";  // SymbolColourDialog

struct AppState;
class WindowHost;

// One box of the dialog: a glyph (in black, the 1 to 9 scale) or a plain
// colour; a click reports its index.
class SymbolBox : public QWidget {
    Q_OBJECT
public:
    SymbolBox(int index, QWidget* parent);
    int Index() const { return index_; }
    void SetGlyph(int code);  // 0: none
    int Glyph() const { return glyph_; }
    void SetColour(QColor c);
    QColor Colour() const { return colour_; }

signals:
    void clicked(int index);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int index_;
    int glyph_ = 0;
    QColor colour_ = Qt::white;
};

class SymbolColourDialog : public QWidget {
    Q_OBJECT
public:
    SymbolColourDialog(AppState& state, WindowHost& host, QWidget* parent = nullptr);

    // Prepares the dialog for the sample of the last hover on slot g; false
    // (nothing shown, nothing changed) when that name is no sample.
    [[nodiscard]] bool OpenFor(int g);

    SymbolBox* Box(int index) const { return boxes_[static_cast<size_t>(index)]; }
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QLabel* SampleLabel = nullptr;  // "Sample: <name>"

private:
    void Pick(int index);
    void Ok();

    AppState& state_;
    WindowHost& host_;
    std::array<SymbolBox*, 42> boxes_{};
};

void InstallRedrawWindows(AppState& state, WindowHost& host);

}  // namespace kalvora
