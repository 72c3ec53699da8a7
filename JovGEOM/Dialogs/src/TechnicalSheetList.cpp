/*
 * Holds an ordered list of sheet paths and a folder, both read from and written to the program
 * profile. A path is accepted only if it yields a non-empty title under the list's rule, so Load,
 * Add and Replace all go through Title. Indexes are zero-based in memory, while the profile keys
 * count from 1. Load must run before Save if the stored list is to survive, because Save writes
 * whatever the object holds.
 */
#include <Dialogs/TechnicalSheetList.h>

#include <Services/ProgramProfile.h>
#include <Services/StringHelpers.h>
#include <Profile/CProfile.h>
#include <Services/Pathes.h>

#include <algorithm>

namespace
{
std::string SheetKey(int32_t i) { return "FicheTec " + std::to_string(i); }
} // namespace

// Takes the part after the last separator, cuts it at its last dot and uppercases it:
// "a/lid.v2.cd" gives "LID.V2". A path without a separator gives an empty name, which Add treats
// as a refusal.
std::string TechnicalSheetList::DisplayName(const std::string& path)
{
    // Paths stored by older installations may use either separator.
    const std::size_t slash = path.find_last_of("/\\");
    if (slash == std::string::npos)
        return {};
    std::string name = path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return strings::UpperAscii(name);
}

// Stricter than DisplayName: a name without a dot, or with its last dot in front, gives no title.
// The case is kept, so "a/lid.v2.cd" gives "lid.v2".
std::string TechnicalSheetList::PageTitle(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    if (slash == std::string::npos)
        return {};
    const std::string name = path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return {};
    return name.substr(0, dot);
}

std::string TechnicalSheetList::Title(const std::string& path) const
{
    return m_rule == Rule::Page ? PageTitle(path) : DisplayName(path);
}

void TechnicalSheetList::Load()
{
    Profile::CProfile& profile = GetProgramProfile();
    m_paths.clear();
    const int32_t stored = profile.GetProfileInt("Preferences", "NbFichesTechniques", 0);
    // Stored entries without a title are skipped by Add, so the list can end up shorter than the
    // stored count.
    for (int32_t i = 1; i <= stored && i <= Capacity(); ++i)
        Add(profile.GetProfileString("Preferences", SheetKey(i), ""));
    const std::string fallback = profile.GetProfileString("FILES", "REP DEFAUT", Pathes::GetTempDirectory());
    m_folder = profile.GetProfileString("FILES", "REP FICHETEC", fallback);
    if (m_folder.empty())
        m_folder = fallback;
}

bool TechnicalSheetList::Save() const
{
    Profile::CProfile& profile = GetProgramProfile();
    bool written = profile.WriteProfileString("FILES", "REP FICHETEC", m_folder);
    // The write stands before "&& written" so that it is still made after an earlier one has
    // failed.
    written = profile.WriteProfileInt("Preferences", "NbFichesTechniques", GetCount()) && written;
    for (int32_t i = 1; i <= GetCount(); ++i)
        written = profile.WriteProfileString("Preferences", SheetKey(i), m_paths[i - 1]) && written;
    return written;
}

bool TechnicalSheetList::Add(const std::string& path)
{
    if (Title(path).empty() || GetCount() >= Capacity())
        return false;
    m_paths.push_back(path);
    return true;
}

bool TechnicalSheetList::Contains(const std::string& path) const
{
    return std::find(m_paths.begin(), m_paths.end(), path) != m_paths.end();
}

// Returns the row to select next: the one above the removed row, or 0 when the first went, or -1
// when nothing is left. Removing row 2 of 4 gives 1. An index out of range removes nothing.
int32_t TechnicalSheetList::Remove(int32_t index)
{
    if (index < 0 || index >= GetCount())
        return GetCount() > 0 ? 0 : -1;
    m_paths.erase(m_paths.begin() + index);
    if (m_paths.empty())
        return -1;
    return std::max(0, index - 1);
}

bool TechnicalSheetList::Replace(int32_t index, const std::string& path)
{
    if (index < 0 || index >= GetCount() || Title(path).empty())
        return false;
    m_paths[static_cast<std::size_t>(index)] = path;
    return true;
}

bool TechnicalSheetList::Swap(int32_t first, int32_t second)
{
    if (first < 0 || second < 0 || first >= GetCount() || second >= GetCount())
        return false;
    std::swap(m_paths[static_cast<std::size_t>(first)], m_paths[static_cast<std::size_t>(second)]);
    return true;
}

void TechnicalSheetList::Sort()
{
    // Sorts by DisplayName under either rule; stable sorting keeps paths with equal names in their
    // present order.
    std::stable_sort(m_paths.begin(), m_paths.end(),
                     [](const std::string& a, const std::string& b) { return DisplayName(a) < DisplayName(b); });
}
