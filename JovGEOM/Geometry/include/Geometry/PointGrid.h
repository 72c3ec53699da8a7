#pragma once

#include <Services/WorkArray.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <tuple>
#include <vector>

// Numbered points binned on square cells, to find the points near a place without walking all of
// them. The cells have no bounds: they are hashed into a fixed number of buckets, in tiles of
// 8 x 8 cells side by side, so that a point far from the others (a stray entity) takes a bucket of
// its own instead of widening every cell. A point may be removed and inserted again where it
// moved. A point that is not finite is refused: the caller keeps it where every query sees it.
// The places are kept as floats, what a drawing holds, beside the numbers: a query tests them
// where they lie in memory instead of making its caller look each point up.
class PointGrid
{
public:
    // Cells of side cell (1 when that is not a positive finite number), hashed into about buckets
    // buckets (at least one tile, fewer than 2^32).
    PointGrid(double cell, std::size_t buckets);

    double Cell() const { return m_cell; }
    std::size_t Buckets() const { return m_buckets.size(); }
    // The bucket of (x, y); false when it is not finite.
    bool BucketOf(double x, double y, std::size_t& bucket) const;
    // false, and nothing held, when the point is not finite.
    bool Insert(uint32_t id, double x, double y);
    // The point id as inserted at (x, y) (as a float); nothing when it is not held there.
    void Remove(uint32_t id, double x, double y);
    // Inserts the points point(k) gives for k below count, each as its (id, x, y), into a grid
    // that holds none yet, on up to threads threads (point is called from each, and twice for a
    // point): counted first, so that every bucket gets its room once, side by side in the order
    // of the buckets, and each bucket's points in the order of k. Non-zero for each point
    // inserted, as Insert answers.
    template <typename Point>
    std::vector<char> InsertAll(std::size_t count, Point point, std::size_t threads = 1)
    {
        const std::size_t buckets = m_buckets.size();
        threads = std::max<std::size_t>(1, std::min(threads, count / 4096));
        const auto chunk = [&](std::size_t t) { return std::pair{count * t / threads, count * (t + 1) / threads}; };
        const auto range = [&](std::size_t t) { return std::pair{buckets * t / threads, buckets * (t + 1) / threads}; };
        std::vector<char> held(count);
        WorkArray<uint32_t> bucketOf(count);
        // Each thread's count of its chunk's points in each bucket, then where they go in it.
        std::vector<std::vector<uint32_t>> counts(threads);
        RunShares(threads, [&](std::size_t t) {
            std::vector<uint32_t>& mine = counts[t];
            mine.assign(buckets, 0);
            const auto [first, last] = chunk(t);
            for (std::size_t k = first; k < last; ++k)
            {
                const auto [id, x, y] = point(k);
                (void)id;
                std::size_t b = 0;
                held[k] = BucketOf(x, y, b);
                if (held[k])
                {
                    bucketOf[k] = static_cast<uint32_t>(b);
                    ++mine[b];
                }
            }
        });
        // The room of each bucket, and its threads' places in it; then the buckets side by side.
        std::vector<std::size_t> spans(threads + 1);
        RunShares(threads, [&](std::size_t t) {
            const auto [first, last] = range(t);
            std::size_t span = 0;
            for (std::size_t b = first; b < last; ++b)
            {
                uint32_t room = 0;
                for (std::vector<uint32_t>& mine : counts)
                {
                    const uint32_t here = mine[b];
                    mine[b] = room;
                    room += here;
                }
                m_buckets[b].room = room;
                span += room;
            }
            spans[t + 1] = span;
        });
        spans[0] = m_points.size();
        for (std::size_t t = 0; t < threads; ++t)
            spans[t + 1] += spans[t];
        m_points.resize(spans[threads]);
        RunShares(threads, [&](std::size_t t) {
            const auto [first, last] = range(t);
            std::size_t at = spans[t];
            for (std::size_t b = first; b < last; ++b)
            {
                m_buckets[b].first = at;
                m_buckets[b].count = m_buckets[b].room;
                at += m_buckets[b].room;
            }
        });
        RunShares(threads, [&](std::size_t t) {
            std::vector<uint32_t>& mine = counts[t];
            const auto [first, last] = chunk(t);
            for (std::size_t k = first; k < last; ++k)
                if (held[k])
                {
                    const std::size_t b = bucketOf[k];
                    const auto [id, x, y] = point(k);
                    m_points[m_buckets[b].first + mine[b]++] = {id, static_cast<float>(x), static_cast<float>(y)};
                }
        });
        return held;
    }

    // The ids held in the bucket (an id inserted at several places comes once per place).
    template <typename Visit>
    void ForEachInBucket(std::size_t bucket, Visit visit) const
    {
        const Ids& ids = m_buckets[bucket];
        for (std::size_t k = ids.first; k < ids.first + ids.count; ++k)
            visit(m_points[k].id);
    }
    // The bucket of each cell the box around (x, y) touches: a bucket two of them share comes for
    // each, and every bucket comes once when the box touches more cells than there are buckets.
    // false, with nothing visited, when (x, y) or the distance is not finite.
    template <typename Visit>
    bool ForEachBucketNear(double x, double y, double distance, Visit visit) const
    {
        int64_t c0, r0, c1, r1;
        if (!CellsOf(x - distance, y - distance, c0, r0) || !CellsOf(x + distance, y + distance, c1, r1))
            return false;
        if ((static_cast<double>(c1) - static_cast<double>(c0) + 1.0) *
                (static_cast<double>(r1) - static_cast<double>(r0) + 1.0) >
            static_cast<double>(m_buckets.size()))
        {
            for (std::size_t b = 0; b < m_buckets.size(); ++b)
                visit(b);
            return true;
        }
        for (int64_t r = r0; r <= r1; ++r)
            for (int64_t c = c0; c <= c1; ++c)
                visit(BucketAt(c, r));
        return true;
    }
    // The ids of the points within distance of (x, y) coordinate by coordinate, their places as
    // kept (an id inserted at several places comes once per place near); false, with nothing
    // visited, when (x, y) or the distance is not finite.
    template <typename Visit>
    bool ForEachNear(double x, double y, double distance, Visit visit) const
    {
        return ForEachBucketNear(x, y, distance, [&](std::size_t b) {
            const Ids& ids = m_buckets[b];
            for (std::size_t k = ids.first; k < ids.first + ids.count; ++k)
            {
                const Point& p = m_points[k];
                if (std::fabs(static_cast<double>(p.x) - x) <= distance &&
                    std::fabs(static_cast<double>(p.y) - y) <= distance)
                    visit(p.id);
            }
        });
    }

private:
    // work(t) for each t below threads, on threads of their own but the first.
    static void RunShares(std::size_t threads, const std::function<void(std::size_t)>& work);
    // The column and row of the cell of (x, y), cut to 2^62 either way; false when not finite.
    bool CellsOf(double x, double y, int64_t& column, int64_t& row) const;
    std::size_t BucketAt(int64_t column, int64_t row) const;

    double m_cell = 1.0;
    std::size_t m_tiles = 1;
    // A bucket's points: count of them from first in m_points, with room for so many. A bucket that
    // fills moves to the end with twice the room: one array for every bucket, not one for each (a
    // whole sheet has millions of buckets).
    struct Ids
    {
        std::size_t first;
        uint32_t count;
        uint32_t room;
    };
    // Cleared by the constructor, on threads for a whole sheet's.
    WorkArray<Ids> m_buckets;
    struct Point
    {
        uint32_t id;
        float x, y;
    };
    // Unset where a bucket has room it does not fill yet.
    WorkArray<Point> m_points;
};
