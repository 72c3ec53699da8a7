#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The user's list of technical sheets (drawing files merged into a drawing as a technical sheet),
// in the user's order, kept in "Preferences" ("NbFichesTechniques", "FicheTec %d"), with the
// folder the file dialog offers ("FILES", "REP FICHETEC").
class TechnicalSheetList
{
public:
    static constexpr int32_t kMaxSheets = 400;

    // The name a sheet is listed by: its file name without folder and extension, in upper case;
    // empty for a path without a folder, which is never listed.
    static std::string DisplayName(const std::string& path);

    // The sheets and the folder from the profile; entries that cannot be listed are skipped.
    void Load();
    // Writes the folder, the count and every path.
    bool Save() const;

    // Appends path: false for a path that cannot be listed or when the list is full.
    bool Add(const std::string& path);
    bool Contains(const std::string& path) const;
    // Removes sheet i; the line that is selected next (the one above, 0 stays 0), or -1 when empty.
    int32_t Remove(int32_t index);
    // Sheet i takes path; false (nothing changes) for a path that cannot be listed.
    bool Replace(int32_t index, const std::string& path);
    bool Swap(int32_t first, int32_t second);
    // By display name, smallest first; equal names keep their order.
    void Sort();

    int32_t GetCount() const { return static_cast<int32_t>(m_paths.size()); }
    const std::string& GetPath(int32_t index) const { return m_paths.at(static_cast<std::size_t>(index)); }
    const std::vector<std::string>& GetPaths() const { return m_paths; }
    const std::string& GetFolder() const { return m_folder; }

private:
    std::vector<std::string> m_paths;
    std::string m_folder;
};
