#pragma once

// Byte layout of the native drawing file (".des", ".des3"): the container header, the tagged body
// and the entity records. Every reader and writer of the format (Interchange on the 64-bit side,
// the 2D program's own reader and writer) takes its numbers from here, so the two sides agree.
//
// All numbers are little-endian, float32/float64 IEEE 754. Text of the 2D records is Windows-1252.
//
// Points where the descriptions of the format disagree or leave the bytes open, settled once:
//  1. Perforation item: 12 bytes: tag 170, payload byte 170, tag 71 + int32 skip, tag 72 + int32 cut.
//     It therefore also passes the generic tag-size skip.
//  2. Entity table pairs: type code int32, offset uint32 (the type codes written are all positive,
//     so the int32 and the sign-extended uint32 readings agree).
//  3. Revision (tag 92): int32.
//  4. Header section: reading stops at the first tag 95, also when it is the first byte.
//  5. Header dates out of range (day 1-31, month 1-12, year >= 1970, hour 0-23, minute and second
//     0-59): the read fails. Writers never write them: an unset date (all zero) is stamped with the
//     current local time when written.
//  6. Lock bits: see kLock*; 0x04 locks an arc's centre, 0x08 a further property-page field. Readers
//     and writers carry the byte unchanged.
//  7. Tags 0-99 carry 4 bytes, tag 0 included.
//  8. Bridges (tag 217): writers store an integral count n as float32 and the length 8n + 4. Readers
//     read at most (length - 4) / 8 pairs and let the length frame the item.
//  9. Hatch: the count under tag 248 is uint32; tag 249 is framed by its stored length (six floats
//     read when it holds at least 24 bytes, the rest skipped; a shorter item is damage).
// 10. Sub-drawing tag 210 is one text field: the title-block answers of a catalogue item (each answer
//     followed by a backslash), which other descriptions call the catalogue name.
// 11. Profile tag 10: the profile number (int32), written and read.
// 12. Bezier pieces: tag 66 start, 67 end, 68 first control point, 69 second control point, each
//     written twice (x, then y).
// 13. A segment whose radius is float32 maximum is infinite, whatever tag 150 says later.
// 14. A negative arc sweep is turned positive on reading whatever the angle lock; writers write
//     positive sweeps (start + sweep, less 360 above 360; sweep made absolute).
// 15. Offsets inside a body embedded after tag 213 are absolute file offsets, at any nesting depth.
// 16. A sub-drawing record ends after the body that follows tag 213, or right after tag 214.
// 17. Tags 1 and 255 never stand inside a record: tag 1 opens a record, 255 the entity table.
// 18. Text is Windows-1252. On reading, a zero byte ends the text and the five bytes the code page
//     leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become U+FFFD. On writing, a character the
//     code page lacks becomes '?', and a text ends at its first zero character.
// 19. Item lengths are uint32; an item that would reach past its record (or the file) is damage.
// 20. Dummy records: readers ignore them, writers write exactly kDummyRecords.
// 21. Marker byte: readers take any byte other than 0xFE as "no matrices"; writers write 0xFE or 0xFD.
// 22. Entity numbers are not stored: the record of the k-th entity pair of the table (k from 1,
//     after the group and layer block) has the number k + 2, matching the writer's renumbering
//     from 3; records that are skipped or dropped keep their number.
// 23. Questionnaire: a count outside 0..200, negative ones too, is not taken (the count stays) and
//     its question items are skipped by the tag rules. Inside a question triple an item whose tag
//     is not the one expected is skipped by the tag rules, and the triple goes on.
// 24. Writers write, per class, exactly the items its record lists; readers skip the others. The
//     questionnaire (4000) writes tags 150-153 too, which its listed record lacks, so that a
//     reloaded questionnaire keeps its line type, layer, group and locks.
// 25. Tag 200 is the company name in the header section and the association list inside a record.
// 26. Angles are normalised with fmod, never by repeated addition.
// 27. The byte at a table offset must be tag 1, else the read fails as a type mismatch (167).
// 28. A group or layer count or name that cannot be read is damage (165).
// 29. Records that only ".des3" carries (3D content of the 64-bit side) use the type codes
//     kType3D* (8001 and up, outside the 2D list) and one item: tag kTag3DPayload (230) with a
//     uint32 length and the record's fields, so that a 2D reader skips them in either mode. Their
//     strings are UTF-8: no 2D reader reads them, and names must survive unchanged.
// 30. A record that cannot be written makes the whole save fail; no file is left with a record
//     missing from its table.
// 31. Associations find their target by record number (point 22) among all the records read,
//     whether the target carries associations itself or not; one naming its own record, a record
//     passed over or dropped, or no record at all is dropped.
// 32. The tolerant read finds each record's end by its layout: the group and layer block by its
//     counts and names, a NURBS record by its fixed payloads (19 bytes per point, 9 per knot, 4
//     for the degree), a sub-drawing by the body after tag 213; others by the tag-size rule up to
//     the next tag 1 or 255. It reads the block and every class it builds from the record (NURBS
//     and structure records included) and stops at the first record that fails.
// 33. Counts and offsets are bounded by the bytes they describe: a table, group, layer, point or
//     knot count that the rest of the record or file cannot hold, a record offset past the file or
//     less than 5 bytes before the next entry's offset, an embedded table offset behind its tag
//     95 item: damage (165).
// 34. Header dates: a year above 99999 counts as out of range too (point 5).

#include <cstddef>
#include <cstdint>

namespace des99
{
// ---- Container (file header) ----
struct DummyRecord
{
    int16_t kind;
    float f[7];
    int16_t a[3];
};
constexpr std::size_t kDummyRecordSize = 36;
constexpr std::size_t kDummyRecordCount = 4;
constexpr DummyRecord kDummyRecords[kDummyRecordCount] = {
    {1001, {-197.094f, -110.0f, 197.094f, 110.0f, 0.0f, 0.0f, 0.0f}, {4, 0, 0}},
    {0, {10.0f, 10.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0}},
    {1, {0.0f, 0.0f, 45.0f, 141.421f, 0.0f, 0.0f, 0.0f}, {33, 1, 0}},
    {1, {0.0f, 0.0f, 135.0f, 141.421f, 0.0f, 0.0f, 0.0f}, {33, 1, 0}},
};

// "FicDes99, JOVALEN est une marque déposée." in Windows-1252, no terminating zero.
constexpr std::size_t kSignatureSize = 41;
constexpr char kSignature[kSignatureSize + 1] = "FicDes99, JOVALEN est une marque d\xE9"
                                                "pos\xE9"
                                                "e.";

constexpr std::size_t kSignatureOffset = 144;
constexpr std::size_t kStoredLengthOffset = 185;
constexpr std::size_t kViewWindowOffset = 189;
constexpr std::size_t kMarkerOffset = 205;
constexpr std::size_t kMatricesOffset = 206;
constexpr std::size_t kMatricesSize = 2 * 16 * 8;
constexpr std::size_t kBodyOffsetWithoutMatrices = 206;
constexpr std::size_t kBodyOffsetWithMatrices = 462;
constexpr uint8_t kMarkerMatrices = 0xFE;
constexpr uint8_t kMarkerNoMatrices = 0xFD;

// ---- Body: tags ----
constexpr uint8_t kTagHeaderOffset = 90; // uint32: offset of the tag 95 byte
constexpr uint8_t kTagRevision = 92;     // int32
constexpr uint8_t kTagTableOffset = 95;  // uint32: offset of the table's tag 255 byte
constexpr uint8_t kTagCompany = 200;     // string (header section only)
constexpr uint8_t kTagUser = 201;        // string
constexpr uint8_t kTagComment = 202;     // string
constexpr uint8_t kTagCreated = 203;     // six int32, no length
constexpr uint8_t kTagModified = 204;    // six int32, no length
constexpr std::size_t kDateSize = 24;
constexpr uint8_t kTagTable = 255; // uint32 N, N pairs (int32 type, uint32 offset)

constexpr uint8_t kTagRecord = 1; // int32 type code; opens every record
constexpr uint8_t kTagX = 2;
constexpr uint8_t kTagY = 3;
constexpr uint8_t kTagAngle = 4;
constexpr uint8_t kTagRadius = 5;
constexpr uint8_t kTagLineType = 150;
constexpr uint8_t kTagLayer = 151;
constexpr uint8_t kTagGroup = 152;
constexpr uint8_t kTagLocks = 153;
constexpr uint8_t kTagAssociations = 200; // uint32 5n + 4, uint32 n, n x (byte kind, uint32 number)

constexpr uint8_t kTagPerforation = 170;
constexpr uint8_t kTagPerforationSkip = 71;
constexpr uint8_t kTagPerforationCut = 72;
constexpr std::size_t kPerforationItemSize = 12;
constexpr uint8_t kTagBridges = 217; // uint32 8n + 4, float32 n, n x (float32 position, width)

constexpr uint8_t kTagArcSweep = 11;
constexpr uint8_t kTagProfileNumber = 10;
constexpr uint8_t kTagHatchAngle = 35;
constexpr uint8_t kTagHatchSpacing = 36;
constexpr uint8_t kTagHatchStyle = 37;
constexpr uint8_t kTagHatchBoundary = 248; // uint32 21n + 4, uint32 n, n x (int32, byte, 4 x float32)
constexpr uint8_t kTagHatchFrame = 249;    // uint32 length >= 24: sine, cosine, 4 extents (float32)
constexpr uint8_t kTagEllipseStart = 32;
constexpr uint8_t kTagEllipseSweep = 33;
constexpr uint8_t kTagEllipseRatio = 34;
constexpr uint8_t kTagSurfaceArea = 31;
// Imposed formats: the seven format values, each behind its own tag, in the order value 5, format
// width, format height, content width, content height, value 6, value 7 (board sheet 47-53, die
// board 40-46).
constexpr uint8_t kTagBoardSheetFormatFirst = 47;
constexpr uint8_t kTagDieBoardFormatFirst = 40;
constexpr uint8_t kTagPoseX = 38;
constexpr uint8_t kTagPoseY = 39;
constexpr uint8_t kTagPoseSymmetry = 156;
constexpr uint8_t kTagTextSlant = 18;
constexpr uint8_t kTagTextLinkNumber = 19;
constexpr uint8_t kTagTextOrigin = 154;
constexpr uint8_t kTagText = 216;
constexpr uint8_t kTagTextFont = 225;
constexpr uint8_t kTagTextUnderline = 61;
constexpr uint8_t kTagTextWeight = 62;
constexpr uint8_t kTagPictureHeight = 54;
constexpr uint8_t kTagPictureWidth = 55;
constexpr uint8_t kTagPicturePath = 221;
constexpr uint8_t kTagCoteTextMode = 20;
constexpr uint8_t kTagCoteOption2 = 21;
constexpr uint8_t kTagCoteOption3 = 22;
constexpr uint8_t kTagCoteOffset = 23;
constexpr uint8_t kTagCoteFloatOption2 = 24;
constexpr uint8_t kTagCoteFloatOption1 = 25;
constexpr uint8_t kTagCoteOption1 = 26;
constexpr uint8_t kTagCoteScale = 27;
constexpr uint8_t kTagArrowStyle = 28;    // arrows only, after the dimension's own tags
constexpr uint8_t kTagCoteDecimals = 101; // int16
constexpr uint8_t kTagCoteDirection = 155;
constexpr uint8_t kTagCoteText = 217; // uint32 length, that many bytes (dimensions only)
constexpr uint8_t kTagBezierCount = 65;
constexpr uint8_t kTagBezierStart = 66;
constexpr uint8_t kTagBezierEnd = 67;
constexpr uint8_t kTagBezierControl1 = 68;
constexpr uint8_t kTagBezierControl2 = 69;
constexpr uint8_t kTagNurbsPointCount =
    241; // int32 n, then n x (tag, float32 x, tag, float32 y, tag, float64 w): 19 bytes each
constexpr uint8_t kTagNurbsPointX = 242;
constexpr uint8_t kTagNurbsPointY = 243;
constexpr uint8_t kTagNurbsWeight = 244;
constexpr uint8_t kTagNurbsKnotCount = 245; // int32 m, then m x (tag, float64 knot)
constexpr uint8_t kTagNurbsKnot = 246;
constexpr uint8_t kTagNurbsDegree = 247;      // int32, no length
constexpr uint8_t kTagSubDrawingBody = 213;   // followed by a complete embedded body
constexpr uint8_t kTagSubDrawingNoBody = 214; // no payload
constexpr uint8_t kTagQuestionCount = 29;     // int32, then the question triples
constexpr uint8_t kTagQuestion = 218;         // string
constexpr uint8_t kTagAnswer = 219;           // string
constexpr uint8_t kTagLinkedTextId = 30;      // int32

// Written by Interchange only, skipped by the 2D reader by the tag-size rule.
constexpr uint8_t kTag3DPayload = 230;   // uint32 length, the fields of a 3D-only record
constexpr uint8_t kTagPictureGuid = 231; // string: image GUID of a 3D program's picture

// The tag-size rule; the exceptions above (203, 204, 255, 241-247, 213, 214) are known by the
// readers of their records.
enum class Payload
{
    Four,
    Two,
    One,
    Length
};
constexpr Payload TagPayload(uint8_t tag)
{
    return tag < 100 ? Payload::Four : tag < 150 ? Payload::Two : tag < 200 ? Payload::One : Payload::Length;
}
constexpr std::size_t FixedPayloadSize(Payload p)
{
    return p == Payload::Four ? 4 : p == Payload::Two ? 2 : p == Payload::One ? 1 : 0;
}

// Lock byte (tag 153).
constexpr uint8_t kLockAngle = 0x01;
constexpr uint8_t kLockRadius = 0x02;
constexpr uint8_t kLockPosition = 0x04;
constexpr uint8_t kLockFurther = 0x08;
constexpr uint8_t kLockPoseX = 0x10;
constexpr uint8_t kLockPoseY = 0x20;
constexpr uint8_t kLockPoseSymmetry = 0x40;
constexpr uint8_t kLockErase = 0x80;

// The arc record's start and sweep (point 14): a clockwise arc is written as the same arc run
// counter-clockwise from its other end.
struct ArcAngles
{
    float start;
    float sweep;
};
constexpr ArcAngles PositiveArcSweep(float start, float sweep)
{
    if (!(sweep < 0.0f))
        return {start, sweep};
    float s = start + sweep;
    if (s > 360.0f)
        s -= 360.0f;
    return {s, -sweep};
}

// Group identifiers are kept modulo 32, with the sign of the stored byte.
constexpr uint8_t ReduceGroupId(uint8_t stored) { return static_cast<uint8_t>(static_cast<int8_t>(stored) % 32); }

// ---- Type codes ----
constexpr int32_t kTypeTableEnd = 0;
constexpr int32_t kTypeGroupLayerBlock = 5000;
constexpr int32_t kTypeSegment = 1;
constexpr int32_t kTypePoint = 2;
constexpr int32_t kTypeArc = 5;
constexpr int32_t kTypeBezier = 7;
constexpr int32_t kTypeEllipse = 8;
constexpr int32_t kTypeSurface = 15;
constexpr int32_t kTypePose = 16;
constexpr int32_t kTypeBoardSheetFormat = 18;
constexpr int32_t kTypeDimRadiusInner = 20;
constexpr int32_t kTypeDimRadiusOuter = 21;
constexpr int32_t kTypeDimDiameterInner = 22;
constexpr int32_t kTypeDimDiameterOuter = 23;
constexpr int32_t kTypeDimCylinder = 24;
constexpr int32_t kTypeDimDistance = 25;
constexpr int32_t kTypeDimAngle = 26;
constexpr int32_t kTypeArrow = 29;
constexpr int32_t kTypeText = 34;
constexpr int32_t kTypeTitleBlockText = 35;
constexpr int32_t kTypeHatch = 49;
constexpr int32_t kTypeDieBoardFormat = 67;
constexpr int32_t kTypePicture = 69;
constexpr int32_t kTypeRegisterMark = 72;
constexpr int32_t kTypeProfile = 90;
constexpr int32_t kTypeUsefulSurface = 91;
constexpr int32_t kTypeBrokenLine = 200;
constexpr int32_t kTypeMember = 201;
constexpr int32_t kTypeFacet = 210;
constexpr int32_t kTypeNurbs = 1000;
constexpr int32_t kTypeSubDrawing = 1001;
constexpr int32_t kTypeQuestionnaire = 4000;

// Records that only the 64-bit side writes (see point 29).
constexpr int32_t kType3DBlock = 8001;
constexpr int32_t kType3DBlockRef = 8002;
constexpr int32_t kType3DShapeFoldable = 8010;
constexpr int32_t kType3DShapeTessellated = 8011;
constexpr int32_t kType3DShapeAsset = 8012;
constexpr int32_t kType3DShapeExtrusion = 8013;
constexpr int32_t kType3DShapeRevolution = 8014;
constexpr int32_t kType3DShapeRepetition = 8015;
constexpr int32_t kType3DShapeComposite = 8016;
constexpr int32_t kType3DShapeAssembly = 8017;
constexpr int32_t kType3DAssembly = 8020;
constexpr int32_t kType3DSolid = 8021;
constexpr int32_t kType3DDimension = 8022;
constexpr int32_t kType3DCameraPositions = 8023;
constexpr int32_t kType3DImageStore = 8030;

constexpr bool Is3DOnlyType(int32_t type) { return type > 8000 && type < 9000; }

// Body result codes (shown by the 2D program as message numbers).
constexpr int kResultShortRead = 165;
constexpr int kResultNoFile = 166;
constexpr int kResultTypeMismatch = 167;

// float32 maximum as the radius of an infinite construction line.
constexpr float kInfiniteRadius = 3.4028235e38f;
} // namespace des99
