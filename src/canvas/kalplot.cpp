/*
 * Opens and closes the graph metafile and supplies the text, pen and brush helpers that draw into
 * it. The helpers turn on dc_: OpenMeta points it at the metafile, or at a recorder in front of
 * it, and FinishMeta clears it, after which they return at once. Pens and brushes come in select
 * and restore pairs that share one saved handle of each kind, so two pen pairs, or two brush
 * pairs, cannot be nested.
 */
#include "canvas/kalplot.h"

#include "canvas/kalplot_internal.h"
#include "platform/metafile.h"
#include "platform/recording_surface.h"
#include "state/app_state.h"

#include <algorithm>
#include <cmath>

namespace kalvora {

using namespace kalplot_internal;

QRgb QBColour(int code) {
    static const QRgb table[16] = {qRgb(0, 0, 0),       qRgb(0, 0, 128),   qRgb(0, 128, 0),   qRgb(0, 128, 128),
                                   qRgb(128, 0, 0),     qRgb(128, 0, 128), qRgb(128, 128, 0), qRgb(192, 192, 192),
                                   qRgb(128, 128, 128), qRgb(0, 0, 255),   qRgb(0, 255, 0),   qRgb(0, 255, 255),
                                   qRgb(255, 0, 0),     qRgb(255, 0, 255), qRgb(255, 255, 0), qRgb(255, 255, 255)};
    return code >= 0 && code < 16 ? table[code] : table[0];
}

ColorRef ToColorRef(QRgb c) { return MakeColorRef(qRed(c), qGreen(c), qBlue(c)); }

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
    // FinishMeta, reached through CloseMeta, writes to state_.graphs when a file is open, so the
    // state must still be alive here.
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
    // so it is whole on disk before the next one starts (its slot stays
    // marked incomplete).
    if (meta_) CloseMeta();

    // Only R and b are scaled; l and t go in as given. R 500 at scale 7.3 gives a right edge of
    // 3650.
    metaFrame_ = {l, t, RoundHalfEven(R * kMetaFrameScale), RoundHalfEven(b * kMetaFrameScale)};
    metawidth = metaFrame_[2] - metaFrame_[0];
    metaheight = metaFrame_[3] - metaFrame_[1];

    meta_ = Metafile::Create(std::filesystem::path(MF.toStdString()),
                             Metafile::Frame{metaFrame_[0], metaFrame_[1], metaFrame_[2], metaFrame_[3]});
    // OpenGraphMeta sets the slot after a successful return. Until then the file belongs to no
    // slot, and closing it leaves GraphMetafileValid alone.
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

void Kalplot::CloseMeta() { FinishMeta(false); }

void Kalplot::FinishMeta(bool passComplete) {
    if (!meta_) return;
    const bool ok = meta_->Close();
    meta_.reset();
    dc_ = nullptr;
    // The recorder still points at the metafile destroyed above, so it must let go before anything
    // else is sent through it.
    if (recorder_) recorder_->SetForward(nullptr);
    GraphState& gs = state_.graphs;
    // Only the pass's own end marks its slot's file complete: a file closed
    // by anything else (the next graph, a pass that left early) holds a
    // graph cut short, which copy and save must not hand on.
    if (IsGraphSlot(metaSlot_)) gs.GraphMetafileValid[metaSlot_] = ok && passComplete ? -1 : 0;
    metaSlot_ = 0;
    if (ok) {
        ++hemf;
        metaClosed_ = true;
    }
}

void Kalplot::SetText(const QString& t, int32_t x, int32_t y, int32_t rot, int32_t fs, const QString& fnt, int32_t ul) {
    if (!dc_) return;
    if (fs == 0) fs = 8;
    FontSpec f;
    // In GDI a negative height means character height, a positive one cell height. TAssi's fs of 2
    // gives -20.
    f.height = -10 * fs;
    f.escapement = rot;
    f.orientation = rot;
    f.weight = 400;
    f.underline = ul != 0;
    f.face = fnt.isEmpty() ? QStringLiteral("Arial") : fnt;
    const GdiHandle font = dc_->CreateFont(f);
    const GdiHandle previous = dc_->SelectObject(font);
    dc_->TextOut(x, y, t.toLatin1());
    // A GDI object must not be deleted while selected, so the earlier font goes back first.
    dc_->SelectObject(previous);
    dc_->DeleteObject(font);
}

void Kalplot::TextBox(const QString& ts, int32_t l, int32_t t, int32_t R, int32_t b, int32_t rot, int32_t /*fs*/,
                      QString& fnt, int32_t ul, int32_t j, int32_t k) {
    if (!dc_) return;
    // Drawn first so that the outline and text land on top of it. With k 2 the Rectangle below
    // paints the box with the current brush, which would cover a gradient.
    if (GradientFill && k != 2) GradientBox(l, t, R, b, BeginColor, EndColor, GradientType);
    const int rl = RoundHalfEven(double(l) * kBoxResolution / 254),
              rt = RoundHalfEven(double(t) * kBoxResolution / 254);
    const int rr = RoundHalfEven(double(R) * kBoxResolution / 254),
              rb = RoundHalfEven(double(b) * kBoxResolution / 254);
    // fnt is the caller's own string, so an empty name comes back as Arial.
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
    // The flags are added, not or-ed: j must not already hold either of these two bits, or the sum
    // carries into other flags.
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
    // The test uses the rounded values, so a width of 0.4 alone still gives the default pen.
    // OpenXYWindow relies on that branch: it passes width 0, style 0 and no colour, and sets
    // LineColor to white and then black to colour its two rectangles.
    if (w > 0 || s > 0 || colour.has_value()) desc = PenSpec{s, w, ToColorRef(colour.value_or(kBlack))};
    else desc = PenSpec{LineStyle, LineWidth, ToColorRef(LineColor)};
    const GdiHandle pen = dc_->CreatePen(desc);
    previousPen_ = dc_->SelectObject(pen);
    currentPen_ = pen;
    return pen;
}

GdiHandle Kalplot::RestorePen() {
    if (!dc_) return 0;
    // Deselects the pen before deleting it. The handle returned is the pen taken out, already
    // deleted, so it must not be drawn with.
    const GdiHandle r = dc_->SelectObject(previousPen_);
    dc_->DeleteObject(currentPen_);
    return r;
}

GdiHandle Kalplot::SelectBrush(Colour colour) {
    if (!dc_) return 0;
    const ColorRef c = ToColorRef(colour.value_or(FillColor));
    // The constructor's FillStyle of 8 lies outside 0 to 5 and so gives a solid brush.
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
    // The three parts expect red in the lowest byte, as in ColorRef, not QRgb: 0xFF8040 gives red
    // 64, green 128, blue 255. This mask also keeps bits 24 to 31, so a value with any of them set
    // exceeds int16_t and is clamped to 32767.
    const double v = std::nearbyint(static_cast<double>(col & 0xFF00FF00LL) / 256.0);
    return static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
}

int16_t Kalplot::BluePart(int64_t col) {
    const double v = std::nearbyint(static_cast<double>(col & 0xFF0000LL) / 65536.0);
    return static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
}

}  // namespace kalvora
