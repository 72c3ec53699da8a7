/*
 * Groups other entities under a number and has no shape of its own: its members are the targets in
 * its association list. Draw passes drawing on to them, and for the DXF code it encloses them in
 * one polyline. A pick tests the members but selects the profile, and the number is stored under a
 * tag of its own.
 */
#include <Compound/CBddProfil.h>

#include <Database/EntityCopy.h>
#include <Database/RecordReader.h>
#include <Database/RecordWriter.h>
#include <Des99Format/Des99Format.h>
#include <Database/CSelect.h>
#include <Output/DxfWriter.h>
#include <Output/OutputDeviceCode.h>
#include <Compound/PolygonModel.h>

namespace
{
// The DXF variant that writes profiles as closed polylines.
constexpr uint16_t kProfileDevice = 8;
constexpr int32_t kPolylinePen = 1;
} // namespace

CBddProfil::CBddProfil() : CBdd(des99::kTypeProfile) {}

CBddProfil::CBddProfil(int32_t number, float x, float y, float angle, float radius, int32_t hidden,
                       const CListAsso& associations, uint8_t layer, LineType lineType, uint8_t group)
    : CBdd(des99::kTypeProfile, hidden, associations, layer, lineType, group)
{
    Initialise(number, x, y, angle, radius);
}

CBddProfil::CBddProfil(int32_t number, float x, float y, float angle, float radius, int32_t hidden,
                       const CAsso& association, uint8_t layer, LineType lineType, uint8_t group)
    : CBdd(des99::kTypeProfile, hidden, association, layer, lineType, group)
{
    Initialise(number, x, y, angle, radius);
}

CBddProfil::CBddProfil(int32_t number, float x, float y, float angle, float radius, int32_t hidden, uint8_t kind,
                       CBdd* target, uint8_t layer, LineType lineType, uint8_t group)
    : CBdd(des99::kTypeProfile, hidden, kind, target, layer, lineType, group)
{
    Initialise(number, x, y, angle, radius);
}

CBddProfil::~CBddProfil() = default;

// Gives the three constructors that take values one common set of first values.
void CBddProfil::Initialise(int32_t number, float x, float y, float angle, float radius)
{
    SetX(x);
    SetY(y);
    SetAngle(angle);
    SetRadius(radius);
    m_number = number;
}

// Returns 1 in every case, so a pick shows its outcome only in the selection. Mode 6 and modes 11
// to 18 do nothing here.
int32_t CBddProfil::Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection)
{
    CListAsso list;
    list = GetAssoList();
    const int32_t n = list.GetCount();
    if (mode == 6 || (mode >= 11 && mode <= 18))
        return 1;
    if (mode == 10)
    {
        int32_t distance = 0;
        // Members are picked as a profile only if the selection asks for it, and the profile
        // itself is added, not the member that was hit.
        if (selection && selection->GetProfilePick() && HitTestEntityList(engine, selection, list, &distance))
            selection->AddEntity(this, distance);
        return 1;
    }
    const bool polyline = OutputDeviceCode == kProfileDevice;
    // In mode 0 the members are drawn from here only for the DXF code. Other drawing modes, such
    // as 2 or 3, reach them on any device.
    if (mode == 0 && !polyline)
        return 1;
    // Every member goes into the polyline; the writer leaves out a vertex that only closes it.
    if (polyline && n > 0)
        DxfPolylineBegin(kPolylinePen);
    // Positions in the association list count from 1, so the loop includes n. It has no early
    // exit, which keeps the polyline's begin and end paired.
    for (int32_t i = 1; i <= n; ++i)
    {
        CBdd* member = list.GetTargetAt(i);
        // Profiles inside a profile are skipped, so one that refers to itself cannot call Draw
        // without end. Empty and erased members are passed over too.
        if (member && member->GetType() != des99::kTypeProfile && !member->IsErased())
            member->Draw(dc, engine, mode, selection);
    }
    if (polyline && n > 0)
        DxfPolylineEnd(kPolylinePen);
    return 1;
}

// Leaves the box as it was: a profile adds no extents of its own.
void CBddProfil::UpdateExtents(CEG* /*engine*/, float* /*box*/) {}

// Takes over the common values, associations, number and locks; a null source or the profile
// itself changes nothing.
CBddProfil* CBddProfil::CopyFrom(CBddProfil* other)
{
    if (!other || other == this)
        return this;
    CopyEntityValues(*this, *other);
    SetAssoList(other->GetAssoList());
    m_number = other->m_number;
    SetLocks(other->GetLocks());
    return this;
}

int32_t CBddProfil::ReadWriteDes(CFile* file, int32_t mode, uint32_t end, PendingAssociations* pending)
{
    return CBdd::ReadWriteDes(file, mode, end, pending);
}

int32_t CBddProfil::WriteOwnTags(CFile& file)
{
    RecordWriter(file).WriteTagI32(des99::kTagProfileNumber, m_number);
    return 0;
}

bool CBddProfil::ReadOwnTag(RecordReader& in, uint8_t tag, PendingAssociations& /*pending*/, int32_t& result)
{
    if (tag != des99::kTagProfileNumber)
        return false;
    int32_t number = 0;
    // The number is assigned only after a full read, and the comma expression then yields 0 as the
    // result. A short read keeps the old number and reports the failure.
    result = in.ReadI32(number) ? (m_number = number, 0) : des99::kResultShortRead;
    return true;
}
