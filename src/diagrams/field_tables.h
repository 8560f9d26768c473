#pragma once
// The fixed field boundaries and field names of the classification,
// discrimination and mantle end-member diagrams, one table per diagram key.
// Every number is a constant of the published diagram; Diagram (diagram.h)
// draws a table with one routine per kind of axes.
//
// A boundary is a polyline: one segment from each vertex to the next, in
// order.  Tables copied from segment lists keep one two-vertex line per
// listed segment (repeated segments included), so the drawing makes exactly
// the listed calls.  Points are in data units of the axes (values, not
// logarithms, on log-log graphs); on a triangular graph a point is three
// amounts (top, lower-left, lower-right apex) scaled to its own sum when
// drawn.  Colours are indexes of the 16-colour palette.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalvora {

enum class FieldAxes { Linear, LogLog, Ternary };

struct FieldPoint {
    double a = 0, b = 0, c = 0;  // x, y on X-Y graphs (c unused); top, left, right on a triangle
};

struct FieldLine {
    int colour = 0;
    std::vector<FieldPoint> vertices;
    int SegmentCount() const { return vertices.size() > 1 ? static_cast<int>(vertices.size()) - 1 : 0; }
};

// A field name or letter; its point is the top-left corner of the text.
struct FieldLabel {
    FieldPoint at;
    QString text;
    int colour = 0;
    double size = 9;
};

// A legend line of a triangular graph, at the left margin, at a height in
// percent of the triangle's height.
struct FieldLegendLine {
    double height = 0;
    QString text;
    int colour = 0;
    double size = 10;
};

struct FieldTable {
    QString key;
    FieldAxes axes = FieldAxes::Linear;
    std::vector<FieldLine> lines;
    std::vector<FieldLabel> labels;
    std::vector<FieldLegendLine> legend;
    // Label k is written right after line k (the Cr-Y fields, the end-member
    // boxes); otherwise every label comes after every line.
    bool labelAfterEachLine = false;

    int SegmentCount() const;
};

// The 25 keys that have fields, in the order of the diagram table
// (diagram_registry.h).
const QStringList& DiagramFieldKeys();

// The table of a key (compared exactly, case included); nullopt for a key
// with no fields ("none", "", "206Pb204PbVs208Pb204Pb", ...).  The end-member
// boxes of the isotope diagrams are computed from their centres here, at
// each call.
std::optional<FieldTable> FieldTableFor(const QString& key);

}  // namespace kalvora
