// Fuzz harness: an entity reads arbitrary bytes as the body of its record and must return,
// never crash, hang or read past the record; what it read must write and read back cleanly.
//
// Input: byte 0 chooses the mode (bit 0: 0 or 2), whether the record's end lies inside the
// bytes (bit 1, byte 1 then gives how far before their end) and the entity (bits 2 to 7: 1 a
// point, 2 an area marker, 3 a useful surface, 4 a board format, 5 a die board, 6 to 13 the
// dimension kinds, 14 an arc, 15 an ellipse, 16 a text, 17 a title-block text, 18 a Bezier
// chain, 30 a hatch, 31 a profile, 32 a sub-drawing, 33 a pose, 34 a
// questionnaire, else a segment); the rest is the
// record body.

#include <Compound/CBddBoisImpose.h>
#include <Compound/CBddCartImpose.h>
#include <Compound/CBddCote.h>
#include <Compound/CBddHachure.h>
#include <Compound/CBddProfil.h>
#include <Compound/CBddQuestionnaire.h>
#include <Compound/CBddPose.h>
#include <Compound/CBddSousDessin.h>
#include <Compound/CBddSurfUtile.h>
#include <Database/CBdd.h>
#include <Database/CBddArc.h>
#include <Database/CBddBezier.h>
#include <Database/CBddEllipse.h>
#include <Database/CBddPoint.h>
#include <Database/CBddSeg.h>
#include <Database/CBddSurface.h>
#include <Database/CBddText.h>
#include <Database/CBddTextCartouche.h>
#include <Des99Format/Des99Format.h>
#include <Framework/CMemFile.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
void Check(bool condition, int line = __builtin_LINE())
{
    if (!condition)
    {
        std::fprintf(stderr, "check failed at line %d\n", line);
        std::abort();
    }
}

std::unique_ptr<CBdd> MakeEntity(int kind)
{
    switch (kind)
    {
    case 1:
        return std::make_unique<CBddPoint>();
    case 2:
        return std::make_unique<CBddSurface>();
    case 3:
        return std::make_unique<CBddSurfUtile>();
    case 4:
        return std::make_unique<CBddCartImpose>();
    case 5:
        return std::make_unique<CBddBoisImpose>();
    case 6:
        return std::make_unique<CBddCoteRayInt>();
    case 7:
        return std::make_unique<CBddCoteRayExt>();
    case 8:
        return std::make_unique<CBddCoteDiaInt>();
    case 9:
        return std::make_unique<CBddCoteDiaExt>();
    case 10:
        return std::make_unique<CBddCoteCylindre>();
    case 11:
        return std::make_unique<CBddCoteDistance>();
    case 12:
        return std::make_unique<CBddCoteAngle>();
    case 13:
        return std::make_unique<CBddCoteFleche>();
    case 14:
        return std::make_unique<CBddArc>();
    case 15:
        return std::make_unique<CBddEllipse>();
    case 16:
        return std::make_unique<CBddText>();
    case 17:
        return std::make_unique<CBddTextCartouche>();
    case 18:
        return std::make_unique<CBddBezier>();
    case 30:
        return std::make_unique<CBddHachure>();
    case 31:
        return std::make_unique<CBddProfil>();
    case 32:
        return std::make_unique<CBddSousDessin>();
    case 33:
        return std::make_unique<CBddPose>();
    case 34:
        return std::make_unique<CBddQuestionnaire>();
    default:
        return std::make_unique<CBddSeg>();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const int32_t mode = (data[0] & 1) ? 2 : 0;
    std::vector<uint8_t> body(data + 2, data + size);
    uint32_t end = static_cast<uint32_t>(body.size());
    if ((data[0] & 2) && data[1] < end)
        end -= data[1];

    const int kind = (data[0] >> 2) & 63;
    std::unique_ptr<CBdd> made = MakeEntity(kind);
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
    // Read in place after the type code: an embedded body's offsets count from the file's start.
    CMemFile again(bytes);
    again.Seek(5, CFile::begin);
    std::unique_ptr<CBdd> again_made = MakeEntity(kind);
    CBdd& copy = *again_made;
    PendingAssociations copyPending;
    Check(copy.ReadWriteDes(&again, 0, static_cast<uint32_t>(bytes.size()), &copyPending) == 0);
    Check(copy.GetLineType() == entity.GetLineType() && copy.GetLocks() == entity.GetLocks());
    Check((copy.GetPerfo() != nullptr) == (entity.GetPerfo() != nullptr));
    return 0;
}
