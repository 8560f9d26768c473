#pragma once
// A small GDI-like drawing device.  Three things implement it: the enhanced
// metafile writer (Metafile), the screen picture's image device
// (ImageSurface, behind PictureBox) and a recorder (RecordingSurface) that
// tests put in front of either one to see every call of a drawing pass in
// order.
//
// Coordinates are 32-bit logical units (metafile units, or pixels of a
// picture's image), x to the right and y downwards.  Drawing objects (pens,
// brushes, fonts) are created, selected, and deleted by handle, as GDI does;
// SelectObject answers the handle of the object of the same kind that it
// replaced, so the caller can put it back.

#include <QByteArray>
#include <QPointF>
#include <QRect>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace kalvora {

using GdiHandle = uint32_t;

// GDI colour: red in the lowest byte, then green, then blue; top byte 0.
using ColorRef = uint32_t;
inline constexpr ColorRef MakeColorRef(int r, int g, int b) {
    return static_cast<ColorRef>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

// Stock objects, selected in every fresh device: black pen, white brush,
// system font.  The values are those of the enhanced-metafile format.
inline constexpr GdiHandle kStockWhiteBrush = 0x80000000u;
inline constexpr GdiHandle kStockNullBrush = 0x80000005u;
inline constexpr GdiHandle kStockBlackPen = 0x80000007u;
inline constexpr GdiHandle kStockNullPen = 0x80000008u;
inline constexpr GdiHandle kStockSystemFont = 0x8000000Du;
inline constexpr bool IsStockObject(GdiHandle h) { return (h & 0x80000000u) != 0; }

// Pen styles (0 solid, 1 dash, 2 dot, 5 invisible) as GDI numbers them.
inline constexpr int kPenSolid = 0;
inline constexpr int kPenDot = 2;
inline constexpr int kPenNull = 5;

// Raster operations used by the program.
inline constexpr int kRop2CopyPen = 13;
inline constexpr int kRop2MaskPen = 9;

// The coordinate range every device draws in: GDI keeps world coordinates to
// 27 bits, and a shape held inside it leaves room for its sums and widths in
// 32 bits.  A shape reaching beyond it lies far off any picture and is not
// drawn (its arithmetic would overflow), never wrapped onto the picture.
inline constexpr int64_t kDeviceCoordinateLimit = int64_t{1} << 27;
// (False for a value that is not a number.)
inline constexpr bool OnDevice(double centre, double reach = 0) {
    const double r = reach < 0 ? -reach : reach;
    return centre - r >= double(-kDeviceCoordinateLimit) && centre + r <= double(kDeviceCoordinateLimit);
}

// The part of the segment a-b inside the device's range (clipped, so its
// direction is kept), or nullopt when none of it is, or a coordinate is not
// a number.
std::optional<std::pair<QPointF, QPointF>> ClipSegmentToDevice(QPointF a, QPointF b);

// Mapping and background modes.
inline constexpr int kMapModeText = 1;
inline constexpr int kBkTransparent = 1;
inline constexpr int kBkOpaque = 2;

struct PenSpec {
    int style = kPenSolid;
    int width = 1;
    ColorRef colour = 0;
    bool operator==(const PenSpec&) const = default;
};

struct BrushSpec {
    bool hatched = false;
    int hatch = 0;  // 0 horizontal .. 5 diagonal cross, when hatched
    ColorRef colour = 0;
    bool operator==(const BrushSpec&) const = default;
};

struct FontSpec {
    int height = 0;  // negative: character height; positive: cell height
    int width = 0;
    int escapement = 0;  // tenths of a degree, counter-clockwise
    int orientation = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int charSet = 1;       // default character set
    int outPrecision = 7;  // TrueType fonts only
    int clipPrecision = 0;
    int quality = 0;
    int pitchAndFamily = 0;
    QString face;
    bool operator==(const FontSpec&) const = default;
};

// Flags of DrawTextInRect, as GDI's DrawText numbers them.
inline constexpr int kDtCenter = 1;
inline constexpr int kDtRight = 2;
inline constexpr int kDtWordBreak = 16;
inline constexpr int kDtExternalLeading = 512;

class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    virtual GdiHandle CreatePen(const PenSpec& pen) = 0;
    virtual GdiHandle CreateBrush(const BrushSpec& brush) = 0;
    virtual GdiHandle CreateFont(const FontSpec& font) = 0;
    // Selects the object; answers the object of its kind that was selected
    // before, or 0 when the handle names no object.
    virtual GdiHandle SelectObject(GdiHandle object) = 0;
    // False when the handle names no live object.
    virtual bool DeleteObject(GdiHandle object) = 0;

    virtual void SetMapMode(int mode) = 0;
    virtual void SetBkMode(int mode) = 0;
    virtual void SetTextColor(ColorRef colour) = 0;
    // Answers the previous raster operation.
    virtual int SetROP2(int mode) = 0;

    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    virtual void Polyline(const std::vector<QPoint>& points) = 0;
    virtual void Polygon(const std::vector<QPoint>& points) = 0;
    virtual void Rectangle(int left, int top, int right, int bottom) = 0;
    virtual void Ellipse(int left, int top, int right, int bottom) = 0;
    // One line of 8-bit text, its top-left corner at (x, y).
    virtual void TextOut(int x, int y, const QByteArray& text) = 0;
    // Text word-wrapped into a rectangle and clipped to it (kDt* flags).
    virtual void DrawTextInRect(const QRect& rect, const QByteArray& text, int flags) = 0;

    // Clipping to a region given as rectangles; an empty list removes it.
    virtual void SetClipRects(const std::vector<QRect>& rects) = 0;
};

}  // namespace kalvora
