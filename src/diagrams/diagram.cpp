#include "diagrams/diagram.h"

#include "canvas/kalplot.h"
#include "diagrams/field_tables.h"
#include "state/app_state.h"

namespace kalvora {

namespace {

// Calls segment(p, q) for each pair of consecutive vertices of the line.
template <typename SegmentFn>
void EachSegment(const FieldLine& l, SegmentFn segment) {
    for (size_t k = 0; k + 1 < l.vertices.size(); ++k) segment(l.vertices[k], l.vertices[k + 1]);
}

// Linear axes: Una_Linea in the palette colour, Testo with the palette index.
void DrawLinear(Kalplot& kp, const FieldLine& l) {
    EachSegment(
        l, [&](const FieldPoint& p, const FieldPoint& q) { kp.Una_Linea(p.a, p.b, q.a, q.b, QBColour(l.colour)); });
}
void DrawLinear(Kalplot& kp, const FieldLabel& t) { kp.Testo(t.at.a, t.at.b, t.text, t.colour, t.size); }

// Log-log axes: the values themselves; the primitives take the logarithms.
void DrawLogLog(Kalplot& kp, const FieldLine& l, Prompter& prompter) {
    EachSegment(l, [&](const FieldPoint& p, const FieldPoint& q) {
        kp.LOG_Linea(p.a, p.b, q.a, q.b, QBColour(l.colour), prompter);
    });
}
void DrawLogLog(Kalplot& kp, const FieldLabel& t) { kp.Log_Testo(t.at.a, t.at.b, t.text, t.colour, t.size); }

// Triangles: black boundaries go with the default pen, which T_line sets to
// the graph's line width, so a graph of line width 2 draws them 2 units
// wide in the metafile as on screen.
void DrawTernary(Kalplot& kp, const FieldLine& l) {
    const Colour col = l.colour == 0 ? kDefaultColour : Colour(QBColour(l.colour));
    EachSegment(l, [&](const FieldPoint& p, const FieldPoint& q) { kp.T_line(p.a, p.b, p.c, q.a, q.b, q.c, col); });
}
void DrawTernary(Kalplot& kp, const FieldLabel& t) { kp.T_Testo(t.at.a, t.at.b, t.at.c, t.text, t.colour, t.size); }

template <typename LineFn, typename LabelFn>
void DrawInOrder(const FieldTable& t, LineFn line, LabelFn label) {
    if (t.labelAfterEachLine) {
        for (size_t k = 0; k < t.lines.size(); ++k) {
            line(t.lines[k]);
            if (k < t.labels.size()) label(t.labels[k]);
        }
        for (size_t k = t.lines.size(); k < t.labels.size(); ++k) label(t.labels[k]);
        return;
    }
    for (const FieldLine& l : t.lines) line(l);
    for (const FieldLabel& l : t.labels) label(l);
}

}  // namespace

void DrawFieldTable(AppState& state, const FieldTable& table, Prompter& prompter) {
    Kalplot& kp = KalplotObj(state);
    switch (table.axes) {
    case FieldAxes::Linear:
        DrawInOrder(
            table, [&](const FieldLine& l) { DrawLinear(kp, l); }, [&](const FieldLabel& l) { DrawLinear(kp, l); });
        break;
    case FieldAxes::LogLog:
        DrawInOrder(
            table, [&](const FieldLine& l) { DrawLogLog(kp, l, prompter); },
            [&](const FieldLabel& l) { DrawLogLog(kp, l); });
        break;
    case FieldAxes::Ternary:
        DrawInOrder(
            table, [&](const FieldLine& l) { DrawTernary(kp, l); }, [&](const FieldLabel& l) { DrawTernary(kp, l); });
        for (const FieldLegendLine& l : table.legend) kp.T_Testo1(l.height, l.text, l.colour, l.size);
        break;
    }
}

bool Diagram(AppState& state, const QString& key, Prompter& prompter) {
    const std::optional<FieldTable> table = FieldTableFor(key);
    if (!table) return false;
    DrawFieldTable(state, *table, prompter);
    return true;
}

}  // namespace kalvora
