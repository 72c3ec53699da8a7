/*
 * Holds, draws, picks and stores entities whose geometry is a chain of named 3D nodes. The base
 * class does nearly all the work; the derived kinds add a code or a type name and slot it into the
 * record through WriteMiddleTags and ReadMiddleTag. Writing is one straight run in ReadWriteDes,
 * while ReadOwnTag takes one tag at a time and passes the node block to ReadNodes. The two sides
 * share no description of the layout, so a change to one must be matched in the other.
 */
#include <Compound/StructureEntities.h>

#include <Database/RecordReader.h>
#include <Database/RecordWriter.h>
#include <Des99Format/Des99Format.h>
#include <Database/TransformVertices3D.h>
#include <Framework/CDC.h>
#include <Framework/CFile.h>
#include <Database/CSelect.h>
#include <Output/DrawPrimitives.h>
#include <Database/VertexChains3D.h>
#include <Output/WhiteBackgroundFlag.h>

#include <vector>

namespace
{
// The record's own tags.
constexpr uint8_t kTagCode = 56;
constexpr uint8_t kTagNodeCount = 57;
constexpr uint8_t kTagNodeX = 58;
constexpr uint8_t kTagNodeY = 59;
constexpr uint8_t kTagNodeZ = 60;
constexpr uint8_t kTagName = 222;
constexpr uint8_t kTagTypeName = 223;
constexpr uint8_t kTagNodeName = 224;
// The smallest node: four tags, an empty name's length and three floats.
constexpr uint64_t kMinNodeBytes = 4 + 4 + 3 * 4;
} // namespace

CBddStructureChain::CBddStructureChain(EntityTypeCode type) : CBdd(type)
{
    SetAttribute1(0);
    SetAttribute2(0);
}

CBddStructureChain::CBddStructureChain(EntityTypeCode type, int32_t hidden, uint8_t layer, LineType lineType,
                                       uint8_t group, int32_t attribute1, int32_t attribute2, const std::string& name,
                                       const CListNoeud& nodes)
    : CBdd(type, hidden, layer, lineType, group), m_name(name)
{
    SetAttribute1(attribute1);
    SetAttribute2(attribute2);
    SetNodes(nodes);
}

// The new list is complete before m_nodes is replaced, so passing the chain's own nodes works.
// Nodes are numbered from 1, and the cast is there only to call the index operator; nothing is
// assigned through it here.
void CBddStructureChain::SetNodes(const CListNoeud& nodes)
{
    CListNoeud copy;
    for (int32_t i = 1; i <= nodes.GetCount(); ++i)
        copy.Add(const_cast<CListNoeud&>(nodes)[i]);
    m_nodes = copy;
}

void CBddStructureChain::SetNode(const CNoeud& node)
{
    // Filled before m_nodes changes, so node may be a reference into the present list.
    CListNoeud one;
    one.Add(node);
    m_nodes = one;
}

// Copies what the chain level owns; a derived kind has to copy its own field afterwards. The test
// for self-assignment is made by the assignment operators before they call this.
void CBddStructureChain::AssignChain(CBddStructureChain& other)
{
    CopyAttributes(&other);
    m_name = other.m_name;
    SetNodes(other.m_nodes);
}

// Modes 0 and 2 to 6 draw, modes 10 to 18 test the chain and add it to selection. The return value
// tells whether the mode is known, not whether something was hit: a miss in mode 10 still returns
// 1, mode 1 returns 0.
int32_t CBddStructureChain::Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection)
{
    const int32_t closed = IsClosed() ? 1 : 0;
    // R2_BLACK and R2_WHITE ignore the pen colour, so the contrast line shows against either
    // background; the swapped pair below paints a line over in the background's colour.
    const int32_t contrast = WhiteBackgroundFlag ? R2_BLACK : R2_WHITE;
    const int32_t background = WhiteBackgroundFlag ? R2_WHITE : R2_BLACK;
    const auto normal = [&] {
        if (dc)
            dc->SetROP2(R2_COPYPEN);
        SelectPen(dc, GetLineType());
        DrawPolyline3D(dc, engine, &m_nodes, closed);
    };
    const auto add = [&](int32_t met) {
        if (met && selection)
            selection->AddEntity(this, 0);
    };
    CSelect* sel = selection;
    switch (mode)
    {
    case 0:
        normal();
        return 1;
    case 2:
        if (dc)
            dc->SetROP2(contrast);
        DrawPolyline3D(dc, engine, &m_nodes, closed);
        return 1;
    case 3:
    {
        // Mode 3 puts the earlier raster operation back, while modes 0, 2, 4 and 5 set theirs
        // without restoring it. The 0 without a dc is never used.
        const int32_t previous = dc ? dc->SetROP2(background) : 0;
        DrawPolyline3D(dc, engine, &m_nodes, closed);
        if (dc)
            dc->SetROP2(previous);
        return 1;
    }
    case 4:
        if (dc)
            dc->SetROP2(contrast);
        DrawVertexMarks3D(dc, engine, &m_nodes);
        if (IsMarked())
            return 1;
        if (dc)
            dc->SetROP2(contrast);
        DrawPolyline3D(dc, engine, &m_nodes, closed);
        return 1;
    case 5:
        if (dc)
            dc->SetROP2(R2_COPYPEN);
        SelectPen(dc, GetLineType());
        DrawVertexMarks3DXor(dc, engine, &m_nodes);
        if (!IsMarked())
            normal();
        return 1;
    case 6:
        DrawPolyline3DScreen(dc, engine, &m_nodes, closed);
        return 1;
    case 10:
    {
        int32_t distance = 0;
        if (HitTestPolyline3D(sel, &m_nodes, closed, &distance) && sel)
            sel->AddEntity(this, distance);
        return 1;
    }
    case 11:
        add(PolylineCrossesWindow3D(sel, &m_nodes, closed));
        return 1;
    case 12:
        // Modes 12 to 14 leave out a chain without nodes. In 13 and 14 the test is negated, so for
        // an empty chain a plain failure would otherwise turn into a selection.
        add(m_nodes.GetCount() > 0 && PolylineInsideWindow3D(sel, &m_nodes, closed));
        return 1;
    case 13:
        add(m_nodes.GetCount() > 0 && !PolylineInsideWindow3D(sel, &m_nodes, closed));
        return 1;
    case 14:
        add(m_nodes.GetCount() > 0 && !PolylineCrossesWindow3D(sel, &m_nodes, closed));
        return 1;
    case 15:
        add(PolylineAboveLine3D(sel, &m_nodes, closed));
        return 1;
    case 16:
        add(PolylineBelowLine3D(sel, &m_nodes, closed));
        return 1;
    case 17:
        add(PolylineLeftOfLine3D(sel, &m_nodes, closed));
        return 1;
    case 18:
        add(PolylineRightOfLine3D(sel, &m_nodes, closed));
        return 1;
    default:
        return 0;
    }
}

void CBddStructureChain::UpdateExtents(CEG* engine, float box[4]) { m_nodes.GetExtents(engine, box); }

int32_t CBddStructureChain::ApplyMatrix(const double matrix[16]) { return TransformVertices3D(matrix, &m_nodes); }

// Tag, 32-bit length, then the raw bytes without a terminator: the name AB under tag 222 gives
// 222, the length 2, and the bytes of A and B.
void CBddStructureChain::WriteString(RecordWriter& out, uint8_t tag, const std::string& text)
{
    out.WriteU8(tag);
    out.WriteU32(static_cast<uint32_t>(text.size()));
    for (char c : text)
        out.WriteU8(static_cast<uint8_t>(c));
}

// Expects the tag to be consumed already. The length is checked against the bytes left before the
// string is allocated, so a damaged length cannot ask for a huge buffer, and text keeps its old
// value when the read fails.
bool CBddStructureChain::ReadString(RecordReader& in, std::string& text)
{
    uint32_t length = 0;
    if (!in.ReadU32(length) || length > in.Remaining())
        return false;
    std::string read(length, '\0');
    for (uint32_t i = 0; i < length; ++i)
    {
        uint8_t c = 0;
        if (!in.ReadU8(c))
            return false;
        read[i] = static_cast<char>(c);
    }
    text = std::move(read);
    return true;
}

int32_t CBddStructureChain::ReadWriteDes(CFile* file, int32_t mode, uint32_t end, PendingAssociations* pending)
{
    if (!file)
        return des99::kResultNoFile;
    if (mode != 1)
        return CBdd::ReadWriteDes(file, mode, end, pending);
    RecordWriter out(*file);
    out.WriteTagI32(1, GetType());
    out.WriteTagU8(des99::kTagLineType, GetLineType());
    out.WriteTagU8(des99::kTagLayer, GetLayer());
    out.WriteTagU8(des99::kTagGroup, GetGroup());
    out.WriteTagU8(des99::kTagLocks, GetLocks());
    if (GetAssoList().WrittenCount(GetOwner()) != 0)
    {
        const int32_t result = GetAssoList().WriteDes(*file, GetOwner());
        if (result != 0)
            return result;
    }
    WriteString(out, kTagName, m_name);
    WriteMiddleTags(out);
    out.WriteTagI32(kTagNodeCount, m_nodes.GetCount());
    for (int32_t i = 1; i <= m_nodes.GetCount(); ++i)
    {
        const CNoeud& node = m_nodes[i];
        WriteString(out, kTagNodeName, node.GetName());
        out.WriteTagF32(kTagNodeX, node.GetX());
        out.WriteTagF32(kTagNodeY, node.GetY());
        out.WriteTagF32(kTagNodeZ, node.GetZ());
    }
    return 0;
}

// The return value says whether the tag was taken, result whether its data could be read: a known
// tag cut short gives true with kResultShortRead. result is zeroed first because ReadMiddleTag
// sets it only on failure.
bool CBddStructureChain::ReadOwnTag(RecordReader& in, uint8_t tag, PendingAssociations& /*pending*/, int32_t& result)
{
    result = 0;
    switch (tag)
    {
    case des99::kTagX:
    case des99::kTagY:
    case des99::kTagAngle:
    case des99::kTagRadius:
        // Not this entity's geometry: passed over as any unknown tag.
        if (!in.SkipPayload(tag))
            result = des99::kResultShortRead;
        return true;
    case kTagName:
        if (!ReadString(in, m_name))
            result = des99::kResultShortRead;
        return true;
    case kTagNodeCount:
        result = ReadNodes(in);
        return true;
    default:
        return ReadMiddleTag(in, tag, result);
    }
}

// The old nodes go first, and a failure keeps those read so far. A zero or negative count gives an
// empty chain and success.
int32_t CBddStructureChain::ReadNodes(RecordReader& in)
{
    m_nodes = CListNoeud();
    int32_t count = 0;
    if (!in.ReadI32(count))
        return des99::kResultShortRead;
    // More nodes than the record can hold is damage; those that fit are read until one fails.
    for (int32_t i = 0; i < count; ++i)
    {
        // Bounds the loop by the bytes present, not by the claimed count. With a count of 5, empty
        // names and 50 bytes left, two nodes of 20 bytes are read and the third stops at the 10
        // that remain.
        if (in.Remaining() < kMinNodeBytes)
            return des99::kResultShortRead;
        uint8_t tag = 0;
        std::string name;
        float xyz[3] = {};
        if (!in.ReadU8(tag) || tag != kTagNodeName || !ReadString(in, name))
            return des99::kResultShortRead;
        const uint8_t tags[3] = {kTagNodeX, kTagNodeY, kTagNodeZ};
        // The tags must come as x, y, z; a missing or swapped one ends the read, and the node is
        // added only after all three values.
        for (int c = 0; c < 3; ++c)
            if (!in.ReadU8(tag) || tag != tags[c] || !in.ReadF32(xyz[c]))
                return des99::kResultShortRead;
        m_nodes.AddNamed(name, xyz[0], xyz[1], xyz[2]);
    }
    return 0;
}

CBddIACBrise::CBddIACBrise() : CBddStructureChain(kType) {}

CBddIACBrise::CBddIACBrise(int32_t hidden, uint8_t layer, LineType lineType, uint8_t group, const std::string& name,
                           int32_t code, const CListNoeud& nodes, int32_t attribute1, int32_t attribute2)
    : CBddStructureChain(kType, hidden, layer, lineType, group, attribute1, attribute2, name, nodes), m_code(code)
{
}

CBddIACBrise& CBddIACBrise::operator=(CBddIACBrise& other)
{
    if (&other != this)
    {
        AssignChain(other);
        m_code = other.m_code;
    }
    return *this;
}

void CBddIACBrise::WriteMiddleTags(RecordWriter& out) const { out.WriteTagI32(kTagCode, m_code); }

// Returns false before reading anything when the tag is foreign, so the caller can still deal with
// that tag's data.
bool CBddIACBrise::ReadMiddleTag(RecordReader& in, uint8_t tag, int32_t& result)
{
    if (tag != kTagCode)
        return false;
    if (!in.ReadI32(m_code))
        result = des99::kResultShortRead;
    return true;
}

void CBddStructureTyped::AssignTyped(CBddStructureTyped& other)
{
    AssignChain(other);
    m_typeName = other.m_typeName;
}

void CBddStructureTyped::WriteMiddleTags(RecordWriter& out) const { WriteString(out, kTagTypeName, m_typeName); }

bool CBddStructureTyped::ReadMiddleTag(RecordReader& in, uint8_t tag, int32_t& result)
{
    if (tag != kTagTypeName)
        return false;
    if (!ReadString(in, m_typeName))
        result = des99::kResultShortRead;
    return true;
}

CBddIACMember::CBddIACMember() : CBddStructureTyped(kType) {}

CBddIACMember::CBddIACMember(int32_t hidden, uint8_t layer, LineType lineType, uint8_t group, int32_t attribute1,
                             int32_t attribute2, const std::string& name, const std::string& typeName,
                             const CListNoeud& nodes)
    : CBddStructureTyped(kType, hidden, layer, lineType, group, attribute1, attribute2, name, nodes)
{
    // The base constructor takes no type name, so it is set once the chain exists.
    SetTypeName(typeName);
}

CBddIACMember& CBddIACMember::operator=(CBddIACMember& other)
{
    if (&other != this)
        AssignTyped(other);
    return *this;
}

CBddIACELFacet::CBddIACELFacet() : CBddStructureTyped(kType) {}

CBddIACELFacet::CBddIACELFacet(int32_t hidden, uint8_t layer, LineType lineType, uint8_t group, int32_t attribute1,
                               int32_t attribute2, const std::string& name, const std::string& typeName,
                               const CListNoeud& nodes)
    : CBddStructureTyped(kType, hidden, layer, lineType, group, attribute1, attribute2, name, nodes)
{
    SetTypeName(typeName);
}

CBddIACELFacet& CBddIACELFacet::operator=(CBddIACELFacet& other)
{
    if (&other != this)
        AssignTyped(other);
    return *this;
}
