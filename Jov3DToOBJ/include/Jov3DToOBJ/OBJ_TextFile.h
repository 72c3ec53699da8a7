#pragma once

#include <SafeSave/SafeSaveFile.h>

#include <string>

namespace OBJ
{
// A text file built beside its target and renamed over it by Commit only when every byte was
// written; destroyed without Commit, it leaves the target untouched. Failures are kept, not
// thrown: the first one is in GetError.
class OBJ_TextFile
{
public:
    OBJ_TextFile() = default;
    OBJ_TextFile(const OBJ_TextFile&) = delete;
    OBJ_TextFile& operator=(const OBJ_TextFile&) = delete;

    // shown names the file in the messages (target when empty).
    bool Open(const std::string& target, const std::string& shown = std::string());
    // Text collects in memory and goes to the file in large blocks.
    std::string& Text() { return m_buffer; }
    // Writes the collected text out when it has grown large.
    void FlushIfLarge();
    // Writes all collected text out; what may still fail after it is the rename of Commit.
    bool Flush();
    bool Commit();
    // Gives up: the target stays as it was.
    void Discard();
    bool IsOpen() const { return m_file.IsOpen(); }
    bool IsGood() const { return m_error.empty(); }
    const std::string& GetError() const { return m_error; }
    const std::string& GetTarget() const { return m_target; }

private:
    void Fail(const std::string& why);

    std::string m_target;
    std::string m_buffer;
    std::string m_error;
    SafeSave::SafeSaveFile m_file;
};
} // namespace OBJ
