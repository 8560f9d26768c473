#pragma once
// A headless picture box: a persistent image with a user scale and the
// drawing methods graph code uses (Line with box options, Circle, Print at
// the current position, Cls), text measured in scale units, and pictures
// nested in one another.  A widget shows it: it paints Image() and, over
// it, each visible child at ChildPixelRect(), and repaints on changed().
//
// Geometry.  Left, Top, Width, Height are in the container's units: window
// pixels for a top-level picture, the container's scale units for a nested
// one.  The image is PixelWidth() by PixelHeight() pixels.
//
// Scale.  A fresh picture is scaled in pixels (ScaleLeft 0, ScaleTop 0,
// ScaleWidth and ScaleHeight its pixel size) and follows its size.  Scale()
// sets a user scale that stays when the picture is resized; ScaleHeight is
// negative when y grows upwards.  TextWidth and TextHeight, like every
// length in scale units, carry the sign of the scale (TextHeight is
// negative on a picture whose y grows upwards), so CurrentY += TextHeight
// moves down the screen.
//
// Drawing goes through a DrawingSurface in pixels of the image; a test can
// put a RecordingSurface in front of it with AttachRecorder.

#include "platform/drawing_surface.h"
#include "platform/image_surface.h"

#include <QImage>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QRgb>

#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace kalvora {

class RecordingSurface;

class PictureBox : public QObject {
    Q_OBJECT
public:
    explicit PictureBox(QObject* parent = nullptr);
    ~PictureBox() override;

    // ---- nesting ----
    // Places this picture inside `container` (nullptr: top level).
    void SetContainer(PictureBox* container);
    PictureBox* Container() const { return container_; }
    // Rectangle of this picture in pixels of its container's image.
    QRect PixelRectInContainer() const;

    // ---- geometry (container units) ----
    double Left() const { return left_; }
    double Top() const { return top_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    void SetLeft(double v);
    void SetTop(double v);
    void SetWidth(double v);
    void SetHeight(double v);
    void Move(double left, double top, double width, double height);
    int PixelWidth() const { return image_.width(); }
    int PixelHeight() const { return image_.height(); }

    bool Visible() const { return visible_; }
    void SetVisible(bool v);

    // ---- scale ----
    double ScaleLeft() const { return scaleLeft_; }
    double ScaleTop() const { return scaleTop_; }
    double ScaleWidth() const { return scaleWidth_; }
    double ScaleHeight() const { return scaleHeight_; }
    // User scale with (x1, y1) at the top left and (x2, y2) at the bottom right.
    void Scale(double x1, double y1, double x2, double y2);
    // Back to the pixel scale.
    void ScalePixels();
    // Scale units <-> image pixels (mouse positions come in pixels).
    QPointF ToPixels(double x, double y) const;
    QPointF FromPixels(QPointF pixel) const;
    double ScaleXFromPixels(double px) const { return FromPixels(QPointF(px, 0)).x(); }
    double ScaleYFromPixels(double py) const { return FromPixels(QPointF(0, py)).y(); }

    // ---- drawing state (stays until changed) ----
    int DrawWidth = 1;  // pixels
    int DrawStyle = 0;  // 0 solid, 1 dash, 2 dot
    int FillStyle = 1;  // 0 solid, 1 transparent, 2..7 hatches
    QRgb FillColor = qRgb(0, 0, 0);
    QRgb ForeColor = qRgb(0, 0, 0);
    double FontSize = 8.25;  // points (96 pixels per inch)
    bool FontBold = false;
    double CurrentX = 0;
    double CurrentY = 0;
    QRgb BackColor() const { return backColour_; }
    void SetBackColor(QRgb c);  // clears, as the toolkit's picture box does

    // ---- drawing methods (scale units) ----
    enum class LineKind { Line, Box, FilledBox };
    // A segment, or with Box the rectangle between two corners outlined in
    // the colour and filled as FillStyle and FillColor say, or with
    // FilledBox filled in the colour.  No colour: ForeColor.  Leaves the
    // current position at (x2, y2).
    void Line(double x1, double y1, double x2, double y2, std::optional<QRgb> colour = std::nullopt,
              LineKind kind = LineKind::Line);
    // A circle about (x, y); the radius is measured along the x axis.
    // Filled as FillStyle and FillColor say.  Current position: the centre.
    void Circle(double x, double y, double radius, std::optional<QRgb> colour = std::nullopt);
    // Prints at the current position (its top-left corner) in ForeColor
    // with FontSize and FontBold; then the current position goes to the
    // start of the next line.
    void Print(const QString& text);
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;
    // Fills with BackColor and puts the current position at (0, 0).
    void Cls();

    // ---- shape controls ----
    // Filled circles laid over the picture as movable markers (the hover
    // marker, the pattern markers).  They are not part of the image: the
    // widget paints the visible ones over it.  Centre in scale units, size
    // in twips.
    struct Shape {
        bool visible = false;
        double x = 0, y = 0;
        int widthTwips = 0, heightTwips = 0;
        QRgb fill = qRgb(255, 0, 0);
        bool border = false;  // a black outline
    };
    // Adds a hidden shape; answers its index.
    int AddShape(int widthTwips, int heightTwips, QRgb fill, bool border);
    int ShapeCount() const { return static_cast<int>(shapes_.size()); }
    const Shape& ShapeAt(int i) const { return shapes_.at(static_cast<size_t>(i)); }
    // Centres shape i on (x, y) and shows it.
    void ShowShapeAt(int i, double x, double y);
    void HideShape(int i);
    // Sets the fill colour of shape i (shown or not).
    void SetShapeFill(int i, QRgb fill);
    // Shape i's rectangle in image pixels.
    QRectF ShapePixelRect(int i) const;

    // ---- drawing passes ----
    // Between BeginPass and the matching EndPass (they nest) the picture
    // announces its changes once, at the outermost EndPass, instead of once
    // per primitive: a pass of 5000 symbols repaints its window once.
    void BeginPass() { ++passDepth_; }
    void EndPass();

    // ---- the image ----
    const QImage& Image() const;
    // Routes drawing through `recorder` (which forwards to the image);
    // nullptr detaches it.
    void AttachRecorder(RecordingSurface* recorder);

signals:
    // Drawn on, cleared, moved, resized, rescaled or shown/hidden.
    void changed();
    // Cleared by Cls (every redraw starts so), before changed().
    void cleared();

private:
    void Resize();
    void ChildGeometryChanged();
    DrawingSurface& Device();
    FontSpec CurrentFont() const;
    double PxPerUnitX() const;
    double PxPerUnitY() const;
    void Changed() {
        if (passDepth_ > 0) changedInPass_ = true;
        else emit changed();
    }

    PictureBox* container_ = nullptr;
    std::vector<PictureBox*> children_;
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    bool customScale_ = false;
    double scaleLeft_ = 0, scaleTop_ = 0, scaleWidth_ = 0, scaleHeight_ = 0;
    QRgb backColour_ = qRgb(255, 255, 255);
    mutable QImage image_;
    std::unique_ptr<ImageSurface> surface_;
    std::vector<Shape> shapes_;
    RecordingSurface* recorder_ = nullptr;
    int passDepth_ = 0;
    bool changedInPass_ = false;
};

// A drawing pass over a graph's pictures, ended when it goes out of scope.
class PicturePass {
public:
    explicit PicturePass(std::initializer_list<PictureBox*> pictures) : pictures_(pictures) {
        for (PictureBox* p : pictures_)
            if (p) p->BeginPass();
    }
    ~PicturePass() {
        for (PictureBox* p : pictures_)
            if (p) p->EndPass();
    }
    PicturePass(const PicturePass&) = delete;
    PicturePass& operator=(const PicturePass&) = delete;

private:
    std::vector<PictureBox*> pictures_;
};

}  // namespace kalvora
