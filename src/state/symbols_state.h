#pragma once
// The point registry: for each graph slot the points plotted on its graph,
// with their place on the graph's drawing picture, their data values and
// their sample names.  The graph window's hover and pick, the search on a
// graph and the project file read it; the symbol drawing fills it.
//
// Indexing follows the program's other tables: point n (1..5000) of graph
// g (1..15); point 0 and slot 0 exist and are not used.  The number of
// registered points of slot g is GraphState::GraphPointCount[g]; entries
// above it keep whatever an earlier graph of the slot left and are never
// read.  The storage is allocated once (about 3 MB, its pages mapped as
// they are written), so a state can live on the stack.

#include "state/graph_state.h"
#include "state/zeroed_store.h"

#include <QString>

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace kalvora {

struct PointRegistry {
    static constexpr int kPoints = kMaxRegisteredPoints;

    PointRegistry() : screenX_(kCells), screenY_(kCells), dataX_(kCells), dataY_(kCells), dataZ_(kCells) {}

    // Place of point n on graph g's drawing picture, in its scale units:
    // on a linear axis the whole number below the symbol centre, on a
    // logarithmic axis the logarithm of the value to two decimals.
    double& PointScreenX(int n, int g) { return screenX_[Cell(n, g)]; }
    double& PointScreenY(int n, int g) { return screenY_[Cell(n, g)]; }
    double PointScreenX(int n, int g) const { return screenX_[Cell(n, g)]; }
    double PointScreenY(int n, int g) const { return screenY_[Cell(n, g)]; }
    // Data values in single precision (on a triangular graph the plot
    // position); Z only for the points of a ternary point file.
    float& PointDataX(int n, int g) { return dataX_[Cell(n, g)]; }
    float& PointDataY(int n, int g) { return dataY_[Cell(n, g)]; }
    float& PointDataZ(int n, int g) { return dataZ_[Cell(n, g)]; }
    float PointDataX(int n, int g) const { return dataX_[Cell(n, g)]; }
    float PointDataY(int n, int g) const { return dataY_[Cell(n, g)]; }
    float PointDataZ(int n, int g) const { return dataZ_[Cell(n, g)]; }
    // The sample's name; empty for a sample outside the axes, "MODEL: "
    // and the model number for a model point.
    // A graph's names are made at its first name written.
    QString& PointSampleName(int n, int g) {
        const auto [slot, point] = NameCell(n, g);
        std::vector<QString>& names = names_[slot];
        if (names.empty()) names.resize(static_cast<size_t>(kPoints) + 1);
        return names[point];
    }
    const QString& PointSampleName(int n, int g) const {
        static const QString kNone;
        const auto [slot, point] = NameCell(n, g);
        const std::vector<QString>& names = names_[slot];
        return names.empty() ? kNone : names[point];
    }

private:
    static constexpr size_t kCells = static_cast<size_t>(kGraphSlots + 1) * (kPoints + 1);
    // Out-of-range indices land on the unused cell (0, 0) rather than
    // outside the table.
    static size_t Cell(int n, int g) {
        if (n < 0 || n > kPoints || g < 0 || g > kGraphSlots) return 0;
        return static_cast<size_t>(g) * (kPoints + 1) + static_cast<size_t>(n);
    }

    static std::pair<size_t, size_t> NameCell(int n, int g) {
        if (n < 0 || n > kPoints || g < 0 || g > kGraphSlots) return {0, 0};
        return {static_cast<size_t>(g), static_cast<size_t>(n)};
    }

    ZeroedStore<double> screenX_, screenY_;
    ZeroedStore<float> dataX_, dataY_, dataZ_;
    std::array<std::vector<QString>, kGraphSlots + 1> names_;  // per slot, empty until its first name
};

}  // namespace kalvora
