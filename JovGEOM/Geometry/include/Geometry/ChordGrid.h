#pragma once

#include <Geometry/CJovPoint.h>

#include <cstdint>
#include <vector>

// The chords of a polyline binned on a grid, to find which of them can meet a chord of another
// polyline without trying every pair. A chord is held by the box around the disc about its
// middle of radius half its length (with a margin for rounding): every point that the chord
// tests accept within its half length lies in that disc.
class ChordGrid
{
public:
    struct Box
    {
        float xmin, ymin, xmax, ymax;
    };
    // The box of the chord from a to b.
    static Box ChordBox(const CJovPoint& a, const CJovPoint& b);

    explicit ChordGrid(const std::vector<CJovPoint>& polyline);
    // Any boxes (the entities of a drawing): a box that is not finite (an infinite line) is
    // offered to every query.
    explicit ChordGrid(std::vector<Box> boxes);

    // The indices, ascending, of the chords whose boxes overlap box.
    void Candidates(const Box& box, std::vector<int32_t>& out);

private:
    // One grid over the extent; each coarser level has cells eight times as wide, for the boxes
    // too wide for the finer ones.
    struct Level
    {
        int32_t columns = 1;
        int32_t rows = 1;
        float cellWidth = 1.0f;
        float cellHeight = 1.0f;
        std::vector<std::vector<int32_t>> cells;
    };

    void Build();
    void CellRange(const Level& level, const Box& box, int32_t& x0, int32_t& y0, int32_t& x1, int32_t& y1) const;

    std::vector<Box> m_boxes;
    Box m_extent{0.0f, 0.0f, 0.0f, 0.0f};
    std::vector<Level> m_levels;
    // Boxes that are not finite (an infinite line).
    std::vector<int32_t> m_wide;
    std::vector<int32_t> m_seen;
    int32_t m_stamp = 0;
};
