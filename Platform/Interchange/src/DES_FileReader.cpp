#include <Interchange/DES_FileReader.h>

#include "ByteSource.h"
#include <TextCodec/Cp1252Codec.h>
#include "PayloadFields.h"

#include <Des99Format/Des99Format.h>
#include <Journal/CGlobalLog.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

namespace deslib
{
using namespace des99;
using TextCodec::Cp1252Codec;

namespace
{
// The file is not a sound native file; the text says where.
struct Damaged : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

void Need(bool ok, const char* what)
{
    if (!ok)
        throw Damaged(what);
}

// Passes over the payload of an item the record reader does not take, by the tag-size rule.
void SkipPayload(ByteSource& r, uint8_t tag)
{
    const Payload kind = TagPayload(tag);
    std::size_t n = FixedPayloadSize(kind);
    if (kind == Payload::Length)
    {
        uint32_t len = 0;
        Need(r.U32(len), "an item's length is cut off");
        n = len;
    }
    Need(r.Skip(n), "an item reaches past the end of its record");
}

std::string ReadText(ByteSource& r)
{
    uint32_t len = 0;
    std::string bytes;
    Need(r.U32(len) && r.Bytes(bytes, len), "a text reaches past the end of its record");
    return Cp1252Codec::ToUtf8(bytes);
}

float ReadF32(ByteSource& r)
{
    float v = 0.0f;
    Need(r.F32(v), "a value is cut off");
    return v;
}

uint8_t ReadU8(ByteSource& r)
{
    uint8_t v = 0;
    Need(r.U8(v), "a value is cut off");
    return v;
}

int32_t ReadI32(ByteSource& r)
{
    int32_t v = 0;
    Need(r.I32(v), "a value is cut off");
    return v;
}

// The items most 2D records start with.
struct Common
{
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
    float radius = 0.0f;
    uint8_t pen = 1;
    uint8_t layer = 0;
    uint8_t group = 0;
    uint8_t lock = 0;
    bool associations = false;

    // Takes the item when it is a common one.
    bool Take(ByteSource& r, uint8_t tag)
    {
        switch (tag)
        {
        case kTagX:
            x = ReadF32(r);
            return true;
        case kTagY:
            y = ReadF32(r);
            return true;
        case kTagAngle:
            angle = ReadF32(r);
            return true;
        case kTagRadius:
            radius = ReadF32(r);
            return true;
        case kTagLineType:
            pen = ReadU8(r);
            return true;
        case kTagLayer:
            layer = ReadU8(r);
            return true;
        case kTagGroup:
            group = ReadGroupByte(r);
            return true;
        case kTagLocks:
            lock = ReadU8(r);
            return true;
        case kTagAssociations:
            SkipPayload(r, tag);
            associations = true;
            return true;
        default:
            return false;
        }
    }

    static uint8_t ReadGroupByte(ByteSource& r) { return ReduceGroupId(ReadU8(r)); }

    template <class R>
    void Into(R& rec) const
    {
        rec.x = x;
        rec.y = y;
        rec.angle = angle;
        rec.radius = radius;
        Bytes(rec);
    }
    template <class R>
    void Bytes(R& rec) const
    {
        rec.penCode = pen;
        rec.layer = layer;
        rec.group = group;
        rec.lock = lock;
    }
};

// Walks the items of a record: common ones into c, the others to take(tag) or, when it declines
// them, past them by the tag-size rule.
template <class Take>
void Items(ByteSource& r, Common& c, Take take)
{
    while (!r.AtEnd())
    {
        const uint8_t tag = ReadU8(r);
        if (!c.Take(r, tag) && !take(tag))
            SkipPayload(r, tag);
    }
}

class Parser
{
public:
    Parser(const uint8_t* data, std::size_t size, DES_CreationAdapter& adapter) : m_file(data, size), m_adapter(adapter)
    {
    }

    void Run()
    {
        const std::size_t bodyStart = Container();
        const DES_SuperBaseHeader header = BodyHeader(bodyStart);
        Table();

        m_begun = true;
        Call("onBegin", [&] { m_adapter.onBegin(); });
        Call("SetViewWindow", [&] { m_adapter.SetViewWindow(m_window[0], m_window[1], m_window[2], m_window[3]); });
        if (m_hasMatrices)
            Call("Set3D", [&] { m_adapter.Set3D(m_matrices, m_matrices + 16); });
        else
            Call("Set2D", [&] { m_adapter.Set2D(); });
        Call("AddSuperBaseHeader", [&] { m_adapter.AddSuperBaseHeader(header); });
        for (std::size_t i = 0; i + 1 < m_table.size(); ++i)
            Record(m_table[i].type, m_table[i].offset, m_table[i + 1].offset);
        Call("Finish", [&] { m_adapter.Finish(); });
    }

    bool Begun() const { return m_begun; }

    template <class F>
    void Call(const char* operation, F f)
    {
        try
        {
            f();
        }
        catch (const std::exception& e)
        {
            throw std::runtime_error(std::string("the callback ") + operation + " failed: " + e.what());
        }
        catch (...)
        {
            throw std::runtime_error(std::string("the callback ") + operation + " failed");
        }
    }

private:
    struct Entry
    {
        int32_t type;
        std::size_t offset;
    };

    // Checks the signature and the stored length, reads the view window and the matrices.
    // Returns the offset of the body.
    std::size_t Container()
    {
        ByteSource r = m_file;
        std::string signature;
        Need(r.Seek(kSignatureOffset) && r.Bytes(signature, kSignatureSize) &&
                 std::memcmp(signature.data(), kSignature, kSignatureSize) == 0,
             "not a native drawing file (signature missing)");
        uint32_t stored = 0;
        Need(r.U32(stored), "the stored length is cut off");
        Need(stored == m_file.End(), "the stored length differs from the file's length (damaged or incomplete file)");
        for (double& v : m_window)
            v = ReadF32(r);
        const uint8_t marker = ReadU8(r);
        m_hasMatrices = marker == kMarkerMatrices;
        if (m_hasMatrices)
            for (double& v : m_matrices)
                Need(r.F64(v), "the view matrices are cut off");
        return r.Pos();
    }

    static bool DateInRange(const DES_Date& d)
    {
        return d.day >= 1 && d.day <= 31 && d.month >= 1 && d.month <= 12 && d.year >= 1970 && d.hour >= 0 &&
               d.hour <= 23 && d.minute >= 0 && d.minute <= 59 && d.second >= 0 && d.second <= 59;
    }

    DES_SuperBaseHeader BodyHeader(std::size_t bodyStart)
    {
        ByteSource r = m_file.Window(bodyStart, m_file.End());
        DES_SuperBaseHeader h;
        for (;;)
        {
            uint8_t tag = 0;
            Need(r.U8(tag), "the drawing header is cut off");
            if (tag == kTagTableOffset)
                break;
            switch (tag)
            {
            case kTagHeaderOffset:
                Need(r.Skip(4), "the drawing header is cut off");
                break;
            case kTagRevision:
                h.revision = ReadI32(r);
                break;
            case kTagCompany:
                h.company = ReadText(r);
                break;
            case kTagUser:
                h.user = ReadText(r);
                break;
            case kTagComment:
                h.comment = ReadText(r);
                break;
            case kTagCreated:
            case kTagModified:
            {
                DES_Date& d = tag == kTagCreated ? h.created : h.modified;
                for (int32_t* v : {&d.day, &d.month, &d.year, &d.hour, &d.minute, &d.second})
                    *v = ReadI32(r);
                Need(DateInRange(d), "a date of the drawing header is out of range");
                break;
            }
            default:
                break; // a stray byte, passed over alone
            }
        }
        uint32_t tableOffset = 0;
        Need(r.U32(tableOffset), "the entity table's offset is cut off");
        m_bodyRecords = r.Pos();
        m_tableOffset = tableOffset;
        return h;
    }

    void Table()
    {
        ByteSource r = m_file;
        Need(r.Seek(m_tableOffset) && ReadU8(r) == kTagTable, "no entity table where the header says");
        uint32_t n = 0;
        Need(r.U32(n), "the entity table is cut off");
        Need(n >= 1, "the entity table is empty");
        Need(n <= r.Remaining() / 8, "the entity table is cut off");
        m_table.reserve(n);
        for (uint32_t i = 0; i < n; ++i)
        {
            int32_t type = 0;
            uint32_t offset = 0;
            r.I32(type);
            r.U32(offset);
            m_table.push_back({type, offset});
        }
        // Each record ends where the next one begins; the last pair closes the table.
        Need(m_table.back().type == kTypeTableEnd && m_table.back().offset == m_tableOffset,
             "the entity table's closing entry is wrong");
        for (std::size_t i = 0; i + 1 < m_table.size(); ++i)
            Need(m_table[i].offset >= m_bodyRecords && m_table[i].offset < m_table[i + 1].offset,
                 "the entity table's offsets are out of order");
    }

    void Record(int32_t type, std::size_t begin, std::size_t end)
    {
        ByteSource r = m_file.Window(begin, end);
        Need(ReadU8(r) == kTagRecord, "a record does not start where the entity table says");
        Need(ReadI32(r) == type, "a record's type differs from the entity table");
        switch (type)
        {
        case kTypeGroupLayerBlock:
            GroupLayers(r);
            break;
        case kTypeSegment:
            Segment(r);
            break;
        case kTypePoint:
            Point(r);
            break;
        case kTypeArc:
            Arc(r);
            break;
        case kTypeBezier:
            Bezier(r);
            break;
        case kTypeEllipse:
            Ellipse(r);
            break;
        case kTypeSurface:
            Surface(r);
            break;
        case kTypePose:
            Pose(r);
            break;
        case kTypeText:
            Text(r);
            break;
        case kTypePicture:
            Picture(r);
            break;
        case kTypeNurbs:
            Nurbs(r);
            break;
        case kTypeBoardSheetFormat:
            Call("AddCartImpose", [&] { m_adapter.AddCartImpose(); });
            break;
        case kTypeDimRadiusInner:
            Call("AddCotRadiusInner", [&] { m_adapter.AddCotRadiusInner(); });
            break;
        case kTypeDimRadiusOuter:
            Call("AddCotRadiusOuter", [&] { m_adapter.AddCotRadiusOuter(); });
            break;
        case kTypeDimDiameterInner:
            Call("AddCotDiameterInner", [&] { m_adapter.AddCotDiameterInner(); });
            break;
        case kTypeDimDiameterOuter:
            Call("AddCotDiameterOuter", [&] { m_adapter.AddCotDiameterOuter(); });
            break;
        case kTypeDimCylinder:
            Call("AddCotCylinder", [&] { m_adapter.AddCotCylinder(); });
            break;
        case kTypeDimDistance:
            Call("AddCotDistance", [&] { m_adapter.AddCotDistance(); });
            break;
        case kTypeDimAngle:
            Call("AddCotAngle", [&] { m_adapter.AddCotAngle(); });
            break;
        case kTypeArrow:
            Call("AddCotArrow", [&] { m_adapter.AddCotArrow(); });
            break;
        case kTypeTitleBlockText:
            Call("AddQuestion", [&] { m_adapter.AddQuestion(); });
            break;
        case kTypeHatch:
            Call("AddHatchings", [&] { m_adapter.AddHatchings(); });
            break;
        case kTypeDieBoardFormat:
            Call("AddWoodImpose", [&] { m_adapter.AddWoodImpose(); });
            break;
        case kTypeProfile:
            Call("AddProfil", [&] { m_adapter.AddProfil(); });
            break;
        case kTypeUsefulSurface:
            Call("AddEffectiveSurface", [&] { m_adapter.AddEffectiveSurface(); });
            break;
        case kTypeBrokenLine:
            Call("AddBrise", [&] { m_adapter.AddBrise(); });
            break;
        case kTypeMember:
            Call("AddMember", [&] { m_adapter.AddMember(); });
            break;
        case kTypeFacet:
            Call("AddElfacet", [&] { m_adapter.AddElfacet(); });
            break;
        case kTypeSubDrawing:
            Call("AddSubDrawing", [&] { m_adapter.AddSubDrawing(); });
            break;
        case kTypeQuestionnaire:
            Call("AddQuestionForm", [&] { m_adapter.AddQuestionForm(); });
            break;
        case kType3DBlock:
            Payload<DES_Block>(r, "AddBlock", [&](const auto& v) { m_adapter.AddBlock(v); });
            break;
        case kType3DBlockRef:
            Payload<DES_BlockRef>(r, "AddBlockRef", [&](const auto& v) { m_adapter.AddBlockRef(v); });
            break;
        case kType3DShapeFoldable:
            Payload<DES_ShapeFoldable>(r, "AddShapeFoldable", [&](auto& v) {
                v.currentForm = true;
                m_adapter.AddShapeFoldable(v);
            });
            break;
        case kType3DShapeTessellated:
            Payload<DES_ShapeTessellated>(r, "AddShapeTessellated",
                                          [&](const auto& v) { m_adapter.AddShapeTessellated(v); });
            break;
        case kType3DShapeAsset:
            Payload<DES_ShapeAsset>(r, "AddShapeAsset", [&](const auto& v) { m_adapter.AddShapeAsset(v); });
            break;
        case kType3DShapeExtrusion:
            Payload<DES_ShapeExtrusion>(r, "AddShapeExtrusion", [&](const auto& v) { m_adapter.AddShapeExtrusion(v); });
            break;
        case kType3DShapeRevolution:
            Payload<DES_ShapeRevolution>(r, "AddShapeRevolution",
                                         [&](const auto& v) { m_adapter.AddShapeRevolution(v); });
            break;
        case kType3DShapeRepetition:
            Payload<DES_ShapeRepetition>(r, "AddShapeRepetition",
                                         [&](const auto& v) { m_adapter.AddShapeRepetition(v); });
            break;
        case kType3DShapeComposite:
            Payload<DES_ShapeComposite>(r, "AddShapeComposite", [&](const auto& v) { m_adapter.AddShapeComposite(v); });
            break;
        case kType3DShapeAssembly:
            Payload<DES_ShapeAssembly>(r, "AddShapeAssembly", [&](const auto& v) { m_adapter.AddShapeAssembly(v); });
            break;
        case kType3DAssembly:
            Payload<DES_Assembly>(r, "AddAssembly", [&](const auto& v) { m_adapter.AddAssembly(v); });
            break;
        case kType3DSolid:
            Payload<DES_Solid>(r, "AddSolid", [&](const auto& v) { m_adapter.AddSolid(v); });
            break;
        case kType3DDimension:
            Payload<DES_Dimension>(r, "AddDimension", [&](const auto& v) { m_adapter.AddDimension(v); });
            break;
        case kType3DCameraPositions:
            Payload<DES_CameraPositions>(r, "AddCameraPositions",
                                         [&](const auto& v) { m_adapter.AddCameraPositions(v); });
            break;
        case kType3DImageStore:
            Payload<DES_ImageStore>(r, "LoadImageStore", [&](const auto& v) { m_adapter.LoadImageStore(v); });
            break;
        default:
            break; // the register mark and kinds unknown here carry nothing we read
        }
    }

    void Associations(const Common& c)
    {
        if (c.associations)
            Call("AddAssociation", [&] { m_adapter.AddAssociation(); });
    }

    void GroupLayers(ByteSource& r)
    {
        DES_GroupLayerSet set;
        for (auto* list : {&set.groups, &set.layers})
        {
            uint32_t n = 0;
            Need(r.U32(n), "the group and layer block is cut off");
            for (uint32_t i = 0; i < n; ++i)
            {
                uint8_t id = ReadU8(r);
                if (list == &set.groups)
                    id = ReduceGroupId(id);
                list->emplace_back(id, ReadText(r));
            }
        }
        Call("AddGroupLayerSet", [&] { m_adapter.AddGroupLayerSet(set); });
    }

    void Segment(ByteSource& r)
    {
        Common c;
        Items(r, c, [](uint8_t) { return false; });
        DES_Segment s;
        s.x = c.x;
        s.y = c.y;
        s.direction = c.angle;
        s.halfLength = c.radius;
        c.Bytes(s);
        Call("AddSegment", [&] { m_adapter.AddSegment(s); });
        Associations(c);
    }

    void Point(ByteSource& r)
    {
        Common c;
        Items(r, c, [](uint8_t) { return false; });
        DES_Point p;
        c.Into(p);
        Call("AddPoint", [&] { m_adapter.AddPoint(p); });
        Associations(c);
    }

    void Arc(ByteSource& r)
    {
        Common c;
        DES_Arc a;
        Items(r, c, [&](uint8_t tag) {
            if (tag != kTagArcSweep)
                return false;
            a.sweep = ReadF32(r);
            return true;
        });
        a.x = c.x;
        a.y = c.y;
        a.startAngle = c.angle;
        a.radius = c.radius;
        c.Bytes(a);
        Call("AddArc", [&] { m_adapter.AddArc(a); });
        Associations(c);
    }

    void Bezier(ByteSource& r)
    {
        Common c;
        DES_Bezier b;
        Items(r, c, [&](uint8_t tag) {
            if (tag != kTagBezierCount)
                return false;
            const int32_t n = ReadI32(r);
            Need(n >= 0 && static_cast<std::size_t>(n) <= r.Remaining() / 40, "a Bezier chain is cut off");
            // A further block continues the chain, as the 2D program reads it.
            for (int32_t i = 0; i < n; ++i)
            {
                DES_BezierPiece piece;
                for (DES_Vertex2D* v : {&piece.start, &piece.end, &piece.control1, &piece.control2})
                    for (double* coord : {&v->x, &v->y})
                    {
                        ReadU8(r); // the point's tag, not tested
                        *coord = ReadF32(r);
                    }
                b.pieces.push_back(piece);
            }
            return true;
        });
        c.Into(b);
        Call("AddBezier", [&] { m_adapter.AddBezier(b); });
        Associations(c);
    }

    void Ellipse(ByteSource& r)
    {
        Common c;
        DES_Ellipse e;
        Items(r, c, [&](uint8_t tag) {
            switch (tag)
            {
            case kTagEllipseStart:
                e.startAngle = ReadF32(r);
                return true;
            case kTagEllipseSweep:
                e.sweep = ReadF32(r);
                return true;
            case kTagEllipseRatio:
                e.ratio = ReadF32(r);
                return true;
            default:
                return false;
            }
        });
        c.Into(e);
        Call("AddEllipse", [&] { m_adapter.AddEllipse(e); });
        Associations(c);
    }

    void Surface(ByteSource& r)
    {
        Common c;
        DES_Surface s;
        Items(r, c, [&](uint8_t tag) {
            if (tag != kTagSurfaceArea)
                return false;
            s.area = ReadF32(r);
            return true;
        });
        c.Into(s);
        Call("AddSurface", [&] { m_adapter.AddSurface(s); });
        Associations(c);
    }

    void Pose(ByteSource& r)
    {
        Common c;
        DES_Pose p;
        Items(r, c, [&](uint8_t tag) {
            switch (tag)
            {
            case kTagPoseX:
                p.poseX = ReadF32(r);
                return true;
            case kTagPoseY:
                p.poseY = ReadF32(r);
                return true;
            case kTagPoseSymmetry:
                p.symmetry = ReadU8(r);
                return true;
            default:
                return false;
            }
        });
        c.Into(p);
        Call("AddPose", [&] { m_adapter.AddPose(p); });
        Associations(c);
    }

    void Text(ByteSource& r)
    {
        Common c;
        DES_Text t;
        Items(r, c, [&](uint8_t tag) {
            switch (tag)
            {
            case kTagTextSlant:
                t.slant = ReadF32(r);
                return true;
            case kTagTextOrigin:
                t.origin = ReadU8(r);
                return true;
            case kTagText:
                t.text = ReadText(r);
                return true;
            case kTagTextFont:
                t.font = ReadText(r);
                return true;
            case kTagTextUnderline:
                t.underline = ReadI32(r);
                return true;
            case kTagTextWeight:
                t.weight = ReadI32(r);
                return true;
            default:
                return false;
            }
        });
        t.x = c.x;
        t.y = c.y;
        t.angle = c.angle;
        t.height = c.radius;
        c.Bytes(t);
        Call("AddText", [&] { m_adapter.AddText(t); });
        Associations(c);
    }

    void Picture(ByteSource& r)
    {
        Common c;
        float width = 0.0f;
        float height = 0.0f;
        std::string path;
        std::string guid;
        bool hasGuid = false;
        Items(r, c, [&](uint8_t tag) {
            switch (tag)
            {
            case kTagPictureHeight:
                height = ReadF32(r);
                return true;
            case kTagPictureWidth:
                width = ReadF32(r);
                return true;
            case kTagPicturePath:
                path = ReadText(r);
                return true;
            case kTagPictureGuid:
            {
                uint32_t len = 0;
                Need(r.U32(len) && r.Bytes(guid, len), "a picture's GUID is cut off");
                hasGuid = true;
                return true;
            }
            default:
                return false;
            }
        });
        if (hasGuid)
        {
            DES_Bitmap2 b;
            b.x = c.x;
            b.y = c.y;
            b.angle = c.angle;
            b.unused = c.radius;
            c.Bytes(b);
            b.guid = guid;
            b.width = width;
            b.height = height;
            Call("AddBitmap", [&] { m_adapter.AddBitmap(b); });
        }
        else
        {
            DES_Bitmap b;
            b.x = c.x;
            b.y = c.y;
            b.layer = c.layer;
            b.group = c.group;
            b.width = width;
            b.height = height;
            b.angle = c.angle;
            b.path = path;
            b.sourceKind = 0;
            Call("AddBitmap", [&] { m_adapter.AddBitmap(b); });
        }
        Associations(c);
    }

    void Nurbs(ByteSource& r)
    {
        Common c;
        DES_Nurb n;
        Items(r, c, [&](uint8_t tag) {
            switch (tag)
            {
            case kTagNurbsDegree:
                n.degree = ReadI32(r);
                return true;
            case kTagNurbsPointCount:
            {
                const int32_t count = ReadI32(r);
                Need(count >= 0 && static_cast<std::size_t>(count) <= r.Remaining() / 19, "a NURBS curve is cut off");
                n.controlPoints.clear();
                n.weights.clear();
                for (int32_t i = 0; i < count; ++i)
                {
                    DES_Vertex2D p;
                    double w = 0.0;
                    ReadU8(r);
                    p.x = ReadF32(r);
                    ReadU8(r);
                    p.y = ReadF32(r);
                    ReadU8(r);
                    Need(r.F64(w), "a NURBS curve is cut off");
                    n.controlPoints.push_back(p);
                    n.weights.push_back(w);
                }
                return true;
            }
            case kTagNurbsKnotCount:
            {
                const int32_t count = ReadI32(r);
                Need(count >= 0 && static_cast<std::size_t>(count) <= r.Remaining() / 9, "a NURBS curve is cut off");
                n.knots.clear();
                for (int32_t i = 0; i < count; ++i)
                {
                    double k = 0.0;
                    ReadU8(r);
                    Need(r.F64(k), "a NURBS curve is cut off");
                    n.knots.push_back(k);
                }
                return true;
            }
            case kTagNurbsPointX:
            case kTagNurbsPointY:
                Need(r.Skip(4), "a NURBS curve is cut off");
                return true;
            case kTagNurbsWeight:
            case kTagNurbsKnot:
                Need(r.Skip(8), "a NURBS curve is cut off");
                return true;
            default:
                return false;
            }
        });
        c.Bytes(n);
        Call("AddNurbs", [&] { m_adapter.AddNurbs(n); });
        Associations(c);
    }

    template <class R, class Deliver>
    void Payload(ByteSource& r, const char* operation, Deliver deliver)
    {
        bool found = false;
        R record;
        while (!r.AtEnd())
        {
            const uint8_t tag = ReadU8(r);
            if (tag != kTag3DPayload || found)
            {
                SkipPayload(r, tag);
                continue;
            }
            uint32_t len = 0;
            Need(r.U32(len) && len <= r.Remaining(), "a record's contents are cut off");
            ByteSource payload = r.Window(r.Pos(), r.Pos() + len);
            PayloadIn in(payload, m_adapter.TakesLentMeshPoints());
            in(record);
            Need(in.Ok() && payload.AtEnd(), "a record's contents are damaged");
            r.Skip(len);
            found = true;
        }
        Need(found, "a record has no contents");
        Call(operation, [&] { deliver(record); });
    }

    ByteSource m_file;
    DES_CreationAdapter& m_adapter;
    bool m_begun = false;
    double m_window[4] = {};
    bool m_hasMatrices = false;
    double m_matrices[32] = {};
    std::size_t m_bodyRecords = 0;
    std::size_t m_tableOffset = 0;
    std::vector<Entry> m_table;
};

// The buffer is not zeroed first: the read fills it, and zeroing a large design cost a pass over
// its bytes.
bool ReadWholeFile(const std::string& path, std::unique_ptr<uint8_t[]>& data, std::size_t& dataSize, std::string& why)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
    {
        why = "no such file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        why = "the file cannot be opened";
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size < 0 || static_cast<unsigned long long>(size) > std::numeric_limits<uint32_t>::max())
    {
        why = "the file is too large to be a native file";
        return false;
    }
    dataSize = static_cast<std::size_t>(size);
    data.reset(new uint8_t[dataSize > 0 ? dataSize : 1]);
    if (size > 0 && !in.read(reinterpret_cast<char*>(data.get()), size))
    {
        why = "the file cannot be read";
        return false;
    }
    return true;
}
} // namespace

bool DES_FileReader::ReadFile(const std::string& path, DES_CreationAdapter* adapter)
{
    m_lastError.clear();
    std::string why;
    std::unique_ptr<uint8_t[]> data;
    std::size_t size = 0;
    if (!adapter)
        why = "no adapter";
    else if (ReadWholeFile(path, data, size, why))
    {
        Parser parser(data.get(), size, *adapter);
        try
        {
            parser.Run();
        }
        catch (const std::exception& e)
        {
            why = e.what();
        }
        if (parser.Begun())
        {
            try
            {
                adapter->onEnd();
            }
            catch (const std::exception& e)
            {
                if (why.empty())
                    why = std::string("the callback onEnd failed: ") + e.what();
            }
            catch (...)
            {
                if (why.empty())
                    why = "the callback onEnd failed";
            }
        }
    }
    if (why.empty())
        return true;
    m_lastError = "Cannot read \"" + path + "\": " + why;
    JOV_LOG(nsCLog::ERROR, "DES_FileReader::ReadFile", m_lastError);
    return false;
}
} // namespace deslib
