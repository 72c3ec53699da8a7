/*
 * Provides what drawn entities have in common: the attributes and flags, the perforation pattern,
 * and the tagged record in the drawing file. The radius, angle and erase setters obey the entity's
 * locks, and setting the line type also settles the finite flag and the pattern. Writing emits the
 * record start, the common tags and then the derived class's own; reading offers each tag to the
 * derived class first, then to the common ones, and skips what neither takes. Drawing, extents and
 * explosion do nothing here and are left to derived classes.
 */
#include <Database/CBdd.h>

#include "BlockPool.h"

#include <Database/CPerfo.h>
#include <Database/CSuperBase.h>
#include <Database/RecordReader.h>
#include <Database/RecordWriter.h>
#include <Des99Format/Des99Format.h>
#include <Framework/CFile.h>

#include <cmath>

namespace
{
// PERFO perforates only the outlines that draw their pattern; PERFO-CREASE perforates any entity.
bool TakesPerforation(LineType lineType, EntityTypeCode type)
{
    if (lineType == LineTypes::PerfoCrease)
        return true;
    return lineType == LineTypes::Perfo &&
           (type == des99::kTypeSegment || type == des99::kTypeArc || type == des99::kTypeEllipse);
}
} // namespace

CBdd::CBdd() { InitialiseFlags(0); }

// What BeginFields and EndFields(0, 0, CUT, 0) give fields still at their defaults: CUT is finite
// and takes no pattern. Every clone and every entity read starts here, and the setters cost more
// than the rest of a clone.
CBdd::CBdd(EntityTypeCode type) : m_type(type), m_lineType(LineTypes::Cut)
{
    // Should CUT ever become one of these line types, this constructor would leave out a pattern
    // or a cleared finite flag.
    static_assert(LineTypes::Cut != LineTypes::Construction && LineTypes::Cut != LineTypes::Perfo &&
                  LineTypes::Cut != LineTypes::PerfoCrease);
}

CBdd::CBdd(EntityTypeCode type, int32_t hidden, uint8_t layer, LineType lineType, uint8_t group)
{
    BeginFields(type);
    EndFields(hidden, layer, lineType, group);
}

CBdd::CBdd(EntityTypeCode type, int32_t hidden, const CListAsso& associations, uint8_t layer, LineType lineType,
           uint8_t group)
{
    BeginFields(type);
    SetAssoList(associations);
    EndFields(hidden, layer, lineType, group);
}

CBdd::CBdd(EntityTypeCode type, int32_t hidden, const CAsso& association, uint8_t layer, LineType lineType,
           uint8_t group)
{
    BeginFields(type);
    SetAsso(association);
    EndFields(hidden, layer, lineType, group);
}

CBdd::CBdd(EntityTypeCode type, int32_t hidden, uint8_t kind, CBdd* target, uint8_t layer, LineType lineType,
           uint8_t group)
{
    BeginFields(type);
    SetAssoTarget(kind, target);
    EndFields(hidden, layer, lineType, group);
}

CBdd::~CBdd() = default;

void* CBdd::operator new(std::size_t size) { return BlockPool::Allocate(size); }

// size must be the one the block was allocated with: it picks the pool's list, or the general
// allocator, that takes the block back.
void CBdd::operator delete(void* block, std::size_t size) noexcept { BlockPool::Release(block, size); }
void CBdd::ReserveBlocks(std::size_t size, std::size_t count) { BlockPool::Reserve(size, count); }

// The constructors' order: finite, type, (associations), layer, line type, group, then the
// flags; the type comes before the line type so that a PERFO outline gets the default pattern.
void CBdd::BeginFields(EntityTypeCode type)
{
    SetFinite(1);
    SetType(type);
}

void CBdd::EndFields(int32_t hidden, uint8_t layer, LineType lineType, uint8_t group)
{
    SetLayer(layer);
    SetLineType(lineType);
    SetGroup(group);
    InitialiseFlags(hidden);
}

void CBdd::InitialiseFlags(int32_t hidden)
{
    SetHidden(hidden);
    SetErased(0);
    SetMarked(0);
    SetSelected(0);
    SetInvisible(0);
    SetToolFlag(0);
    SetCandidate(0);
    SetSideMarker(0);
    SetOwner(nullptr);
}

void CBdd::SetAssoTarget(uint8_t kind, CBdd* target)
{
    m_associations.RemoveAll();
    m_associations.Add(kind, target);
}

void CBdd::SetAsso(const CAsso& association) { m_associations.SetSingle(association); }

void CBdd::SetAssoList(const CListAsso& associations) { m_associations = associations; }

// Stores the size without its sign; the finite flag is judged on r as given and goes to 0 for the
// infinite radius. A locked radius leaves both untouched.
void CBdd::SetRadius(float r)
{
    if (m_locks & des99::kLockRadius)
        return;
    m_radius = std::fabs(r);
    m_finite = r == des99::kInfiniteRadius ? 0 : 1;
}

// An angle of minus infinity is refused and the old one stays; 360 and above are stored unreduced.
void CBdd::SetAngle(float a)
{
    if (m_locks & des99::kLockAngle)
        return;
    if (RaiseAngle(a))
        m_angle = a;
}

// Works on a in place and returns false, leaving it as it was, for minus infinity alone. For -450
// fmod leaves -90 and the addition gives 270; a tiny negative angle may round to 360 itself.
bool CBdd::RaiseAngle(float& a)
{
    if (!(a < 0.0f))
        return true;
    // Adding 360 until the angle is not negative: for the angles a drawing holds every sum but
    // the last is exact, so one fmod and one addition give the same float, without looping on
    // huge values (where 360 no longer changes the float) or on -infinity, which no turn raises.
    if (std::isinf(a))
        return false;
    a = std::fmod(a, 360.0f);
    if (a < 0.0f)
        a += 360.0f;
    if (a == 0.0f)
        a = 0.0f; // -360 gives +0, as the sum does
    return true;
}

// The entity owns its pattern and copies the one given, so the caller keeps its own; null removes
// it. An existing pattern object is filled again rather than replaced.
void CBdd::SetPerfo(const CPerfo* pattern)
{
    if (!pattern)
    {
        m_perfo.reset();
        return;
    }
    if (!m_perfo)
        m_perfo = std::make_unique<CPerfo>(0);
    m_perfo->CopyFrom(*pattern);
}

void CBdd::GetLabelPoint(float& x, float& y) const
{
    x = GetX();
    y = GetY();
}

CPerfo* CBdd::GetPerfo() const { return m_perfo.get(); }

int32_t CBdd::Draw(CDC* /*dc*/, CEG* /*engine*/, int32_t /*mode*/, CSelect* /*selection*/) { return 0; }

void CBdd::UpdateExtents(CEG* /*engine*/, float /*box*/[4]) {}

int32_t CBdd::ApplyMatrix(const double /*matrix*/[16]) { return 0; }

CListe* CBdd::Explode(int32_t /*perforation*/, int32_t /*bridgedOnly*/) { return nullptr; }

CBdd* CBdd::CopyAttributes(CBdd* other)
{
    if (!other || other == this)
        return this;
    SetLocks(other->GetLocks());
    SetType(other->GetType());
    SetFinite(other->IsFinite());
    SetHidden(other->IsHidden());
    SetLayer(other->GetLayer());
    SetLineType(other->GetLineType());
    SetGroup(other->GetGroup());
    SetAssoList(other->GetAssoList());
    SetAttribute1(other->GetAttribute1());
    SetAttribute2(other->GetAttribute2());
    SetX(other->GetX());
    SetY(other->GetY());
    SetZ(other->GetZ());
    SetAngle(other->GetAngle());
    SetRadius(other->GetRadius());
    SetErased(other->IsErased(), 1, 0);
    SetMarked(other->IsMarked());
    SetSelected(other->IsSelected());
    SetInvisible(other->IsInvisible());
    SetSideMarker(other->HasSideMarker());
    // Last, because SetLineType above has put the default pattern, or none, in place of the
    // source's.
    SetPerfo(other->GetPerfo());
    return this;
}

int32_t CBdd::CheckRecordFile(CFile* file, int32_t /*option*/) { return file ? 0 : des99::kResultNoFile; }

// Resets the pattern as well: a perforating line type gets a fresh copy of the default, another
// loses its pattern. A pattern of the entity's own must therefore be set afterwards, and the type
// must be known before.
void CBdd::SetLineType(LineType lineType)
{
    m_lineType = lineType;
    m_finite = lineType == LineTypes::Construction ? 0 : 1;
    if (TakesPerforation(lineType, m_type))
    {
        // A copy taken now: later changes of the default do not reach the entity.
        const CPerfo pattern(DefaultPerfo());
        SetPerfo(&pattern);
    }
    else
        SetPerfo(nullptr);
}

// With the erase lock on, the flag can be neither set nor cleared. The owner hears of it only for
// a nonzero flag with notify set, so clearing the flag tells nobody.
void CBdd::SetErased(int32_t erased, int32_t notify, int32_t context)
{
    if (m_locks & des99::kLockErase)
        return;
    m_erased = erased;
    if (erased != 0 && notify != 0 && m_owner)
        m_owner->RememberErased(this, context);
}

// Mode 1 writes the record; another mode reads one whose bytes run up to the file position end. A
// common tag that fails to be written stops the own tags from following.
int32_t CBdd::ReadWriteDes(CFile* file, int32_t mode, uint32_t end, PendingAssociations* pending)
{
    if (!file)
        return des99::kResultNoFile;
    if (mode != 1)
        return ReadRecord(*file, mode, end, pending);
    RecordWriter out(*file);
    WriteRecordStart(out);
    const int32_t result = WriteCommonTags(*file);
    return result != 0 ? result : WriteOwnTags(*file);
}

void CBdd::WriteRecordStart(RecordWriter& out) const { out.WriteTagI32(des99::kTagRecord, m_type); }

int32_t CBdd::WriteCommonTags(CFile& file) const
{
    RecordWriter out(file);
    out.WriteTagF32(des99::kTagX, GetX());
    out.WriteTagF32(des99::kTagY, GetY());
    out.WriteTagF32(des99::kTagAngle, GetAngle());
    out.WriteTagF32(des99::kTagRadius, GetRadius());
    out.WriteTagU8(des99::kTagLineType, m_lineType);
    out.WriteTagU8(des99::kTagLayer, m_layer);
    out.WriteTagU8(des99::kTagGroup, m_group);
    // After the angle and radius they guard: a fresh entity reading the tags in this order takes
    // both values before the locks close.
    out.WriteTagU8(des99::kTagLocks, m_locks);
    if (m_associations.WrittenCount(m_owner) == 0)
        return 0;
    return m_associations.WriteDes(file, m_owner);
}

int32_t CBdd::WritePerfoRecord(CFile& file) const { return m_perfo ? m_perfo->ReadWriteDes(&file, 1) : 0; }

int32_t CBdd::ReadPerfoRecord(RecordReader& in)
{
    // Read aside, so that a failing record leaves the entity's pattern as it was.
    CPerfo pattern(0);
    const int32_t result = pattern.ReadWriteDes(&in.GetFile(), 0, in.GetLimit());
    if (result == 0)
        SetPerfo(&pattern);
    return result;
}

int32_t CBdd::WriteOwnTags(CFile& /*file*/) { return 0; }

bool CBdd::ReadOwnTag(RecordReader& /*in*/, uint8_t /*tag*/, PendingAssociations& /*pending*/, int32_t& /*result*/)
{
    return false;
}

// Reads tags until the file position reaches end. An end of 0 is refused in mode 0 and read as
// nothing in the other modes; a null pending is refused in all of them.
int32_t CBdd::ReadRecord(CFile& file, int32_t mode, uint32_t end, PendingAssociations* pending)
{
    if (!pending || (mode == 0 && end == 0))
        return des99::kResultNoFile;
    if (end == 0)
        return 0;
    RecordReader in(file, end);
    while (file.GetPosition() < end)
    {
        uint8_t tag = 0;
        if (!in.ReadU8(tag))
            return des99::kResultShortRead;
        int32_t result = 0;
        // The derived class comes first and can so take over a common tag, as CBddArc does with
        // the angle.
        if (ReadOwnTag(in, tag, *pending, result))
        {
            if (result != 0)
                return result;
            continue;
        }
        bool taken = false;
        result = ReadCommonTag(in, tag, *pending, taken);
        if (result != 0)
            return result;
        // Passing over the payload of an unknown tag brings the reader to the next one.
        if (!taken && !in.SkipPayload(tag))
            return des99::kResultShortRead;
    }
    return 0;
}

int32_t CBdd::ReadCommonTag(RecordReader& in, uint8_t tag, PendingAssociations& pending, bool& taken)
{
    taken = true;
    switch (tag)
    {
    case des99::kTagX:
        return ReadFloatInto(in, &CBdd::SetX);
    case des99::kTagY:
        return ReadFloatInto(in, &CBdd::SetY);
    case des99::kTagAngle:
        return ReadFloatInto(in, &CBdd::SetAngle);
    case des99::kTagRadius:
        return ReadFloatInto(in, &CBdd::SetRadius);
    case des99::kTagLineType:
        return ReadByteInto(in, &CBdd::SetLineType);
    case des99::kTagLayer:
        return ReadByteInto(in, &CBdd::SetLayer);
    case des99::kTagGroup:
        return ReadByteInto(in, &CBdd::SetGroup);
    // Stored as it is: the locks read never stop the record's own values.
    case des99::kTagLocks:
        return ReadByteInto(in, &CBdd::SetLocks);
    case des99::kTagAssociations:
        return m_associations.ReadWriteDes(&in.GetFile(), 0, in.GetLimit(), &pending, this);
    default:
        taken = false;
        return 0;
    }
}

// Through a member pointer a virtual setter still reaches the derived class's version. It runs
// only after the whole value has been read, so a short record does not store a partial one.
int32_t CBdd::ReadFloatInto(RecordReader& in, void (CBdd::*setter)(float))
{
    float value = 0.0f;
    if (!in.ReadF32(value))
        return des99::kResultShortRead;
    (this->*setter)(value);
    return 0;
}

int32_t CBdd::ReadByteInto(RecordReader& in, void (CBdd::*setter)(uint8_t))
{
    uint8_t value = 0;
    if (!in.ReadU8(value))
        return des99::kResultShortRead;
    (this->*setter)(value);
    return 0;
}
