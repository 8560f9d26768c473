#pragma once
// BackGrnd: the data window.  The data grid FG1 with every sample's symbol
// code, colour code, plot flag and values; the twelve symbol glyphs and the
// twelve colour swatches of the palette beside it; double-click on a value
// to change it; closing the window ends the work with the data set.

#include <QWidget>

#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;

namespace kalvora {

struct AppState;
class FlexGridWidget;
class Prompter;
class WindowHost;

// One box of the Picture1 array: a symbol glyph (boxes 0..8 and 21..23) or a
// colour swatch (boxes 9..20).
class PaletteBox : public QWidget {
    Q_OBJECT
public:
    PaletteBox(AppState& state, int index, QWidget* parent = nullptr);
    int Index() const { return index_; }
    bool IsSwatch() const { return index_ >= 9 && index_ <= 20; }
    // The code the box shows: the colour code of a swatch, else the symbol code.
    int Code() const;

signals:
    void clicked(int index);
    void doubleClicked(int index);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    AppState& state_;
    int index_;
};

// The data window's outer size, frame included, in twips: the size its form
// was designed at and opens at (the user can resize and maximise it).
inline constexpr int kDataWindowWidthTwips = 11460;
inline constexpr int kDataWindowHeightTwips = 7950;

class BackGrnd : public QWidget {
    Q_OBJECT
public:
    // host: the main window, which shows and hides this window, gives the
    // change-value window (Form35) and the grid's popup menu (mnupopup2).
    BackGrnd(AppState& state, WindowHost& host, QWidget* parent = nullptr);

    // The save that the closing question's Yes runs: true when a file was
    // written.  Installed by the main window; without one, Yes keeps the
    // window open as a failed save would.
    std::function<bool()> saveDataSet;

    // The closing question while data are loaded: true when the data may go
    // (No, or Yes and the save succeeded), false on Cancel or a failed save.
    [[nodiscard]] bool SaveQuestion();

    FlexGridWidget* Grid() const { return grid_; }
    // Picture1(i), i = 0..23.
    PaletteBox* Box(int i) const { return boxes_[static_cast<size_t>(i)]; }
    // The box that shows symbol code c (1..12) / colour code c (1..12).
    PaletteBox* GlyphBox(int code) const;
    PaletteBox* SwatchBox(int code) const;
    QPushButton* HideButton() const { return hide_; }

    // ---- events ----
    void GridKeyPress(QChar ch);
    void BoxClick(int i);
    void BoxDoubleClick(int i);
    void GridDoubleClick();
    // The right button released over the grid, at a global point.
    void GridRightClick(QPoint globalPos);

signals:
    // The window closed (its question passed); it is deleted afterwards and
    // created again when needed.
    void closedForGood();

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void createSteps();
    void placeByHeight();
    // The closing question; false keeps the window open.
    bool confirmClose();

    AppState& state_;
    WindowHost& host_;
    FlexGridWidget* grid_ = nullptr;
    std::array<PaletteBox*, 24> boxes_{};
    QPushButton* hide_ = nullptr;
    QGroupBox* frameSymbol_ = nullptr;
    QGroupBox* frameColour_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    bool closed_ = false;
};

}  // namespace kalvora
