/*
 * Creates a uniquely named folder on construction and removes it with its contents on destruction.
 */
#include <TestSupport/ScopedTempDir.h>

#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <system_error>

namespace TestSupport
{
ScopedTempDir::ScopedTempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "jovtest-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern then holds the real name.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    m_path = pattern;
}

ScopedTempDir::~ScopedTempDir()
{
    std::error_code ec;
    // The error_code overload reports failure without throwing from the destructor.
    std::filesystem::remove_all(m_path, ec);
}
} // namespace TestSupport
