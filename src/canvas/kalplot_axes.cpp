/*
 * Labels the corners of a triangular graph and draws its 10 % grid, on picture1 and again in the
 * metafile. The grid is computed once, each point carrying both screen and metafile coordinates,
 * so the two drawings match. NewTriplot must have run for the slot: it sets picture1's scale and
 * opens the metafile.
 */
#include "canvas/kalplot.h"

#include "canvas/graph_window_model.h"
#include "canvas/kalplot_internal.h"
#include "canvas/plot_mapping.h"
#include "platform/picture_box.h"
#include "state/app_state.h"

#include <optional>
#include <vector>

namespace kalvora {

using namespace kalplot_internal;

// ---------------------------------------------------------------------------
// triangular graphs

void Kalplot::TAssi(QRgb col) {
    const int g = G();
    if (!IsGraphSlot(g)) return;
    GraphState& gs = state_.graphs;
    // With "none" the apex fields hold column numbers to look up; otherwise they hold the label
    // text itself.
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
    // Centres the label over the apex at x 37.5: a text 5 wide starts at 35.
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

    SetText(top, 265, 1, 0, 2, QString(), 0);
    SetText(left, 15, RoundHalfEven((210 + kTernaryHeight) / 10), 0, 2, QString(), 0);
    // Moves the label 2 units left per character: 5 characters start at 505.
    const int rightX = plain ? RoundHalfEven((5150.0 - 20.0 * right.size()) / 10) : 515;
    SetText(right, rightX, RoundHalfEven((210 + kTernaryHeight) / 10), 0, 2, QString(), 0);

    struct Seg {
        TernaryPoint a, b;
    };
    std::vector<Seg> grid;
    // Each family holds one component at i while the other two trade places: family 0 at 30 runs
    // from (30, 70, 0) to (30, 0, 70).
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
    // NewTriplot leaves the width at 2 for the triangle's sides.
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

}  // namespace kalvora
