#include "canvas/kalplot.h"

#include "canvas/graph_window_model.h"
#include "platform/metafile.h"
#include "platform/picture_box.h"
#include "platform/prompter.h"
#include "platform/recording_surface.h"
#include "state/app_state.h"
#include "state/log10.h"
#include "state/text_record_file.h"

#include <QPolygon>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kalvora {

namespace {

// The value of pi the drawing has always used for its angles.
constexpr double kPiDrawing = 3.14159265358979;
constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kWhite = 0xFFFFFFFFu;
const QString kCaptionEnd = QStringLiteral(" (Right mouse click for option - Double click to change)");

double Radians(double degrees) { return degrees * kPiDrawing / 180.0; }

std::vector<QRect> RegionRects(const QRegion& region) {
    std::vector<QRect> out;
    for (const QRect& r : region) out.push_back(r);
    return out;
}

}  // namespace

QRgb QBColour(int code) {
    static const QRgb table[16] = {qRgb(0, 0, 0),       qRgb(0, 0, 128),   qRgb(0, 128, 0),   qRgb(0, 128, 128),
                                   qRgb(128, 0, 0),     qRgb(128, 0, 128), qRgb(128, 128, 0), qRgb(192, 192, 192),
                                   qRgb(128, 128, 128), qRgb(0, 0, 255),   qRgb(0, 255, 0),   qRgb(0, 255, 255),
                                   qRgb(255, 0, 0),     qRgb(255, 0, 255), qRgb(255, 255, 0), qRgb(255, 255, 255)};
    return code >= 0 && code < 16 ? table[code] : table[0];
}

ColorRef ToColorRef(QRgb c) { return MakeColorRef(qRed(c), qGreen(c), qBlue(c)); }

std::optional<TernaryPoint> TernaryTransform(double a, double b, double c) {
    const double S = (a + b) + c;
    if (S == 0 || !std::isfinite(S)) return std::nullopt;
    const double A = (a / S) * 100.0;
    const double C = (c / S) * 100.0;
    const double K = 100.0 / 0.8660254038;
    TernaryPoint p;
    p.x = (K - ((100.0 - C) / 0.8660254038 - A / 1.73205)) / 115.47 * 75.5;
    p.y = A;
    const double H = 5000.0 * 0.8660254038;
    const double top = 200.0 + H;
    p.xm = ((p.x / 75.0) * 5000.0 + 200.0) / 10.0;
    p.ym = (top - (p.y / 100.0) * H) / 10.0;
    return p;
}

// ---------------------------------------------------------------------------
// construction, metafile

Kalplot& KalplotObj(AppState& state) { return state.KalplotInstance.Get<Kalplot>(state); }

Kalplot::Kalplot(AppState& state) : state_(state) {
    LineWidth = 1;
    LineStyle = 0;
    LineColor = kBlack;
    FillColor = kWhite;
    FillStyle = 8;
    BeginColor = kBlack;
    EndColor = kWhite;
    GradientFill = false;
    GradientAngle = 0;
    GradientType = 0;
}

Kalplot::~Kalplot() {
    if (!metaClosed_) CloseMeta();
    metaClosed_ = true;
}

void Kalplot::SetMetafileRecorder(RecordingSurface* recorder) {
    recorder_ = recorder;
    if (meta_) {
        if (recorder_) {
            recorder_->SetForward(meta_.get());
            dc_ = recorder_;
        } else {
            dc_ = meta_.get();
        }
    }
}

bool Kalplot::OpenMeta(const QString& MF, int32_t l, int32_t t, int32_t R, int32_t b) {
    // A pass that never reached its close leaves its file open: finish it
    // so it is complete on disk before the next one starts.
    if (meta_) CloseMeta();

    metaFrame_ = {l, t, RoundHalfEven(R * 7.3), RoundHalfEven(b * 7.3)};
    metawidth = metaFrame_[2] - metaFrame_[0];
    metaheight = metaFrame_[3] - metaFrame_[1];

    meta_ = Metafile::Create(std::filesystem::path(MF.toStdString()),
                             Metafile::Frame{metaFrame_[0], metaFrame_[1], metaFrame_[2], metaFrame_[3]});
    metaSlot_ = 0;
    if (!meta_) {
        dc_ = nullptr;
        return false;
    }
    if (recorder_) {
        recorder_->SetForward(meta_.get());
        dc_ = recorder_;
    } else {
        dc_ = meta_.get();
    }
    dc_->SetMapMode(kMapModeText);
    dc_->SetBkMode(kBkTransparent);
    currentPen_ = previousPen_ = currentBrush_ = previousBrush_ = 0;
    MetaFile = MF;
    metaClosed_ = false;
    return true;
}

void Kalplot::CloseMeta() {
    if (!meta_) return;
    const bool ok = meta_->Close();
    meta_.reset();
    dc_ = nullptr;
    if (recorder_) recorder_->SetForward(nullptr);
    GraphState& gs = state_.graphs;
    if (metaSlot_ >= 1 && metaSlot_ <= kGraphSlots) gs.GraphMetafileValid[metaSlot_] = ok ? -1 : 0;
    metaSlot_ = 0;
    if (ok) {
        ++hemf;
        metaClosed_ = true;
    }
}

void Kalplot::SetText(const QString& t, int32_t x, int32_t y, int32_t rot, int32_t fs, const QString& fnt,
                      int32_t ul) {
    if (!dc_) return;
    if (fs == 0) fs = 8;
    FontSpec f;
    f.height = -10 * fs;
    f.escapement = rot;
    f.orientation = rot;
    f.weight = 400;
    f.underline = ul != 0;
    f.face = fnt.isEmpty() ? QStringLiteral("Arial") : fnt;
    const GdiHandle font = dc_->CreateFont(f);
    const GdiHandle previous = dc_->SelectObject(font);
    dc_->TextOut(x, y, t.toLatin1());
    dc_->SelectObject(previous);
    dc_->DeleteObject(font);
}

void Kalplot::TextBox(const QString& ts, int32_t l, int32_t t, int32_t R, int32_t b, int32_t rot, int32_t /*fs*/,
                      QString& fnt, int32_t ul, int32_t j, int32_t k) {
    if (!dc_) return;
    if (GradientFill && k != 2) GradientBox(l, t, R, b, BeginColor, EndColor, GradientType);
    const int rl = RoundHalfEven(double(l) * kBoxResolution / 254), rt = RoundHalfEven(double(t) * kBoxResolution / 254);
    const int rr = RoundHalfEven(double(R) * kBoxResolution / 254), rb = RoundHalfEven(double(b) * kBoxResolution / 254);
    if (fnt.isEmpty()) fnt = QStringLiteral("Arial");
    FontSpec f;
    f.height = 0;
    f.escapement = rot;
    f.orientation = rot;
    f.underline = ul != 0;
    f.face = fnt;
    const GdiHandle font = dc_->CreateFont(f);
    const GdiHandle previous = dc_->SelectObject(font);
    if (k == 1) {
        pointBuffer_[0] = QPoint(rl, rt);
        pointBuffer_[1] = QPoint(rr, rt);
        pointBuffer_[2] = QPoint(rr, rb);
        pointBuffer_[3] = QPoint(rl, rb);
        pointBuffer_[4] = QPoint(rl, rt);
        dc_->Polyline(BufferPoints(5));
    } else if (k == 2) {
        dc_->Rectangle(rl, rt, rr, rb);
    }
    dc_->DrawTextInRect(QRect(QPoint(rl, rt), QSize(rr - rl, rb - rt)), ts.toLatin1(),
                        j + kDtWordBreak + kDtExternalLeading);
    dc_->SelectObject(previous);
    dc_->DeleteObject(font);
}

// ---------------------------------------------------------------------------
// pen and brush helpers

GdiHandle Kalplot::SelectPen(double width, double style, Colour colour) {
    if (!dc_) return 0;
    const int w = RoundHalfEven(width), s = RoundHalfEven(style);
    PenSpec desc;
    if (w > 0 || s > 0 || colour.has_value()) desc = PenSpec{s, w, ToColorRef(colour.value_or(kBlack))};
    else desc = PenSpec{LineStyle, LineWidth, ToColorRef(LineColor)};
    const GdiHandle pen = dc_->CreatePen(desc);
    previousPen_ = dc_->SelectObject(pen);
    currentPen_ = pen;
    return pen;
}

GdiHandle Kalplot::RestorePen() {
    if (!dc_) return 0;
    const GdiHandle r = dc_->SelectObject(previousPen_);
    dc_->DeleteObject(currentPen_);
    return r;
}

GdiHandle Kalplot::SelectBrush(Colour colour) {
    if (!dc_) return 0;
    const ColorRef c = ToColorRef(colour.value_or(FillColor));
    BrushSpec desc = (FillStyle >= 0 && FillStyle <= 5) ? BrushSpec{true, FillStyle, c} : BrushSpec{false, 0, c};
    const GdiHandle brush = dc_->CreateBrush(desc);
    currentBrush_ = brush;
    previousBrush_ = dc_->SelectObject(brush);
    return brush;
}

GdiHandle Kalplot::RestoreBrush() {
    if (!dc_) return 0;
    const GdiHandle r = dc_->SelectObject(previousBrush_);
    dc_->DeleteObject(currentBrush_);
    return r;
}

int16_t Kalplot::RedPart(int64_t col) { return static_cast<int16_t>(col % 256); }

int16_t Kalplot::GreenPart(int64_t col) {
    const double v = std::nearbyint(static_cast<double>(col & 0xFF00FF00LL) / 256.0);
    return static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
}

int16_t Kalplot::BluePart(int64_t col) {
    const double v = std::nearbyint(static_cast<double>(col & 0xFF0000LL) / 65536.0);
    return static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
}

// ---------------------------------------------------------------------------
// primitives

std::vector<QPoint> Kalplot::BufferPoints(int count) const {
    return std::vector<QPoint>(pointBuffer_.begin(), pointBuffer_.begin() + count);
}

void Kalplot::DrawBuffer(bool polygon, int count) {
    if (polygon) dc_->Polygon(BufferPoints(count));
    else dc_->Polyline(BufferPoints(count));
}

void Kalplot::GradientInRegion(const std::vector<QRect>& clip) {
    // The gradient helper selects pens of its own: keep the shape's pen.
    const GdiHandle cp = currentPen_, pp = previousPen_;
    dc_->SetClipRects(clip);
    GradientBox(gradientBounds_[0], gradientBounds_[1], gradientBounds_[2], gradientBounds_[3], BeginColor, EndColor,
                GradientType);
    dc_->SetClipRects({});
    currentPen_ = cp;
    previousPen_ = pp;
}

void Kalplot::CircleCore(int mode, int32_t x, int32_t y, int32_t R, int32_t pwidth, Colour pcol, int32_t psty,
                         Colour fcol) {
    if (!dc_) return;
    if (mode == 1) {
        const int32_t a = std::abs(R);
        gradientBounds_ = {x - a, y - a, x + a, y + a};
    }
    if (mode == 2) SelectPen(0, kPenNull, kDefaultColour);
    else SelectPen(pwidth, psty, pcol);
    if (mode == 1) {
        if (GradientFill)
            GradientInRegion(RegionRects(QRegion(QRect(x - R, y - R, 2 * R, 2 * R), QRegion::Ellipse)));
        const int previous = dc_->SetROP2(kRop2MaskPen);
        dc_->Ellipse(x - R, y - R, x + R, y + R);
        dc_->SetROP2(previous);
    } else {
        SelectBrush(fcol);
        dc_->Ellipse(x - R, y - R, x + R, y + R);
        RestoreBrush();
    }
    RestorePen();
}

void Kalplot::L_Circle(int32_t x, int32_t y, int32_t R, int32_t pwidth, Colour pcol, int32_t psty) {
    CircleCore(1, x, y, R, pwidth, pcol, psty, kDefaultColour);
}

void Kalplot::F_Circle(int32_t x, int32_t y, int32_t R, Colour fcol) {
    CircleCore(2, x, y, R, 0, kDefaultColour, 0, fcol);
}

void Kalplot::LF_Circle(int32_t x, int32_t y, int32_t R, int32_t pwidth, Colour pcol, int32_t psty, Colour fcol) {
    CircleCore(3, x, y, R, pwidth, pcol, psty, fcol);
}

void Kalplot::RectangleVertices(int32_t l, int32_t t, int32_t R, int32_t b, double rot) {
    const int a = RoundHalfEven((R - l) / 2.0);
    const int c = RoundHalfEven((b - t) / 2.0);
    const double cx = l + a, cy = t + c;
    const int e = RoundHalfEven(std::sqrt(double(a) * a + double(c) * c));
    const QPoint corners[4] = {QPoint(l, t), QPoint(R, t), QPoint(R, b), QPoint(l, b)};
    if (e == 0) {
        // A box too small to turn: its own corners.
        for (int i = 0; i < 4; ++i) pointBuffer_[i] = corners[i];
    } else {
        const double th = Radians(rot), C = std::cos(th), S = std::sin(th);
        for (int i = 0; i < 4; ++i) {
            const double u = (corners[i].x() - cx) / e, v = (corners[i].y() - cy) / e;
            pointBuffer_[i] = QPoint(RoundHalfEven(cx + (C * u - S * v) * e), RoundHalfEven(cy + (C * v + S * u) * e));
        }
    }
    pointBuffer_[4] = pointBuffer_[0];
}

void Kalplot::L_Rectangle(int32_t l, int32_t t, int32_t R, int32_t b, double rot, int32_t pwidth, Colour pcol,
                          int32_t psty) {
    if (!dc_) return;
    SelectPen(pwidth, psty, pcol);
    RectangleVertices(l, t, R, b, rot);
    DrawBuffer(false, 5);
    RestorePen();
}

void Kalplot::F_Rectangle(int32_t l, int32_t t, int32_t R, int32_t b, double rot, Colour fcol) {
    if (!dc_) return;
    SelectBrush(fcol);
    SelectPen(0, kPenNull, kDefaultColour);
    RectangleVertices(l, t, R, b, rot);
    DrawBuffer(true, 5);
    RestorePen();
    RestoreBrush();
}

void Kalplot::LF_Rectangle(int32_t l, int32_t t, int32_t R, int32_t b, double rot, int32_t pwidth, Colour pcol,
                           int32_t psty, Colour fcol) {
    if (!dc_) return;
    SelectBrush(fcol);
    SelectPen(pwidth, psty, pcol);
    RectangleVertices(l, t, R, b, rot);
    DrawBuffer(true, 5);
    RestorePen();
    RestoreBrush();
}

void Kalplot::L_Box(int32_t l, int32_t t, int32_t R, int32_t b, int32_t pwidth, Colour pcol, int32_t psty) {
    if (!dc_) return;
    gradientBounds_ = {l, t, R, b};
    if (GradientFill) GradientInRegion({QRect(QPoint(l, t), QSize(R - l, b - t))});
    SelectPen(pwidth, psty, pcol);
    pointBuffer_[0] = QPoint(l, t);
    pointBuffer_[1] = QPoint(R, t);
    pointBuffer_[2] = QPoint(R, b);
    pointBuffer_[3] = QPoint(l, b);
    pointBuffer_[4] = QPoint(l, t);
    DrawBuffer(false, 5);
    RestorePen();
}

void Kalplot::F_Box(int32_t l, int32_t t, int32_t R, int32_t b, Colour fcol) {
    if (!dc_) return;
    SelectBrush(fcol);
    SelectPen(0, kPenNull, kDefaultColour);
    dc_->Rectangle(l, t, R, b);
    RestorePen();
    RestoreBrush();
}

void Kalplot::LF_Box(int32_t l, int32_t t, int32_t R, int32_t b, int32_t pwidth, Colour pcol, int32_t psty,
                     Colour fcol) {
    if (!dc_) return;
    SelectBrush(fcol);
    SelectPen(pwidth, psty, pcol);
    dc_->Rectangle(l, t, R, b);
    RestorePen();
    RestoreBrush();
}

int Kalplot::PolygonVertices(int32_t x1, int32_t y1, int n, int32_t ra, double rot) {
    const double d = std::nearbyint(360.0 / n);
    const double s = std::nearbyint(90.0 - d / 2.0);
    const double th = Radians(rot), C = std::cos(th), S = std::sin(th);
    for (int i = 0; i < n; ++i) {
        const double al = Radians(s + d * i);
        pointBuffer_[i] = QPoint(RoundHalfEven(x1 + (C * std::cos(al) - S * std::sin(al)) * ra),
                                 RoundHalfEven(y1 + (C * std::sin(al) + S * std::cos(al)) * ra));
    }
    pointBuffer_[n] = pointBuffer_[0];
    return n + 1;
}

int Kalplot::StarVertices(int32_t x1, int32_t y1, int n, int32_t ra1, int32_t ra2, double rot) {
    const double d = std::nearbyint(360.0 / n);
    const double s = std::nearbyint(90.0 - d / 2.0);
    const double th = Radians(rot), C = std::cos(th), S = std::sin(th);
    auto place = [&](double angleDeg, double radius) {
        const double al = Radians(angleDeg);
        return QPoint(RoundHalfEven(x1 + (C * std::cos(al) - S * std::sin(al)) * radius),
                      RoundHalfEven(y1 + (C * std::sin(al) + S * std::cos(al)) * radius));
    };
    for (int k = 0; k < n; ++k) {
        pointBuffer_[2 * k] = place(s + d * k, ra1);
        pointBuffer_[2 * k + 1] = place(90.0 + d * k, ra2);
    }
    pointBuffer_[2 * n] = pointBuffer_[0];
    return 2 * n + 1;
}

void Kalplot::L_Polygon(int32_t x1, int32_t y1, int16_t n, int32_t ra, double rot, int32_t pwidth, Colour pcol,
                        int32_t psty) {
    if (!dc_ || n < 3 || n > 30) return;
    const int32_t a = std::abs(ra);
    gradientBounds_ = {x1 - a, y1 - a, x1 + a, y1 + a};
    const int count = PolygonVertices(x1, y1, n, ra, rot);
    if (GradientFill) {
        QPolygon poly;
        for (int i = 0; i < count; ++i) poly << pointBuffer_[i];
        GradientInRegion(RegionRects(QRegion(poly, Qt::OddEvenFill)));
    }
    SelectPen(pwidth, psty, pcol);
    DrawBuffer(false, count);
    RestorePen();
}

void Kalplot::F_Polygon(int32_t x1, int32_t y1, int16_t n, int32_t ra, double rot, Colour fcol) {
    if (!dc_ || n < 3 || n > 30) return;
    SelectBrush(fcol);
    SelectPen(0, kPenNull, kDefaultColour);
    DrawBuffer(true, PolygonVertices(x1, y1, n, ra, rot));
    RestorePen();
    RestoreBrush();
}

void Kalplot::LF_Polygon(int32_t x1, int32_t y1, int16_t n, int32_t ra, double rot, int32_t pwidth, Colour pcol,
                         int32_t psty, Colour fcol) {
    if (!dc_ || n < 3 || n > 30) return;
    SelectBrush(fcol);
    SelectPen(pwidth, psty, pcol);
    DrawBuffer(true, PolygonVertices(x1, y1, n, ra, rot));
    RestorePen();
    RestoreBrush();
}

void Kalplot::L_Star(int32_t x1, int32_t y1, int16_t n, int32_t ra1, int32_t ra2, double rot, int32_t pwidth,
                     Colour pcol, int32_t psty) {
    if (!dc_ || n < 3 || n > 20) return;
    const int32_t a = std::abs(ra1);
    gradientBounds_ = {x1 - a, y1 - a, x1 + a, y1 + a};
    const int count = StarVertices(x1, y1, n, ra1, ra2, rot);
    if (GradientFill) {
        QPolygon poly;
        for (int i = 0; i < count; ++i) poly << pointBuffer_[i];
        GradientInRegion(RegionRects(QRegion(poly, Qt::OddEvenFill)));
    }
    SelectPen(pwidth, psty, pcol);
    DrawBuffer(false, count);
    RestorePen();
}

void Kalplot::LF_Star(int32_t x1, int32_t y1, int16_t n, int32_t ra1, int32_t ra2, double rot, int32_t pwidth,
                      Colour pcol, int32_t psty, Colour fcol) {
    if (!dc_ || n < 3 || n > 20) return;
    SelectBrush(fcol);
    SelectPen(pwidth, psty, pcol);
    DrawBuffer(true, StarVertices(x1, y1, n, ra1, ra2, rot));
    RestorePen();
    RestoreBrush();
}

void Kalplot::F_Star(int32_t x1, int32_t y1, int16_t n, int32_t ra1, int32_t ra2, double rot, Colour fcol) {
    if (!dc_ || n < 3 || n > 20) return;
    SelectBrush(fcol);
    SelectPen(0, kPenNull, kDefaultColour);
    DrawBuffer(true, StarVertices(x1, y1, n, ra1, ra2, rot));
    RestorePen();
    RestoreBrush();
}

bool Kalplot::polP(const QString& nome, double /*rot*/, int32_t pwidth, Colour pcol, int32_t psty, Colour fcol) {
    if (!dc_) return false;
    TextRecordReader reader;
    if (!reader.Open(std::filesystem::path(nome.toStdString()))) return false;
    int count = 0;
    std::vector<QPoint> pts;
    try {
        const double n = reader.ReadNumber();
        if (n < 0 || n > kPointBufferSize - 1 || n != std::floor(n)) return false;
        count = static_cast<int>(n) + 1;
        for (int i = 0; i < count; ++i) {
            const double x = reader.ReadNumber();
            const double y = reader.ReadNumber();
            pts.emplace_back(RoundHalfEven(x), RoundHalfEven(y));
        }
    } catch (const TextRecordError&) {
        return false;  // a short or malformed file draws nothing
    }
    std::copy(pts.begin(), pts.end(), pointBuffer_.begin());
    SelectBrush(fcol);
    SelectPen(pwidth, psty, pcol);
    DrawBuffer(true, count);
    RestorePen();
    RestoreBrush();
    return true;
}

void Kalplot::L_Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t pwidth, Colour pcol, int32_t psty) {
    if (!dc_) return;
    SelectPen(pwidth, psty, pcol);
    pointBuffer_[0] = QPoint(x1, y1);
    pointBuffer_[1] = QPoint(x2, y2);
    DrawBuffer(false, 2);
    RestorePen();
}

void Kalplot::L_PolyLine1(int32_t pwidth, Colour pcol, int32_t psty) {
    if (!dc_) return;
    SelectPen(pwidth, psty, pcol);
    pointBuffer_[0] = QPoint(0, 0);
    pointBuffer_[1] = QPoint(15, 15);
    pointBuffer_[2] = QPoint(30, 0);
    DrawBuffer(false, 3);
    RestorePen();
}

void Kalplot::Vector(int32_t x, int32_t y, int32_t ln, double hk, int32_t pwidth, Colour pcol, int32_t psty) {
    if (!dc_) return;
    const double xs = double(x) * kBoxResolution / 254, ys = double(y) * kBoxResolution / 254;
    const double ls = double(ln) * kBoxResolution / 254;
    const double phi = Radians(hk);
    SelectPen(pwidth, psty, pcol);
    pointBuffer_[0] = QPoint(RoundHalfEven(xs), RoundHalfEven(ys));
    pointBuffer_[1] = QPoint(RoundHalfEven(xs + ls * std::cos(phi)), RoundHalfEven(ys + ls * std::sin(phi)));
    DrawBuffer(false, 2);
    RestorePen();
}

void Kalplot::GradientBox(int32_t l, int32_t t, int32_t R, int32_t b, QRgb begin, QRgb end, int32_t type) {
    if (!dc_) return;
    const int lp = RoundHalfEven(double(l) * kBoxResolution / 254), tp = RoundHalfEven(double(t) * kBoxResolution / 254);
    const int rp = RoundHalfEven(double(R) * kBoxResolution / 254), bp = RoundHalfEven(double(b) * kBoxResolution / 254);
    int n = 0;
    if (type % 2 == 0) n = rp - lp;
    else if (type > 0) n = bp - tp;
    if (n <= 0 || type < 0 || type > 5) return;  // no bands to draw
    const ColorRef c1 = ToColorRef(begin), c2 = ToColorRef(end);
    const double R1 = RedPart(c1), G1 = GreenPart(c1), B1 = BluePart(c1);
    const double R2 = RedPart(c2), G2 = GreenPart(c2), B2 = BluePart(c2);
    const double dR = (R2 - R1) / n, dG = (G2 - G1) / n, dB = (B2 - B1) / n;
    auto comp = [](double v) { return std::clamp(RoundHalfEven(v), 0, 255); };
    auto band = [&](int i, bool forward) {
        if (forward) return qRgb(comp(R1 + i * dR), comp(G1 + i * dG), comp(B1 + i * dB));
        return qRgb(comp(R2 - i * dR), comp(G2 - i * dG), comp(B2 - i * dB));
    };
    auto line = [&](int x1, int y1, int x2, int y2) { dc_->Polyline({QPoint(x1, y1), QPoint(x2, y2)}); };
    const int stepBy = type <= 1 ? 1 : 2;
    for (int i = 0; i <= n; i += stepBy) {
        SelectPen(1, 0, band(i, type <= 3));
        switch (type) {
        case 0: line(lp + i, tp, lp + i, bp); break;
        case 1: line(lp, tp + i, rp, tp + i); break;
        case 2:
        case 4:
            line(lp + i / 2, tp, lp + i / 2, bp);
            line(rp - i / 2, tp, rp - i / 2, bp);
            break;
        default:
            line(lp, tp + i / 2, rp, tp + i / 2);
            line(lp, bp - i / 2, rp, bp - i / 2);
            break;
        }
        RestorePen();
    }
}

// ---------------------------------------------------------------------------
// graph windows

int16_t Kalplot::G() const { return state_.graphs.CurrentGraph; }

GraphWindowModel& Kalplot::Window() { return state_.graphs.GraphWindows(G()); }

void Kalplot::ShowError() {
    if (prompter_) prompter_->Message(QStringLiteral("An Error Occurred"), MsgButtons::Ok, QStringLiteral("Error"));
}

namespace {

bool SlotOk(int g) { return g >= 1 && g <= kGraphSlots; }

QString ColumnName(const AppState& state, int column) {
    return column >= 1 && column <= kMaxColumns ? state.ElementNames[column] : QString();
}

// Decade bounds of a logarithmic axis from its limits: lo is the whole part
// of Log10(min) and hi that of Log10(max) plus 1.  The REE and spider Y
// axes start one decade higher (lowOffset 1).
struct DecadeBounds {
    int lo, hi;
};

DecadeBounds AxisDecades(double min, double max, int lowOffset = 0) {
    return {IntOf(Log10(min)) + lowOffset, IntOf(Log10(max)) + 1};
}

// Metafile x and y of a point on a logarithmic axis (lx, ly: Log10 of the
// value) between its decade bounds; the plot box is x 100..500 and y
// 10..10 + 400 H.
double LogXm(double lx, DecadeBounds b) { return (1000 + 4000 * (lx - b.lo) / (b.hi - b.lo)) / 10; }
double LogYm(double ly, DecadeBounds b, double H) {
    return ((4000 * H + 100) - 4000 * H * (ly - b.lo) / (b.hi - b.lo)) / 10;
}

}  // namespace

bool Kalplot::StartGraphPath(QString& file) {
    file += QStringLiteral(".wmf");
    return SlotOk(G());
}

// The steps every X-Y, REE and spider window takes, in this order: sizes,
// point count, picture1's place and size, the window's growth, the decades,
// the scale of picture1, Picture2 over the plot box, the window shown with
// its caption and Tag, the metafile opened with its white rectangle and
// black frame.
void Kalplot::OpenXYWindow(const QString& file, const XYWindowLayout& layout) {
    GraphState& gs = state_.graphs;
    const int g = G();
    gs.GraphPictureWidth[g] = static_cast<int16_t>(layout.dimX + 130);
    gs.GraphPictureHeight[g] = static_cast<int16_t>(layout.dimY + 130);
    gs.PlotWidth = layout.dimX;
    gs.PlotHeight = layout.dimY;
    gs.PlotAspect = layout.dimX != 0 ? double(gs.PlotHeight) / gs.PlotWidth : 0.0;
    gs.GraphPointCount[g] = 0;
    GraphWindowModel& w = Window();
    const double pw = gs.GraphPictureWidth[g], ph = gs.GraphPictureHeight[g];
    w.picture1.Move(0, 0, pw, ph);
    w.GrowToHold(static_cast<int>(pw), static_cast<int>(ph), layout.growthTwips);
    if (layout.xDecades) gs.GraphXDecades[g] = *layout.xDecades;
    if (layout.yDecades) gs.GraphYDecades[g] = *layout.yDecades;
    w.picture1.Scale(0, gs.GraphPictureHeight[g], gs.GraphPictureWidth[g], 0);
    if (layout.upperScale) {
        const auto& [left, top, right, bottom] = *layout.upperScale;
        w.Picture2.Move(100, gs.GraphPictureHeight[g] - 30, gs.PlotWidth, gs.PlotHeight);
        w.Picture2.SetVisible(true);
        w.Picture2.Scale(left, top, right, bottom);
    }
    gs.GraphPointCount[g] = 0;
    w.Show();
    w.SetCaption(QStringLiteral("Fig.%1: ").arg(g) + layout.title + kCaptionEnd);
    w.SetTag(QString::number(g));
    if (layout.setsLineWidth) LineWidth = 1;
    const double H = gs.PlotAspect;
    if (layout.wideMetafile) OpenGraphMeta(file, 2300, RoundHalfEven(3.8 * (400 * H + 130)));
    else OpenGraphMeta(file, 510, RoundHalfEven(400 * H + 130));
    LineColor = kWhite;
    L_Rectangle(1, 1, 510, RoundHalfEven(400 * H + 130 - 1), 0, 0, kDefaultColour, 0);
    LineColor = kBlack;
    L_Rectangle(80, layout.frameTop, 510, RoundHalfEven(400 * H + 30), 0, 0, kDefaultColour, 0);
}

void Kalplot::OpenGraphMeta(const QString& file, int32_t R, int32_t b) {
    const int g = G();
    // OpenMeta first finishes a file still open, which may be this slot's
    // own from a pass that never reached Finegraph; that close marks its
    // slot complete.  The slot's file is incomplete from here on until this
    // pass's close, so the flag is cleared only after OpenMeta.
    const bool opened = OpenMeta(file, 0, 0, R, b);
    state_.graphs.GraphMetafileValid[g] = 0;
    if (opened) metaSlot_ = g;
}

void Kalplot::NewRectGraph(QString& file, int16_t dimX, int16_t dimY) {
    if (!StartGraphPath(file)) return;
    const GraphState& gs = state_.graphs;
    const int g = G();
    XYWindowLayout layout(dimX, dimY, 100,
                          QStringLiteral("%1 vs %2").arg(ColumnName(state_, gs.GraphXElement[g]),
                                                         ColumnName(state_, gs.GraphYElement[g])));
    layout.setsLineWidth = true;
    layout.wideMetafile = true;
    OpenXYWindow(file, layout);
}

void Kalplot::REENewSpiderREEGraph(QString& file, int16_t dimX, int16_t dimY, const QString& normalisationName) {
    if (!StartGraphPath(file)) return;
    const GraphState& gs = state_.graphs;
    const int g = G();
    const DecadeBounds y = AxisDecades(gs.GraphYMin[g], gs.GraphYMax[g], 1);
    XYWindowLayout layout(dimX, dimY, 1, normalisationName);
    layout.yDecades = y.hi - y.lo;
    layout.upperScale = {0, double(y.hi), 16, double(y.lo)};
    layout.setsLineWidth = true;
    OpenXYWindow(file, layout);
}

void Kalplot::NewSpiderGraph(QString& file, int16_t dimX, int16_t dimY, const QString& referenceName,
                             int16_t spiderElementCount) {
    if (!StartGraphPath(file)) return;
    const GraphState& gs = state_.graphs;
    const int g = G();
    const DecadeBounds y = AxisDecades(gs.GraphYMin[g], gs.GraphYMax[g], 1);
    XYWindowLayout layout(dimX, dimY, 1, referenceName);
    layout.yDecades = y.hi - y.lo;
    layout.upperScale = {0, double(y.hi), double(spiderElementCount + 1), double(y.lo)};
    layout.setsLineWidth = true;
    layout.wideMetafile = true;
    OpenXYWindow(file, layout);
}

void Kalplot::NewXnormLogYGraph(QString& file, int16_t dimX, int16_t dimY) {
    if (!StartGraphPath(file)) return;
    const GraphState& gs = state_.graphs;
    const int g = G();
    const DecadeBounds y = AxisDecades(gs.GraphYMin[g], gs.GraphYMax[g]);
    XYWindowLayout layout(dimX, dimY, 100,
                          QStringLiteral("Log(%1) vs %2").arg(ColumnName(state_, gs.GraphYElement[g]),
                                                              ColumnName(state_, gs.GraphXElement[g])));
    layout.yDecades = y.hi - y.lo;
    layout.upperScale = {gs.GraphXMin[g], double(y.hi), gs.GraphXMax[g], double(y.lo)};
    layout.wideMetafile = true;
    layout.frameTop = 0;
    OpenXYWindow(file, layout);
}

void Kalplot::NewLogXNormYGraph(QString& file, int16_t dimX, int16_t dimY) {
    if (!StartGraphPath(file)) return;
    const GraphState& gs = state_.graphs;
    const int g = G();
    const DecadeBounds x = AxisDecades(gs.GraphXMin[g], gs.GraphXMax[g]);
    XYWindowLayout layout(dimX, dimY, 100,
                          QStringLiteral("%1 vs Log(%2)").arg(ColumnName(state_, gs.GraphYElement[g]),
                                                              ColumnName(state_, gs.GraphXElement[g])));
    layout.xDecades = x.hi - x.lo;
    layout.upperScale = {double(x.lo), gs.GraphYMax[g], double(x.hi), gs.GraphYMin[g]};
    OpenXYWindow(file, layout);
}

void Kalplot::NewLogLogGraph(QString& file, int16_t tipo) {
    if (!StartGraphPath(file)) return;
    if (tipo < 1 || tipo > 3) {
        ShowError();
        return;
    }
    const GraphState& gs = state_.graphs;
    const int g = G();
    // A square picture of 300, 500 or 700 pixels: the plot box is 130 smaller.
    const auto plot = static_cast<int16_t>((tipo == 1 ? 300 : tipo == 2 ? 500 : 700) - 130);
    const DecadeBounds x = AxisDecades(gs.GraphXMin[g], gs.GraphXMax[g]);
    const DecadeBounds y = AxisDecades(gs.GraphYMin[g], gs.GraphYMax[g]);
    XYWindowLayout layout(plot, plot, 100,
                          QStringLiteral("Log(%1) vs Log(%2)").arg(ColumnName(state_, gs.GraphYElement[g]),
                                                                   ColumnName(state_, gs.GraphXElement[g])));
    layout.xDecades = x.hi - x.lo;
    layout.yDecades = y.hi - y.lo;
    layout.upperScale = {double(x.lo), double(y.hi), double(x.hi), double(y.lo)};
    OpenXYWindow(file, layout);
}

void Kalplot::NewTriplot(QString& file, int16_t tipo) {
    if (!StartGraphPath(file)) return;
    const int g = G();
    if (tipo < 1 || tipo > 3) {
        ShowError();
        return;
    }
    GraphState& gs = state_.graphs;
    gs.PlotWidth = tipo == 1 ? 300 : tipo == 2 ? 500 : 700;
    gs.PlotHeight = static_cast<int32_t>(std::floor(gs.PlotWidth * 0.8660254038));
    gs.GraphPointCount[g] = 0;
    GraphWindowModel& w = Window();
    PictureBox& p1 = w.picture1;
    p1.Cls();
    p1.Move(0, 0, gs.PlotWidth, gs.PlotHeight);
    w.GrowToHold(gs.PlotWidth, gs.PlotHeight, 100);
    p1.Scale(-10, 110, 85, -10);
    p1.DrawWidth = 2;
    p1.Line(0, 0, 75, 0);
    p1.Line(75, 0, 37.5, 100);
    p1.Line(0, 0, 37.5, 100);
    w.Show();
    QString top, left, right;
    if (gs.GraphDiagramName[g] == QStringLiteral("none")) {
        left = ColumnName(state_, gs.GraphApexLeft[g].toInt());
        top = ColumnName(state_, gs.GraphApexTop[g].toInt());
        right = ColumnName(state_, gs.GraphApexRight[g].toInt());
    } else {
        left = gs.GraphApexLeft[g].toString();
        top = gs.GraphApexTop[g].toString();
        right = gs.GraphApexRight[g].toString();
    }
    w.SetCaption(QStringLiteral("Fig.%1: %2 - %3 - %4").arg(g).arg(left, top, right) + kCaptionEnd);
    w.SetTag(QString::number(g));
    OpenGraphMeta(file, 2376, 2081);
    L_Line(20, 453, 271, 20, 1, kBlack, 0);
    L_Line(20, 453, 523, 453, 1, kBlack, 0);
    L_Line(523, 453, 272, 20, 1, kBlack, 0);
    gs.PlotAspect = double(gs.PlotWidth) / gs.PlotHeight;
}

void Kalplot::Finegraph() { CloseMeta(); }

// ---------------------------------------------------------------------------
// lines in data coordinates

void Kalplot::Una_Linea(double x1, double y1, double x2, double y2, Colour col) {
    const int g = G();
    if (!SlotOk(g)) return;
    GraphState& gs = state_.graphs;
    const double dx = gs.GraphXMax[g] - gs.GraphXMin[g], dy = gs.GraphYMax[g] - gs.GraphYMin[g];
    if (dx == 0 || dy == 0) return;  // an empty axis range has no place for the line
    PictureBox& p1 = Window().picture1;
    p1.DrawWidth = gs.GraphLineWidth[g];
    const double sx1 = gs.PlotWidth * (x1 - gs.GraphXMin[g]) / dx + 100;
    const double sy1 = gs.PlotHeight * (y1 - gs.GraphYMin[g]) / dy + 100;
    const double sx2 = gs.PlotWidth * (x2 - gs.GraphXMin[g]) / dx + 100;
    const double sy2 = gs.PlotHeight * (y2 - gs.GraphYMin[g]) / dy + 100;
    p1.FillStyle = 1;
    p1.Line(float(sx1), float(sy1), float(sx2), float(sy2), col.value_or(kBlack));
    const double H = gs.PlotAspect;
    auto xm = [&](double x) { return 1000.0 / 10 + (4000.0 * (x - gs.GraphXMin[g]) / dx) / 10; };
    auto ym = [&](double y) { return 4000.0 * H / 10 + 100.0 / 10 - (4000.0 * H / 10) * (y - gs.GraphYMin[g]) / dy; };
    LineWidth = gs.GraphLineWidth[g];
    L_Line(RoundHalfEven(xm(x1)), RoundHalfEven(ym(y1)), RoundHalfEven(xm(x2)), RoundHalfEven(ym(y2)),
           gs.GraphLineWidth[g], col, 0);
}

bool Kalplot::LogLineStart(double x1, double y1, double x2, double y2) {
    if (!SlotOk(G())) return false;
    if (x1 == 0 || y1 == 0 || x2 == 0 || y2 == 0) {
        ShowError();
        return false;
    }
    return true;
}

void Kalplot::UpperPictureLine(double x1, double y1, double x2, double y2, Colour col) {
    PictureBox& p2 = Window().Picture2;
    p2.FillStyle = 1;
    p2.Line(x1, y1, x2, y2, col.value_or(kBlack));
}

void Kalplot::LOG_Linea(double x1, double y1, double x2, double y2, Colour col) {
    if (!LogLineStart(x1, y1, x2, y2)) return;
    const int g = G();
    GraphState& gs = state_.graphs;
    const double lx1 = Log10Value(x1), ly1 = Log10Value(y1), lx2 = Log10Value(x2), ly2 = Log10Value(y2);
    const DecadeBounds bx = AxisDecades(gs.GraphXMin[g], gs.GraphXMax[g]);
    const DecadeBounds by = AxisDecades(gs.GraphYMin[g], gs.GraphYMax[g]);
    if (bx.hi == bx.lo || by.hi == by.lo) return;
    UpperPictureLine(lx1, ly1, lx2, ly2, col);
    const double H = gs.PlotAspect;
    L_Line(RoundHalfEven(LogXm(lx1, bx)), RoundHalfEven(LogYm(ly1, by, H)), RoundHalfEven(LogXm(lx2, bx)),
           RoundHalfEven(LogYm(ly2, by, H)), LineWidth, col, 0);
}

void Kalplot::LOGX_Linea(double x1, double y1, double x2, double y2, Colour col) {
    if (!LogLineStart(x1, y1, x2, y2)) return;
    const int g = G();
    GraphState& gs = state_.graphs;
    const double lx1 = Log10Value(x1), lx2 = Log10Value(x2);
    const DecadeBounds bx = AxisDecades(gs.GraphXMin[g], gs.GraphXMax[g]);
    const double dy = gs.GraphYMax[g] - gs.GraphYMin[g];
    if (bx.hi == bx.lo || dy == 0) return;
    UpperPictureLine(lx1, y1, lx2, y2, col);
    const double H = gs.PlotAspect;
    auto ym = [&](double y) { return ((4000 * H + 100) - 4000 * H * (y - gs.GraphYMin[g]) / dy) / 10; };
    L_Line(RoundHalfEven(LogXm(lx1, bx)), RoundHalfEven(ym(y1)), RoundHalfEven(LogXm(lx2, bx)), RoundHalfEven(ym(y2)),
           LineWidth, col, 0);
}

void Kalplot::LOGY_Linea(double x1, double y1, double x2, double y2, Colour col) {
    if (!LogLineStart(x1, y1, x2, y2)) return;
    const int g = G();
    GraphState& gs = state_.graphs;
    const double ly1 = Log10Value(y1), ly2 = Log10Value(y2);
    const DecadeBounds by = AxisDecades(gs.GraphYMin[g], gs.GraphYMax[g]);
    const double dx = gs.GraphXMax[g] - gs.GraphXMin[g];
    if (by.hi == by.lo || dx == 0) return;
    UpperPictureLine(x1, ly1, x2, ly2, col);
    const double H = gs.PlotAspect;
    auto xm = [&](double x) { return 1000.0 / 10 + (4000.0 * (x - gs.GraphXMin[g]) / dx) / 10; };
    L_Line(RoundHalfEven(xm(x1)), RoundHalfEven(LogYm(ly1, by, H)), RoundHalfEven(xm(x2)),
           RoundHalfEven(LogYm(ly2, by, H)), LineWidth, col, 0);
}

bool Kalplot::Spezzata(const QString& Source, Colour col) {
    const int g = G();
    if (!SlotOk(g)) return false;
    TextRecordReader reader;
    if (!reader.Open(std::filesystem::path(Source.toStdString()))) return false;
    std::vector<std::pair<double, double>> pts;
    try {
        while (!reader.AtEnd() && pts.size() < 500) {
            const double x = reader.ReadNumber();
            const double y = reader.ReadNumber();
            pts.emplace_back(x, y);
        }
    } catch (const TextRecordError&) {
        return false;
    }
    GraphState& gs = state_.graphs;
    const double dx = gs.GraphXMax[g] - gs.GraphXMin[g], dy = gs.GraphYMax[g] - gs.GraphYMin[g];
    if (dx == 0 || dy == 0 || pts.empty()) return false;
    PictureBox& p1 = Window().picture1;
    auto sx = [&](double x) { return gs.PlotWidth * (x - gs.GraphXMin[g]) / dx + 100; };
    auto sy = [&](double y) { return gs.PlotHeight * (y - gs.GraphYMin[g]) / dy + 100; };
    for (size_t k = 0; k + 1 < pts.size(); ++k) {
        p1.FillStyle = 1;
        p1.Line(sx(pts[k].first), sy(pts[k].second), sx(pts[k + 1].first), sy(pts[k + 1].second),
                col.value_or(kBlack));
    }
    if (!dc_) return true;
    const double H = gs.PlotAspect;
    for (size_t k = 0; k < pts.size(); ++k)
        pointBuffer_[k] = QPoint(RoundHalfEven(1000 + 4000 * (pts[k].first - gs.GraphXMin[g]) / dx),
                                 RoundHalfEven((4000 * H + 100) - 4000 * H * (pts[k].second - gs.GraphYMin[g]) / dy));
    SelectPen(0, 0, col);
    DrawBuffer(false, static_cast<int>(pts.size()));
    RestorePen();
    return true;
}

// ---------------------------------------------------------------------------
// triangular graphs

void Kalplot::TAssi(QRgb col) {
    const int g = G();
    if (!SlotOk(g)) return;
    GraphState& gs = state_.graphs;
    const bool plain = gs.GraphDiagramName[g] == QStringLiteral("none");
    QString top, left, right;
    if (plain) {
        top = ColumnName(state_, gs.GraphApexTop[g].toInt());
        left = ColumnName(state_, gs.GraphApexLeft[g].toInt());
        right = ColumnName(state_, gs.GraphApexRight[g].toInt());
    } else {
        top = gs.GraphApexTop[g].toString();
        left = gs.GraphApexLeft[g].toString();
        right = gs.GraphApexRight[g].toString();
    }
    PictureBox& p1 = Window().picture1;
    p1.FontSize = 10;
    p1.FontBold = true;
    p1.CurrentX = 37.5 - p1.TextWidth(top) / 2;
    p1.CurrentY = 105;
    p1.Print(top);
    p1.CurrentX = 75;
    p1.CurrentY = 0;
    p1.Print(right);
    p1.CurrentX = plain ? -8 : -p1.TextWidth(left);
    p1.CurrentY = 0;
    p1.Print(left);
    p1.FontBold = false;

    const double H = 5000.0 * 0.8660254038;
    SetText(top, 265, 1, 0, 2, QString(), 0);
    SetText(left, 15, RoundHalfEven((210 + H) / 10), 0, 2, QString(), 0);
    const int rightX = plain ? RoundHalfEven((5150.0 - 20.0 * right.size()) / 10) : 515;
    SetText(right, rightX, RoundHalfEven((210 + H) / 10), 0, 2, QString(), 0);

    struct Seg {
        TernaryPoint a, b;
    };
    std::vector<Seg> grid;
    for (int family = 0; family < 3; ++family) {
        for (int i = 10; i <= 90; i += 10) {
            std::optional<TernaryPoint> a, b;
            if (family == 0) {
                a = TernaryTransform(i, 100 - i, 0);
                b = TernaryTransform(i, 0, 100 - i);
            } else if (family == 1) {
                a = TernaryTransform(100 - i, i, 0);
                b = TernaryTransform(0, i, 100 - i);
            } else {
                a = TernaryTransform(0, 100 - i, i);
                b = TernaryTransform(100 - i, 0, i);
            }
            grid.push_back(Seg{*a, *b});
        }
    }
    p1.DrawWidth = 1;
    p1.DrawStyle = 2;
    for (const Seg& s : grid) {
        p1.FillStyle = 1;
        p1.Line(s.a.x, s.a.y, s.b.x, s.b.y, col);
    }
    p1.DrawStyle = 0;
    for (const Seg& s : grid)
        L_Line(RoundHalfEven(s.a.xm), RoundHalfEven(s.a.ym), RoundHalfEven(s.b.xm), RoundHalfEven(s.b.ym), 1, kBlack,
               0);
}

void Kalplot::T_line(double a1, double b1, double C1, double a2, double b2, double C2, Colour col) {
    const int g = G();
    if (!SlotOk(g)) return;
    GraphState& gs = state_.graphs;
    PictureBox& p1 = Window().picture1;
    if (gs.GraphLineWidth[g] == 1) p1.DrawWidth = 1;
    else if (gs.GraphLineWidth[g] == 2) p1.DrawWidth = 2;
    const auto p = TernaryTransform(a1, b1, C1);
    const auto q = TernaryTransform(a2, b2, C2);
    if (!p || !q) return;  // a composition that sums to 0 has no place
    p1.FillStyle = 1;
    p1.Line(p->x, p->y, q->x, q->y, col.value_or(kBlack));
    LineWidth = gs.GraphLineWidth[g];
    L_Line(RoundHalfEven(p->xm), RoundHalfEven(p->ym), RoundHalfEven(q->xm), RoundHalfEven(q->ym), 0, col, 0);
}

// ---------------------------------------------------------------------------
// labels

void Kalplot::Testo(double x1, double y1, const QString& Text1, int16_t col, double size1) {
    const int g = G();
    if (!SlotOk(g)) return;
    GraphState& gs = state_.graphs;
    const double dx = gs.GraphXMax[g] - gs.GraphXMin[g], dy = gs.GraphYMax[g] - gs.GraphYMin[g];
    if (dx == 0 || dy == 0) return;
    const double fx = (x1 - gs.GraphXMin[g]) / dx, fy = (y1 - gs.GraphYMin[g]) / dy;
    const double H = gs.PlotAspect;
    PictureBox& p1 = Window().picture1;
    p1.FontBold = false;
    p1.FontSize = size1;
    p1.ForeColor = QBColour(col);
    p1.CurrentX = 100 + gs.PlotWidth * fx;
    p1.CurrentY = 100 + gs.PlotHeight * fy;
    p1.Print(Text1);
    SetText(Text1, RoundHalfEven((1000 + 4000 * fx) / 10), RoundHalfEven((4000 * H + 100 - 4000 * H * fy) / 10), 0,
            RoundHalfEven(size1 / 10), QString(), 0);
}

void Kalplot::LogLabel(PictureBox& pic, double sx, double sy, double fx, double fy, const QString& text, int16_t col,
                       double size1, int32_t fs, bool setBoldOff) {
    const double H = state_.graphs.PlotAspect;
    if (setBoldOff) pic.FontBold = false;
    pic.FontSize = size1;
    pic.ForeColor = QBColour(col);
    pic.CurrentX = sx;
    pic.CurrentY = sy;
    pic.Print(text);
    SetText(text, RoundHalfEven((1000 + 4000 * fx) / 10), RoundHalfEven((4000 * H + 100 - 4000 * H * fy) / 10), 0, fs,
            QString(), 0);
}

void Kalplot::Log_Testo(double x1, double y1, const QString& Text1, int16_t col, double size1) {
    const int g = G();
    if (!SlotOk(g)) return;
    GraphState& gs = state_.graphs;
    const double lxMin = Log10Value(gs.GraphXMin[g]), lxMax = Log10Value(gs.GraphXMax[g]);
    const double lyMin = Log10Value(gs.GraphYMin[g]), lyMax = Log10Value(gs.GraphYMax[g]);
    if (lxMax == lxMin || lyMax == lyMin) return;
    const double lx = Log10Value(x1), ly = Log10Value(y1);
    LogLabel(Window().Picture2, lx, ly, (lx - lxMin) / (lxMax - lxMin), (ly - lyMin) / (lyMax - lyMin), Text1, col,
             size1, RoundHalfEven(2 * size1 / 10), false);
}

void Kalplot::LogY_Testo(double x1, double y1, const QString& Text1, int16_t col, double size1) {
    const int g = G();
    if (!SlotOk(g)) return;
    GraphState& gs = state_.graphs;
    const double dx = gs.GraphXMax[g] - gs.GraphXMin[g];
    const double lyMin = Log10Value(gs.GraphYMin[g]), lyMax = Log10Value(gs.GraphYMax[g]);
    if (dx == 0 || lyMax == lyMin) return;
    const double ly = Log10Value(y1);
    LogLabel(Window().Picture2, x1, ly, (x1 - gs.GraphXMin[g]) / dx, (ly - lyMin) / (lyMax - lyMin), Text1, col, size1,
             RoundHalfEven(size1 / 10), false);
}

void Kalplot::LogX_Testo(double x1, double y1, const QString& Text1, int16_t col, double size1) {
    const int g = G();
    if (!SlotOk(g)) return;
    GraphState& gs = state_.graphs;
    const double dy = gs.GraphYMax[g] - gs.GraphYMin[g];
    const double lxMin = Log10Value(gs.GraphXMin[g]), lxMax = Log10Value(gs.GraphXMax[g]);
    if (dy == 0 || lxMax == lxMin) return;
    const double lx = Log10Value(x1);
    LogLabel(Window().Picture2, lx, y1, (lx - lxMin) / (lxMax - lxMin), (y1 - gs.GraphYMin[g]) / dy, Text1, col, size1,
             RoundHalfEven(size1 / 10), false);
}

void Kalplot::T_Testo(double x111, double y111, double z111, const QString& Text1, int16_t col, double size1) {
    const int g = G();
    if (!SlotOk(g)) return;
    const double s = x111 + y111 + z111;
    if (s == 0) return;
    const double xs = 100 * x111 / s, zs = 100 * z111 / s;
    const double A = 100 / 0.8660254038;
    const double X = 75.5 * (A - ((100 - zs) / 0.8660254038 - xs / 1.73205)) / 115.47;
    const double Y = xs;
    PictureBox& p1 = Window().picture1;
    p1.FontSize = size1;
    p1.ForeColor = QBColour(col);
    p1.CurrentX = X;
    p1.CurrentY = Y;
    p1.Print(Text1);
    SetText(Text1, RoundHalfEven((200 + 5000 * X / 75) / 10), RoundHalfEven((4530.127019 - 4330.127019 * Y / 100) / 10),
            0, RoundHalfEven(2 * size1 / 10), QString(), 0);
}

void Kalplot::T_Testo1(double y112, const QString& Text1, int16_t col, double size1) {
    const int g = G();
    if (!SlotOk(g)) return;
    PictureBox& p1 = Window().picture1;
    p1.FontSize = size1;
    p1.ForeColor = QBColour(col);
    p1.CurrentX = -5;
    p1.CurrentY = y112;
    p1.Print(Text1);
    SetText(Text1, RoundHalfEven((200 + 5000 * (-5.0) / 75) / 10),
            RoundHalfEven((4530.127019 - 4330.127019 * y112 / 100) / 10), 0, RoundHalfEven(2 * size1 / 10), QString(),
            0);
}

}  // namespace kalvora
