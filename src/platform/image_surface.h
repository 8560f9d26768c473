#pragma once
// The DrawingSurface of a picture's persistent image: GDI-like calls
// painted with QPainter onto a QImage, coordinates in pixels of the image.
// Text needs a QGuiApplication (fonts).

#include "platform/drawing_surface.h"

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <map>
#include <memory>

namespace kalvora {

class ImageSurface : public DrawingSurface {
public:
    explicit ImageSurface(QImage* image) : image_(image) {}
    ~ImageSurface() override { End(); }

    // Ends painting, so that the image can be read, resized or replaced.
    void End();
    static QFont ToQFont(const FontSpec& desc);

    GdiHandle CreatePen(const PenSpec& pen) override;
    GdiHandle CreateBrush(const BrushSpec& brush) override;
    GdiHandle CreateFont(const FontSpec& font) override;
    GdiHandle SelectObject(GdiHandle object) override;
    bool DeleteObject(GdiHandle object) override;
    void SetMapMode(int) override {}
    void SetBkMode(int mode) override { bkMode_ = mode; }
    void SetTextColor(ColorRef colour) override { textColour_ = colour; }
    int SetROP2(int mode) override;
    void MoveTo(int x, int y) override { pos_ = QPoint(x, y); }
    void LineTo(int x, int y) override;
    void Polyline(const std::vector<QPoint>& points) override;
    void Polygon(const std::vector<QPoint>& points) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void TextOut(int x, int y, const QByteArray& text) override;
    void DrawTextInRect(const QRect& rect, const QByteArray& text, int flags) override;
    void SetClipRects(const std::vector<QRect>& rects) override;

private:
    QPainter& Painter();
    void Prepare(bool withBrush);

    QImage* image_;
    std::unique_ptr<QPainter> painter_;
    struct Obj {
        int kind;  // 0 pen, 1 brush, 2 font
        PenSpec pen;
        BrushSpec brush;
        FontSpec font;
    };
    std::map<GdiHandle, Obj> objects_;
    GdiHandle pen_ = kStockBlackPen, brush_ = kStockWhiteBrush, font_ = kStockSystemFont;
    int rop2_ = kRop2CopyPen;
    int bkMode_ = kBkOpaque;
    ColorRef textColour_ = 0;
    QPoint pos_;
    std::vector<QRect> clip_;

    // The pen, brush and modes the painter holds from the last primitive.
    struct Applied {
        bool valid = false;
        bool nullPen = false, nullBrush = true;
        PenSpec pen;
        BrushSpec brush;
        int bkMode = 0, rop2 = 0;
        bool operator==(const Applied&) const = default;
    };
    Applied applied_;
};

}  // namespace kalvora
