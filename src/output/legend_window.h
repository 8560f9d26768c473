#pragma once
// Form20, the legend window: 30 slots of glyph box, code box and label box
// in three columns, the label editor, and Save, Copy, Refresh and Close.
// BuildLegend fills it; the window's Refresh runs the same build.

#include "output/legend.h"

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kalvora {

// The form name the window is registered, found and named under.
inline constexpr char kLegendForm[] = "Form20";  // LegendWindow
// What the legend says when there is no data set to take its pairs from.
inline const QString kLegendWithoutData = QStringLiteral("An Error Occurred: open an input file first");

struct AppState;
class WindowHost;

// A glyph box: the symbol of a code drawn in a colour, in a box whose
// coordinates run 1..9 from left to right and from bottom to top.
class LegendGlyphBox : public QWidget {
    Q_OBJECT
public:
    explicit LegendGlyphBox(int index, QWidget* parent = nullptr);
    void SetGlyph(int code, QRgb colour);
    void ClearGlyph();
    int Code() const { return code_; }
    QRgb Colour() const { return colour_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int code_ = 0;
    QRgb colour_ = 0;
};

class LegendWindow : public QWidget {
    Q_OBJECT
public:
    LegendWindow(AppState& state, WindowHost& host, QWidget* parent = nullptr);

    // BuildLegend: nothing without a loaded data set; otherwise writes
    // legend.txt, then fills the slots, labels and width and shows the
    // window.  A list file that cannot be written changes nothing.
    void Build();
    void CopyClick();
    void SaveClick();
    void CloseClick();
    // A mouse-down on label box i (0..29): stores an open edit and opens
    // the editor on the box.
    void LabelMouseDown(int i);
    // Enter in the editor: stores the edit and closes the editor (the
    // space bar types a blank).
    void EditorEnter();

    // The label each slot 1..30 shows (index 0 and 31..40 empty).
    LegendLabels ShownLabels() const;
    // Width of the form in twips, as the build set it.
    int WidthTwips() const { return widthTwips_; }

    LegendGlyphBox* Picture1(int i) const { return glyphs_[static_cast<size_t>(i)]; }
    QLabel* Label1(int i) const { return labels_[static_cast<size_t>(i)]; }
    QLabel* Label2() const { return title_; }
    QLineEdit* Text1() const { return editor_; }
    QPushButton* Command1() const { return close_; }
    QPushButton* Command2() const { return copy_; }
    QPushButton* Command3() const { return save_; }
    QPushButton* Command4() const { return refresh_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setWidthTwips(int twips);
    void storeEdit();

    AppState& state_;
    WindowHost& host_;
    std::array<LegendGlyphBox*, kLegendSlots> glyphs_{};
    std::array<QLabel*, 2 * kLegendSlots> labels_{};
    QLabel* title_ = nullptr;
    QLineEdit* editor_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* copy_ = nullptr;
    QPushButton* refresh_ = nullptr;
    QPushButton* close_ = nullptr;
    int widthTwips_ = 5460;
};

}  // namespace kalvora
