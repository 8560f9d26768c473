#include "platform/picture_box.h"

#include "canvas/canvas_test_util.h"
#include "platform/recording_surface.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

namespace kalvora {
namespace {

TEST(PictureBox, UserScaleWithYUpwardsAndMousePositions) {
    PictureBox p;
    p.Move(0, 0, 630, 430);
    EXPECT_EQ(p.ScaleWidth(), 630);  // pixel scale follows the size
    EXPECT_EQ(p.ScaleHeight(), 430);
    p.Scale(0, 430, 630, 0);
    EXPECT_EQ(p.ScaleHeight(), -430);
    struct Case {
        double x, y, px, py;
    };
    for (const Case& c :
         std::vector<Case>{{0, 430, 0, 0}, {630, 0, 630, 430}, {100, 100, 100, 330}, {600, 400, 600, 30}}) {
        EXPECT_EQ(p.ToPixels(c.x, c.y), QPointF(c.px, c.py));
        EXPECT_EQ(p.FromPixels(QPointF(c.px, c.py)), QPointF(c.x, c.y));
    }
    // A resize keeps the user scale.
    p.Move(0, 0, 1260, 860);
    EXPECT_EQ(p.ScaleHeight(), -430);
    EXPECT_DOUBLE_EQ(p.ScaleYFromPixels(860), 0);
}

TEST(PictureBox, NestedPictureIsPlacedAndSizedInItsContainersScale) {
    PictureBox outer, inner;
    outer.Move(0, 0, 500, 500);
    outer.Scale(0, 500, 500, 0);
    inner.SetContainer(&outer);
    inner.Move(100, 470, 370, 370);
    EXPECT_EQ(inner.PixelWidth(), 370);
    EXPECT_EQ(inner.PixelRectInContainer(), QRect(100, 30, 370, 370));
    // The container's scale halves: the nested picture follows.
    outer.Scale(0, 1000, 1000, 0);
    EXPECT_EQ(inner.PixelWidth(), 185);
    inner.Scale(0, 4, 16, 0);
    EXPECT_DOUBLE_EQ(inner.ScaleXFromPixels(185), 16);
}

TEST(PictureBox, BoxesAndCirclesFillAsTheFillSettingsSay) {
    PictureBox p;
    p.Move(0, 0, 100, 100);
    p.Scale(0, 100, 100, 0);
    p.FillStyle = 0;
    p.FillColor = qRgb(0, 0, 255);
    p.Line(10, 10, 40, 40, qRgb(255, 0, 0), PictureBox::LineKind::Box);
    EXPECT_EQ(p.Image().pixel(25, 75), qRgb(0, 0, 255));  // inside: fill colour
    EXPECT_EQ(p.Image().pixel(10, 75), qRgb(255, 0, 0));  // edge: line colour
    p.Line(60, 10, 90, 40, qRgb(0, 128, 0), PictureBox::LineKind::FilledBox);
    EXPECT_EQ(p.Image().pixel(75, 75), qRgb(0, 128, 0));
    p.FillStyle = 1;
    p.Line(10, 60, 40, 90, qRgb(255, 0, 0), PictureBox::LineKind::Box);
    EXPECT_EQ(p.Image().pixel(25, 25), qRgb(255, 255, 255));  // transparent: untouched
    EXPECT_EQ(p.CurrentX, 40);
    EXPECT_EQ(p.CurrentY, 90);

    // The circle's radius runs along x: on a scale of 2 units per pixel
    // across, radius 20 is 10 pixels.
    PictureBox q;
    RecordingSurface rec;
    q.Move(0, 0, 100, 100);
    q.Scale(0, 0, 200, 100);
    q.AttachRecorder(&rec);
    q.Circle(100, 50, 20);
    EXPECT_TRUE(rec.Lines().contains("Ellipse (40,40)-(61,61)"));
    EXPECT_EQ(q.CurrentX, 100);
}

// A point far off the picture (a point-file value of 675000040 on an axis of
// 0 to 100) neither wraps onto the picture nor overflows: shapes there are
// skipped, a line to it is drawn towards it in its own direction.
TEST(PictureBox, FarOffShapesAreSkippedAndLinesKeepTheirDirection) {
    PictureBox p;
    RecordingSurface rec;
    p.Move(0, 0, 100, 100);
    p.Scale(0, 100, 100, 0);
    p.AttachRecorder(&rec);
    const double far = 675000040.0;
    for (const double x : {far, -far, 1e300}) {
        SCOPED_TRACE(x);
        rec.Clear();
        p.FillStyle = 0;
        p.Circle(x, 50, 2);
        p.Circle(50, x, 2);
        p.Line(x, 10, x + 5, 20, std::nullopt, PictureBox::LineKind::Box);
        p.Line(10, 10, x, 20, std::nullopt, PictureBox::LineKind::FilledBox);
        for (const QString& line : rec.Lines()) {
            EXPECT_FALSE(line.startsWith("Ellipse")) << line.toStdString();
            EXPECT_FALSE(line.startsWith("Rectangle")) << line.toStdString();
        }
    }
    rec.Clear();
    p.Line(0, 50, far, 50);  // along y = 50 (pixel row 50) to the right
    QString drawn;
    for (const QString& line : rec.Lines())
        if (line.startsWith("Polyline")) drawn = line;
    EXPECT_EQ(drawn, QStringLiteral("Polyline (0,50) (134217728,50)"));
    for (int x = 0; x < 100; x += 9) EXPECT_EQ(p.Image().pixel(x, 50), qRgb(0, 0, 0)) << x;
    EXPECT_EQ(p.Image().pixel(50, 40), qRgb(255, 255, 255));
}

TEST(PictureBox, PrintAdvancesTheCurrentPositionInScaleUnits) {
    ASSERT_TRUE(test::EnsureGuiApplication());
    PictureBox p;
    p.Move(0, 0, 200, 200);
    p.Scale(0, 100, 100, 0);  // two pixels per unit, y upwards
    p.FontSize = 10;
    const double w = p.TextWidth("SiO2");
    const double h = p.TextHeight("SiO2");
    EXPECT_GT(w, 0);
    EXPECT_LT(h, 0);  // y grows upwards
    QFont f("Arial");
    f.setPixelSize(13);
    EXPECT_DOUBLE_EQ(w, QFontMetrics(f).horizontalAdvance("SiO2") / 2.0);
    p.CurrentX = 30;
    p.CurrentY = 80;
    int changes = 0;
    QObject::connect(&p, &PictureBox::changed, [&] { ++changes; });
    p.Print("SiO2");
    EXPECT_GT(changes, 0);
    EXPECT_DOUBLE_EQ(p.CurrentY, 80 + h);
    EXPECT_DOUBLE_EQ(p.CurrentX, 0);
    p.Cls();
    EXPECT_EQ(p.CurrentX, 0);
    EXPECT_EQ(p.CurrentY, 0);
    EXPECT_EQ(p.Image().pixel(60, 40), qRgb(255, 255, 255));
}

}  // namespace
}  // namespace kalvora
