#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The version values of a program as the build compiles them in: the translations (language in
// the high 16 bits, code page in the low 16 bits) and the named texts, each under its key
// "\StringFileInfo\<translation as eight hexadecimal digits>\<name>".
struct ProgramVersionValues
{
    std::vector<uint32_t> translations;
    std::vector<std::pair<std::string, std::string>> strings;
};

// The key of a named text: "\StringFileInfo\%08lx\%s" with the translation and the name.
std::string VersionValueKey(uint32_t translation, const std::string& name);

// The values compiled into the running program; null for a build without version values.
const ProgramVersionValues* JovProgramVersionValues();

// The running program's version values, loaded once, with the translation its texts are filed
// under, so that each user looks up one named value.
class CFileVersionInfo
{
public:
    CFileVersionInfo() = default;
    CFileVersionInfo(const CFileVersionInfo&) = delete;
    CFileVersionInfo& operator=(const CFileVersionInfo&) = delete;

    // The running program's values; false, with nothing kept, when the build has none.
    bool Load();
    // The same from given values: false, with nothing kept, when there are none or they hold
    // no translation. The first translation is the one kept.
    bool Load(const ProgramVersionValues* values);
    // Forgets the values; translation 0.
    void Release();

    bool IsLoaded() const { return m_buffer != nullptr; }
    uint32_t GetTranslation() const { return m_translation; }
    // The text under "\StringFileInfo\%08lx\%s" for the kept translation and name; empty when
    // nothing is loaded or the value is missing.
    std::string QueryValue(const std::string& name) const;

private:
    std::unique_ptr<ProgramVersionValues> m_buffer;
    uint32_t m_translation = 0;
};
