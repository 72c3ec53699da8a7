#include <JovFactory/JovNameIndex.h>

#include "NameRules.h"

#include <string_view>

namespace JovEntities
{
namespace
{
// The stem and number of a folded "<stem>_<k>", k in its decimal form (no leading zero) of at
// most nine digits; false for any other name.
bool SplitNumbered(const std::string& name, std::string_view& stem, unsigned int& k)
{
    const std::size_t underscore = name.rfind('_');
    if (underscore == std::string::npos)
        return false;
    const std::size_t digits = name.size() - underscore - 1;
    if (digits == 0 || digits > 9 || (digits > 1 && name[underscore + 1] == '0'))
        return false;
    k = 0;
    for (std::size_t i = underscore + 1; i < name.size(); ++i)
    {
        if (name[i] < '0' || name[i] > '9')
            return false;
        k = 10 * k + static_cast<unsigned int>(name[i] - '0');
    }
    stem = std::string_view(name).substr(0, underscore);
    return true;
}
} // namespace

void JovNameIndex::Add(const std::string& name) { ++_counts[NameRules::Fold(name)]; }

void JovNameIndex::Remove(const std::string& name)
{
    const auto it = _counts.find(NameRules::Fold(name));
    if (it == _counts.end())
        return;
    if (--it->second != 0)
        return;
    std::string_view stem;
    unsigned int k = 0;
    if (SplitNumbered(it->first, stem, k))
        if (const auto hint = _takenBelow.find(std::string(stem)); hint != _takenBelow.end() && k < hint->second)
            hint->second = k;
    _counts.erase(it);
}

void JovNameIndex::Clear()
{
    _counts.clear();
    _takenBelow.clear();
}

std::size_t JovNameIndex::Count(const std::string& name) const
{
    const auto it = _counts.find(NameRules::Fold(name));
    return it == _counts.end() ? 0 : it->second;
}

unsigned int JovNameIndex::FirstFreeNumber(const std::string& stem, const std::string* ignored) const
{
    const std::string folded = NameRules::Fold(stem);
    unsigned int& k = _takenBelow[folded];
    std::string candidate;
    for (;; ++k)
    {
        candidate.assign(folded).append("_").append(std::to_string(k));
        if (_counts.count(candidate) == 0)
            break;
    }
    // Every number below k is taken: leaving out one name frees at most its own number.
    if (ignored != nullptr && Count(*ignored) == 1)
    {
        const std::string own = NameRules::Fold(*ignored);
        std::string_view ownStem;
        unsigned int j = 0;
        if (SplitNumbered(own, ownStem, j) && j < k && ownStem == folded)
            return j;
    }
    return k;
}
} // namespace JovEntities
