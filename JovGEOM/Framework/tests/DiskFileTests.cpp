/*
 * Checks CDiskFile against CMemFile as the model and against bytes read back with the standard
 * streams. Script drives both classes through the shared CFile interface, so a difference in the
 * result points to the disk file's buffering. The other tests cover reuse of one reader, leaving
 * without Commit, and the causes of failed opens. Each test works in a temporary folder of its
 * own.
 */
#include <Framework/CDiskFile.h>
#include <Framework/CMemFile.h>
#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace
{
std::vector<uint8_t> Contents(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The same writes, seeks and patches on a disk file and a memory file.
void Script(CFile& file)
{
    // Larger than the 65536-byte write buffer, so that part of the script works on bytes already
    // flushed.
    std::vector<uint8_t> block(100000);
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<uint8_t>(i * 7);
    file.Write(block.data(), 1000);
    file.Write(block.data() + 1000, 99000); // past the write buffer
    const uint8_t patch[20] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    file.Seek(10, CFile::begin);
    file.Write(patch, 4); // long flushed
    // These 20 bytes cover 65530 to 65549 and so cross 65536, where a reader starting at 0 has its
    // first buffer end.
    file.Seek(65530, CFile::begin);
    file.Write(patch, 20);
    file.Seek(0, CFile::end);
    file.Write(patch, 3); // waits in the buffer
    // By now 100000 bytes are flushed and 3 are buffered: 5 bytes patch the file, 3 replace the
    // buffered ones and 12 are new, giving a length of 100015.
    file.Seek(99995, CFile::begin);
    file.Write(patch, 20); // across the flushed end, growing the buffer
    // Starts at 100014, so one byte is replaced and four are added: the script ends with 100019
    // bytes.
    file.Seek(-1, CFile::end);
    file.Write(patch, 5); // over the end, growing the file
}
} // namespace

TEST(DiskFile, WritesPatchesAndRenamesLikeTheMemoryFile)
{
    TestSupport::ScopedTempDir dir;
    const auto target = dir.Path() / "file.bin";
    // Old contents that must still be there until Commit, and be gone after it.
    std::ofstream(target) << "old";
    CMemFile expected;
    Script(expected);
    {
        CDiskFile file;
        ASSERT_TRUE(file.Open(target.string(), CDiskFile::modeWrite));
        Script(file);
        // Compared before Commit, so it also shows that the length counts bytes still waiting in
        // the buffer.
        EXPECT_EQ(file.GetLength(), expected.GetLength());
        EXPECT_EQ(Contents(target), std::vector<uint8_t>({'o', 'l', 'd'}));
        file.Commit();
    }
    EXPECT_EQ(Contents(target), expected.GetBytes());

    CDiskFile reader;
    ASSERT_TRUE(reader.Open(target.string(), CDiskFile::modeRead));
    EXPECT_EQ(reader.GetLength(), expected.GetLength());
    reader.Seek(65530, CFile::begin);
    uint8_t bytes[30] = {};
    EXPECT_EQ(reader.Read(bytes, 20), 20u);
    // The last byte of the patch, at 65549, so the 20 bytes arrived in order.
    EXPECT_EQ(bytes[19], 20);
    reader.Seek(-2, CFile::end);
    // Asks for more than is left: the short count is the sign of the end, not an error.
    EXPECT_EQ(reader.Read(bytes, 30), 2u);
    EXPECT_EQ(reader.GetPosition(), reader.GetLength());
    // A file opened for reading has no save file behind it, and the write throws.
    EXPECT_THROW(reader.Write(bytes, 1), CFileException);
}

// One reader over files of different sizes, in the order a drawing and its companions are read:
// its buffer, kept from one open to the next, must never give a file's bytes to another.
TEST(DiskFile, OneReaderGivesEachFileItsOwnBytesWhateverTheReadsAndSeeks)
{
    TestSupport::ScopedTempDir dir;
    // The sizes matter in this order. 37 bytes make a small buffer, 150001 need a larger one and
    // three fills of 65536, 65536 and 18929, the empty file needs none, and 4000 reuse the large
    // buffer with old bytes still in it.
    const struct
    {
        const char* name;
        std::size_t size;
    } files[] = {{"small.des", 37}, {"large.des", 150001}, {"empty.des", 0}, {"medium.des", 4000}};
    CDiskFile reader;
    for (const auto& f : files)
    {
        SCOPED_TRACE(f.name);
        std::vector<uint8_t> bytes(f.size);
        // Adding the size makes the patterns differ: the first bytes are 37, 241 and 160, so bytes
        // left over from another file would show.
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<uint8_t>(i * 13 + f.size);
        const auto path = dir.Path() / f.name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        ASSERT_TRUE(reader.Open(path.string(), CDiskFile::modeRead));

        // Runs of growing length, then a step back into what was read before.
        std::vector<uint8_t> got;
        uint8_t chunk[70000];
        // Asks for 1, 4, 13, 40 and so on up to 70000, which is more than one read buffer holds,
        // so a single read has to join several fills.
        for (uint32_t ask = 1; got.size() < bytes.size(); ask = ask * 3 + 1)
        {
            const uint32_t n = reader.Read(chunk, std::min<uint32_t>(ask, sizeof chunk));
            // Also ends the loop if the reader stops giving bytes too early.
            ASSERT_GT(n, 0u);
            got.insert(got.end(), chunk, chunk + n);
        }
        EXPECT_EQ(got, bytes);
        EXPECT_EQ(reader.Read(chunk, 1), 0u);
        if (f.size > 10)
        {
            // In the large file this goes back to 75001, before the last fill, which began at
            // 131072, and forces a refill. In the small one it lands on 19, still inside the
            // buffer.
            reader.Seek(-static_cast<int64_t>(f.size / 2), CFile::end);
            ASSERT_EQ(reader.Read(chunk, 5), 5u);
            EXPECT_EQ(std::vector<uint8_t>(chunk, chunk + 5),
                      std::vector<uint8_t>(bytes.end() - f.size / 2, bytes.end() - f.size / 2 + 5));
        }
    }
}

TEST(DiskFile, FileClosedWithoutCommitLeavesTheTarget)
{
    TestSupport::ScopedTempDir dir;
    const auto target = dir.Path() / "kept.bin";
    std::ofstream(target) << "old";
    {
        CDiskFile file;
        ASSERT_TRUE(file.Open(target.string(), CDiskFile::modeWrite));
        file.Write("new contents", 12);
        // 12 bytes are written, so 12 is the furthest a writer may go and 13 would leave a gap.
        EXPECT_THROW(file.Seek(13, CFile::begin), CFileException);
    }
    EXPECT_EQ(Contents(target), std::vector<uint8_t>({'o', 'l', 'd'}));
    // One entry in the folder: the discarded write has left no file of its own beside the target.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(DiskFile, FailedOpensGiveTheirCause)
{
    TestSupport::ScopedTempDir dir;
    struct Case
    {
        std::filesystem::path path;
        CDiskFile::OpenMode mode;
        int32_t cause;
    };
    // The second case fails because the folder "no" does not exist. In the third the folder itself
    // can be opened for reading, and is then turned down because it is not a regular file.
    for (const Case& c : {Case{dir.Path() / "missing.des", CDiskFile::modeRead, CFileException::fileNotFound},
                          Case{dir.Path() / "no" / "x.des", CDiskFile::modeWrite, CFileException::fileNotFound},
                          Case{dir.Path(), CDiskFile::modeRead, CFileException::accessDenied}})
    {
        SCOPED_TRACE(c.path.string());
        CDiskFile file;
        // Differs from the causes expected, so an Open that left it unset would fail the check.
        int32_t cause = -1;
        EXPECT_FALSE(file.Open(c.path.string(), c.mode, &cause));
        EXPECT_EQ(cause, c.cause);
        EXPECT_FALSE(file.IsOpen());
    }
}
