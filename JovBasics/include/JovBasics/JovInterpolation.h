#pragma once

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

namespace JovBasics
{
// A piecewise-linear function given by (x, y) pairs kept in ascending x, constant beyond
// its ends (a fold's angle over normalised animation time). Entirely inline: every library
// that uses it compiles the same code, so it must behave the same everywhere.
class JovInterpolation
{
public:
    typedef std::pair<double, double> Pair;

    JovInterpolation() = default;
    // Inserts the pairs one by one with AddPoint, so the table ends sorted whatever their order.
    explicit JovInterpolation(const std::vector<Pair>& pairs)
    {
        for (const Pair& p : pairs)
            AddPoint(p.first, p.second);
    }
    JovInterpolation(const JovInterpolation&) = default;
    JovInterpolation& operator=(const JovInterpolation&) = default;
    virtual ~JovInterpolation() = default;

    // Inserts before the first pair whose x is not smaller: among equal x the newest comes first.
    // Tables are mostly built in ascending x (a fold's table has up to 10 001 steps): a pair past
    // the last is appended and any other placed by halving, where a scan from the front made such
    // a build quadratic. A NaN x is unordered with every x: once the table holds one, only the
    // scan finds the same place.
    void AddPoint(const double& x, const double& y)
    {
        auto it = m_pairs.begin();
        if (m_holdsNaN)
        {
            while (it != m_pairs.end() && it->first < x)
                ++it;
        }
        else if (m_pairs.empty() || m_pairs.back().first < x)
            it = m_pairs.end();
        else
            it = std::lower_bound(m_pairs.begin(), m_pairs.end(), x,
                                  [](const Pair& pair, const double& value) { return pair.first < value; });
        m_pairs.insert(it, Pair(x, y));
        if (std::isnan(x))
            m_holdsNaN = true;
    }

    double GetValue(const double& x) const
    {
        if (m_pairs.empty())
            return 0.0;
        if (m_pairs.size() == 1)
            return m_pairs.front().second;
        if (x <= m_pairs.front().first)
            return m_pairs.front().second;
        if (x >= m_pairs.back().first)
            return m_pairs.back().second;
        size_t i = 0;
        while (m_pairs[i].first < x)
            ++i;
        // x(i-1) < x <= x(i), so the divisor is never zero, even with duplicated x.
        const Pair& a = m_pairs[i - 1];
        const Pair& b = m_pairs[i];
        return a.second + (b.second - a.second) / (b.first - a.first) * (x - a.first);
    }

    unsigned int GetSize() const { return static_cast<unsigned int>(m_pairs.size()); }
    // Room for count pairs in all, ahead of a build of known length.
    void Reserve(std::size_t count) { m_pairs.reserve(count); }

    // The pair at index in ascending order; throws std::out_of_range past either end.
    const Pair& GetPairAt(const int& index) const
    {
        if (index < 0 || static_cast<size_t>(index) >= m_pairs.size())
            throw std::out_of_range("invalid vector subscript");
        return m_pairs[static_cast<size_t>(index)];
    }

private:
    std::vector<Pair> m_pairs;
    bool m_holdsNaN = false;
};
} // namespace JovBasics
