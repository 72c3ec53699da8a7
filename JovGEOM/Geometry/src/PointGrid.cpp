#include <Geometry/PointGrid.h>

#include <Services/WorkerThreads.h>

#include <algorithm>
#include <cmath>

namespace
{
// Cells a side of a tile, and its cells.
constexpr uint64_t kTileSide = 8;
constexpr std::size_t kTileCells = kTileSide * kTileSide;
// Cell numbers stay where a double still tells one from the next and their sums fit in 64 bits.
constexpr double kFarthestCell = 4611686018427387904.0; // 2^62
// Buckets numbered in 32 bits.
constexpr std::size_t kMostTiles = (std::size_t{1} << 32) / kTileCells - 1;
// A thread's share of clearing the buckets is worth its start from this many on.
constexpr std::size_t kBucketsPerThread = 65536;
} // namespace

void PointGrid::RunShares(std::size_t threads, const std::function<void(std::size_t)>& work)
{
    RunOnThreads(threads, work);
}

PointGrid::PointGrid(double cell, std::size_t buckets)
    : m_cell(std::isfinite(cell) && cell > 0.0 ? cell : 1.0),
      m_tiles(std::clamp<std::size_t>((buckets + kTileCells - 1) / kTileCells, 1, kMostTiles)),
      m_buckets(m_tiles * kTileCells)
{
    const std::size_t n = m_buckets.size();
    const std::size_t threads = std::min(WorkerThreads(8), std::max<std::size_t>(n / kBucketsPerThread, 1));
    RunShares(threads, [&](std::size_t t) {
        std::fill(m_buckets.begin() + static_cast<std::ptrdiff_t>(n * t / threads),
                  m_buckets.begin() + static_cast<std::ptrdiff_t>(n * (t + 1) / threads), Ids{});
    });
}

bool PointGrid::CellsOf(double x, double y, int64_t& column, int64_t& row) const
{
    const double cx = std::floor(x / m_cell);
    const double cy = std::floor(y / m_cell);
    if (!std::isfinite(cx) || !std::isfinite(cy))
        return false;
    column = static_cast<int64_t>(std::clamp(cx, -kFarthestCell, kFarthestCell));
    row = static_cast<int64_t>(std::clamp(cy, -kFarthestCell, kFarthestCell));
    return true;
}

std::size_t PointGrid::BucketAt(int64_t column, int64_t row) const
{
    // Two's complement bits: the tile of a negative cell is as well defined as a positive one's.
    const auto c = static_cast<uint64_t>(column);
    const auto r = static_cast<uint64_t>(row);
    uint64_t h =
        (c / kTileSide) * 0x9E3779B97F4A7C15ull ^ ((r / kTileSide) + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
    // The hash's high bits scaled to the tiles, without a division.
    __extension__ using Wide = unsigned __int128;
    const auto tile = static_cast<std::size_t>((static_cast<Wide>(h) * m_tiles) >> 64);
    return tile * kTileCells + static_cast<std::size_t>((c % kTileSide) + kTileSide * (r % kTileSide));
}

bool PointGrid::BucketOf(double x, double y, std::size_t& bucket) const
{
    int64_t column, row;
    if (!CellsOf(x, y, column, row))
        return false;
    bucket = BucketAt(column, row);
    return true;
}

bool PointGrid::Insert(uint32_t id, double x, double y)
{
    std::size_t bucket;
    if (!BucketOf(x, y, bucket))
        return false;
    Ids& ids = m_buckets[bucket];
    if (ids.count == ids.room)
    {
        const uint32_t room = ids.room == 0 ? 2 : 2 * ids.room;
        const std::size_t first = m_points.size();
        m_points.resize(first + room);
        std::copy_n(m_points.begin() + static_cast<std::ptrdiff_t>(ids.first), ids.count,
                    m_points.begin() + static_cast<std::ptrdiff_t>(first));
        ids.first = first;
        ids.room = room;
    }
    m_points[ids.first + ids.count++] = {id, static_cast<float>(x), static_cast<float>(y)};
    return true;
}

void PointGrid::Remove(uint32_t id, double x, double y)
{
    std::size_t bucket;
    if (!BucketOf(x, y, bucket))
        return;
    Ids& ids = m_buckets[bucket];
    const auto begin = m_points.begin() + static_cast<std::ptrdiff_t>(ids.first);
    const auto end = begin + ids.count;
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const auto at = std::find_if(begin, end, [&](const Point& p) { return p.id == id && p.x == fx && p.y == fy; });
    if (at == end)
        return;
    *at = *(end - 1);
    --ids.count;
}
