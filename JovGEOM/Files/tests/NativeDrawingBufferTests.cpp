// The disk file lends its buffers to the record readers and writers (values copied in place, not
// passed through the file one by one). These tests hold the bytes and the entities to what a file
// that lends nothing gives: every value through Read and Write, as the records were written and
// read before the buffers were lent.
#include <NativeDrawingFixture.h>

#include <Database/CListAsso.h>
#include <Framework/CDiskFile.h>
#include <Framework/CFile.h>
#include <Framework/CMemFile.h>
#include <TestSupport/MixedSheet.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// The oracle: a file in memory that holds nothing for ReadHeld and has no room for WriteHeld.
class CallByCallFile : public CFile
{
public:
    CallByCallFile() = default;
    explicit CallByCallFile(std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)) {}

    uint32_t Read(void* buffer, uint32_t count) override
    {
        const uint64_t available = m_position < m_bytes.size() ? m_bytes.size() - m_position : 0;
        const auto n = static_cast<uint32_t>(std::min<uint64_t>(available, count));
        if (n != 0)
            std::memcpy(buffer, m_bytes.data() + m_position, n);
        m_position += n;
        return n;
    }
    void Write(const void* buffer, uint32_t count) override
    {
        if (m_position + count > m_bytes.size())
            m_bytes.resize(m_position + count);
        if (count != 0)
            std::memcpy(m_bytes.data() + m_position, buffer, count);
        m_position += count;
    }
    uint64_t GetLength() const override { return m_bytes.size(); }
    uint64_t Seek(int64_t offset, SeekPosition from) override
    {
        const int64_t base = from == begin     ? 0
                             : from == current ? static_cast<int64_t>(m_position)
                                               : static_cast<int64_t>(m_bytes.size());
        if (base + offset < 0)
            throw std::runtime_error("seek before the start");
        m_position = static_cast<uint64_t>(base + offset);
        return m_position;
    }
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

// The seeded mixed sheet's strokes with layers, groups and line types taken in turn, one entity
// of every record class after every 500 strokes, and each class's entity associated with the
// stroke before it.
void FillSheet(CSuperBase& db, std::size_t entities)
{
    db.AddGroup(1, "D\xC3\xA9"
                   "coupe");
    db.AddLayer(2, "Rainage");
    TestSupport::MixedSheetSize size;
    size.entities = entities;
    const std::vector<TestSupport::DieLineStroke> strokes = TestSupport::MixedSheet::Strokes(size, 7);
    const LineType lineTypes[3] = {LineTypes::Cut, LineTypes::Crease, LineTypes::Perfo};
    CBdd* previous = nullptr;
    for (std::size_t i = 0; i < strokes.size(); ++i)
    {
        const TestSupport::DieLineStroke& s = strokes[i];
        auto* segment = new CBddSeg(0, 0, 0, 1, 0, CListAsso(), static_cast<uint8_t>(i % 3), lineTypes[i % 3],
                                    static_cast<uint8_t>(i % 2), 0, 0);
        segment->SetFromEnds(static_cast<float>(s.x1), static_cast<float>(s.y1), static_cast<float>(s.x2),
                             static_cast<float>(s.y2));
        db.AddEntity(segment);
        previous = segment;
        if (i % 500 == 0)
            for (EntityTypeCode type : RecordTypes())
            {
                CBdd* entity = SampleEntity(type).release();
                entity->SetAssoTarget(1, previous);
                db.AddEntity(entity);
            }
    }
}

std::vector<uint8_t> OracleBytes(CSuperBase& db)
{
    CallByCallFile file;
    EXPECT_EQ(db.ReadWriteDes(&file, 1, 0, 0), 0);
    return file.Bytes();
}

// The file at path read through the disk file, and the oracle's bytes read call by call, in one
// read mode.
void ReadFromDiskAndOracle(const std::string& path, const std::vector<uint8_t>& oracle, int32_t mode,
                           CSuperBase& fromDisk, CSuperBase& fromOracle)
{
    {
        CDiskFile file;
        ASSERT_TRUE(file.Open(path, CDiskFile::modeRead));
        ASSERT_EQ(fromDisk.ReadWriteDes(&file, mode, 0, 0), 0);
    }
    CallByCallFile plain(oracle);
    ASSERT_EQ(fromOracle.ReadWriteDes(&plain, mode, 0, 0), 0);
}

struct SheetCase
{
    const char* name;
    std::size_t entities; // 0: an empty drawing
};

class NativeDrawingBuffers : public NativeDrawingTest, public ::testing::WithParamInterface<SheetCase>
{
};
} // namespace

// Written to disk, the body has the oracle's bytes; read back from disk or from the oracle, the
// drawing is the same, entity for entity (both written again give the first bytes).
TEST_P(NativeDrawingBuffers, DiskFileGivesTheBytesAndEntitiesOfAFileThatLendsNothing)
{
    CSuperBase db;
    if (GetParam().entities != 0)
        FillSheet(db, GetParam().entities);
    ASSERT_EQ(PrepareRecordNumbers(db, 1), 1);
    const std::vector<uint8_t> oracle = OracleBytes(db);

    const std::string path = PathOf("sheet.body");
    {
        CDiskFile file;
        ASSERT_TRUE(file.Open(path, CDiskFile::modeWrite));
        ASSERT_EQ(db.ReadWriteDes(&file, 1, 0, 0), 0);
        EXPECT_EQ(file.GetLength(), oracle.size());
        file.Commit();
    }
    const std::vector<uint8_t> written = FileBytes(path);
    ASSERT_EQ(written.size(), oracle.size());
    EXPECT_TRUE(written == oracle) << "first difference at byte "
                                   << std::mismatch(written.begin(), written.end(), oracle.begin()).first -
                                          written.begin();

    CSuperBase fromDisk;
    CSuperBase fromOracle;
    ASSERT_NO_FATAL_FAILURE(ReadFromDiskAndOracle(path, oracle, 0, fromDisk, fromOracle));
    EXPECT_EQ(fromDisk.GetCount(), db.GetCount());
    EXPECT_EQ(fromOracle.GetCount(), db.GetCount());
    ASSERT_EQ(PrepareRecordNumbers(fromDisk, 1), 1);
    ASSERT_EQ(PrepareRecordNumbers(fromOracle, 1), 1);
    EXPECT_TRUE(OracleBytes(fromDisk) == oracle);
    EXPECT_TRUE(OracleBytes(fromOracle) == oracle);
}

// Empty; smaller than the first write buffer; many times the buffer (values across every refill
// and flush, the offsets patched over bytes already in the file).
INSTANTIATE_TEST_SUITE_P(Sheets, NativeDrawingBuffers,
                         ::testing::Values(SheetCase{"empty", 0}, SheetCase{"few", 1}, SheetCase{"mixed", 400}),
                         [](const auto& info) { return std::string(info.param.name); });

// The tolerant read goes through the records by their layout, seeking back and forth within the
// buffer: it finds the same drawing from disk as from the oracle.
TEST_F(NativeDrawingTest, TolerantReadFromDiskFindsWhatTheOracleFinds)
{
    CSuperBase db;
    FillSheet(db, 200);
    ASSERT_EQ(PrepareRecordNumbers(db, 1), 1);
    const std::vector<uint8_t> oracle = OracleBytes(db);
    const std::string path = PathOf("sheet.body");
    WriteFileBytes(path, oracle);

    CSuperBase fromDisk;
    CSuperBase fromOracle;
    ASSERT_NO_FATAL_FAILURE(ReadFromDiskAndOracle(path, oracle, 2, fromDisk, fromOracle));
    ASSERT_EQ(fromDisk.GetCount(), db.GetCount());
    ASSERT_EQ(PrepareRecordNumbers(fromDisk, 1), 1);
    ASSERT_EQ(PrepareRecordNumbers(fromOracle, 1), 1);
    EXPECT_TRUE(OracleBytes(fromDisk) == OracleBytes(fromOracle));
}

// A copy of a memory file reads its own bytes, not those its original holds after a write.
TEST(MemoryFileBytes, CopyReadsItsOwnBytesAfterTheOriginalIsWritten)
{
    CMemFile original(std::vector<uint8_t>{1, 2, 3, 4});
    CMemFile copy(original);
    original.Write("\x09\x09\x09\x09\x09\x09\x09\x09", 8); // grows: its bytes move
    uint8_t read[4] = {};
    ASSERT_TRUE(copy.ReadHeld(read, 4));
    EXPECT_EQ(std::vector<uint8_t>(read, read + 4), (std::vector<uint8_t>{1, 2, 3, 4}));
    original.Seek(0, CFile::begin);
    ASSERT_TRUE(original.ReadHeld(read, 4));
    EXPECT_EQ(read[0], 9);
}
