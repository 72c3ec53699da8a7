#pragma once

#include <Interchange/DES_CreationAdapter.h>

#include <string>

namespace deslib
{
// Reads a native drawing or design file through its entity table and hands each record to the
// adapter. Never throws: a missing, foreign or damaged file makes ReadFile return false with the
// reason in GetLastError (also logged); records delivered before the failure stay delivered.
// An exception thrown by a callback stops the read the same way.
class DES_FileReader
{
public:
    DES_FileReader() = default;

    bool ReadFile(const std::string& path, DES_CreationAdapter* adapter);
    const std::string& GetLastError() const { return m_lastError; }

private:
    std::string m_lastError;
};
} // namespace deslib
