#pragma once
// The graph window of one graph slot, as the drawing code sees it: caption,
// Tag, outer size in twips, inner size in pixels, shown or not, and its two
// picture boxes.  It holds no widget; the graph window class (FRMPICTURE)
// shows one of these as an MDI child and follows its signals:
//
//   captionChanged(text)  -> set the window title
//   sizeChanged()         -> resize the MDI child to WidthTwips() x HeightTwips()
//                            (15 twips to a pixel, frame included)
//   shown()               -> show the child (modeless)
//   hidden()              -> hide the child (the slot stays in use)
//   closed()              -> the window was closed; drop the child
//   picture1 / Picture2 changed() -> repaint (Picture2 lies inside picture1
//                            at Picture2.PixelRectInContainer(), when Visible())
//
// Mouse positions arrive in image pixels; picture.FromPixels() turns them
// into the picture's scale units.  When the user closes the MDI child, the
// widget calls CloseGraphWindow(state, slot) (graph_slots.h), which frees the
// slot and emits closed().
//
// Initial properties (a window created again after a close starts from
// these): caption "Form2", 2160 x 1440 twips, not shown; picture1 at (0, 0),
// draw width 2, solid fill style, black text on a white ground; Picture2
// inside picture1, hidden, white ground, pixel scale.

#include "platform/units.h"
#include "platform/picture_box.h"

#include <QObject>
#include <QString>

namespace kalvora {

class GraphWindowModel : public QObject {
    Q_OBJECT
public:
    static constexpr int kInitialWidthTwips = 2160;
    static constexpr int kInitialHeightTwips = 1440;
    // Fixed frame allowance of the window's border and title bar: the inner
    // size is the outer size in pixels less these.
    static constexpr int kFrameWidthPx = 8;
    static constexpr int kFrameHeightPx = 30;

    explicit GraphWindowModel(int slot, QObject* parent = nullptr);

    int Slot() const { return slot_; }

    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    const QString& Tag() const { return tag_; }
    void SetTag(const QString& tag) { tag_ = tag; }

    int WidthTwips() const { return widthTwips_; }
    int HeightTwips() const { return heightTwips_; }
    void SetSizeTwips(int width, int height);
    // Inner (client) size in pixels.
    int InnerWidth() const { return widthTwips_ / kTwipsPerPixel - kFrameWidthPx; }
    int InnerHeight() const { return heightTwips_ / kTwipsPerPixel - kFrameHeightPx; }
    // Grows the window in steps of `stepTwips` until its inner size holds
    // width x height pixels; never makes it smaller.
    void GrowToHold(int width, int height, int stepTwips);

    bool IsShown() const { return shown_; }
    void Show();
    void Hide();
    // Called by CloseGraphWindow once the slot state has been reset.
    void NotifyClosed();
    bool IsClosed() const { return closed_; }

    PictureBox picture1;
    PictureBox Picture2;

    // The shape markers: Shape1 (the sample under the mouse on picture1),
    // Shape2 (the same on Picture2) and Shape3 0..40 (the markers of the
    // highlighted REE or spider pattern, on Picture2): indices of the
    // pictures' shapes.
    static constexpr int kShape1 = 0;
    static constexpr int kShape2 = 0;
    static constexpr int kShape3First = 1;  // Shape3(i) is Picture2 shape 1 + i
    static constexpr int kShape3Count = 41;

signals:
    void captionChanged(const QString& caption);
    void sizeChanged();
    void shown();
    void hidden();
    void closed();

private:
    int slot_;
    QString caption_ = QStringLiteral("Form2");
    QString tag_;
    int widthTwips_ = kInitialWidthTwips;
    int heightTwips_ = kInitialHeightTwips;
    bool shown_ = false;
    bool closed_ = false;
};

}  // namespace kalvora
