#include "editor/items/effects/effect_label_rows.h"

#include <algorithm>
#include <tuple>

namespace effect_label_rows {

namespace {

/// Rows placed exactly `gap` apart count as apart, whatever the rounding of their edges.
constexpr double kTolerance = 1e-6;

bool tooClose(const QRectF& a, const QRectF& b, double gap)
{
    const double across = std::max(a.left() - b.right(), b.left() - a.right());
    const double down = std::max(a.top() - b.bottom(), b.top() - a.bottom());
    const double least = gap * (1 - kTolerance);
    return across < least && down < least;
}

/// Rows that stand side by side, as indexes in left-to-right order.
using Cluster = std::vector<std::size_t>;

/// Places the rows of a cluster side by side, the right edge of the last where that of the leftmost of them was, or
/// further right where the first would otherwise start left of `left`.
void lineUp(const Cluster& cluster, const std::vector<Row>& rows, double gap, double left, std::vector<QRectF>& placed)
{
    double right = rows[cluster.front()].rect.right();
    for (std::size_t index : cluster)
        right = std::min(right, rows[index].rect.right());
    for (auto it = cluster.rbegin(); it != cluster.rend(); ++it) {
        placed[*it].moveRight(right);
        right = placed[*it].left() - gap;
    }
    const double shortfall = left - placed[cluster.front()].left();
    if (shortfall > 0) {
        for (std::size_t index : cluster)
            placed[index].translate(shortfall, 0);
    }
}

} // namespace

std::vector<double> separate(const std::vector<Row>& rows, double gap, double left)
{
    // Rows of one number (effects that start together) keep their own order from left to right.
    const auto before = [&rows](std::size_t a, std::size_t b) {
        const Row& first = rows[a];
        const Row& second = rows[b];
        return std::make_tuple(first.number, first.rect.x(), first.rect.y(), a)
               < std::make_tuple(second.number, second.rect.x(), second.rect.y(), b);
    };
    std::vector<Cluster> clusters;
    std::vector<std::size_t> clusterOf;
    std::vector<QRectF> placed;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        clusters.push_back({index});
        clusterOf.push_back(index);
        placed.push_back(rows[index].rect);
        if (placed.back().left() < left)
            placed.back().moveLeft(left);
    }

    // Each pass joins every two clusters that come too close and lines up the joined ones anew, which may bring them
    // near another cluster; with every join one cluster fewer, the passes end.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t a = 0; a < rows.size(); ++a) {
            for (std::size_t b = a + 1; b < rows.size(); ++b) {
                const std::size_t into = clusterOf[a];
                const std::size_t from = clusterOf[b];
                if (into == from || !tooClose(placed[a], placed[b], gap))
                    continue;
                Cluster& target = clusters[into];
                target.insert(target.end(), clusters[from].begin(), clusters[from].end());
                clusters[from].clear();
                std::sort(target.begin(), target.end(), before);
                for (std::size_t member : target)
                    clusterOf[member] = into;
                lineUp(target, rows, gap, left, placed);
                joined = true;
            }
        }
    }

    std::vector<double> shifts(rows.size());
    for (std::size_t index = 0; index < rows.size(); ++index)
        shifts[index] = placed[index].x() - rows[index].rect.x();
    return shifts;
}

} // namespace effect_label_rows
