#pragma once
// A DrawingSurface that records every call, in order, with its arguments
// and answers.  Put in front of another surface (the metafile or a
// picture's image) it forwards each call and records that surface's
// answers; alone it hands out handles itself (the lowest free one, from 1)
// and tracks the selected objects as a device would.

#include "platform/drawing_surface.h"

#include <QStringList>

#include <map>

namespace kalvora {

class RecordingSurface : public DrawingSurface {
public:
    struct Op {
        enum Kind {
            CreatePen,
            CreateBrush,
            CreateFont,
            Select,
            Delete,
            MapMode,
            BkMode,
            TextColor,
            Rop2,
            MoveTo,
            LineTo,
            Polyline,
            Polygon,
            Rectangle,
            Ellipse,
            TextOut,
            TextInRect,
            Clip
        } kind;
        PenSpec pen;
        BrushSpec brush;
        FontSpec font;
        GdiHandle handle = 0;  // object created, selected or deleted
        GdiHandle result = 0;  // answer of Select (previous object)
        int value = 0;         // mode, colour, flags
        std::vector<QPoint> points;
        QRect rect;
        std::vector<QRect> rects;
        QByteArray text;

        // One line such as "Polyline (10,20) (30,20)" or
        // "CreatePen style 0 width 1 colour 000000 -> 1".
        QString ToString() const;
    };

    explicit RecordingSurface(DrawingSurface* forward = nullptr) : forward_(forward) {}
    void SetForward(DrawingSurface* forward) { forward_ = forward; }

    const std::vector<Op>& Ops() const { return ops_; }
    QStringList Lines() const;
    void Clear() { ops_.clear(); }
    // Handles created and not yet deleted.
    int LiveObjects() const { return static_cast<int>(live_.size()); }

    GdiHandle CreatePen(const PenSpec& pen) override;
    GdiHandle CreateBrush(const BrushSpec& brush) override;
    GdiHandle CreateFont(const FontSpec& font) override;
    GdiHandle SelectObject(GdiHandle object) override;
    bool DeleteObject(GdiHandle object) override;
    void SetMapMode(int mode) override;
    void SetBkMode(int mode) override;
    void SetTextColor(ColorRef colour) override;
    int SetROP2(int mode) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Polyline(const std::vector<QPoint>& points) override;
    void Polygon(const std::vector<QPoint>& points) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void TextOut(int x, int y, const QByteArray& text) override;
    void DrawTextInRect(const QRect& rect, const QByteArray& text, int flags) override;
    void SetClipRects(const std::vector<QRect>& rects) override;

private:
    enum class ObjKind { Pen, Brush, Font };
    GdiHandle Allocate(ObjKind kind);
    // Records a creation: the handle the forwarded surface gave
    // (`forwarded`, when there is one) or one of our own.
    GdiHandle Created(Op op, ObjKind kind, GdiHandle forwarded);

    DrawingSurface* forward_;
    std::vector<Op> ops_;
    std::map<GdiHandle, ObjKind> live_;
    GdiHandle pen_ = kStockBlackPen, brush_ = kStockWhiteBrush, font_ = kStockSystemFont;
    int rop2_ = kRop2CopyPen;
};

}  // namespace kalvora
