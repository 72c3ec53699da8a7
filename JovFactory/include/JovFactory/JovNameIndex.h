#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

namespace JovEntities
{
// The names of a set of entities as the name rules compare them (ASCII letters in lower case, no
// trimming), counted, so that checking a name or suggesting "<stem>_<k>" costs look-ups instead
// of a walk of the set: naming n solids one after the other stays linear.
class JovNameIndex
{
public:
    void Add(const std::string& name);
    void Remove(const std::string& name);
    void Clear();
    // How many names of the set clash with name.
    std::size_t Count(const std::string& name) const;
    // The lowest k for which "<stem>_<k>" clashes with no name of the set, the one name ignored
    // left out (once: a name held twice stays taken); null ignores none.
    unsigned int FirstFreeNumber(const std::string& stem, const std::string* ignored = nullptr) const;

private:
    std::unordered_map<std::string, std::size_t> _counts;
    // Per folded stem, a number below which every "<stem>_<k>" is known to be taken: it only
    // grows while names come, and drops to a number whose name went.
    mutable std::unordered_map<std::string, unsigned int> _takenBelow;
};
} // namespace JovEntities
