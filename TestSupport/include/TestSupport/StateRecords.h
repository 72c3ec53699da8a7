#pragma once

// A document's content as records, for comparing two states of it (before and after Undo then
// Redo, or a save and a reopen) without rounding: each record is a key of exact fields (kind,
// names, flags, counts) and numbers, each with its own tolerance. Two states agree when their
// records pair off one to one, same key and every number within its tolerance; the order of
// the records does not count.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace TestSupport
{
struct StateRecord
{
    std::string key;
    std::vector<std::pair<double, double>> numbers; // value, tolerance

    // An exact field: its name and value.
    template <class T>
    StateRecord& Exact(const char* name, const T& value)
    {
        key += ' ';
        key += name;
        key += '=';
        if constexpr (std::is_arithmetic_v<T>)
            key += std::to_string(value);
        else
            key += value;
        return *this;
    }
    StateRecord& Number(double value, double tolerance)
    {
        numbers.emplace_back(value, tolerance);
        return *this;
    }
    std::string Text() const
    {
        std::ostringstream out;
        out.precision(9);
        out << key;
        for (const auto& [value, tolerance] : numbers)
            out << ' ' << value;
        return out.str();
    }
};
using StateRecords = std::vector<StateRecord>;

// Equal, or both the same infinity or both not a number, or within the tolerance.
inline bool NearlyEqual(double a, double b, double tolerance)
{
    if (a == b || (std::isnan(a) && std::isnan(b)))
        return true;
    return std::isfinite(a) && std::isfinite(b) && std::fabs(a - b) <= tolerance;
}

inline bool SameRecord(const StateRecord& a, const StateRecord& b)
{
    if (a.key != b.key || a.numbers.size() != b.numbers.size())
        return false;
    for (std::size_t i = 0; i < a.numbers.size(); ++i)
        if (!NearlyEqual(a.numbers[i].first, b.numbers[i].first, std::max(a.numbers[i].second, b.numbers[i].second)))
            return false;
    return true;
}

// Empty when the two states agree; otherwise how many records each holds and up to five that
// each holds and the other does not.
inline std::string StateDifference(StateRecords before, StateRecords after)
{
    const auto order = [](const StateRecord& a, const StateRecord& b) {
        if (a.key != b.key)
            return a.key < b.key;
        for (std::size_t i = 0; i < a.numbers.size() && i < b.numbers.size(); ++i)
            if (a.numbers[i].first != b.numbers[i].first)
                return a.numbers[i].first < b.numbers[i].first;
        return a.numbers.size() < b.numbers.size();
    };
    std::sort(before.begin(), before.end(), order);
    std::sort(after.begin(), after.end(), order);
    if (before.size() == after.size() && std::equal(before.begin(), before.end(), after.begin(), SameRecord))
        return {};
    // Numbers within their tolerance may sort apart: pair the records off key by key.
    std::multimap<std::string, std::size_t> unmatched;
    for (std::size_t i = 0; i < after.size(); ++i)
        unmatched.emplace(after[i].key, i);
    std::vector<const StateRecord*> lost;
    for (const StateRecord& record : before)
    {
        auto [first, last] = unmatched.equal_range(record.key);
        auto match =
            std::find_if(first, last, [&](const auto& item) { return SameRecord(record, after[item.second]); });
        if (match == last)
            lost.push_back(&record);
        else
            unmatched.erase(match);
    }
    if (lost.empty() && unmatched.empty())
        return {};
    std::ostringstream out;
    out << " (" << before.size() << " records before, " << after.size() << " after; lost:";
    for (std::size_t k = 0; k < lost.size() && k < 5; ++k)
        out << " [" << lost[k]->Text() << ']';
    out << "; gained:";
    int shown = 0;
    for (auto item = unmatched.begin(); item != unmatched.end() && shown < 5; ++item, ++shown)
        out << " [" << after[item->second].Text() << ']';
    out << ')';
    return out.str();
}
} // namespace TestSupport
