#pragma once

#include <Services/Pathes.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

// A unique work name in the work folder ("$tm" and six unique characters) for a conversion's
// files: the reserved file keeps the name taken, the caller's files add their extensions to it.
// The reserved file and every file named through With go when the object does.
class WorkName
{
public:
    WorkName() : m_reserved(Pathes::GetTempFileName("$tm")), m_base(BaseOf(m_reserved)) {}
    ~WorkName()
    {
        for (const std::filesystem::path& file : m_files)
            Remove(file);
        if (!m_reserved.empty())
            Remove(m_reserved);
    }
    WorkName(const WorkName&) = delete;
    WorkName& operator=(const WorkName&) = delete;

    // false when no name could be reserved.
    bool IsValid() const { return !m_reserved.empty(); }
    // The name without extension.
    const std::string& Base() const { return m_base; }
    // The name with extension (".eps", ...), removed with the object.
    std::filesystem::path With(const std::string& extension)
    {
        m_files.emplace_back(m_base + extension);
        return m_files.back();
    }

    // A reserved name without its short extension, if it has one.
    static std::string BaseOf(std::string reserved)
    {
        const std::size_t dot = reserved.rfind('.');
        if (dot != std::string::npos && dot + 5 > reserved.size())
            reserved.erase(dot);
        return reserved;
    }
    static void Remove(const std::filesystem::path& path)
    {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }

private:
    std::string m_reserved;
    std::string m_base;
    std::vector<std::filesystem::path> m_files;
};
