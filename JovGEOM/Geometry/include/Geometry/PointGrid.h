#pragma once

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <vector>

// Numbered points binned on a grid of square cells over a box, to find the points near a place
// without walking all of them. A point may be removed and inserted again where it moved. A point
// outside the box (or not finite) is refused: the caller keeps it where every query sees it.
class PointGrid
{
public:
    // Cells of side cell, or larger so that there are at most about maxCells of them, over the
    // box from (x0, y0) to (x1, y1). A box that is not finite holds nothing.
    PointGrid(double x0, double y0, double x1, double y1, double cell, std::size_t maxCells);

    double Cell() const { return m_cell; }
    int64_t Columns() const { return m_columns; }
    int64_t Rows() const { return m_rows; }
    // The column and row of (x, y); false when it lies outside the box or is not finite.
    bool CellOf(double x, double y, int64_t& column, int64_t& row) const;
    // false, and nothing held, when the point has no cell.
    bool Insert(uint32_t id, double x, double y);
    // The point id as inserted at (x, y); nothing when it is not held there.
    void Remove(uint32_t id, double x, double y);
    // Inserts the points point(k) gives for k below count, each as its (id, x, y), into a grid
    // that holds none yet: counted first, so that every cell gets its room once, side by side in
    // the order of the cells. true for each point inserted, as Insert answers.
    template <typename Point>
    std::vector<bool> InsertAll(std::size_t count, Point point)
    {
        std::vector<bool> held(count);
        std::vector<std::size_t> cellOf(count);
        for (std::size_t k = 0; k < count; ++k)
        {
            const auto [id, x, y] = point(k);
            (void)id;
            int64_t column, row;
            held[k] = CellOf(x, y, column, row);
            if (held[k])
            {
                cellOf[k] = static_cast<std::size_t>(row * m_columns + column);
                ++m_cells[cellOf[k]].room;
            }
        }
        std::size_t first = m_ids.size();
        for (Ids& ids : m_cells)
        {
            ids.first = first;
            first += ids.room;
        }
        m_ids.resize(first);
        for (std::size_t k = 0; k < count; ++k)
            if (held[k])
            {
                Ids& ids = m_cells[cellOf[k]];
                m_ids[ids.first + ids.count++] = std::get<0>(point(k));
            }
        return held;
    }

    // The ids held in the cells from (c0, r0) to (c1, r1), both included and cut to the grid, cell
    // by cell (an id inserted at several places comes once per place).
    template <typename Visit>
    void ForEachIn(int64_t c0, int64_t r0, int64_t c1, int64_t r1, Visit visit) const
    {
        c0 = c0 < 0 ? 0 : c0;
        r0 = r0 < 0 ? 0 : r0;
        c1 = c1 >= m_columns ? m_columns - 1 : c1;
        r1 = r1 >= m_rows ? m_rows - 1 : r1;
        for (int64_t r = r0; r <= r1; ++r)
            for (int64_t c = c0; c <= c1; ++c)
            {
                const Ids& ids = m_cells[static_cast<std::size_t>(r * m_columns + c)];
                for (std::size_t k = ids.first; k < ids.first + ids.count; ++k)
                    visit(m_ids[k]);
            }
    }
    // The ids that may lie within distance of (x, y), from the cells the box around it touches (a
    // superset: the caller tests the distance); false, with nothing visited, when (x, y) or the
    // distance is not finite.
    template <typename Visit>
    bool ForEachNear(double x, double y, double distance, Visit visit) const
    {
        int64_t c0, r0, c1, r1;
        if (!Span(x - distance, y - distance, c0, r0) || !Span(x + distance, y + distance, c1, r1))
            return false;
        ForEachIn(c0, r0, c1, r1, visit);
        return true;
    }

private:
    void Place(double x0, double y0, double x1, double y1);
    // The column and row of any finite point, cut to one cell beyond the grid on each side.
    bool Span(double x, double y, int64_t& column, int64_t& row) const;

    double m_x0 = 0.0;
    double m_y0 = 0.0;
    double m_width = -1.0;
    double m_height = -1.0;
    double m_cell = 1.0;
    int64_t m_columns = 1;
    int64_t m_rows = 1;
    // A cell's ids: count of them from first in m_ids, with room for so many. A cell that fills
    // moves to the end with twice the room: one array for every cell, not one for each (a whole
    // sheet has millions of cells).
    struct Ids
    {
        std::size_t first = 0;
        uint32_t count = 0;
        uint32_t room = 0;
    };
    std::vector<Ids> m_cells;
    std::vector<uint32_t> m_ids;
};
