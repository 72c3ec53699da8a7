/*
 * Holds a private copy of the program's version values and looks them up by name under the first
 * translation listed. Load must succeed before QueryValue finds anything; before that, and after
 * Release, it returns an empty text.
 */
#include <Jov3DShell/FileVersionInfo.h>

#include <cstdio>

bool CFileVersionInfo::Load() { return Load(JovProgramVersionValues()); }

bool CFileVersionInfo::Load(const ProgramVersionValues* values)
{
    Release();
    if (values == nullptr || values->translations.empty())
        return false;
    m_buffer = std::make_unique<ProgramVersionValues>(*values);
    m_translation = values->translations.front();
    return true;
}

void CFileVersionInfo::Release()
{
    m_buffer.reset();
    m_translation = 0;
}

std::string CFileVersionInfo::QueryValue(const std::string& name) const
{
    if (!m_buffer)
        return {};
    // Eight hex digits and the terminating zero. 0x040904B0 becomes "040904b0", in lower case, and
    // the key comparison is case-sensitive.
    char translation[9];
    std::snprintf(translation, sizeof translation, "%08x", static_cast<unsigned int>(m_translation));
    const std::string key = "\\StringFileInfo\\" + std::string(translation) + "\\" + name;
    for (const auto& [valueKey, text] : m_buffer->strings)
        if (valueKey == key)
            return text;
    return {};
}
