#pragma once
// The drawing object: every graph is drawn through its one instance
// (KalplotObj(state)), on the graph window's picture and into the
// graph metafile, by the same calls in the same order.
//
// A drawing pass:
//     state.graphs.CurrentGraph = g;          // e.g. from TakeGraphSlot
//     QString file = GraphMetafileBase(state, g);
//     kp.NewRectGraph(file, 500, 300);        // window, scale, metafile open
//     ... axes, lines, labels, symbols ...
//     kp.Finegraph();                         // metafile complete
// A pass that may leave early holds a Kalplot::PassGuard, which finishes
// the metafile when it goes out of scope.
//
// Metafile side.  The primitives (L_Line, L_Circle, L_Rectangle, ...) draw
// into the open metafile only, in metafile units (x right, y down); with no
// metafile open they do nothing.  Each selects its own pen and brush and
// restores and deletes them before it returns.
//
// Colours.  Colours are QRgb values (the palette's form).  A colour
// argument is a Colour: kDefaultColour (empty) selects the default pen or
// the fill colour; any value, black included, is that colour.
//
// Screen side.  The graph-window procedures and the procedures in data
// coordinates (Una_Linea, T_line, Testo, TAssi, ...) also draw on the slot's
// picture boxes (GraphWindowModel::picture1 and Picture2).

#include "canvas/plot_mapping.h"
#include "state/rounding.h"
#include "state/graph_state.h"
#include "platform/drawing_surface.h"

#include <QRgb>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace kalvora {

struct AppState;
class Metafile;
class Prompter;
class PictureBox;
class RecordingSurface;

using Colour = std::optional<QRgb>;
inline constexpr std::nullopt_t kDefaultColour = std::nullopt;

// The 16-colour table of labels: 0 black, 1 navy, 2 green, 3 teal, 4 maroon,
// 5 purple, 6 olive, 7 silver, 8 gray, 9 blue, 10 lime, 11 aqua, 12 red,
// 13 fuchsia, 14 yellow, 15 white.  Other codes give black.
QRgb QBColour(int code);

// QRgb <-> the GDI colour form (red in the lowest byte).
ColorRef ToColorRef(QRgb c);

class Kalplot {
public:
    explicit Kalplot(AppState& state);
    // Finishes a metafile that is still open.
    ~Kalplot();
    Kalplot(const Kalplot&) = delete;
    Kalplot& operator=(const Kalplot&) = delete;

    // The procedures that can refuse their input ("An Error Occurred",
    // title "Error") take the prompter that shows it; the others show
    // nothing.

    // Tests: every metafile call of the next passes goes through `recorder`
    // first (it forwards to the metafile).  nullptr detaches; detach before
    // the recorder goes.
    void SetMetafileRecorder(RecordingSurface* recorder);

    // ---- public fields ----
    int32_t metawidth = 0;
    int32_t metaheight = 0;
    QString MetaFile;
    QString ReportFile;
    uint32_t hemf = 0;  // number of the last metafile closed (1, 2, ...)
    bool MostraSpecifiche = false;
    bool Evidenzia = false;

    // ---- style properties ----
    int32_t GradientType = 0;
    int32_t GradientAngle = 0;
    bool GradientFill = false;
    QRgb BeginColor = qRgb(0, 0, 0);
    QRgb EndColor = qRgb(255, 255, 255);
    int32_t LineWidth = 1;
    int32_t LineStyle = 0;
    QRgb FillColor = qRgb(255, 255, 255);
    int32_t FillStyle = 8;
    QRgb LineColor = qRgb(0, 0, 0);

    // ---- metafile ----
    // Opens the metafile MF with the frame l, t, R x 7.3, b x 7.3 (0.01 mm,
    // rounded).  A metafile still open is finished first.  False when the
    // file cannot be created (nothing else changes; metafile drawing then
    // goes nowhere).
    [[nodiscard]] bool OpenMeta(const QString& MF, int32_t l, int32_t t, int32_t R, int32_t b);
    // Completes the open metafile; without one, does nothing.  A graph pass
    // closed this way (not by its Finegraph) leaves its slot's file marked
    // incomplete.
    void CloseMeta();
    bool MetaClosed() const { return metaClosed_; }
    bool MetaOpen() const { return dc_ != nullptr; }
    // Frame of the metafile last opened (left, top, right, bottom, 0.01 mm).
    const std::array<int32_t, 4>& MetaFrame() const { return metaFrame_; }

    // One line of text, top-left corner at (x, y), character height 10 x fs
    // (fs 0: 8), face fnt (empty: "Arial"), rot tenths of a degree, always
    // black.
    void SetText(const QString& t, int32_t x, int32_t y, int32_t rot, int32_t fs, const QString& fnt = QString(),
                 int32_t ul = 0);
    // Text word-wrapped in the box (l, t)-(R, b); k 1 outlines the box, k 2
    // draws it with the current pen and brush; j adds alignment flags.
    void TextBox(const QString& ts, int32_t l, int32_t t, int32_t R, int32_t b, int32_t rot, int32_t fs, QString& fnt,
                 int32_t ul, int32_t j, int32_t k);

    // ---- primitives (metafile units; pen: width, colour, style) ----
    void L_Circle(int32_t x, int32_t y, int32_t R, int32_t pwidth = 0, Colour pcol = kDefaultColour, int32_t psty = 0);
    void F_Circle(int32_t x, int32_t y, int32_t R, Colour fcol = kDefaultColour);
    void LF_Circle(int32_t x, int32_t y, int32_t R, int32_t pwidth, Colour pcol, int32_t psty, Colour fcol);
    void LF_Box(int32_t l, int32_t t, int32_t R, int32_t b, int32_t pwidth, Colour pcol, int32_t psty, Colour fcol);
    void F_Box(int32_t l, int32_t t, int32_t R, int32_t b, Colour fcol);
    void L_Box(int32_t l, int32_t t, int32_t R, int32_t b, int32_t pwidth = 0, Colour pcol = kDefaultColour,
               int32_t psty = 0);
    void F_Rectangle(int32_t l, int32_t t, int32_t R, int32_t b, double rot, Colour fcol);
    void LF_Rectangle(int32_t l, int32_t t, int32_t R, int32_t b, double rot, int32_t pwidth, Colour pcol, int32_t psty,
                      Colour fcol);
    void L_Rectangle(int32_t l, int32_t t, int32_t R, int32_t b, double rot = 0, int32_t pwidth = 0,
                     Colour pcol = kDefaultColour, int32_t psty = 0);
    void L_Polygon(int32_t x1, int32_t y1, int16_t n, int32_t ra, double rot = 0, int32_t pwidth = 0,
                   Colour pcol = kDefaultColour, int32_t psty = 0);
    void F_Polygon(int32_t x1, int32_t y1, int16_t n, int32_t ra, double rot, Colour fcol);
    // A filled polygon from a text file: a count N, then N + 1 pairs x, y.
    // A file that is missing, short or over 5000 points draws nothing and
    // answers false.
    bool polP(const QString& nome, double rot, int32_t pwidth, Colour pcol, int32_t psty, Colour fcol);
    void LF_Polygon(int32_t x1, int32_t y1, int16_t n, int32_t ra, double rot, int32_t pwidth, Colour pcol,
                    int32_t psty, Colour fcol);
    void L_Star(int32_t x1, int32_t y1, int16_t n, int32_t ra1, int32_t ra2, double rot = 0, int32_t pwidth = 0,
                Colour pcol = kDefaultColour, int32_t psty = 0);
    void LF_Star(int32_t x1, int32_t y1, int16_t n, int32_t ra1, int32_t ra2, double rot, int32_t pwidth, Colour pcol,
                 int32_t psty, Colour fcol);
    void F_Star(int32_t x1, int32_t y1, int16_t n, int32_t ra1, int32_t ra2, double rot, Colour fcol);
    void L_Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t pwidth = 0, Colour pcol = kDefaultColour,
                int32_t psty = 0);
    void L_PolyLine1(int32_t pwidth = 0, Colour pcol = kDefaultColour, int32_t psty = 0);
    // A polyline through `points` (at most kPointBufferSize; the rest are
    // left out), put into the point buffer and drawn with the pen
    // SelectPen(pwidth, psty, pcol) alone, then RestorePen: the brush stays
    // as it was.  The sample symbols draw their outlines so.
    void L_PolyLine(const std::vector<QPoint>& points, int32_t pwidth = 0, Colour pcol = kDefaultColour,
                    int32_t psty = 0);
    void Vector(int32_t x, int32_t y, int32_t ln, double hk, int32_t pwidth = 0, Colour pcol = kDefaultColour,
                int32_t psty = 0);

    // ---- labels in data coordinates (screen and metafile) ----
    // A graph whose range is empty (maximum equal to minimum) or a
    // composition that sums to 0 gets no label.
    void Log_Testo(double x1, double y1, const QString& Text1, int16_t col, double size1);
    void T_Testo(double x111, double y111, double z111, const QString& Text1, int16_t col, double size1);
    void T_Testo1(double y112, const QString& Text1, int16_t col, double size1);
    void LogY_Testo(double x1, double y1, const QString& Text1, int16_t col, double size1);
    void LogX_Testo(double x1, double y1, const QString& Text1, int16_t col, double size1);
    void Testo(double x1, double y1, const QString& Text1, int16_t col, double size1);

    // ---- graph windows (slot CurrentGraph); `file` gets ".wmf" appended ----
    void NewRectGraph(QString& file, int16_t dimX, int16_t dimY);
    // normalisationName: the REE dialog's normalisation choice (caption).
    void REENewSpiderREEGraph(QString& file, int16_t dimX, int16_t dimY, const QString& normalisationName);
    // referenceName: the spider dialog's reference choice (caption);
    // spiderElementCount: elements of the loaded reference composition.
    void NewSpiderGraph(QString& file, int16_t dimX, int16_t dimY, const QString& referenceName,
                        int16_t spiderElementCount);
    void NewXnormLogYGraph(QString& file, int16_t dimX, int16_t dimY);
    void NewLogXNormYGraph(QString& file, int16_t dimX, int16_t dimY);
    // tipo 1, 2, 3: 300, 500, 700 pixels square; else "An Error Occurred".
    void NewLogLogGraph(QString& file, int16_t tipo, Prompter& prompter);
    // tipo 1, 2, 3: 300 x 259, 500 x 433, 700 x 606; else "An Error Occurred".
    void NewTriplot(QString& file, int16_t tipo, Prompter& prompter);
    // Completes the graph's metafile and marks the slot's file complete.
    void Finegraph();

    // Finishes the metafile of a pass that leaves before its Finegraph; the
    // slot's file stays marked incomplete.
    class PassGuard {
    public:
        explicit PassGuard(Kalplot& kp) : kp_(kp) {}
        ~PassGuard() {
            if (kp_.MetaOpen()) kp_.CloseMeta();
        }
        PassGuard(const PassGuard&) = delete;
        PassGuard& operator=(const PassGuard&) = delete;

    private:
        Kalplot& kp_;
    };

    // ---- lines in data coordinates (screen and metafile) ----
    // A graph whose range is empty on an axis gets no line.  kDefaultColour
    // draws black.
    void Una_Linea(double x1, double y1, double x2, double y2, Colour col);
    // The three logarithmic forms refuse a point with a 0 coordinate
    // ("An Error Occurred", title "Error").
    void LOG_Linea(double x1, double y1, double x2, double y2, Colour col, Prompter& prompter);
    void LOGX_Linea(double x1, double y1, double x2, double y2, Colour col, Prompter& prompter);
    void LOGY_Linea(double x1, double y1, double x2, double y2, Colour col, Prompter& prompter);
    // A polyline through the x, y records of a point file (at most 500).
    bool Spezzata(const QString& Source, Colour col);

    // ---- axes (slot CurrentGraph, after the window creation of its kind) ----
    // Each answers false, drawing nothing, when an axis cannot be walked: a
    // zero range, a zero or non-finite spacing, or zero decades.
    // Linear X and Y axes, their ticks and labels.
    bool assi();
    // Titles of every X-Y graph; size is the screen font size in points.
    void asseXTitle(const QString& nome, int32_t size);
    void asseYTitle(const QString& nome, int32_t size);
    // Both axes logarithmic; linear X with logarithmic Y; logarithmic X with
    // linear Y.  Each stores the decade count of the axis it computes.
    bool LogAssi();
    bool AssiXnormLogYGraph();
    bool AssiLogXNormY();
    // The REE axes (La .. Lu along X, decades of the normalised value along
    // Y) and the spider axes (the reference composition's elements).
    bool REE_ASSI();
    bool SPIDER_ASSI(const QStringList& elementNames);

    // ---- triangular graphs ----
    // Apex labels and the 10 % grid; col colours the screen grid only.
    void TAssi(QRgb col);
    // A segment between two compositions (top, bottom left, bottom right).
    // In the metafile kDefaultColour draws with the default pen, whose width
    // is the graph's line width; a colour (black included) draws a pen of
    // that colour one unit wide.  Boundary lines in the graph's width pass
    // kDefaultColour.
    void T_line(double a1, double b1, double C1, double a2, double b2, double C2, Colour col);

    // ---- pen and brush helpers (used by every metafile drawing) ----
    // A pen of exactly (style, width, colour) when width > 0, style > 0 or
    // a colour is given (a default colour then counts as black); otherwise
    // the default pen from LineStyle, LineWidth, LineColor.
    GdiHandle SelectPen(double width, double style, Colour colour);
    GdiHandle RestorePen();
    // A hatched brush of style FillStyle below 6, else solid; the default
    // colour is FillColor.
    GdiHandle SelectBrush(Colour colour);
    GdiHandle RestoreBrush();
    static int16_t RedPart(int64_t col);
    static int16_t GreenPart(int64_t col);
    static int16_t BluePart(int64_t col);

    // The vertex buffer of the last polyline or polygon (tests).
    static constexpr int kPointBufferSize = 5001;
    const std::array<QPoint, kPointBufferSize>& PointBuffer() const { return pointBuffer_; }

    // Coordinates of the box, vector and gradient of TextBox, Vector and
    // GradientBox are multiplied by this and divided by 254; 254 keeps them
    // in metafile units.
    static constexpr int kBoxResolution = 254;

private:
    // Closes the open metafile; passComplete marks its slot's file complete.
    void FinishMeta(bool passComplete);
    void CircleCore(int mode, int32_t x, int32_t y, int32_t R, int32_t pwidth, Colour pcol, int32_t psty, Colour fcol);
    void GradientBox(int32_t l, int32_t t, int32_t R, int32_t b, QRgb begin, QRgb end, int32_t type);
    void RectangleVertices(int32_t l, int32_t t, int32_t R, int32_t b, double rot);
    int PolygonVertices(int32_t x1, int32_t y1, int n, int32_t ra, double rot);
    int StarVertices(int32_t x1, int32_t y1, int n, int32_t ra1, int32_t ra2, double rot);
    void DrawBuffer(bool polygon, int count);
    // The first `count` buffer points as a line in the pen given, over a
    // gradient filling their shape when GradientFill is on; the gradient
    // spans the square of half-side |radius| around (x, y).
    void OutlineBuffer(int32_t x, int32_t y, int32_t radius, int count, double pwidth, double psty, Colour pcol);
    // The first `count` buffer points as a polygon filled in fcol and outlined in the pen given.
    void FilledBuffer(int count, double pwidth, double psty, Colour pcol, Colour fcol);
    void GradientInRegion(const std::vector<QRect>& clip);
    std::vector<QPoint> BufferPoints(int count) const;

    GraphWindowModel& Window();
    int16_t G() const;
    static void ShowError(Prompter& prompter);
    // Appends ".wmf" to the caller's path; false when CurrentGraph is no slot.
    bool StartGraphPath(QString& file);
    // What tells the X-Y, REE and spider windows apart.
    struct XYWindowLayout {
        XYWindowLayout(int16_t x, int16_t y, int growth, QString caption)
            : dimX(x), dimY(y), growthTwips(growth), title(std::move(caption)) {}
        int16_t dimX, dimY;                     // plot size in pixels
        int growthTwips;                        // step of the window's growth
        std::optional<int> xDecades, yDecades;  // stored when given
        // Picture2's scale, top left then bottom right; without one Picture2
        // is left alone.
        std::optional<std::array<double, 4>> upperScale;
        QString title;               // caption between "Fig.g: " and the common ending
        bool setsLineWidth = false;  // LineWidth 1 before the frame; else the width last set
        int32_t frameTop = 1;        // top edge of the black frame
    };
    void OpenXYWindow(const QString& file, const XYWindowLayout& layout);
    void OpenGraphMeta(const QString& file, int32_t R, int32_t b);
    // False when CurrentGraph is no slot, or (after "An Error Occurred")
    // when a point has a 0 coordinate.
    bool LogLineStart(double x1, double y1, double x2, double y2, Prompter& prompter);
    // A segment on Picture2, in its scale units.
    void UpperPictureLine(double x1, double y1, double x2, double y2, Colour col);
    void LogLabel(PictureBox& pic, double sx, double sy, double fx, double fy, const QString& text, int16_t col,
                  double size1, int32_t fs, bool setBoldOff);

    // Axes of X-Y, REE and spider graphs (kalplot_xy_axes.cpp).
    struct DecadeMarkSpec {
        bool xAxis;
        int lo, hi;                // decades of the axis
        double edgeLow, edgeHigh;  // Picture2 edges the screen marks start from
        double markLength;         // in Picture2 units of the other axis
        int metaTickStart;         // y where the metafile top tick of an X mark starts
        int metaTopLabel;          // y of the metafile label of 10^hi on a Y axis
    };
    void ResetAxisPens(bool upperToo);
    void AxisLinesOnScreen();
    void LinearScreenXTicks();
    void LinearScreenYTicks();
    void ScreenDecadeTicks(bool xAxis, int lo, double decades);
    void DecadeMarks(const DecadeMarkSpec& m);
    bool PatternAxes(const QStringList& names, bool spider);

    AppState& state_;
    RecordingSurface* recorder_ = nullptr;
    std::unique_ptr<Metafile> meta_;
    DrawingSurface* dc_ = nullptr;  // the open metafile (or the recorder in front of it)
    int metaSlot_ = 0;              // slot whose graph metafile is open, 0 for another
    std::array<int32_t, 4> metaFrame_{};
    bool metaClosed_ = false;
    std::array<QPoint, kPointBufferSize> pointBuffer_{};
    GdiHandle currentPen_ = 0, previousPen_ = 0, currentBrush_ = 0, previousBrush_ = 0;
    std::array<int32_t, 4> gradientBounds_{};
};

// The program's one drawing object, created on first use and kept in the
// state for the run.
Kalplot& KalplotObj(AppState& state);

}  // namespace kalvora
