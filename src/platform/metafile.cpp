#include "platform/metafile.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QList>
#include <QRawFont>

#include <uemf.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace kalvora {

namespace {

EMFTRACK* Et(void* p) { return static_cast<EMFTRACK*>(p); }
EMFHANDLES* Eht(void* p) { return static_cast<EMFHANDLES*>(p); }

U_COLORREF Cref(ColorRef c) { return colorref3_set(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

U_RECTL BoundsOf(const std::vector<QPoint>& pts) {
    U_RECTL r{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const QPoint& p : pts) {
        r.left = std::min<int32_t>(r.left, p.x());
        r.top = std::min<int32_t>(r.top, p.y());
        r.right = std::max<int32_t>(r.right, p.x());
        r.bottom = std::max<int32_t>(r.bottom, p.y());
    }
    if (pts.empty()) r = U_RECTL{0, 0, -1, -1};
    return r;
}

std::vector<U_POINTL> ToPointl(const std::vector<QPoint>& pts) {
    std::vector<U_POINTL> out;
    out.reserve(pts.size());
    for (const QPoint& p : pts) out.push_back(point32_set(p.x(), p.y()));
    return out;
}

// The file a picture is written to until it is complete: beside the
// destination, so the rename at the close stays within one file system.
std::filesystem::path WritingPath(const std::filesystem::path& path) {
    std::filesystem::path w = path;
    w += ".writing";
    return w;
}

int PxFromHundredthsMm(int v) {
    return static_cast<int>(std::lrint(static_cast<double>(v) * Metafile::kReferenceDpi / 2540.0));
}

}  // namespace

std::unique_ptr<Metafile> Metafile::Create(const std::filesystem::path& path, const Frame& frame, QString* error) {
    std::unique_ptr<Metafile> mf(new Metafile());
    mf->path_ = path;
    mf->writing_ = WritingPath(path);
    EMFTRACK* et = nullptr;
    const std::string name = mf->writing_.string();
    if (emf_start(name.c_str(), 64 * 1024, 64 * 1024, &et) != 0 || et == nullptr) {
        if (error) *error = QStringLiteral("cannot create the metafile %1").arg(QString::fromStdString(path.string()));
        return nullptr;
    }
    EMFHANDLES* eht = nullptr;
    if (emf_htable_create(128, 128, &eht) != 0) {
        if (et->fp) std::fclose(et->fp);
        et->fp = nullptr;
        emf_free(&et);
        std::error_code ec;
        std::filesystem::remove(mf->writing_, ec);
        if (error) *error = QStringLiteral("out of memory");
        return nullptr;
    }
    mf->track_ = et;
    mf->handles_ = eht;

    const U_RECTL rclFrame{frame.left, frame.top, frame.right, frame.bottom};
    U_RECTL rclBounds{PxFromHundredthsMm(rclFrame.left), PxFromHundredthsMm(rclFrame.top),
                      PxFromHundredthsMm(rclFrame.right), PxFromHundredthsMm(rclFrame.bottom)};
    const U_SIZEL dev = sizel_set(kReferenceWidthPx, kReferenceHeightPx);
    const U_SIZEL mm = sizel_set(kReferenceWidthMm, kReferenceHeightMm);
    mf->Record(U_EMRHEADER_set(rclBounds, rclFrame, nullptr, 0, nullptr, dev, mm, 0));
    return mf;
}

// A file nobody closed is closed here; no one is left to hear of a failure.
Metafile::~Metafile() { static_cast<void>(Close()); }

bool Metafile::Close() {
    if (!track_) return false;
    EMFTRACK* et = Et(track_);
    EMFHANDLES* eht = Eht(handles_);
    // A record lost on the way leaves the picture incomplete: it is not put
    // in place.
    bool ok = Append(U_EMREOF_set(0, nullptr, et)) && !lost_;
    // The records are held in memory until now.  The header learns the
    // file's size, record count and handle count, and the whole buffer is
    // written and closed here, every step checked: a full disk shows in the
    // write, the flush or the close, and the size on disk must be the size
    // written.
    size_t written = 0;
    if (ok && et->buf && et->used >= sizeof(U_EMRHEADER)) {
        auto* header = reinterpret_cast<PU_EMRHEADER>(et->buf);
        header->nBytes = static_cast<uint32_t>(et->used);
        header->nRecords = et->records;
        header->nHandles = static_cast<uint16_t>(eht->peak + 1);
        ok = std::fwrite(et->buf, et->used, 1, et->fp) == 1;
        ok = std::fflush(et->fp) == 0 && ok;
        written = et->used;
    } else {
        ok = false;
    }
    if (et->fp) ok = std::fclose(et->fp) == 0 && ok;
    et->fp = nullptr;
    emf_free(&et);
    emf_htable_free(&eht);
    track_ = nullptr;
    handles_ = nullptr;
    std::error_code ec;
    if (ok) ok = std::filesystem::file_size(writing_, ec) == written && !ec;
    // The picture replaces the file of the same name only when it is whole;
    // until then an earlier picture at that path stays as it was.
    if (ok) {
        std::filesystem::rename(writing_, path_, ec);
        ok = !ec;
    }
    if (!ok) std::filesystem::remove(writing_, ec);
    return ok;
}

void Metafile::Record(char* record) {
    // A record the file could not store, not one the setters could not make.
    const bool storing = record && track_;
    if (!Append(record) && storing) lost_ = true;
}

bool Metafile::Append(char* record) {
    if (!record) return false;
    if (!track_) {
        std::free(record);
        return false;
    }
    if (emf_append(reinterpret_cast<U_ENHMETARECORD*>(record), Et(track_), 1) != 0) return false;
    ++records_;
    return true;
}

GdiHandle Metafile::CreatePen(const PenSpec& pen) {
    if (!track_) return 0;
    uint32_t ih = 0;
    const U_LOGPEN lp = logpen_set(static_cast<uint32_t>(pen.style), point_set(pen.width, 0), Cref(pen.colour));
    if (!Append(createpen_set(&ih, Eht(handles_), lp))) return 0;
    kinds_[ih] = Kind::Pen;
    return ih;
}

GdiHandle Metafile::CreateBrush(const BrushSpec& brush) {
    if (!track_) return 0;
    uint32_t ih = 0;
    const U_LOGBRUSH lb =
        logbrush_set(brush.hatched ? U_BS_HATCHED : U_BS_SOLID, Cref(brush.colour), brush.hatched ? brush.hatch : 0);
    if (!Append(createbrushindirect_set(&ih, Eht(handles_), lb))) return 0;
    kinds_[ih] = Kind::Brush;
    return ih;
}

GdiHandle Metafile::CreateFont(const FontSpec& f) {
    if (!track_) return 0;
    uint16_t face[U_LF_FACESIZE] = {0};
    const QString name = f.face.left(U_LF_FACESIZE - 1);
    for (int i = 0; i < name.size(); ++i) face[i] = name.at(i).unicode();
    const U_LOGFONT lf = logfont_set(f.height, f.width, f.escapement, f.orientation, f.weight, f.italic ? 1 : 0,
                                     f.underline ? 1 : 0, f.strikeOut ? 1 : 0, static_cast<uint8_t>(f.charSet),
                                     static_cast<uint8_t>(f.outPrecision), static_cast<uint8_t>(f.clipPrecision),
                                     static_cast<uint8_t>(f.quality), static_cast<uint8_t>(f.pitchAndFamily), face);
    uint32_t ih = 0;
    if (!Append(extcreatefontindirectw_set(&ih, Eht(handles_), reinterpret_cast<const char*>(&lf), nullptr))) return 0;
    kinds_[ih] = Kind::Font;
    fonts_[ih] = f;
    return ih;
}

GdiHandle Metafile::SelectObject(GdiHandle object) {
    if (!track_) return 0;
    GdiHandle* slot = nullptr;
    if (IsStockObject(object)) {
        if (object == kStockBlackPen || object == kStockNullPen) slot = &pen_;
        else if (object == kStockWhiteBrush || object == kStockNullBrush) slot = &brush_;
        else if (object == kStockSystemFont) slot = &font_;
    } else {
        auto it = kinds_.find(object);
        if (it == kinds_.end()) return 0;
        slot = it->second == Kind::Pen ? &pen_ : it->second == Kind::Brush ? &brush_ : &font_;
    }
    if (!slot) return 0;
    if (!Append(selectobject_set(object, Eht(handles_)))) return 0;
    const GdiHandle previous = *slot;
    *slot = object;
    return previous;
}

bool Metafile::DeleteObject(GdiHandle object) {
    if (!track_ || IsStockObject(object)) return false;
    auto it = kinds_.find(object);
    if (it == kinds_.end()) return false;
    uint32_t ih = object;
    if (!Append(deleteobject_set(&ih, Eht(handles_)))) return false;
    // A reader falls back to the stock object when the selected one goes.
    if (pen_ == object) pen_ = kStockBlackPen;
    if (brush_ == object) brush_ = kStockWhiteBrush;
    if (font_ == object) font_ = kStockSystemFont;
    kinds_.erase(it);
    fonts_.erase(object);
    return true;
}

void Metafile::SetMapMode(int mode) { Record(U_EMRSETMAPMODE_set(static_cast<uint32_t>(mode))); }
void Metafile::SetBkMode(int mode) { Record(U_EMRSETBKMODE_set(static_cast<uint32_t>(mode))); }
void Metafile::SetTextColor(ColorRef colour) { Record(U_EMRSETTEXTCOLOR_set(Cref(colour))); }

int Metafile::SetROP2(int mode) {
    if (!track_) return 0;
    const int previous = rop2_;
    if (Append(U_EMRSETROP2_set(static_cast<uint32_t>(mode)))) rop2_ = mode;
    return previous;
}

void Metafile::MoveTo(int x, int y) { Record(U_EMRMOVETOEX_set(point32_set(x, y))); }
void Metafile::LineTo(int x, int y) { Record(U_EMRLINETO_set(point32_set(x, y))); }

void Metafile::Polyline(const std::vector<QPoint>& points) {
    if (!track_ || points.empty()) return;
    const auto pl = ToPointl(points);
    Record(U_EMRPOLYLINE_set(BoundsOf(points), static_cast<uint32_t>(pl.size()), pl.data()));
}

void Metafile::Polygon(const std::vector<QPoint>& points) {
    if (!track_ || points.empty()) return;
    const auto pl = ToPointl(points);
    Record(U_EMRPOLYGON_set(BoundsOf(points), static_cast<uint32_t>(pl.size()), pl.data()));
}

void Metafile::Rectangle(int left, int top, int right, int bottom) {
    Record(U_EMRRECTANGLE_set(U_RECTL{left, top, right, bottom}));
}

void Metafile::Ellipse(int left, int top, int right, int bottom) {
    Record(U_EMRELLIPSE_set(U_RECTL{left, top, right, bottom}));
}

namespace {

// The typeface whose metrics place metafile text: Liberation Sans, which
// has the character widths of Arial, the face every metafile text names.
// It is looked up by name, so the machine's default font never enters;
// without it installed the advances fall back to the face the machine
// gives for the name asked.
const QString kMetricsFamily = QStringLiteral("Liberation Sans");

// Advances of `chars` in pixels for a font `height` pixels high, from the
// typeface's design metrics (no hinting, so every machine gets the same
// numbers); empty when no such typeface is installed.
std::vector<double> DesignAdvances(const QString& chars, int height, bool bold) {
    struct Key {
        int height;
        bool bold;
        bool operator<(const Key& o) const { return height != o.height ? height < o.height : bold < o.bold; }
    };
    // Kept for the whole run (never destroyed, so no typeface outlives the
    // application that loaded it).
    static auto& cache = *new std::map<Key, QRawFont>();
    auto it = cache.find(Key{height, bold});
    if (it == cache.end()) {
        QFont f(kMetricsFamily);
        f.setPixelSize(height);
        f.setWeight(bold ? QFont::Bold : QFont::Normal);
        f.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferOutline));
        f.setHintingPreference(QFont::PreferNoHinting);
        QRawFont raw;
        if (QFontInfo(f).family() == kMetricsFamily) raw = QRawFont::fromFont(f);
        it = cache.emplace(Key{height, bold}, raw).first;
    }
    const QRawFont& raw = it->second;
    if (!raw.isValid()) return {};
    const QList<quint32> glyphs = raw.glyphIndexesForString(chars);
    if (glyphs.size() != chars.size()) return {};
    const QList<QPointF> adv = raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
    std::vector<double> out;
    out.reserve(static_cast<size_t>(adv.size()));
    for (const QPointF& a : adv) out.push_back(a.x());
    return out;
}

// Advance of each character of `text` in logical units for the font: from
// the metrics of Liberation Sans when the application can measure fonts,
// else a nominal half of the character height.  A reader places each
// character by these advances, so they decide how the text looks in other
// programs.
std::vector<uint32_t> CharacterAdvances(const QByteArray& text, const FontSpec* font) {
    const int height = font && font->height != 0 ? std::abs(font->height) : 16;
    std::vector<uint32_t> dx(static_cast<size_t>(std::max<qsizetype>(text.size(), 1)),
                             static_cast<uint32_t>(std::max(1, height / 2)));
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return dx;
    const bool bold = font && font->weight >= 700;
    const QString chars = QString::fromLatin1(text);
    std::vector<double> advances = DesignAdvances(chars, std::max(1, height), bold);
    if (advances.empty()) {
        QFont f(font && !font->face.isEmpty() ? font->face : QStringLiteral("Arial"));
        f.setPixelSize(std::max(1, height));
        f.setWeight(bold ? QFont::Bold : QFont::Normal);
        const QFontMetricsF fm(f);
        for (qsizetype i = 0; i < chars.size(); ++i) advances.push_back(fm.horizontalAdvance(chars[i]));
    }
    // Advances are summed as reals and rounded at each character's end, so
    // rounding does not add up along a long text.
    double at = 0;
    int placed = 0;
    for (size_t i = 0; i < advances.size() && i < dx.size(); ++i) {
        at += advances[i];
        const int end = static_cast<int>(std::lround(at));
        dx[i] = static_cast<uint32_t>(std::max(0, end - placed));
        placed = end;
    }
    return dx;
}

int TextWidthOf(const std::vector<uint32_t>& dx, qsizetype chars) {
    int w = 0;
    for (qsizetype i = 0; i < chars && i < static_cast<qsizetype>(dx.size()); ++i) w += static_cast<int>(dx[i]);
    return w;
}

}  // namespace

const FontSpec* Metafile::CurrentFontSpec() const {
    auto it = fonts_.find(font_);
    return it == fonts_.end() ? nullptr : &it->second;
}

void Metafile::TextRecord(int x, int y, const QByteArray& text, const QRect* clip) {
    if (!track_) return;
    std::vector<uint32_t> dx = CharacterAdvances(text, CurrentFontSpec());
    U_RECTL rcl = clip ? U_RECTL{clip->left(), clip->top(), clip->left() + clip->width(), clip->top() + clip->height()}
                       : U_RECTL{0, 0, -1, -1};
    QByteArray bytes = text;
    char* emrtext = emrtext_set(point32_set(x, y), static_cast<U_NUM_STR>(bytes.size()), 1, bytes.data(),
                                clip ? U_ETO_CLIPPED : U_ETO_NONE, rcl, dx.data());
    if (!emrtext) return;
    Record(U_EMREXTTEXTOUTA_set(U_RECTL{0, 0, -1, -1}, U_GM_COMPATIBLE, 1.0f, 1.0f,
                                reinterpret_cast<PU_EMRTEXT>(emrtext)));
    std::free(emrtext);
}

void Metafile::TextOut(int x, int y, const QByteArray& text) { TextRecord(x, y, text, nullptr); }

void Metafile::DrawTextInRect(const QRect& rect, const QByteArray& text, int flags) {
    // Word wrap by the same character advances the text records carry; each
    // line is written clipped to the rectangle, as a device writes the
    // lines of a wrapped text.
    const FontSpec* font = CurrentFontSpec();
    const int height = font && font->height != 0 ? std::abs(font->height) : 16;
    const int lineHeight = (flags & kDtExternalLeading) ? height + height / 8 : height;
    auto widthOf = [font](const QByteArray& t) { return TextWidthOf(CharacterAdvances(t, font), t.size()); };
    // A line end in the text (CR LF, LF or a lone CR) always starts a new
    // line; within each piece, words wrap at the rectangle's width.
    std::vector<QByteArray> pieces;
    QByteArray piece;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            pieces.push_back(piece);
            piece.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            piece += c;
        }
    }
    pieces.push_back(piece);
    std::vector<QByteArray> lines;
    for (const QByteArray& p : pieces) {
        const QList<QByteArray> words = p.split(' ');
        QByteArray line;
        bool started = false;
        for (const QByteArray& w : words) {
            if ((flags & kDtWordBreak) && started && widthOf(line + ' ' + w) > rect.width()) {
                lines.push_back(line);
                line.clear();
                started = false;
            }
            if (started) line += ' ';
            line += w;
            started = true;
        }
        lines.push_back(line);
    }
    // A text that ends in a line end has no line after it.
    if (lines.size() > 1 && lines.back().isEmpty()) lines.pop_back();
    int y = rect.top();
    for (const QByteArray& l : lines) {
        if (l.isEmpty() && lines.size() > 1) {  // an empty line only takes its height
            y += lineHeight;
            continue;
        }
        int x = rect.left();
        const int w = widthOf(l);
        if (flags & kDtCenter) x = rect.left() + (rect.width() - w) / 2;
        else if (flags & kDtRight) x = rect.left() + rect.width() - w;
        TextRecord(x, y, l, &rect);
        y += lineHeight;
    }
}

void Metafile::SetClipRects(const std::vector<QRect>& rects) {
    if (!track_) return;
    std::vector<U_RECTL> rl;
    for (const QRect& r : rects) rl.push_back(U_RECTL{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()});
    U_RECTL bound{0, 0, 0, 0};
    if (!rl.empty()) {
        bound = rl.front();
        for (const auto& r : rl) {
            bound.left = std::min(bound.left, r.left);
            bound.top = std::min(bound.top, r.top);
            bound.right = std::max(bound.right, r.right);
            bound.bottom = std::max(bound.bottom, r.bottom);
        }
    }
    if (rl.empty()) {
        // Removing the clip: the record with no region data and the copy
        // mode, as a device writes it (the library's setter wants a region).
        auto* rec = static_cast<uint32_t*>(std::malloc(16));
        if (!rec) return;
        rec[0] = U_EMR_EXTSELECTCLIPRGN;
        rec[1] = 16;
        rec[2] = 0;
        rec[3] = U_RGN_COPY;
        Record(reinterpret_cast<char*>(rec));
        return;
    }
    U_RGNDATAHEADER rdh = rgndataheader_set(static_cast<U_NUM_RECTL>(rl.size()), bound);
    PU_RGNDATA rd = rgndata_set(rdh, rl.data());
    if (!rd) return;
    Record(U_EMREXTSELECTCLIPRGN_set(U_RGN_COPY, rd));
    std::free(rd);
}

}  // namespace kalvora
