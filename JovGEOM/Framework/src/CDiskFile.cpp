/*
 * Reads and writes disk files through buffers held by the object, one file at a time. Reading goes
 * through a descriptor with pread, so m_position alone decides which bytes come next. Writing goes
 * through a SafeSaveFile and reaches the target at Commit; closing without it discards the new
 * contents. In a write, bytes below m_flushed have been handed to the save file and those from
 * m_flushed on sit in m_buffer. Between writes the base class may hold a room, a pointer into the
 * free end of m_buffer, so TakeRoom must bring m_bufferSize up to date before the buffer is used.
 */
#include <Framework/CDiskFile.h>

#include <SafeSave/SafeSaveFile.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace
{
// Bytes gathered before they go to the file: the records are written a few bytes at a time.
constexpr std::size_t kWriteBuffer = 1 << 16;
// Most files written are small: the buffer starts at this and grows as the file does.
constexpr std::size_t kFirstWriteBuffer = 1 << 12;
constexpr std::size_t kReadBuffer = 1 << 16;

// Counted per thread, so scopes may nest and a scope on one thread does not change files opened on
// another.
thread_local int scratchScopes = 0;
} // namespace

ScratchWrites::ScratchWrites() { ++scratchScopes; }
ScratchWrites::~ScratchWrites() { --scratchScopes; }
bool ScratchWrites::Active() { return scratchScopes > 0; }

int32_t CFileException::CauseOfErrno(int error)
{
    // Several errno values share one cause. Zero gives none, so a caller that knows it failed must
    // put in a real error first, as Open does with EIO.
    switch (error)
    {
    case 0:
        return none;
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
    case ELOOP:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return accessDenied;
    case ESPIPE:
        return badSeek;
    case EIO:
        return hardIO;
    case EBUSY:
    case ETXTBSY:
        return sharingViolation;
    case EAGAIN:
        return lockViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return diskFull;
    default:
        return genericException;
    }
}

CDiskFile::CDiskFile() = default;

CDiskFile::~CDiskFile() { Abort(); }

bool CDiskFile::Open(const std::string& path, OpenMode mode, int32_t* cause)
{
    // The object can be opened again and again: whatever is still open is closed first, and an
    // uncommitted write is dropped.
    Abort();
    m_position = m_length = m_flushed = 0;
    m_bufferSize = 0;
    SetRoom(nullptr, 0);
    int error = 0;
    if (mode == modeRead)
    {
        m_read = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st
        {
        };
        if (m_read < 0)
            error = errno;
        else if (::fstat(m_read, &st) != 0 || !S_ISREG(st.st_mode))
        {
            // A folder or a device is no drawing; its "length" would mean nothing.
            error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
            ::close(m_read);
            // IsOpen looks at the descriptor, so it must go back to -1 for the refusal to be seen
            // below.
            m_read = -1;
        }
        else
            m_length = static_cast<uint64_t>(st.st_size);
        // The buffer's memory and capacity survive from the file before. A size of zero makes the
        // first Read refill, so none of the old bytes are handed out.
        m_readSize = 0;
        m_readStart = 0;
    }
    else
    {
        m_write = std::make_unique<SafeSave::SafeSaveFile>();
        // The scope is looked at once, here, before the save file opens.
        m_write->SetScratch(ScratchWrites::Active());
        if (!m_write->Open(path))
        {
            // The number lives in the object that the next line destroys, so it is fetched first.
            error = m_write->GetErrorNumber();
            m_write.reset();
        }
    }
    // EIO stands in when the failure left no number, so a failed open does not report the cause
    // none.
    if (cause)
        *cause = IsOpen() ? CFileException::none : CFileException::CauseOfErrno(error ? error : EIO);
    if (IsOpen())
        SetFilePath(path);
    return IsOpen();
}

bool CDiskFile::IsOpen() const { return m_read >= 0 || m_write != nullptr; }

// Ends a write by putting the new contents in place; on a file open for reading it just closes. If
// the save file refuses, the object is already closed when the exception leaves. If the last Flush
// throws, m_write stays set, and Abort or the destructor discards it.
void CDiskFile::Commit()
{
    if (m_read >= 0)
    {
        Abort();
        return;
    }
    if (!m_write)
        return;
    // Must come before Flush: bytes placed in the room are not in m_bufferSize until then and
    // would be left out of the file.
    TakeRoom();
    Flush();
    if (!m_write->Commit())
    {
        const int error = m_write->GetErrorNumber();
        m_write.reset();
        Throw(error, "commit");
    }
    m_write.reset();
}

// Closes without keeping anything written. Open, Commit on a reader and the destructor all come
// through here, and calling it with nothing open does no harm. The memory of both buffers is kept
// for the next file.
void CDiskFile::Abort()
{
    if (m_read >= 0)
        ::close(m_read);
    m_read = -1;
    m_readSize = 0;
    SetHeld(nullptr, 0, 0);
    SetRoom(nullptr, 0);
    if (m_write)
        m_write->Discard();
    m_write.reset();
    m_bufferSize = 0;
}

// Returns fewer bytes than asked when the end comes first, 0 when no file is open for reading, and
// throws on a read error. A request may span several fills: with bytes 0 to 65535 buffered and 20
// wanted at 65530, 6 are copied, the buffer is refilled from 65536 and 14 more follow.
uint32_t CDiskFile::Read(void* buffer, uint32_t count)
{
    if (m_read < 0 || count == 0)
        return 0;
    auto* out = static_cast<uint8_t*>(buffer);
    uint32_t done = 0;
    while (done < count && m_position < m_length)
    {
        const uint64_t bufferEnd = m_readStart + m_readSize;
        if (m_position < m_readStart || m_position >= bufferEnd)
        {
            // Refill from the position: the records are read a few bytes at a time, and the
            // seeks between them mostly stay inside the buffer. A small file needs no more than
            // its own size, and the bytes are read over before they are used: nothing is cleared.
            const auto want = static_cast<std::size_t>(std::min<uint64_t>(kReadBuffer, m_length - m_position));
            // Cleared before the buffer is replaced or overwritten, so that a read that throws
            // leaves no range claiming bytes that are no longer there.
            m_readSize = 0;
            SetHeld(nullptr, 0, 0);
            if (want > m_readCapacity)
            {
                m_readBuffer.reset(new uint8_t[want]);
                m_readCapacity = want;
            }
            ssize_t got = 0;
            do
                got = ::pread(m_read, m_readBuffer.get(), want, static_cast<off_t>(m_position));
            while (got < 0 && errno == EINTR);
            if (got < 0)
                Throw(errno, "read");
            m_readSize = static_cast<std::size_t>(got);
            m_readStart = m_position;
            SetHeld(m_readBuffer.get(), m_readStart, m_readSize);
            if (got == 0)
                break; // the file became shorter
            // The position now lies at the start of the buffer, so the next pass copies. A short
            // pread is no problem, since the loop refills again when these bytes run out.
            continue;
        }
        const uint64_t take = std::min<uint64_t>(count - done, bufferEnd - m_position);
        std::memcpy(out + done, m_readBuffer.get() + (m_position - m_readStart), static_cast<std::size_t>(take));
        done += static_cast<uint32_t>(take);
        m_position += take;
    }
    return done;
}

// The room is closed while the buffer may move or be flushed, and opened again afterwards at its
// new place. If the write throws, the room stays closed.
void CDiskFile::Write(const void* buffer, uint32_t count)
{
    TakeRoom();
    WriteBuffered(buffer, count);
    OpenRoom();
}

void CDiskFile::WriteBuffered(const void* buffer, uint32_t count)
{
    // Nearly every call: a record's few bytes after all those written, with room in the buffer.
    if (m_write && count != 0 && m_position == m_flushed + m_bufferSize && count <= m_bufferCapacity - m_bufferSize)
    {
        std::memcpy(m_buffer.get() + m_bufferSize, buffer, count);
        m_bufferSize += count;
        m_position += count;
        m_length = std::max(m_length, m_position);
        if (m_bufferSize >= kWriteBuffer)
            Flush();
        return;
    }
    // Reached by a closed file and by one open for reading, even with a count of zero.
    if (!m_write)
        Throw(EBADF, "write");
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    const uint64_t tail = m_flushed + m_bufferSize;
    // Example: m_flushed is 100000, 3 bytes are buffered and 20 are written at 99995. Here 5 go to
    // the file, then 3 replace those in the buffer and 12 are appended, which leaves m_bufferSize
    // at 15 and the position at 100015.
    if (m_position < m_flushed)
    {
        // A patch over bytes already handed to the file.
        const uint64_t inFile = std::min<uint64_t>(count, m_flushed - m_position);
        if (!m_write->WriteAt(m_position, bytes, inFile))
            Throw(m_write->GetErrorNumber(), "write");
        m_position += inFile;
        bytes += inFile;
        count -= static_cast<uint32_t>(inFile);
    }
    if (count == 0)
        return;
    // Over bytes still in the buffer first, the rest appended: nothing is cleared before it is
    // written. Writes never start past the end, so at is never beyond the buffer's size.
    const std::size_t at = static_cast<std::size_t>(m_position - m_flushed);
    const std::size_t over = std::min<std::size_t>(count, m_bufferSize - at);
    if (over != 0)
        std::memcpy(m_buffer.get() + at, bytes, over);
    if (const std::size_t rest = count - over; rest != 0)
    {
        Reserve(m_bufferSize + rest);
        std::memcpy(m_buffer.get() + m_bufferSize, bytes + over, rest);
        m_bufferSize += rest;
    }
    m_position += count;
    m_length = std::max(m_length, std::max(tail, m_position));
    // A patch that ends inside the buffer does not flush it; that waits for a write that ends at
    // the tail, or for Commit.
    if (m_bufferSize >= kWriteBuffer && m_position == m_flushed + m_bufferSize)
        Flush();
}

// Moves the buffer when it grows, so the room must have been taken back before: its pointer would
// still lead into the old array.
void CDiskFile::Reserve(std::size_t size)
{
    if (size <= m_bufferCapacity)
        return;
    // Grown by doubling, the bytes held kept.
    const std::size_t capacity = std::max({size, kFirstWriteBuffer, 2 * m_bufferCapacity});
    std::unique_ptr<uint8_t[]> grown(new uint8_t[capacity]);
    if (m_bufferSize != 0)
        std::memcpy(grown.get(), m_buffer.get(), m_bufferSize);
    m_buffer = std::move(grown);
    m_bufferCapacity = capacity;
}

// Counts bytes in an open room without closing it, so it can stay const. In a file open for
// reading, m_flushed and the buffered count are both zero and m_length decides.
uint64_t CDiskFile::GetLength() const { return std::max(m_length, m_flushed + Buffered()); }

// The room's pointer moves on as bytes are placed there, so its distance from the start of the
// buffer is the true count; m_bufferSize lags behind until TakeRoom.
std::size_t CDiskFile::Buffered() const
{
    return RoomAt() != nullptr ? static_cast<std::size_t>(RoomAt() - m_buffer.get()) : m_bufferSize;
}

void CDiskFile::TakeRoom()
{
    if (RoomAt() == nullptr)
        return;
    m_bufferSize = Buffered();
    m_length = std::max(m_length, m_flushed + m_bufferSize);
    SetRoom(nullptr, 0);
}

// Offered just when the position is at the tail, since bytes placed there are appended, and when
// the buffer has its full size, so that the room fits inside it. With 3 bytes buffered the room is
// 65533 bytes.
void CDiskFile::OpenRoom()
{
    if (m_write && m_position == m_flushed + m_bufferSize && m_bufferSize < kWriteBuffer &&
        m_bufferCapacity >= kWriteBuffer)
        SetRoom(m_buffer.get() + m_bufferSize, kWriteBuffer - m_bufferSize);
}

// A reader may go past the end, where Read returns 0. A writer may go as far as m_length and no
// further, which WriteBuffered relies on to leave no gap. The room is taken first so that m_length
// counts its bytes. A refused seek leaves the position as it was.
uint64_t CDiskFile::Seek(int64_t offset, SeekPosition from)
{
    TakeRoom();
    const int64_t base = from == begin     ? 0
                         : from == current ? static_cast<int64_t>(m_position)
                                           : static_cast<int64_t>(m_length);
    const int64_t target = base + offset;
    if (target < 0 || (m_write && static_cast<uint64_t>(target) > m_length))
        Throw(EINVAL, "seek");
    m_position = static_cast<uint64_t>(target);
    OpenRoom();
    return m_position;
}

// Expects the room to have been taken back. The counts change after the write has succeeded, so a
// failure still leaves the bytes counted as buffered.
void CDiskFile::Flush()
{
    if (!m_write || m_bufferSize == 0)
        return;
    if (!m_write->Write(m_buffer.get(), m_bufferSize))
        Throw(m_write->GetErrorNumber(), "write");
    m_flushed += m_bufferSize;
    m_bufferSize = 0;
}

// EINVAL means a bad seek here, while CauseOfErrno makes it a bad path: that reading suits a
// failed open, not a step on a file already open.
void CDiskFile::Throw(int error, const std::string& step) const
{
    throw CFileException(error == ESPIPE || error == EINVAL ? CFileException::badSeek
                                                            : CFileException::CauseOfErrno(error),
                         step + " " + GetFilePath() + ": " + std::strerror(error ? error : EIO));
}
