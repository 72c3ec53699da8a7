/*
 * Gives Assimp's writers a write-only file system whose files take their places together at the
 * end of an export. Open creates a pending file, keeps it in m_files and returns a stream that
 * writes to it; Close ends the stream but not the file. CommitAll must follow a successful export,
 * once the writer has closed its streams.
 */
#include "FBX_SafeIOSystem.h"

#include <assimp/IOStream.hpp>

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace FBX
{
namespace
{
// Sequential writes append; a write behind the end (a header patched later) overwrites.
class SafeStream : public Assimp::IOStream
{
public:
    explicit SafeStream(SafeSave::SafeSaveFile* file) : m_file(file) {}

    size_t Read(void*, size_t, size_t) override { return 0; }

    size_t Write(const void* buffer, size_t size, size_t count) override
    {
        const size_t bytes = size * count;
        const char* data = static_cast<const char*>(buffer);
        // The part of the write that overlaps existing data is overwritten and the rest is
        // appended. With size 100 and position 90, writing 20 bytes replaces 10 and appends 10,
        // which leaves size and position at 110.
        const size_t inside = m_position < m_size ? std::min(bytes, m_size - m_position) : 0;
        if (inside > 0 && !m_file->WriteAt(m_position, data, inside))
            return 0;
        if (bytes > inside && !m_file->Write(data + inside, bytes - inside))
            return 0;
        m_position += bytes;
        m_size = std::max(m_size, m_position);
        return count;
    }

    // The end itself is a valid target, as the next write appends there: with size 200, an offset
    // of 200 from the start is accepted and 201 is refused. A refused seek leaves the position
    // unchanged.
    aiReturn Seek(size_t offset, aiOrigin origin) override
    {
        size_t target = offset;
        if (origin == aiOrigin_CUR)
            target = m_position + offset;
        else if (origin == aiOrigin_END)
            target = m_size + offset;
        // No holes: a file is only ever written up to its end.
        if (target > m_size)
            return aiReturn_FAILURE;
        m_position = target;
        return aiReturn_SUCCESS;
    }

    size_t Tell() const override { return m_position; }
    size_t FileSize() const override { return m_size; }
    void Flush() override {}

private:
    SafeSave::SafeSaveFile* m_file;
    size_t m_position = 0;
    size_t m_size = 0;
};
} // namespace

bool FBX_SafeIOSystem::Exists(const char* file) const
{
    std::error_code ec;
    return std::filesystem::exists(file, ec);
}

Assimp::IOStream* FBX_SafeIOSystem::Open(const char* file, const char* mode)
{
    if (std::strchr(mode, 'r') != nullptr)
        return nullptr;
    auto safe = std::make_unique<SafeSave::SafeSaveFile>();
    if (!safe->Open(file))
    {
        // The first failure is kept, since later ones may only follow from it.
        if (m_error.empty())
            m_error = safe->GetError();
        return nullptr;
    }
    // The stream holds a plain pointer to the file. It stays valid while m_files grows, because
    // the list moves the unique_ptrs and not the files.
    m_files.push_back(std::move(safe));
    return new SafeStream(m_files.back().get());
}

void FBX_SafeIOSystem::Close(Assimp::IOStream* stream) { delete stream; }

bool FBX_SafeIOSystem::CommitAll(const std::string& main, std::string& error)
{
    // The main file goes last, so it is not replaced when a companion such as a material file
    // fails to commit. Companions committed before the failure stay in place.
    std::stable_partition(m_files.begin(), m_files.end(),
                          [&](const std::unique_ptr<SafeSave::SafeSaveFile>& f) { return f->GetTarget() != main; });
    for (const std::unique_ptr<SafeSave::SafeSaveFile>& file : m_files)
        if (!file->Commit())
        {
            error = file->GetTarget() + ": " + file->GetError();
            return false;
        }
    if (m_files.empty())
    {
        error = "The writer made no file for " + main;
        return false;
    }
    return true;
}
} // namespace FBX
