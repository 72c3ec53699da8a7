/*
 * Finds which chords of a polyline may touch a given box without testing them all. Each chord gets
 * a bounding box, and Build files it in one of several grids, from fine to coarse, or in a
 * separate list if it is not finite. Candidates visits the cells under the query box in every
 * level and returns the indexes of the boxes that overlap it. The result is a superset of the real
 * hits, so the caller still has to make the exact test.
 */
#include <Geometry/ChordGrid.h>

#include <Geometry/MathFunctions.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
bool Overlap(const ChordGrid::Box& a, const ChordGrid::Box& b)
{
    return a.xmin <= b.xmax && b.xmin <= a.xmax && a.ymin <= b.ymax && b.ymin <= a.ymax;
}

constexpr int32_t kMaxSide = 1024;
// A box covering 8 by 8 cells stays in a level; one covering 9 by 8 moves on to a coarser one.
constexpr int64_t kMaxCellsPerChord = 64;
} // namespace

ChordGrid::Box ChordGrid::ChordBox(const CJovPoint& a, const CJovPoint& b)
{
    const float mx = (a.GetX() + b.GetX()) / 2.0f;
    const float my = (a.GetY() + b.GetY()) / 2.0f;
    const float half = Distance2D(a.GetX(), a.GetY(), b.GetX(), b.GetY()) / 2.0f;
    // Far more than the float rounding of the middle, the length and the tests' distances.
    const float r = half + 0.01f + 1e-5f * (std::fabs(mx) + std::fabs(my) + half);
    return {mx - r, my - r, mx + r, my + r};
}

ChordGrid::ChordGrid(const std::vector<CJovPoint>& polyline)
{
    // Box i belongs to the chord from point i to point i + 1, which is what the returned indexes
    // refer to.
    for (size_t i = 0; i + 1 < polyline.size(); ++i)
        m_boxes.push_back(ChordBox(polyline[i], polyline[i + 1]));
    Build();
}

ChordGrid::ChordGrid(std::vector<Box> boxes) : m_boxes(std::move(boxes)) { Build(); }

void ChordGrid::Build()
{
    const auto finite = [](const Box& b) {
        return std::isfinite(b.xmin) && std::isfinite(b.ymin) && std::isfinite(b.xmax) && std::isfinite(b.ymax);
    };
    bool first = true;
    for (const Box& b : m_boxes)
    {
        // One infinite or NaN box would spoil the extent and every cell size derived from it.
        if (!finite(b))
            continue;
        if (first)
        {
            m_extent = b;
            first = false;
        }
        m_extent.xmin = std::min(m_extent.xmin, b.xmin);
        m_extent.ymin = std::min(m_extent.ymin, b.ymin);
        m_extent.xmax = std::max(m_extent.xmax, b.xmax);
        m_extent.ymax = std::max(m_extent.ymax, b.ymax);
    }
    // About one cell per box in the finest level: 5000 boxes give a side of 70, and the levels are
    // then 70, 8 and 1 cells wide.
    const auto side = static_cast<int32_t>(std::sqrt(static_cast<double>(m_boxes.size())));
    Level level;
    level.columns = std::clamp(side, 1, kMaxSide);
    level.rows = level.columns;
    const float width = m_extent.xmax - m_extent.xmin;
    const float height = m_extent.ymax - m_extent.ymin;
    // Negated comparisons also catch NaN, and the width of finite boxes can still overflow to
    // infinity.
    const bool degenerate = !(width > 0.0f) || !std::isfinite(width) || !(height > 0.0f) || !std::isfinite(height);
    // Each level eight times coarser than the one before, down to a single cell; a degenerate or
    // unbounded extent has only that one cell, which holds everything.
    for (int32_t columns = degenerate ? 1 : level.columns;; columns = std::max(1, columns / 8))
    {
        level.columns = level.rows = columns;
        level.cellWidth = degenerate ? 1.0f : width / static_cast<float>(columns);
        level.cellHeight = degenerate ? 1.0f : height / static_cast<float>(columns);
        // Dividing a tiny width can underflow to zero, which would break CellRange, so the level
        // falls back to a single cell and the loop ends with it.
        if (!(level.cellWidth > 0.0f) || !std::isfinite(level.cellWidth) || !(level.cellHeight > 0.0f) ||
            !std::isfinite(level.cellHeight))
        {
            level.columns = level.rows = 1;
            level.cellWidth = level.cellHeight = 1.0f;
        }
        level.cells.resize(static_cast<size_t>(level.columns) * static_cast<size_t>(level.rows));
        m_levels.push_back(std::move(level));
        level = Level();
        if (m_levels.back().columns == 1)
            break;
    }
    m_seen.assign(m_boxes.size(), 0);
    for (size_t i = 0; i < m_boxes.size(); ++i)
    {
        if (!finite(m_boxes[i]))
        {
            // Boxes without finite bounds fit no cell; they are offered in every query instead.
            m_wide.push_back(static_cast<int32_t>(i));
            continue;
        }
        // In the finest level where the box spans few cells (a long chord is kept once, in a
        // coarser level, rather than in each of many cells); the coarsest level takes any box.
        for (size_t k = 0; k < m_levels.size(); ++k)
        {
            Level& at = m_levels[k];
            int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            // Storing and searching must use this same mapping. It never decreases with the
            // coordinate, so two overlapping boxes share at least one cell.
            CellRange(at, m_boxes[i], x0, y0, x1, y1);
            if (k + 1 < m_levels.size() &&
                static_cast<int64_t>(x1 - x0 + 1) * static_cast<int64_t>(y1 - y0 + 1) > kMaxCellsPerChord)
                continue;
            for (int32_t y = y0; y <= y1; ++y)
                for (int32_t x = x0; x <= x1; ++x)
                    at.cells[static_cast<size_t>(y) * static_cast<size_t>(at.columns) + static_cast<size_t>(x)]
                        .push_back(static_cast<int32_t>(i));
            break;
        }
    }
}

void ChordGrid::CellRange(const Level& level, const Box& box, int32_t& x0, int32_t& y0, int32_t& x1, int32_t& y1) const
{
    const auto cell = [](float v, float origin, float size, int32_t count) {
        const float f = std::floor((v - origin) / size);
        // Also catches NaN. Clamping happens before the cast, so an out-of-range float is never
        // converted, and a box beyond the extent lands in the edge cells. With cells of width 2
        // from 0 and 8 columns, 3 to 20 covers columns 1 to 7.
        if (!(f >= 0.0f))
            return 0;
        if (f >= static_cast<float>(count - 1))
            return count - 1;
        return static_cast<int32_t>(f);
    };
    if (level.columns == 1 && level.rows == 1)
    {
        x0 = y0 = x1 = y1 = 0;
        return;
    }
    x0 = cell(box.xmin, m_extent.xmin, level.cellWidth, level.columns);
    x1 = cell(box.xmax, m_extent.xmin, level.cellWidth, level.columns);
    y0 = cell(box.ymin, m_extent.ymin, level.cellHeight, level.rows);
    y1 = cell(box.ymax, m_extent.ymin, level.cellHeight, level.rows);
}

// Fills out with ascending indexes, each once. It updates m_seen and m_stamp, so two threads must
// not query the same grid at once.
void ChordGrid::Candidates(const Box& box, std::vector<int32_t>& out)
{
    out.clear();
    // A query off the extent can stop here unless there are boxes in m_wide, which the extent does
    // not cover.
    if (m_boxes.empty() || (m_wide.empty() && !Overlap(box, m_extent)))
        return;
    // A new stamp per query makes the old marks invalid without clearing m_seen. When the counter
    // comes back to 0, the marks are wiped, as old ones could match again.
    if (++m_stamp == 0)
    {
        std::fill(m_seen.begin(), m_seen.end(), 0);
        m_stamp = 1;
    }
    const auto offer = [&](int32_t j) {
        // A box filed in several cells is met several times; the mark lets it through once.
        if (m_seen[static_cast<size_t>(j)] == m_stamp)
            return;
        m_seen[static_cast<size_t>(j)] = m_stamp;
        if (Overlap(box, m_boxes[static_cast<size_t>(j)]))
            out.push_back(j);
    };
    for (const Level& level : m_levels)
    {
        int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        CellRange(level, box, x0, y0, x1, y1);
        for (int32_t y = y0; y <= y1; ++y)
            for (int32_t x = x0; x <= x1; ++x)
                for (const int32_t j :
                     level.cells[static_cast<size_t>(y) * static_cast<size_t>(level.columns) + static_cast<size_t>(x)])
                    offer(j);
    }
    for (const int32_t j : m_wide)
        offer(j);
    // Boxes were gathered by level and cell, so sorting restores the order along the polyline.
    std::sort(out.begin(), out.end());
}
