/*
 * Writes a drawing file front to back into one ByteSink and fills in lengths and offsets once they
 * are known. Open lays down the fixed start of the file, the Write methods append tagged records
 * through Impl::Record, and Close adds a table of record offsets and commits the file. The drawing
 * header and the group and layer block come before the other records, and defaults are put in when
 * the caller gave none by then. A failure sticks: later writes return false and Close discards the
 * file.
 */
#include <Interchange/DES_Writer.h>

#include "ByteSink.h"
#include <TextCodec/Cp1252Codec.h>
#include "PayloadFields.h"

#include <Des99Format/Des99Format.h>
#include <Des99Format/SourceDate.h>
#include <Journal/CGlobalLog.h>
#include <SafeSave/SafeSaveFile.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace deslib
{
using namespace des99;
using TextCodec::Cp1252Codec;

namespace
{
// The items shared by the 2D records, in fixed order, each a tag byte and its value: 28 bytes in
// all. Callers reuse the angle and radius slots for what their own record needs.
void Common(ByteSink& s, float x, float y, float angle, float radius, uint8_t pen, uint8_t layer, uint8_t group,
            uint8_t lock)
{
    s.U8(kTagX);
    s.F32(x);
    s.U8(kTagY);
    s.F32(y);
    s.U8(kTagAngle);
    s.F32(angle);
    s.U8(kTagRadius);
    s.F32(radius);
    s.U8(kTagLineType);
    s.U8(pen);
    s.U8(kTagLayer);
    s.U8(layer);
    s.U8(kTagGroup);
    s.U8(group);
    s.U8(kTagLocks);
    s.U8(lock);
}

void FloatItem(ByteSink& s, uint8_t tag, float v)
{
    s.U8(tag);
    s.F32(v);
}

// A text item of a 2D record: Windows-1252 bytes with their length.
void TextItem(ByteSink& s, uint8_t tag, const std::string& utf8)
{
    // Converted before the tag goes out, because the stored length counts converted bytes: "é"
    // takes two bytes in UTF-8 but is stored with length 1.
    const std::string bytes = Cp1252Codec::FromUtf8(utf8);
    s.U8(tag);
    s.U32(static_cast<uint32_t>(bytes.size()));
    s.Bytes(bytes.data(), bytes.size());
}

// Six 32-bit integers without tags, so their order alone tells them apart.
void Date(ByteSink& s, const DES_Date& d)
{
    for (int32_t v : {d.day, d.month, d.year, d.hour, d.minute, d.second})
        s.I32(v);
}

// The local time of writing; SOURCE_DATE_EPOCH's, in UTC, when it is set, so that files made by a
// build are the same bytes run to run.
DES_Date Now()
{
    std::tm tm{};
    if (const std::optional<std::time_t> epoch = des99::SourceDateEpoch())
        gmtime_r(&*epoch, &tm);
    else
    {
        const std::time_t t = std::time(nullptr);
        localtime_r(&t, &tm);
    }
    DES_Date d;
    d.day = tm.tm_mday;
    // std::tm counts months from 0 and years from 1900: March 2024 arrives as 2 and 124 and leaves
    // as 3 and 2024.
    d.month = tm.tm_mon + 1;
    d.year = tm.tm_year + 1900;
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    d.second = std::min(tm.tm_sec, 59); // a leap second is out of the format's range
    return d;
}

template <class R>
void Payload3D(ByteSink& s, const R& record)
{
    // Encoded in place, its length patched in afterwards: a large mesh is not copied again.
    s.U8(kTag3DPayload);
    const std::size_t lengthAt = s.Size();
    s.U32(0);
    PayloadOut out(s);
    out(record);
    // The length leaves out its own four bytes: with lengthAt 1000 and a payload of 20 bytes,
    // Size() is 1024 and the result is 20.
    const std::size_t length = s.Size() - lengthAt - 4;
    if (length > std::numeric_limits<uint32_t>::max())
        throw std::length_error("the file would exceed 4 GiB");
    s.PatchU32(lengthAt, static_cast<uint32_t>(length));
}
} // namespace

struct DES_Writer::Impl
{
    std::string target;
    // Declared before bytes, which is built with a pointer to it and is destroyed first.
    SafeSave::SafeSaveFile file;
    bool open = false;
    bool failed = false;
    std::string reason;
    bool bodyHeaderWritten = false;
    bool groupsWritten = false;
    // Where BodyHeader left the placeholder for the table's offset, kept until Finish can fill it
    // in.
    std::size_t tableOffsetField = 0;
    ByteSink bytes{&file};
    // Type and start offset of each record, in file order; Finish writes it out as the closing
    // table.
    std::vector<std::pair<int32_t, uint32_t>> table;

    // Dropping an Impl before Close, by destroying the writer or by calling Open again, gives up
    // the unfinished file.
    ~Impl() { Discard(); }

    void Discard()
    {
        file.Discard();
        open = false;
    }

    // Keeps the reason of the first failure, since later ones are often its consequence; each call
    // is still logged. Returns false so that callers can return its result directly.
    bool Fail(const std::string& operation, const std::string& why)
    {
        if (!failed)
            reason = why;
        failed = true;
        JOV_LOG(nsCLog::ERROR, "DES_Writer::" + operation, "Cannot write \"" + target + "\": " + why);
        return false;
    }

    // Writing while no file is open counts as a failure itself. After an earlier failure it just
    // returns false, without another log entry.
    bool Ready(const std::string& operation)
    {
        if (!open)
            return Fail(operation, "the file is not open");
        return !failed;
    }

    void BodyHeader(const DES_SuperBaseHeader& h)
    {
        bytes.U8(kTagHeaderOffset);
        const std::size_t headerOffsetField = bytes.Size();
        bytes.U32(0);
        TextItem(bytes, kTagCompany, h.company);
        TextItem(bytes, kTagUser, h.user);
        TextItem(bytes, kTagComment, h.comment);
        bytes.U8(kTagRevision);
        bytes.I32(h.revision);
        bytes.U8(kTagCreated);
        Date(bytes, h.created.IsUnset() ? Now() : h.created);
        bytes.U8(kTagModified);
        Date(bytes, h.modified.IsUnset() ? Now() : h.modified);
        // The first offset field points just past the modified date, at the table offset's tag,
        // and can be filled in at once. The second has to wait for Finish.
        bytes.PatchU32(headerOffsetField, static_cast<uint32_t>(bytes.Size()));
        bytes.U8(kTagTableOffset);
        tableOffsetField = bytes.Size();
        bytes.U32(0);
        // Set last, so a text that fails to convert above does not leave the header marked as
        // written.
        bodyHeaderWritten = true;
    }

    void GroupLayerBlock(const DES_GroupLayerSet& set)
    {
        const std::size_t start = bytes.Size();
        bytes.U8(kTagRecord);
        bytes.I32(kTypeGroupLayerBlock);
        // Groups first, then layers: each list is a count followed by an id byte and a
        // length-prefixed name per entry.
        for (const auto* list : {&set.groups, &set.layers})
        {
            bytes.U32(static_cast<uint32_t>(list->size()));
            for (const DES_NamedId& e : *list)
            {
                bytes.U8(e.id);
                const std::string name = Cp1252Codec::FromUtf8(e.name);
                bytes.U32(static_cast<uint32_t>(name.size()));
                bytes.Bytes(name.data(), name.size());
            }
        }
        table.emplace_back(kTypeGroupLayerBlock, static_cast<uint32_t>(start));
        groupsWritten = true;
    }

    // Writes one record through body(sink) and lists it in the table. A record that throws
    // (out of memory, a text that cannot be converted) leaves no bytes behind and fails the file.
    template <class Body>
    bool Record(const std::string& operation, int32_t type, Body body)
    {
        if (!Ready(operation))
            return false;
        // Taken before any default header or group block, so that a failure also removes what this
        // call put in ahead of the record.
        const std::size_t start = bytes.Size();
        try
        {
            if (!bodyHeaderWritten)
                BodyHeader(DES_SuperBaseHeader());
            // The caller's own group and layer block must not be preceded by an empty default one.
            if (!groupsWritten && type != kTypeGroupLayerBlock)
                GroupLayerBlock(DES_GroupLayerSet());
            // The table has to point at the record's own tag, past any defaults just written, so
            // start cannot serve here.
            const std::size_t recordStart = bytes.Size();
            // GroupLayerBlock writes its own tag and type and adds its own table entry; going on
            // would do both twice.
            if (type == kTypeGroupLayerBlock)
            {
                body(bytes);
                return true;
            }
            bytes.U8(kTagRecord);
            bytes.I32(type);
            body(bytes);
            // Checked on the end of the record, which also proves that its start fits the 32-bit
            // table entry.
            if (bytes.Size() > std::numeric_limits<uint32_t>::max())
                throw std::length_error("the file would exceed 4 GiB");
            table.emplace_back(type, static_cast<uint32_t>(recordStart));
            return true;
        }
        catch (const std::exception& e)
        {
            // Only the bytes are rolled back. Flags and table entries set during this call stay,
            // so Fail must follow to keep anything more from being written.
            bytes.Truncate(start);
            return Fail(operation, e.what());
        }
    }

    template <class R>
    bool Record3D(const std::string& operation, int32_t type, const R& record)
    {
        return Record(operation, type, [&](ByteSink& s) { Payload3D(s, record); });
    }

    bool Finish()
    {
        if (!bodyHeaderWritten)
            BodyHeader(DES_SuperBaseHeader());
        if (!groupsWritten)
            GroupLayerBlock(DES_GroupLayerSet());
        const std::size_t tableOffset = bytes.Size();
        bytes.U8(kTagTable);
        // One more than the records, for the end entry, whose offset is that of the table itself.
        // Three listed records give a count of 4.
        bytes.U32(static_cast<uint32_t>(table.size() + 1));
        for (const auto& [type, offset] : table)
        {
            bytes.I32(type);
            bytes.U32(offset);
        }
        bytes.I32(kTypeTableEnd);
        bytes.U32(static_cast<uint32_t>(tableOffset));
        // Every offset in the file lies below its total size, so this one check covers the 32-bit
        // casts made so far, before the results are patched in.
        if (bytes.Size() > std::numeric_limits<uint32_t>::max())
            return Fail("Close", "the file would exceed 4 GiB");
        bytes.PatchU32(tableOffsetField, static_cast<uint32_t>(tableOffset));
        // The stored length covers the whole file, table included, so it is patched after the last
        // byte is appended and before the bytes are drained.
        bytes.PatchU32(kStoredLengthOffset, static_cast<uint32_t>(bytes.Size()));

        try
        {
            bytes.Drain();
        }
        catch (const std::exception&)
        {
            open = false;
            return Fail("Close", file.GetError());
        }
        if (!file.Commit())
        {
            open = false;
            return Fail("Close", file.GetError());
        }
        open = false;
        return true;
    }
};

DES_Writer::DES_Writer() : m_impl(std::make_unique<Impl>()) {}

DES_Writer::~DES_Writer() = default;

// Stays true after a failed write until Close, so it does not tell whether the writes succeeded.
bool DES_Writer::IsOpen() const { return m_impl->open; }

bool DES_Writer::Open(const std::string& path, const DES_Header& header)
{
    // A fresh Impl clears the flags, table and error of the previous file. The old one is
    // destroyed here, before the new file is opened, which discards it if it was unfinished.
    m_impl = std::make_unique<Impl>();
    Impl& w = *m_impl;
    w.target = path;
    if (path.empty())
        return w.Fail("Open", "no file name");
    if (!w.file.Open(path))
        return w.Fail("Open", w.file.GetError());
    w.open = true;

    ByteSink& s = w.bytes;
    for (const DummyRecord& r : kDummyRecords)
    {
        s.I16(r.kind);
        for (float f : r.f)
            s.F32(f);
        for (int16_t a : r.a)
            s.I16(a);
    }
    s.Bytes(kSignature, kSignatureSize);
    s.U32(0); // stored length, patched by Close
    for (float v : {header.xmin, header.ymin, header.xmax, header.ymax})
        s.F32(v);
    // The marker tells a reader whether the two matrices follow, so it must agree with the block
    // below.
    s.U8(header.hasTransforms ? kMarkerMatrices : kMarkerNoMatrices);
    if (header.hasTransforms)
    {
        for (double v : header.viewMatrix)
            s.F64(v);
        for (double v : header.secondMatrix)
            s.F64(v);
    }
    return true;
}

bool DES_Writer::WriteSuperBaseHeader(const DES_SuperBaseHeader& header)
{
    Impl& w = *m_impl;
    if (!w.Ready("WriteSuperBaseHeader"))
        return false;
    // Also true once any record has been written, as that puts in a default header. Call this
    // straight after Open: a late call fails the whole file.
    if (w.bodyHeaderWritten)
        return w.Fail("WriteSuperBaseHeader", "the drawing header was already written");
    try
    {
        w.BodyHeader(header);
    }
    catch (const std::exception& e)
    {
        return w.Fail("WriteSuperBaseHeader", e.what());
    }
    return true;
}

bool DES_Writer::WriteGroupLayerSet(const DES_GroupLayerSet& set)
{
    // The lambda ignores its sink because GroupLayerBlock writes to the same one through Impl.
    return m_impl->Record("WriteGroupLayerSet", kTypeGroupLayerBlock, [&](ByteSink&) { m_impl->GroupLayerBlock(set); });
}

bool DES_Writer::WriteSegment(const DES_Segment& r)
{
    return m_impl->Record("WriteSegment", kTypeSegment, [&](ByteSink& s) {
        // A segment is stored by its midpoint, with its direction in the angle slot and half its
        // length in the radius slot.
        Common(s, r.x, r.y, r.direction, r.halfLength, r.penCode, r.layer, r.group, r.lock);
    });
}

bool DES_Writer::WriteArc(const DES_Arc& r)
{
    return m_impl->Record("WriteArc", kTypeArc, [&](ByteSink& s) {
        // Start and sweep are adjusted as a pair, so the start written must be this one and not
        // r.startAngle.
        const auto [start, sweep] = PositiveArcSweep(r.startAngle, r.sweep);
        Common(s, r.x, r.y, start, r.radius, r.penCode, r.layer, r.group, r.lock);
        FloatItem(s, kTagArcSweep, sweep);
    });
}

bool DES_Writer::WriteNurb(const DES_Nurb& r)
{
    return m_impl->Record("WriteNurb", kTypeNurbs, [&](ByteSink& s) {
        // The shared position repeats the first control point, or a default vertex when there are
        // none; angle and radius are written as 0.
        const DES_Vertex2D first = r.controlPoints.empty() ? DES_Vertex2D() : r.controlPoints.front();
        Common(s, static_cast<float>(first.x), static_cast<float>(first.y), 0.0f, 0.0f, r.penCode, r.layer, r.group,
               r.lock);
        s.U8(kTagNurbsDegree);
        s.I32(r.degree);
        s.U8(kTagNurbsPointCount);
        s.I32(static_cast<int32_t>(r.controlPoints.size()));
        for (std::size_t i = 0; i < r.controlPoints.size(); ++i)
        {
            s.U8(kTagNurbsPointX);
            s.F32(static_cast<float>(r.controlPoints[i].x));
            s.U8(kTagNurbsPointY);
            s.F32(static_cast<float>(r.controlPoints[i].y));
            s.U8(kTagNurbsWeight);
            // Points without a weight get 1: with four points and two weights, the last two do.
            // Weights beyond the point count are not written.
            s.F64(i < r.weights.size() ? r.weights[i] : 1.0);
        }
        s.U8(kTagNurbsKnotCount);
        s.I32(static_cast<int32_t>(r.knots.size()));
        for (double k : r.knots)
        {
            s.U8(kTagNurbsKnot);
            s.F64(k);
        }
    });
}

bool DES_Writer::WriteBitmap(const DES_Bitmap2& r)
{
    // A picture record the 2D program places as well; the image travels by GUID in the image store.
    return m_impl->Record("WriteBitmap", kTypePicture, [&](ByteSink& s) {
        Common(s, r.x, r.y, r.angle, r.unused, r.penCode, r.layer, r.group, r.lock);
        FloatItem(s, kTagPictureHeight, r.height);
        FloatItem(s, kTagPictureWidth, r.width);
        TextItem(s, kTagPicturePath, "");
        s.U8(kTagPictureGuid);
        // The GUID goes out byte for byte, without the Windows-1252 conversion that TextItem
        // applies.
        s.U32(static_cast<uint32_t>(r.guid.size()));
        s.Bytes(r.guid.data(), r.guid.size());
    });
}

// This and the methods below store one payload laid out by the record's Fields function. A block's
// members are nested in it, each a kind byte and its fields, not as 2D records with tags.
bool DES_Writer::WriteBlock(const DES_Block& r) { return m_impl->Record3D("WriteBlock", kType3DBlock, r); }
bool DES_Writer::WriteBlockRef(const DES_BlockRef& r) { return m_impl->Record3D("WriteBlockRef", kType3DBlockRef, r); }
bool DES_Writer::WriteShapeFoldable(const DES_ShapeFoldable& r)
{
    return m_impl->Record3D("WriteShapeFoldable", kType3DShapeFoldable, r);
}
bool DES_Writer::WriteShapeTessellated(const DES_ShapeTessellated& r)
{
    return m_impl->Record3D("WriteShapeTessellated", kType3DShapeTessellated, r);
}
// Meshes may lend their point lists instead of owning them; the lent memory must stay valid
// throughout this call.
bool DES_Writer::WriteShapeAsset(const DES_ShapeAsset& r)
{
    return m_impl->Record3D("WriteShapeAsset", kType3DShapeAsset, r);
}
bool DES_Writer::WriteShapeExtrusion(const DES_ShapeExtrusion& r)
{
    return m_impl->Record3D("WriteShapeExtrusion", kType3DShapeExtrusion, r);
}
bool DES_Writer::WriteShapeRevolution(const DES_ShapeRevolution& r)
{
    return m_impl->Record3D("WriteShapeRevolution", kType3DShapeRevolution, r);
}
bool DES_Writer::WriteShapeRepetition(const DES_ShapeRepetition& r)
{
    return m_impl->Record3D("WriteShapeRepetition", kType3DShapeRepetition, r);
}
// Items name their shapes by id, so the shapes themselves are separate records for the caller to
// write.
bool DES_Writer::WriteShapeComposite(const DES_ShapeComposite& r)
{
    return m_impl->Record3D("WriteShapeComposite", kType3DShapeComposite, r);
}
bool DES_Writer::WriteShapeAssembly(const DES_ShapeAssembly& r)
{
    return m_impl->Record3D("WriteShapeAssembly", kType3DShapeAssembly, r);
}
bool DES_Writer::WriteAssembly(const DES_Assembly& r) { return m_impl->Record3D("WriteAssembly", kType3DAssembly, r); }
bool DES_Writer::WriteSolid(const DES_Solid& r) { return m_impl->Record3D("WriteSolid", kType3DSolid, r); }
bool DES_Writer::WriteDimension(const DES_Dimension& r)
{
    return m_impl->Record3D("WriteDimension", kType3DDimension, r);
}
bool DES_Writer::WriteCameraPositions(const DES_CameraPositions& r)
{
    return m_impl->Record3D("WriteCameraPositions", kType3DCameraPositions, r);
}
bool DES_Writer::WriteImageStore(const DES_ImageStore& r)
{
    return m_impl->Record3D("WriteImageStore", kType3DImageStore, r);
}

std::string DES_Writer::GetError() const
{
    if (!m_impl)
        return {};
    // The safe save's own failure says most: the step and the system's reason.
    return m_impl->file.GetError().empty() ? m_impl->reason : m_impl->file.GetError();
}

bool DES_Writer::Close()
{
    Impl& w = *m_impl;
    // Returns without recording a failure, so a second Close after a good one gives false but
    // leaves GetError as it was.
    if (!w.open)
        return false;
    if (w.failed)
    {
        w.Discard();
        return false;
    }
    bool ok = false;
    try
    {
        ok = w.Finish();
    }
    catch (const std::exception& e)
    {
        ok = w.Fail("Close", e.what());
    }
    // Finish can fail or throw with open still true; Discard resets it as well as giving up the
    // file.
    if (!ok)
        w.Discard();
    return ok;
}
} // namespace deslib
