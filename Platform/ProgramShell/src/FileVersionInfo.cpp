/*
 * Copies a program's version values, keeps their first translation, and finds a text by building
 * its full key and comparing it, case included, with the stored keys in order.
 */
#include <ProgramShell/FileVersionInfo.h>

#include <cstdio>

std::string VersionValueKey(uint32_t translation, const std::string& name)
{
    // Eight digits and the closing zero: translation 0x1F becomes "0000001f".
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned int>(translation));
    return "\\StringFileInfo\\" + std::string(hex) + "\\" + name;
}

bool CFileVersionInfo::Load() { return Load(JovProgramVersionValues()); }

bool CFileVersionInfo::Load(const ProgramVersionValues* values)
{
    // Comes first so that a failed load leaves no earlier values behind.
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
    const std::string key = VersionValueKey(m_translation, name);
    for (const auto& [valueKey, text] : m_buffer->strings)
        if (valueKey == key)
            return text;
    return {};
}
