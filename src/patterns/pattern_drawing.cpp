/*
 * Draws each pattern on two surfaces in one pass: Picture2 in data units and the Kalplot metafile
 * in plot box units. The insert functions turn a symbol code and a pixel size into a glyph and
 * radii, then go through DrawPattern to PatternFrame, which reads the normalised values held in
 * PatternsState. Normalisation therefore has to run before drawing, and CurrentGraph has to name
 * the target graph. PatternFrame also stores rounded logarithms and the sample number under a
 * pattern number. PatternUnderMouse searches those logarithms to get the number back, and the
 * highlight functions use it to find the sample and place the markers.
 */
#include "patterns/pattern_drawing.h"

#include "state/number_format.h"

#include "canvas/kalplot.h"
#include "canvas/graph_window_model.h"
#include "patterns/ree.h"
#include "patterns/spider.h"
#include "platform/prompter.h"
#include "platform/units.h"
#include "state/app_state.h"
#include "state/log10.h"
#include "state/models_state.h"
#include "state/rounding.h"
#include "state/text_record_file.h"
#include "symbols/shape_catalogue.h"

#include <cmath>

namespace kalvora {

// The cast relies on PatternGlyph being numbered like the symbol codes. Hexagon, number 13, is
// refused here and can only be asked for by its enumerator.
std::optional<PatternGlyph> GlyphOfSymbolCode(int code) {
    if (code < 1 || code > 12) return std::nullopt;
    return static_cast<PatternGlyph>(code);
}

// Indexes the graph arrays without a check, so g must have passed IsGraphSlot.
PatternDecades DecadesOfGraph(const AppState& s, int g) {
    const GraphState& gs = s.graphs;
    return AxisDecades(gs.GraphYMin[static_cast<size_t>(g)], gs.GraphYMax[static_cast<size_t>(g)], 1);
}

// Spider positions depend on the element count n as well as on i; REE positions ignore n.
double PatternXm(PatternKind kind, int i, int n) { return kind == PatternKind::Ree ? ReeXm(i) : SpiderXm(i, n); }

// Both the store and the mouse lookup round through this function, which is what lets them compare
// floats for equality: 1.34 and 1.28 both become the same 1.3.
float PatternLogOf(double y) { return static_cast<float>(RoundedThroughText(y, 1)); }

std::vector<QPoint> GlyphPolylinePoints(PatternGlyph glyph, double xm, double ym, double r) {
    // The same points as the sample symbols' (the square with diagonals
    // takes the cross's).
    if (glyph == PatternGlyph::FilledSquare || glyph == PatternGlyph::OpenSquare ||
        glyph == PatternGlyph::FilledCircle || glyph == PatternGlyph::OpenCircle)
        return {};
    // The cast needs Shape and PatternGlyph to share their numbers for the polyline glyphs. The
    // square with diagonals asks for the cross alone, because MetafileGlyph draws its outline as a
    // rectangle.
    const Shape shape = glyph == PatternGlyph::SquareDiagonals ? Shape::Cross : static_cast<Shape>(glyph);
    return MetaPolylinePoints(shape, xm, ym, r);
}

namespace {

// The polyline of a glyph in the metafile: the glyph's brush selected, the
// polyline drawn in a pen of the current LineWidth and the glyph's colour,
// the pen and then the brush put back and deleted.
void GlyphPolyline(Kalplot& kp, const std::vector<QPoint>& pts, QRgb col1) {
    kp.SelectBrush(col1);
    kp.L_PolyLine(pts, kp.LineWidth, col1, 0);
    kp.RestoreBrush();
}

void ScreenLine(PictureBox& pic, double x1, double y1, double x2, double y2, QRgb c) {
    pic.Line(float(x1), float(y1), float(x2), float(y2), c);
}

// Rx and Ry are half extents in data units. TriangleUp has its apex at y - Ry, so which way it
// points on screen follows the sign of Ry; where y rises up the screen, a negative Ry puts the
// apex on top.
void ScreenGlyph(PictureBox& pic, PatternGlyph glyph, int symbolWidth, double x, double y, double Rx, double Ry,
                 QRgb c) {
    pic.DrawWidth = symbolWidth;
    if (glyph == PatternGlyph::Hexagon) {
        pic.FillStyle = 1;
    } else {
        const bool open = glyph == PatternGlyph::OpenCircle || glyph == PatternGlyph::OpenSquare ||
                          glyph == PatternGlyph::SquareDiagonals;
        // Filled and open circles share one Circle call, and the squares one Box call, so this
        // setting is all that tells them apart: 1 leaves the inside empty, 0 fills it with
        // FillColor.
        pic.FillStyle = open ? 1 : 0;
        pic.FillColor = c;
    }
    switch (glyph) {
    case PatternGlyph::FilledCircle:
    // The radius is measured along x only; Ry plays no part in circles.
    case PatternGlyph::OpenCircle: pic.Circle(float(x), float(y), float(Rx), c); break;
    case PatternGlyph::FilledSquare:
    case PatternGlyph::OpenSquare:
        pic.Line(float(x - Rx), float(y - Ry), float(x + Rx), float(y + Ry), c, PictureBox::LineKind::Box);
        break;
    case PatternGlyph::SquareDiagonals:
        pic.Line(float(x - Rx), float(y - Ry), float(x + Rx), float(y + Ry), c, PictureBox::LineKind::Box);
        pic.DrawWidth = symbolWidth;
        // Filling is switched on only after the box has been drawn. Set earlier, it would flood
        // the square with c and hide the diagonals, which have the same colour.
        pic.FillStyle = 0;
        pic.FillColor = c;
        ScreenLine(pic, x - Rx, y - Ry, x + Rx, y + Ry, c);
        ScreenLine(pic, x + Rx, y - Ry, x - Rx, y + Ry, c);
        break;
    case PatternGlyph::TriangleUp:
        ScreenLine(pic, x - Rx, y + Ry, x, y - Ry, c);
        ScreenLine(pic, x - Rx, y + Ry, x + Rx, y + Ry, c);
        ScreenLine(pic, x + Rx, y + Ry, x, y - Ry, c);
        break;
    case PatternGlyph::TriangleDown:
        ScreenLine(pic, x - Rx, y - Ry, x, y + Ry, c);
        ScreenLine(pic, x - Rx, y - Ry, x + Rx, y - Ry, c);
        ScreenLine(pic, x + Rx, y - Ry, x, y + Ry, c);
        break;
    case PatternGlyph::Asterisk:
        ScreenLine(pic, x - Rx, y, x + Rx, y, c);
        ScreenLine(pic, x, y - Ry, x, y + Ry, c);
        ScreenLine(pic, x - Rx, y - Ry, x + Rx, y + Ry, c);
        ScreenLine(pic, x + Rx, y - Ry, x - Rx, y + Ry, c);
        break;
    case PatternGlyph::Cross:
        ScreenLine(pic, x - Rx, y - Ry, x + Rx, y + Ry, c);
        ScreenLine(pic, x + Rx, y - Ry, x - Rx, y + Ry, c);
        break;
    case PatternGlyph::Plus:
        ScreenLine(pic, x - Rx, y, x + Rx, y, c);
        ScreenLine(pic, x, y - Ry, x, y + Ry, c);
        break;
    case PatternGlyph::Minus: ScreenLine(pic, x - Rx, y, x + Rx, y, c); break;
    case PatternGlyph::Rhombus:
        // The vertical half diagonal is 2 * Ry against Rx across, so a size of 5 pixels gives a
        // rhombus 10 wide and 20 high.
        ScreenLine(pic, x - Rx, y, x, y + 2 * Ry, c);
        ScreenLine(pic, x, y + 2 * Ry, x + Rx, y, c);
        ScreenLine(pic, x + Rx, y, x, y - 2 * Ry, c);
        ScreenLine(pic, x, y - 2 * Ry, x - Rx, y, c);
        break;
    case PatternGlyph::Hexagon:
        // The top and bottom edges are flat and Rx long, centred on x; the two remaining corners
        // lie at x - Rx and x + Rx on the centre line.
        ScreenLine(pic, x - Rx / 2, y + Ry, x + Rx / 2, y + Ry, c);
        ScreenLine(pic, x + Rx / 2, y + Ry, x + Rx, y, c);
        ScreenLine(pic, x + Rx, y, x + Rx / 2, y - Ry, c);
        ScreenLine(pic, x + Rx / 2, y - Ry, x - Rx / 2, y - Ry, c);
        ScreenLine(pic, x - Rx / 2, y - Ry, x - Rx, y, c);
        ScreenLine(pic, x - Rx, y, x - Rx / 2, y + Ry, c);
        break;
    }
}

// Corners are rounded after the radius is applied, not before. With xm 100.4 and rm 3.2 the square
// runs from 97 (97.2) to 104 (103.6); rounding the centre first would lose that.
void MetafileGlyph(Kalplot& kp, PatternGlyph glyph, double xm, double ym, double rm, QRgb c) {
    auto R = [](double v) { return RoundHalfEven(v); };
    switch (glyph) {
    case PatternGlyph::FilledCircle: kp.LF_Circle(R(xm), R(ym), R(rm), 0, c, 0, c); break;
    case PatternGlyph::FilledSquare:
        kp.LF_Rectangle(R(xm - rm), R(ym - rm), R(xm + rm), R(ym + rm), 0, kp.LineWidth, c, 0, c);
        break;
    case PatternGlyph::OpenCircle:
        // The outline circle is drawn with a brush of kDefaultColour selected, and the brush is
        // put back straight after so that later shapes do not inherit it.
        kp.SelectBrush(kDefaultColour);
        kp.L_Circle(R(xm), R(ym), R(rm), kp.LineWidth, c, 0);
        kp.RestoreBrush();
        break;
    case PatternGlyph::OpenSquare:
        kp.L_Rectangle(R(xm - rm), R(ym - rm), R(xm + rm), R(ym + rm), 0, kp.LineWidth, c, 0);
        break;
    case PatternGlyph::SquareDiagonals:
        kp.L_Rectangle(R(xm - rm), R(ym - rm), R(xm + rm), R(ym + rm), 0, kp.LineWidth, c, 0);
        GlyphPolyline(kp, GlyphPolylinePoints(glyph, xm, ym, rm), c);
        break;
    // Glyphs for which GlyphPolylinePoints returns an empty list have their own cases above, so
    // this branch gets real polylines.
    default: GlyphPolyline(kp, GlyphPolylinePoints(glyph, xm, ym, rm), c); break;
    }
}

}  // namespace

namespace {

// The whole-pattern frame.  The legend forms draw every element as a vertex
// with both glyphs, record the pattern under its own number `id` without
// counting it, test no value, and add a dash through each vertex.
// The legend forms' dash is a log-Y line, whose message goes to `prompter`;
// the sample patterns draw no such line and pass none.
PatternResult PatternFrame(AppState& s, PatternKind kind, PatternGlyph glyph, double id, double Rx, double Ry,
                           double rm, QRgb col1, QRgb colline, bool legend, Prompter* prompter) {
    PatternsState& p = s.patterns;
    GraphState& gs = s.graphs;
    const int g = gs.CurrentGraph;
    // Everything below indexes per-graph arrays with g, so this test has to come first.
    if (!IsGraphSlot(g)) return PatternResult::NotValid;
    // The spider count is capped at the array limit, which keeps the loops below inside the
    // normalised values.
    const int n = kind == PatternKind::Ree ? kReeCount : std::min<int>(p.SpiderElementCount, kMaxSpiderElements);
    auto value = [&](int i) {
        return kind == PatternKind::Ree ? p.ReeNormalized[static_cast<size_t>(i)]
                                        : double(p.SpiderNormalized[static_cast<size_t>(i)]);
    };
    int k = 0;
    if (legend) {
        // The legend's own pattern number; outside the store nothing is recorded.
        k = static_cast<int>(id);
    } else {
        // A logarithm needs a positive finite value. All n values are tested, including those of
        // spider elements the drawing loop would skip, and one failure rejects the pattern before
        // anything is counted, stored or drawn.
        for (int i = 1; i <= n; ++i)
            if (!(value(i) > 0 && std::isfinite(value(i)))) return PatternResult::NotValid;
        // Testing before the increment keeps k within 1 to kMaxPatternsPerGraph: with a limit of
        // 50, a count of 49 yields pattern 50 and the next call is refused.
        if (p.PatternCount >= kMaxPatternsPerGraph) return PatternResult::StoreFull;
        k = ++p.PatternCount;
        gs.GraphPatternCount[static_cast<size_t>(g)] = static_cast<int16_t>(k);
    }
    // Counted patterns always pass; the test is for legend numbers. A legend id of 60 is still
    // drawn, but its logarithms are not stored.
    const bool recorded = k >= 0 && k <= kMaxPatternsPerGraph;

    Kalplot& kp = KalplotObj(s);
    PictureBox& pic = gs.GraphWindows(g).Picture2;
    const PatternDecades d = DecadesOfGraph(s, g);
    const double H = gs.PlotAspect;
    const int symbolWidth = gs.GraphSymbolLineWidth[static_cast<size_t>(g)];
    const int lineWidth = gs.GraphLineWidth[static_cast<size_t>(g)];
    // c counts the vertices reached so far, and the four values below hold the previous one on
    // each surface. Segments start with the second vertex.
    int c = 0;
    double px = 0, py = 0, pxm = 0, pym = 0;
    for (int i = 1; i <= n; ++i) {
        const auto I = static_cast<size_t>(i);
        bool drawable = true;
        if (legend) {
            // every element is a vertex with both glyphs
        } else if (kind == PatternKind::Ree) {
            // An REE element that is unmarked or flagged missing loses only its glyph. Its value
            // still makes a vertex, so the line bends through it.
            drawable = p.ReeMarkerColour[I] == kMarkerPresent && p.ReeMissing[I] == kFalse;
        } else {
            // Presence comes from the marker colour for the first kSpiderMarkers elements and from
            // a flag for the rest. An absent element is skipped before c is raised, so with
            // element 2 absent the line joins 1 directly to 3. One that is present but flagged
            // missing keeps its vertex and loses the glyph.
            const bool present =
                i <= kSpiderMarkers ? p.SpiderMarkerColour[I] == kMarkerPresent : p.SpiderPresent[I] == kTrue;
            if (!present) continue;
            drawable = p.SpiderMissing[I] == kFalse;
        }
        ++c;
        // The position is the element number itself: a value of 100 at element 3 is drawn at (3,
        // 2).
        const double x = i, y = Log10Value(static_cast<long double>(value(i)));
        // Links the pattern number to its sample so that SampleOfPattern can look it up. Legend
        // patterns leave this entry alone.
        if (!legend) p.PatternSample[static_cast<size_t>(g)][static_cast<size_t>(k)] = static_cast<float>(id);
        // Only the stored copy is rounded to one decimal; both surfaces are drawn from the full y.
        if (recorded) gs.PatternLog[static_cast<size_t>(g)][I][static_cast<size_t>(k)] = PatternLogOf(y);
        if (legend) {
            ScreenGlyph(pic, glyph, symbolWidth, x, y, Rx / 2, Ry / 2, col1);
            // The prompter is dereferenced untested, so a call with legend true must supply one.
            kp.LOGY_Linea(x - Rx / 2, y, x + Rx / 2, y, col1, *prompter);
        } else if (drawable) {
            ScreenGlyph(pic, glyph, symbolWidth, x, y, Rx, Ry, col1);
        }
        if (c > 1) {
            // ScreenGlyph leaves DrawWidth at the symbol width, so the line width has to be set
            // again for each segment.
            pic.DrawWidth = lineWidth;
            ScreenLine(pic, x, y, px, py, colline);
        }
        px = x, py = y;
        const double xm = PatternXm(kind, i, n), ym = PatternYm(y, d, H);
        if (drawable) MetafileGlyph(kp, glyph, xm, ym, rm, col1);
        if (c > 1) {
            // Line widths 1 and 2 become metafile pens 1 and 15. For any other width,
            // SegmentPenWidth keeps the value it had from earlier drawing.
            if (lineWidth == 1) p.SegmentPenWidth = 1;
            else if (lineWidth == 2) p.SegmentPenWidth = 15;
            kp.L_Line(RoundHalfEven(xm), RoundHalfEven(ym), RoundHalfEven(pxm), RoundHalfEven(pym), p.SegmentPenWidth,
                      colline, 0);
        }
        // The previous metafile vertex is kept unrounded and rounded only when drawn, so both
        // segments meeting there end on the same point.
        pxm = xm, pym = ym;
    }
    return PatternResult::Drawn;
}

}  // namespace

// Null is enough for the prompter because only the legend dash uses it. A full store is merely
// returned, and telling the user is left to the caller.
PatternResult DrawPattern(AppState& s, PatternKind kind, PatternGlyph glyph, double id, double Rx, double Ry, double rm,
                          QRgb col1, QRgb colline) {
    return PatternFrame(s, kind, glyph, id, Rx, Ry, rm, col1, colline, false, nullptr);
}

void REE_CerPienL(AppState& s, double id, double Rx, double Ry, double rm, QRgb col1, QRgb colline,
                  Prompter& prompter) {
    // The result is dropped. In legend mode the only refusal is an invalid CurrentGraph, in which
    // case nothing is drawn.
    PatternFrame(s, PatternKind::Ree, PatternGlyph::FilledCircle, id, Rx, Ry, rm, col1, colline, true, &prompter);
}

void SPIDER_CerPienL(AppState& s, double id, double Rx, double Ry, double rm, QRgb col1, QRgb colline,
                     Prompter& prompter) {
    PatternFrame(s, PatternKind::Spider, PatternGlyph::FilledCircle, id, Rx, Ry, rm, col1, colline, true, &prompter);
}

// Ids outside 0 to kPoints are ignored. Id 0 is valid and is the one used for models.
void RegisterPatternPointName(AppState& s, int g, int id, const QString& name) {
    if (id >= 0 && id <= PointRegistry::kPoints) s.points.PointSampleName(id, g) = name;
}

namespace {

// The limit is written out in the text and has to be changed together with kMaxPatternsPerGraph.
void ReportStoreFull(Prompter& prompter) {
    prompter.Message(QStringLiteral("A graph holds at most 50 patterns: this pattern was not drawn."), MsgButtons::Ok,
                     QStringLiteral("Attention"));
}

PatternResult InsertPoint(AppState& s, PatternKind kind, int id, int rr, QRgb col1, QRgb col2, int tipo,
                          int symbolWidth, Prompter& prompter) {
    GraphState& gs = s.graphs;
    const int g = gs.CurrentGraph;
    if (!IsGraphSlot(g)) return PatternResult::NotValid;
    // The clamp guards only the name lookup, so a negative id takes the name at index 0. The name
    // is registered before the symbol code is checked, and so even for a pattern that is then not
    // drawn.
    RegisterPatternPointName(s, g, id, s.SampleNames[static_cast<size_t>(std::clamp(id, 0, kMaxSamples))]);
    PictureBox& pic = gs.GraphWindows(g).Picture2;
    Kalplot& kp = KalplotObj(s);
    // Both surfaces get the same symbol width. Widths other than 1 and 2 leave their current
    // settings in place.
    if (symbolWidth == 1 || symbolWidth == 2) {
        pic.DrawWidth = symbolWidth;
        kp.LineWidth = symbolWidth;
    }
    // Pixels become data units separately for each axis, since the two scales differ: rr 10 on a
    // picture 200 wide with ScaleWidth 20 gives 10 * 20 / 200 = 1. A picture with no width or
    // height gives radius 0 instead of a division by zero.
    const double Rx = pic.Width() != 0 ? rr * pic.ScaleWidth() / pic.Width() : 0;
    const double Ry = pic.Height() != 0 ? rr * pic.ScaleHeight() / pic.Height() : 0;
    const std::optional<PatternGlyph> glyph = GlyphOfSymbolCode(tipo);
    if (!glyph) return PatternResult::NotValid;
    // rr is passed on unscaled as the metafile radius; only the screen radii are converted.
    const PatternResult r = DrawPattern(s, kind, *glyph, id, Rx, Ry, rr, col1, col2);
    if (r == PatternResult::StoreFull) ReportStoreFull(prompter);
    return r;
}

// Red sits in the lowest byte, then green, then blue: 255 is pure red and 16711680 (255 * 65536)
// pure blue. Any fraction is dropped by the cast.
QRgb RgbOfColourNumber(double v) {
    const auto c = static_cast<long long>(v);
    return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

}  // namespace

PatternResult REE_InsertPoint(AppState& s, int id, int rr, QRgb col1, QRgb col2, int tipo, Prompter& prompter) {
    const int g = s.graphs.CurrentGraph;
    // An invalid graph gives width 0 rather than an index outside the array; InsertPoint then
    // makes the same test and returns NotValid.
    const int w = (IsGraphSlot(g)) ? s.graphs.GraphSymbolLineWidth[static_cast<size_t>(g)] : 0;
    return InsertPoint(s, PatternKind::Ree, id, rr, col1, col2, tipo, w, prompter);
}

PatternResult Spider_InsertPoint(AppState& s, int id, int rr, QRgb col1, QRgb col2, int tipo, Prompter& prompter) {
    const int g = s.graphs.CurrentGraph;
    const int w = (IsGraphSlot(g)) ? s.graphs.GraphSymbolLineWidth[static_cast<size_t>(g)] : 0;
    return InsertPoint(s, PatternKind::Spider, id, rr, col1, col2, tipo, w, prompter);
}

PatternResult REE_InsertPointMOD(AppState& s, int model, Prompter& prompter) {
    const int g = s.graphs.CurrentGraph;
    if (!IsGraphSlot(g)) return PatternResult::NotValid;
    REE& ree = ReeObj(s);
    // Has to succeed before anything is drawn, because DrawPattern takes its values from
    // PatternsState and not from its arguments.
    if (!ree.DeterminaValoriREEmod(g, model, prompter)) return PatternResult::NotValid;
    TextRecordReader r;
    if (!r.Open(SpiderModelFilePath(s, g, model))) return PatternResult::NotValid;
    // Ten entries let the index equal the field number, 1 to 9. Fields 1 to 3 are read only to
    // reach the style fields behind them.
    double f[10] = {};
    try {
        for (int i = 1; i <= 9; ++i) f[i] = LeadingNumber(r.ReadField().text);
    } catch (const TextRecordError&) {
        return PatternResult::NotValid;
    }
    // The style numbers are cast to whole numbers below: one out of their
    // range makes the file unreadable.
    if (const QString why = StyleNumbersProblem({f[4], f[5], f[6], f[7], f[8], f[9]}); !why.isEmpty()) {
        prompter.Message(QStringLiteral("An Error Occurred: the model file %1 cannot be read (%2)")
                             .arg(QString::fromStdString(SpiderModelFilePath(s, g, model).string()), why),
                         MsgButtons::Ok, QStringLiteral("Error"));
        return PatternResult::NotValid;
    }
    PatternsState& p = s.patterns;
    // The style fields run in the order line figure, line colour, symbol code, symbol size, symbol
    // colour, symbol width. The two colours are decoded separately below.
    p.ModelLineSp = RoundToInt16(f[4]);
    p.CurrentSymbolCode = RoundToInt16(f[6]);
    p.ModelSymbSp = RoundToInt16(f[7]);
    p.ModelSymbWid = RoundToInt16(f[9]);
    // Point 0 stands for the model, matching the id 0 given to DrawPattern below.
    RegisterPatternPointName(s, g, 0, QStringLiteral("Modello"));
    const QRgb lineColour = RgbOfColourNumber(f[5]), symbolColour = RgbOfColourNumber(f[8]);
    PictureBox& pic = s.graphs.GraphWindows(g).Picture2;
    Kalplot& kp = KalplotObj(s);
    if (p.ModelSymbWid == 1 || p.ModelSymbWid == 2) {
        pic.DrawWidth = p.ModelSymbWid;
        kp.LineWidth = p.ModelSymbWid;
    }
    const int rr = p.ModelSymbSp;
    const double Rx = pic.Width() != 0 ? rr * pic.ScaleWidth() / pic.Width() : 0;
    const double Ry = pic.Height() != 0 ? rr * pic.ScaleHeight() / pic.Height() : 0;
    const std::optional<PatternGlyph> glyph = GlyphOfSymbolCode(p.CurrentSymbolCode);
    if (!glyph) return PatternResult::NotValid;
    // DrawPattern takes the glyph colour before the line colour, the reverse of their order in the
    // file.
    const PatternResult res = DrawPattern(s, PatternKind::Ree, *glyph, 0, Rx, Ry, rr, symbolColour, lineColour);
    if (res == PatternResult::StoreFull) ReportStoreFull(prompter);
    return res;
}

std::optional<int> PatternUnderMouse(const AppState& s, int g, double x, double y) {
    if (!IsGraphSlot(g)) return std::nullopt;
    const long long t = std::llround(x * 10);
    int n;
    // Working in tenths avoids comparing fractions. An x of 3.04 gives t 30 and element 3; 2.93
    // gives 29, one tenth short, and also means element 3; 3.1 gives 31 and matches nothing.
    if (t % 10 == 0) n = static_cast<int>(t / 10);
    else if ((t + 1) % 10 == 0) n = static_cast<int>((t + 1) / 10);
    else return std::nullopt;
    if (n < 1 || n > kMaxPatternsPerGraph) return std::nullopt;
    const float yr = PatternLogOf(y);
    const GraphState& gs = s.graphs;
    const int count = std::min<int>(gs.GraphSpiderSampleCount[static_cast<size_t>(g)], kMaxPatternsPerGraph);
    for (int k = 1; k <= count; ++k) {
        const float v = gs.PatternLog[static_cast<size_t>(g)][static_cast<size_t>(n)][static_cast<size_t>(k)];
        // Where patterns share a rounded value at this element, the lowest k wins.
        if (v != 0 && v == yr) return k;
    }
    return std::nullopt;
}

namespace {

// Expects k to be a valid store index, such as PatternUnderMouse returns. The discs sit at the
// rounded logarithm, so they can be up to 0.05 off the drawn vertex.
void PlaceMarkers(AppState& s, int g, int k, int n, const int16_t* missing) {
    PictureBox& pic = s.graphs.GraphWindows(g).Picture2;
    for (int i = 1; i <= n && i <= kMaxSpiderElements; ++i) {
        const int shape = GraphWindowModel::kShape3First + i;
        // Hiding first means that an element flagged missing does not keep the disc of a
        // previously highlighted pattern.
        pic.HideShape(shape);
        const float y = s.graphs.PatternLog[static_cast<size_t>(g)][static_cast<size_t>(i)][static_cast<size_t>(k)];
        if (missing[i] != kTrue) pic.ShowShapeAt(shape, i, y);
    }
}

// Falls back to sample 0 when k is outside the store or the stored number exceeds the present
// SampleCount: a stored 12 with 10 samples gives 0. A model pattern, stored with id 0, gives 0 as
// well.
int SampleOfPattern(const AppState& s, int g, int k) {
    if (k < 0 || k > kMaxPatternsPerGraph) return 0;
    const int v = RoundHalfEven(s.patterns.PatternSample[static_cast<size_t>(g)][static_cast<size_t>(k)]);
    return (v >= 0 && v <= s.SampleCount) ? v : 0;
}

}  // namespace

void REE_Evidenzia(AppState& s, int k, const std::function<void(const QString&)>& status) {
    const int g = s.graphs.CurrentGraph;
    if (!IsGraphSlot(g)) return;
    const int smp = SampleOfPattern(s, g, k);
    // Normalises again because PatternsState holds one sample at a time, and the missing flags
    // used below must belong to this one. This overwrites whatever values were there.
    ReeObj(s).DeterminaValoriREE(smp);
    if (status) status(QStringLiteral("Campione: ") + s.SampleNames[static_cast<size_t>(smp)]);
    const PatternsState& p = s.patterns;
    // The name has already been reported by now, so a sample with a value of 0 or less is named
    // but its discs are not moved.
    for (int i = 1; i <= kReeCount; ++i)
        if (p.ReeNormalized[static_cast<size_t>(i)] <= 0) return;
    PlaceMarkers(s, g, k, kReeCount, p.ReeMissing.data());
}

void SPIDER_Evidenzia(AppState& s, int k, const std::function<void(const QString&)>& status) {
    const int g = s.graphs.CurrentGraph;
    if (!IsGraphSlot(g)) return;
    const int smp = SampleOfPattern(s, g, k);
    SPIDER& sp = SpiderObj(s);
    // The graph's own reference; one that can no longer be read ends the
    // highlight quietly (the mouse keeps moving over the vertex).
    if (!sp.LoadReference(s.graphs.GraphSpiderNormFile[static_cast<size_t>(g)].toStdString(), nullptr)) return;
    // Must follow LoadReference, since the sample is normalised against the reference loaded
    // there.
    sp.DeterminaValoriSpider(smp);
    if (status) status(QStringLiteral("Campione: ") + s.SampleNames[static_cast<size_t>(smp)]);
    const PatternsState& p = s.patterns;
    for (int i = 1; i <= p.SpiderElementCount; ++i)
        if (p.SpiderNormalized[static_cast<size_t>(i)] <= 0) return;
    PlaceMarkers(s, g, k, p.SpiderElementCount, p.SpiderMissing.data());
}

}  // namespace kalvora
