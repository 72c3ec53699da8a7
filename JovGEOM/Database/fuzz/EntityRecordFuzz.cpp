// Fuzz harness: an entity reads arbitrary bytes as the body of its record and must return,
// never crash, hang or read past the record; what it read must write and read back cleanly.
//
// Input: byte 0 chooses the mode (bit 0: 0 or 2), whether the record's end lies inside the
// bytes (bit 1, byte 1 then gives how far before their end) and the entity (bits 3 to 6: 1 to 8
// one of the dimension kinds; otherwise bit 2: a point, else a segment); the rest is the record
// body.

#include <Compound/CBddCote.h>
#include <Database/CBdd.h>
#include <Database/CBddPoint.h>
#include <Database/CBddSeg.h>
#include <Des99Format/Des99Format.h>
#include <Framework/CMemFile.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

std::unique_ptr<CBdd> MakeEntity(uint8_t selector)
{
    switch ((selector >> 3) & 15)
    {
    case 1: return std::make_unique<CBddCoteRayInt>();
    case 2: return std::make_unique<CBddCoteRayExt>();
    case 3: return std::make_unique<CBddCoteDiaInt>();
    case 4: return std::make_unique<CBddCoteDiaExt>();
    case 5: return std::make_unique<CBddCoteCylindre>();
    case 6: return std::make_unique<CBddCoteDistance>();
    case 7: return std::make_unique<CBddCoteAngle>();
    case 8: return std::make_unique<CBddCoteFleche>();
    default: break;
    }
    if (selector & 4)
        return std::make_unique<CBddPoint>();
    return std::make_unique<CBddSeg>();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const int32_t mode = (data[0] & 1) ? 2 : 0;
    std::vector<uint8_t> body(data + 2, data + size);
    uint32_t end = static_cast<uint32_t>(body.size());
    if ((data[0] & 2) && data[1] < end)
        end -= data[1];

    std::unique_ptr<CBdd> made = MakeEntity(data[0]);
    CBdd& entity = *made;
    PendingAssociations pending;
    CMemFile file(body);
    const int32_t result = entity.ReadWriteDes(&file, mode, end, &pending);
    Check(result == 0 || result == des99::kResultShortRead || result == des99::kResultNoFile);
    Check(file.GetPosition() <= end || end == 0);
    for (const auto& item : pending)
        Check(item->GetOwner() == &entity);

    // Whatever was kept writes a record that reads back in full.
    CMemFile written;
    Check(entity.ReadWriteDes(&written, 1, 0, nullptr) == 0);
    const std::vector<uint8_t>& bytes = written.GetBytes();
    Check(bytes.size() > 5);
    CMemFile again(std::vector<uint8_t>(bytes.begin() + 5, bytes.end()));
    std::unique_ptr<CBdd> again_made = MakeEntity(data[0]);
    CBdd& copy = *again_made;
    PendingAssociations copyPending;
    Check(copy.ReadWriteDes(&again, 0, static_cast<uint32_t>(bytes.size() - 5), &copyPending) == 0);
    Check(copy.GetLineType() == entity.GetLineType() && copy.GetLocks() == entity.GetLocks());
    Check((copy.GetPerfo() != nullptr) == (entity.GetPerfo() != nullptr));
    return 0;
}
