/*
 * Places a model by group, symmetry, position, angle and base, and leaves its geometry to the
 * PoseModel functions. Draw, UpdateExtents and ApplyFilter pass them the same values, so what is
 * drawn, picked, measured and filtered is one and the same placement. SetPlacement changes the
 * placement subject to the entity's locks, whereas the constructors and ReadOwnTag write the
 * fields directly. Position and symmetry are stored under tags of their own.
 */
#include <Compound/CBddPose.h>

#include <Database/CCA.h>
#include <Database/EntityCopy.h>
#include <Database/RecordReader.h>
#include <Database/RecordWriter.h>
#include <Des99Format/Des99Format.h>
#include <Database/CSelect.h>
#include <Compound/PoseModel.h>

CBddPose::CBddPose() : CBdd(des99::kTypePose) {}

CBddPose::CBddPose(float x, float y, float angle, float radius, int32_t hidden, const CListAsso& associations,
                   uint8_t layer, LineType lineType, uint8_t group, float positionX, float positionY, uint8_t symmetry)
    : CBdd(des99::kTypePose, hidden, associations, layer, lineType, group)
{
    SetFirstValues(x, y, angle, radius, positionX, positionY, symmetry);
}

CBddPose::CBddPose(float x, float y, float angle, float radius, int32_t hidden, const CAsso& association, uint8_t layer,
                   LineType lineType, uint8_t group, float positionX, float positionY, uint8_t symmetry)
    : CBdd(des99::kTypePose, hidden, association, layer, lineType, group)
{
    SetFirstValues(x, y, angle, radius, positionX, positionY, symmetry);
}

CBddPose::CBddPose(float x, float y, float angle, float radius, int32_t hidden, uint8_t kind, CBdd* target,
                   uint8_t layer, LineType lineType, uint8_t group, float positionX, float positionY, uint8_t symmetry)
    : CBdd(des99::kTypePose, hidden, kind, target, layer, lineType, group)
{
    SetFirstValues(x, y, angle, radius, positionX, positionY, symmetry);
}

CBddPose::~CBddPose() = default;

// Shared by the three constructors that take values, which differ only in how the associations are
// given. x and y go to the base entity and are separate from positionX and positionY, where the
// model is placed. The placement fields are set without asking the locks.
void CBddPose::SetFirstValues(float x, float y, float angle, float radius, float positionX, float positionY,
                              uint8_t symmetry)
{
    SetX(x);
    SetY(y);
    SetAngle(angle);
    SetRadius(radius);
    m_positionX = positionX;
    m_positionY = positionY;
    m_symmetry = symmetry;
}

// Each lock protects its own value and a refused change is not reported: with only kLockPoseX set,
// a call changes the symmetry and the y position and leaves x alone.
void CBddPose::SetPlacement(uint8_t symmetry, float positionX, float positionY)
{
    const uint8_t locks = GetLocks();
    if (!(locks & des99::kLockPoseSymmetry))
        m_symmetry = symmetry;
    if (!(locks & des99::kLockPoseX))
        m_positionX = positionX;
    if (!(locks & des99::kLockPoseY))
        m_positionY = positionY;
}

// Modes 10 to 18 test the placed model against the selection and return 1 whether or not it
// matched, so a caller must look in the selection for the outcome. Other modes draw and return
// what DrawPoseModel returns.
int32_t CBddPose::Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection)
{
    const int32_t group = GetGroup();
    const float x = m_positionX, y = m_positionY, a = GetAngle();
    const auto add = [&](bool found, int32_t value) {
        if (found && selection)
            selection->AddEntity(this, value);
        return 1;
    };
    switch (mode)
    {
    case 10:
    {
        // Only this pick has a distance to record; the window and line tests below record 0.
        int32_t distance = 0;
        const bool hit = PickPoseModel(engine, selection, group, m_symmetry, x, y, a, &distance, m_base) != 0;
        return add(hit, distance);
    }
    case 11:
        return add(WindowTestPoseModel(engine, selection, group, m_symmetry, x, y, a, m_base) != 0, 0);
    // Modes 14 and 13 are the exact opposites of 11 and 12: they use the same test and add the
    // entity when it fails, so a model added by 11 is left out by 14.
    case 14:
        return add(WindowTestPoseModel(engine, selection, group, m_symmetry, x, y, a, m_base) == 0, 0);
    case 12:
        return add(PoseModelInsideWindow(engine, selection, group, m_symmetry, x, y, a, m_base) != 0, 0);
    case 13:
        return add(PoseModelInsideWindow(engine, selection, group, m_symmetry, x, y, a, m_base) == 0, 0);
    case 15:
        return add(PoseModelAboveLine(engine, selection, group, m_symmetry, x, y, a, m_base) != 0, 0);
    case 16:
        return add(PoseModelBelowLine(engine, selection, group, m_symmetry, x, y, a, m_base) != 0, 0);
    case 17:
        return add(PoseModelLeftOfLine(engine, selection, group, m_symmetry, x, y, a, m_base) != 0, 0);
    case 18:
        return add(PoseModelRightOfLine(engine, selection, group, m_symmetry, x, y, a, m_base) != 0, 0);
    default:
        return DrawPoseModel(dc, engine, mode, nullptr, group, m_symmetry, x, y, a, m_base);
    }
}

// The box is handed to the model's own measurement, with the placement position and not the base x
// and y.
void CBddPose::UpdateExtents(CEG* engine, float box[4])
{
    PoseModelExtents(engine, box, GetGroup(), m_symmetry, m_positionX, m_positionY, GetAngle(), m_base);
}

// Sets the hidden state both ways, so an entity hidden by one filter can reappear under the next.
// passes starts at 0, which means hidden unless the filter reports otherwise.
int32_t CBddPose::ApplyFilter(const CCA& filter)
{
    int32_t passes = 0;
    FilterPoseModel(&filter, GetGroup(), m_symmetry, m_positionX, m_positionY, GetAngle(), m_base, &passes);
    SetHidden(passes ? 0 : 1);
    return passes;
}

// Returns this entity in every case; a null source or the entity itself changes nothing.
CBddPose* CBddPose::CopyFrom(CBddPose* other)
{
    if (!other || other == this)
        return this;
    SetType(other->GetType());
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
    m_base = other->m_base;
    SetErased(other->IsErased(), 1, 0);
    SetMarked(other->IsMarked());
    SetSelected(other->IsSelected());
    SetInvisible(other->IsInvisible());
    // The placement comes before the locks on purpose. SetPlacement obeys the locks this entity
    // holds at that moment; if the other's locks were set first, a locked source would prevent its
    // own position from being copied.
    SetPlacement(other->m_symmetry, other->m_positionX, other->m_positionY);
    SetLocks(other->GetLocks());
    return this;
}

int32_t CBddPose::WriteOwnTags(CFile& file)
{
    RecordWriter out(file);
    out.WriteTagF32(des99::kTagPoseX, m_positionX);
    out.WriteTagF32(des99::kTagPoseY, m_positionY);
    out.WriteTagU8(des99::kTagPoseSymmetry, m_symmetry);
    return 0;
}

// Handles one tag per call, so the order of the tags does not matter. A tag that is not its own
// returns false with result untouched; a short read still returns true and reports the failure
// through result.
bool CBddPose::ReadOwnTag(RecordReader& in, uint8_t tag, PendingAssociations& /*pending*/, int32_t& result)
{
    // The stored placement is taken as it is: the locks guard edits, not records.
    bool ok = true;
    switch (tag)
    {
    case des99::kTagPoseX:
        ok = in.ReadF32(m_positionX);
        break;
    case des99::kTagPoseY:
        ok = in.ReadF32(m_positionY);
        break;
    case des99::kTagPoseSymmetry:
        ok = in.ReadU8(m_symmetry);
        break;
    default:
        return false;
    }
    result = ok ? 0 : des99::kResultShortRead;
    return true;
}
