/*
 * Interactive commands that turn curves of the drawing into profiles, and that hatch, report,
 * offset, erase or trace contours. RunProfileViewCommand looks the command up in a table, sets its
 * mode flag, calls the matching function and saves an undo state when the result is 1. The
 * commands that create profiles mostly gather curves in a chain of references, ask the user, and
 * pass the chain to CreateProfileFromList; ReleaseChain then unmarks the members and redraws them
 * normally. The semi-automatic command grows its chain through ChainEnds, which tracks the ends
 * still free to join. CurSel and InputCancelRequested are state shared with code outside, so their
 * values are saved, cleared or tested at set points.
 */
#include <Production/SemiAutoProfiles.h>

#include <Database/CBdd.h>
#include <Database/CBddArc.h>
#include <Database/CBddSeg.h>
#include <Database/CSuperBase.h>
#include <Compound/CVertex.h>
#include <Database/ModeFlags.h>
#include <Services/ProgramProfile.h>
#include <Des99Format/Des99Format.h>
#include <Operations/CExtremites.h>
#include <Geometry/MathFunctions.h>
#include <Database/CCurrentSelect.h>
#include <Input/CInputView.h>
#include <Database/OffsetIntersections.h>
#include <Database/CListe.h>
#include <Input/CSAISIE.h>
#include <Database/CSelect.h>
#include <Input/PickOperations.h>
#include <Input/PointInput.h>
#include <Compound/SingularPoints.h>
#include <Compound/EntityWalk.h>
#include <Output/CEG.h>
#include <Output/DrawPrimitives.h>
#include <Database/CListAsso.h>
#include <Output/LineType.h>
#include <Production/ProfileCreation.h>
#include <Production/ProfileOffset.h>
#include <Production/ProfileStructure.h>
#include <Database/ValuePrompts.h>
#include <Compound/CUndoRedo.h>

#include <cfloat>
#include <cmath>
#include <unordered_set>
#include <vector>

namespace
{
// Only the pointer is kept, nothing here deletes it. While it is null CreateSemiAutoProfile
// returns 0 at once, so it has to be set before that command can run.
SemiAutoProfileDialogs* g_dialogs = nullptr;

constexpr int32_t kPickCurvePrompt = 41455;
constexpr int32_t kGoOnQuestion = 59397;
constexpr int32_t kCreateQuestion = 59398;
constexpr int32_t kNewStartQuestion = 217;
constexpr int32_t kAddOffsetQuestion = 118;
constexpr int32_t kPickProfilePrompt = 41530;
constexpr int32_t kWindowPrompt = 41491;
constexpr int32_t kDistancePrompt = 32944;
constexpr int32_t kProfileCandidates = 3;
constexpr int32_t kCrossingWindow = 11;
constexpr int32_t kPointPrompt = 41452;
constexpr int32_t kPointSnapping = 100;
constexpr int32_t kArcPartQuestion = 59396;

// The hatch takes the group of its profile, while layer and line type come from the caller. When
// no hatch results nothing is drawn and the caller is not told.
void HatchAndDraw(CWnd* view, CEG* engine, CSuperBase* database, CBdd* profile, uint8_t layer, uint8_t lineType)
{
    CBdd* hatch = nullptr;
    if (HatchProfile(engine, database, profile, &hatch, layer, lineType, profile->GetGroup()) != 0 && hatch)
        DrawOnView(view, hatch, engine, 0);
}

// The entities of the list, which lets go of them.
std::vector<CBdd*> TakePieces(CListe& offset)
{
    // The pointers are copied out before the list is emptied, because they are the only way left
    // to reach the pieces. Whoever receives the vector must hand each piece on or delete it.
    // CListe keys run from 1 to GetCount().
    std::vector<CBdd*> pieces;
    for (int32_t key = 1; key <= offset.GetCount(); ++key)
        pieces.push_back(offset.GetEntityAt(key));
    offset.RemoveAll();
    return pieces;
}

// The offset shown highlighted and added on yes (1); else erased from the screen and deleted.
int32_t OfferOffset(CWnd* view, CEG* engine, CSuperBase* database, CListe& offset)
{
    // The last argument of DrawOnView picks the look: 2 highlights, 0 draws normally and 3 wipes
    // the entity from the screen.
    for (int32_t key = 1; key <= offset.GetCount(); ++key)
        DrawOnView(view, offset.GetEntityAt(key), engine, 2);
    const bool keep = AskYesNoRes(view, kAddOffsetQuestion) != 0;
    for (CBdd* piece : TakePieces(offset))
    {
        // Drawn before the choice below, since a refused piece has to be wiped from the screen
        // while it still exists. A kept piece passes to the database and must not be deleted here.
        DrawOnView(view, piece, engine, keep ? 0 : 3);
        if (keep)
            database->AddEntity(piece);
        else
            delete piece;
    }
    return keep ? 1 : 0;
}

// Deletes the pieces of an offset that is not offered.
void DeletePieces(CListe& offset)
{
    for (CBdd* piece : TakePieces(offset))
        delete piece;
}

// A curve of the database picked by the user; null when the pick ended. A curve inside a
// sub-drawing comes back as a copy that belongs to no database: it is let go and counts as
// picked (found) but unusable.
CBdd* PickDrawingCurve(CWnd* view, CEG* engine, bool& found)
{
    CBdd* picked = nullptr;
    found = GestBddPickCurve(view, engine, kPickCurvePrompt, &picked) != 0 && picked != nullptr;
    // found stays true in this case, so that callers can tell "pick something else" (found, null)
    // from "the user stopped" (not found). They must test both values.
    if (found && picked->GetOwner() == nullptr)
    {
        delete picked;
        return nullptr;
    }
    return found ? picked : nullptr;
}

// The entity's attribute the criterion compares; -1 for another criterion.
int32_t Attribute(const CBdd* entity, int32_t criterion)
{
    // A real attribute value is compared with the result of this function, so -1 also serves as a
    // stop signal: CreateSemiAutoProfile ends when the start entity gives a negative value.
    switch (criterion)
    {
    case SemiAutoCriterion::LineType:
        return entity->GetLineType();
    case SemiAutoCriterion::Layer:
        return entity->GetLayer();
    case SemiAutoCriterion::Group:
        return entity->GetGroup();
    default:
        return -1;
    }
}

// Unmarks every member of the chain, draws it normally and empties the chain.
void ReleaseChain(CWnd* view, CEG* engine, CListe& chain)
{
    // The members belong to the database, the chain just refers to them. An empty chain is
    // accepted, so callers may release once more on the way out.
    for (int32_t key = 1; key <= chain.GetCount(); ++key)
        if (CBdd* member = chain.GetEntityAt(key))
        {
            member->SetMarked(0);
            DrawOnView(view, member, engine, 0);
        }
    chain.RemoveAll();
}

// The mark is more than decoration: AskNext reads it to decide whether an entity the user picked
// by mistake goes back to highlighted (in the chain) or to normal.
void AppendToChain(CWnd* view, CEG* engine, CListe& chain, CBdd* entity)
{
    chain.AddReference(entity);
    entity->SetMarked(1);
    DrawOnView(view, entity, engine, 2);
}

// The collected ends of the entities still free to join a chain, with the candidate ends near
// the chain's free end.
class ChainEnds
{
public:
    // The ends of the live entities whose attribute is value, the start entity left out: false
    // when there are none (or the value is out of the accepted range).
    bool Collect(CSuperBase* database, CBdd* start, int32_t criterion, int32_t value)
    {
        // The start is hidden just for the collection, which makes CollectEnds pass over it. Its
        // former state is put back before the result is tested, so the early return cannot leave
        // it hidden.
        const int32_t hidden = start->IsHidden();
        start->SetHidden(1);
        CListe rest;
        const int32_t collected = m_ends.CollectEnds(database, criterion, value, &rest);
        start->SetHidden(hidden);
        if (collected < 1)
            return false;
        // Both ends of an entity carry the same number, so the set holds one key per entity
        // however many of its ends were collected. Positions in m_ends start at 0, unlike the keys
        // of the lists.
        for (int32_t i = 0; i < m_ends.GetCount(); ++i)
            m_keys.insert(m_ends.GetAt(i).GetNumber());
        return true;
    }
    bool Empty() const { return m_keys.empty(); }
    // Ends are filed under the entity's number less 2, which is also the key GetEntityAt takes. An
    // entity numbered 12 is found here under 10, and FollowChain gets it back with
    // GetEntityAt(10). The same shift must be used in Remove and CandidateOf.
    bool Holds(const CBdd* entity) const { return m_keys.count(entity->GetNumber() - 2) != 0; }
    void Remove(const CBdd* entity)
    {
        // m_ends and m_keys have to lose the entity together, or Empty and Holds would disagree
        // with the ends. The candidates are positions in m_ends and may no longer fit after this,
        // so callers look them up again.
        m_ends.RemoveByNumber(entity->GetNumber() - 2);
        m_keys.erase(entity->GetNumber() - 2);
    }
    // The candidates: the collected ends near each point.
    void FindAt(std::initializer_list<CJovPoint> points)
    {
        // Cleared once ahead of the loop, so that the finds of several points gather in one list.
        m_candidates.clear();
        for (const CJovPoint& point : points)
            m_ends.FindCoincident(point, m_candidates);
    }
    // The candidates near both ends of the entity: false when its ends cannot be had.
    bool FindAtEnds(CBdd* entity)
    {
        float x1, y1, x2, y2;
        // On failure the candidates stay as they were, which lets AskNext use this call as a test
        // before it changes anything.
        if (GestBddGetEntityEnds(entity, &x1, &y1, &x2, &y2) == 0)
            return false;
        FindAt({CJovPoint(x1, y1), CJovPoint(x2, y2)});
        return true;
    }
    const std::vector<int32_t>& Candidates() const { return m_candidates; }
    // The candidate position of one of the entity's ends; -1 when it owns none.
    int32_t CandidateOf(const CBdd* entity) const
    {
        // The result is a position in m_candidates, not in m_ends, and is what FollowThrough
        // expects. If both ends of the entity are candidates, the first one found is taken.
        for (std::size_t c = 0; c < m_candidates.size(); ++c)
            if (m_ends.GetAt(m_candidates[c]).GetNumber() == entity->GetNumber() - 2)
                return static_cast<int32_t>(c);
        return -1;
    }
    int32_t CandidateKey(std::size_t c) const { return m_ends.GetAt(m_candidates[c]).GetNumber(); }
    // The entity of candidate c leaves the collection; the candidates become the ends near its
    // other end.
    void FollowThrough(std::size_t c, const CBdd* entity)
    {
        // The far end is read before Remove, which takes both ends of the entity away and with
        // them the meaning of the position. An entity entered at end A thus leaves the candidates
        // near its end B. Without a partner the list stays empty, and FollowChain turns to the
        // user.
        CExtr partner;
        const bool hasPartner = m_ends.GetOtherEnd(m_candidates[c], partner) >= 0;
        Remove(entity);
        m_candidates.clear();
        if (hasPartner)
            m_ends.FindCoincident(partner.GetPoint(), m_candidates);
    }

private:
    CExtremites m_ends;
    // Mirrors the entity numbers in m_ends for a quick lookup by key; it is empty once no entity
    // is left to join.
    std::unordered_set<int32_t> m_keys;
    // Positions in m_ends, valid only until the next removal from it.
    std::vector<int32_t> m_candidates;
};

// Just Offer leads to the question whether to create the profile. The other two make
// CreateSemiAutoProfile leave its loop, which releases the chain without offering it.
enum class ChainEnd
{
    Offer,  // the chain is complete as far as it goes: offer it as a profile
    Cancel, // Escape: unmark and stop the command
    Abort   // an entity could not be followed: stop the command
};

// Lets the user pick the next entity where the chain has no single way on. next receives it
// with its candidate position, or stays null when the user stopped.
ChainEnd AskNext(CWnd* view, CEG* engine, CListe& chain, ChainEnds& ends, int32_t criterion, int32_t value, CBdd*& next,
                 int32_t& chosen)
{
    // Offer with next still null means that the chain ends here, while Offer with next set means
    // that it goes on. The caller has to look at next to tell them apart.
    while (next == nullptr && !ends.Empty())
    {
        bool found = false;
        CBdd* picked = PickDrawingCurve(view, engine, found);
        if (!found)
        {
            // Tested before the question, so that Escape leaves without asking whether to go on.
            if (InputCancelRequested)
                return ChainEnd::Cancel;
            if (AskYesNoRes(view, kGoOnQuestion) == 0)
                return ChainEnd::Offer;
            continue;
        }
        if (picked == nullptr)
            continue;
        // Entities already in the chain fail here too: the start was never collected, and the
        // others were removed when they joined. The redraw gives the refused entity back the look
        // it had in or out of the chain.
        if (Attribute(picked, criterion) != value || !ends.Holds(picked))
        {
            DrawOnView(view, picked, engine, picked->IsMarked() ? 2 : 0);
            continue;
        }
        chosen = ends.CandidateOf(picked);
        if (chosen >= 0)
        {
            next = picked;
            break;
        }
        // A matching entity away from the chain's end: a new start to go on from.
        picked->SetSelected(1);
        // The entity counts as selected only while the question is open; both the flag and its
        // special look are taken back whatever the answer.
        DrawOnView(view, picked, engine, 4);
        const bool restart = AskYesNoRes(view, kNewStartQuestion) != 0;
        picked->SetSelected(0);
        DrawOnView(view, picked, engine, 5);
        // FindAtEnds runs twice on purpose. The first call checks that the ends can be had before
        // the entity is taken out. The second is needed after Remove, because the first result
        // holds the entity's own ends and positions that may have shifted.
        if (restart && ends.FindAtEnds(picked))
        {
            ends.Remove(picked);
            ends.FindAtEnds(picked);
            // next stays null, so the loop goes round again: the entity after a new start is
            // picked by hand, even if a single candidate lies there.
            AppendToChain(view, engine, chain, picked);
        }
    }
    return ChainEnd::Offer;
}

// Follows the chain from its start until it stops; Offer when it is to be offered.
ChainEnd FollowChain(CWnd* view, CEG* engine, CSuperBase* database, CListe& chain, ChainEnds& ends, int32_t criterion,
                     int32_t value)
{
    while (!ends.Empty())
    {
        CBdd* next = nullptr;
        int32_t chosen = -1;
        // One candidate is a clear way on and is followed without asking. None (a gap) or several
        // (a branch) are left to the user.
        if (ends.Candidates().size() == 1)
        {
            next = database->GetEntityAt(ends.CandidateKey(0));
            if (next == nullptr)
                return ChainEnd::Abort;
            chosen = 0;
        }
        else
        {
            const ChainEnd end = AskNext(view, engine, chain, ends, criterion, value, next, chosen);
            // Passing Offer on with no next entity ends the chain where it stands, and what has
            // been gathered so far is offered.
            if (end != ChainEnd::Offer || next == nullptr)
                return end;
        }
        AppendToChain(view, engine, chain, next);
        // chosen is a valid position here: either 0 for the single candidate or the value AskNext
        // found along with next.
        ends.FollowThrough(static_cast<std::size_t>(chosen), next);
    }
    return ChainEnd::Offer;
}
// A curve of the database, picked until one is given; null when the pick ended.
CBdd* PickOwnCurve(CWnd* view, CEG* engine)
{
    for (;;)
    {
        bool found = false;
        if (CBdd* curve = PickDrawingCurve(view, engine, found))
            return curve;
        if (!found)
            return nullptr;
    }
}

// The sweep s from a1 made positive, and a1 taken below 0 where the arc runs through 0 degrees.
void NormaliseSweep(float& a1, float& s)
{
    // A negative sweep is turned round to start at its other end. With a1 = 30 and s = -60 the
    // start becomes 330 and s becomes 60; since 330 is greater than the end at 30, a1 is then
    // lowered to -30. The arc runs from -30 to 30 with the start below the end.
    if (s < 0.0f)
    {
        a1 = NormalizeAngle360(a1 + s);
        s = -s;
    }
    if (a1 > NormalizeAngle360(a1 + s))
        a1 -= 360.0f;
}

// The state of a trimmed contour: the current point, the copies added and the curves reused.
struct TrimmedContour
{
    // TraceTrimmedContour fills this struct by position, so the order of the fields matters. The
    // lists hold references: the copies in created belong to the database once added.
    CWnd* view;
    CEG* engine;
    CSuperBase* database;
    float x, y;
    CListe created;
    CListe reused;

    // The copy added to the drawing, or the curve itself reused when the copy is that curve.
    void Keep(CBdd* copy, CBdd* curve, bool trimmed)
    {
        // Takes over the copy in both cases: it is deleted here or given to the database. The
        // caller must not touch it afterwards.
        if (!trimmed)
        {
            delete copy;
            reused.AddReference(curve);
            return;
        }
        database->AddEntity(copy);
        created.AddReference(copy);
    }
    // The crossing of copy with next nearest to the engine's last input point.
    bool Crossing(const CBdd* copy, const CBdd* next, float& ix, float& iy) const
    {
        const float rx = engine->GetLastPointX();
        const float ry = engine->GetLastPointY();
        // FLT_MAX in the second pair stands for "no second crossing", which is why x2 is tested
        // before the distances are compared.
        float x1 = rx, y1 = ry, x2 = FLT_MAX, y2 = FLT_MAX;
        if (IntersectOffsetEntities(copy, next, 0.0f, 0.0f, rx, ry, &x1, &y1, &x2, &y2) == 0)
            return false;
        // With the reference at (0, 0) and crossings at (3, 4) and (0, 2), the distances are 5 and
        // 2, so the second is taken. At equal distance the first stays.
        const bool second = x2 != FLT_MAX && Distance2D(rx, ry, x2, y2) < Distance2D(rx, ry, x1, y1);
        ix = second ? x2 : x1;
        iy = second ? y2 : y1;
        return true;
    }
    void TrimSegment(CBddSeg* copy, CBddSeg* curve, float ix, float iy)
    {
        float angle = 0.0f, length = 0.0f;
        GetSegmentAngleLength(x, y, ix, iy, &angle, &length);
        DrawOnView(view, curve, engine, 0);
        // A segment is stored as its middle, angle and half length, the last read through
        // GetRadius. From (0, 0) to (10, 0) the length is 10, so the middle is (5, 0) and the half
        // length 5. A curve whose own half length lies within 0.01 of that is reused instead of
        // the copy.
        const bool trimmed = std::fabs(length / 2.0f - curve->GetRadius()) > 0.01f;
        if (trimmed)
        {
            copy->SetX((x + ix) / 2.0f);
            copy->SetY((y + iy) / 2.0f);
            copy->SetAngle(angle);
            copy->SetRadius(length / 2.0f);
            DrawOnView(view, copy, engine, 0);
        }
        Keep(copy, curve, trimmed);
    }
    void TrimArc(CBddArc* copy, CBddArc* curve, float ix, float iy)
    {
        // Both angles are seen from the centre of the arc, first to the current point and then to
        // the crossing. Their difference can be negative, which NormaliseSweep sorts out.
        float a1 = DirectionAngle(curve->GetX(), curve->GetY(), x, y);
        float s = DirectionAngle(curve->GetX(), curve->GetY(), ix, iy) - a1;
        NormaliseSweep(a1, s);
        copy->SetAngle(a1);
        copy->SetSweepAngle(s);
        DrawOnView(view, curve, engine, 3);
        DrawOnView(view, copy, engine, 2);
        // Two points split the circle into two arcs and the angles alone cannot tell which is
        // wanted, so one is shown and the user decides. On no the other part is taken: a start of
        // 30 with a sweep of 270 becomes 300 with 90, which is normalised to run from -60 to 30.
        if (AskYesNoRes(view, kArcPartQuestion) == 0)
        {
            DrawOnView(view, copy, engine, 3);
            a1 += s;
            s = 360.0f - s;
        }
        DrawOnView(view, curve, engine, 0);
        NormaliseSweep(a1, s);
        copy->SetAngle(a1);
        copy->SetSweepAngle(s);
        DrawOnView(view, curve, engine, 0);
        DrawOnView(view, copy, engine, 0);
        // The direction of the original sweep does not count: -90 becomes 90, then 450, and comes
        // back as 90. The new sweep goes through the same normalising, and a difference of up to
        // 0.2 degrees still counts as the untouched curve.
        const float whole = NormalizeAngle360(std::fabs(curve->GetSweepAngle()) + 360.0f);
        Keep(copy, curve, std::fabs(NormalizeAngle360(std::fabs(s)) - whole) > 0.2f);
    }
    // The piece of curve from the current point to its crossing with next; the crossing becomes
    // the current point (it stays where the two do not cross).
    void Trim(CBdd* curve, CBdd* next, uint8_t layer, uint8_t lineType, uint8_t group)
    {
        // The work is done on a copy so that the curve in the drawing keeps its shape. Until Keep
        // takes it, the copy belongs to this method, and the early return below has to delete it.
        CBdd* copy = GestBddCloneEntity(curve);
        if (copy == nullptr)
            return;
        copy->SetLayer(layer);
        copy->SetLineType(lineType);
        copy->SetGroup(group);
        float ix = 0.0f, iy = 0.0f;
        auto* segment = dynamic_cast<CBddSeg*>(copy);
        auto* arc = dynamic_cast<CBddArc*>(copy);
        if ((segment == nullptr && arc == nullptr) || !Crossing(copy, next, ix, iy))
        {
            delete copy;
            return;
        }
        // The casts of curve hold because the copy is a clone of it and its type was checked
        // above.
        if (segment != nullptr)
            TrimSegment(segment, static_cast<CBddSeg*>(curve), ix, iy);
        else
            TrimArc(arc, static_cast<CBddArc*>(curve), ix, iy);
        // Moved only after the trimming, which reads x and y as the start of the piece.
        x = ix;
        y = iy;
    }
};
} // namespace

void SetSemiAutoProfileDialogs(SemiAutoProfileDialogs* dialogs) { g_dialogs = dialogs; }

CBdd* PickProfile(CWnd* view, CEG* engine)
{
    // The list option belongs to the shared selection, so it is changed for this pick alone and
    // restored before the result is looked at. The null result is what ends the loops of the
    // commands that pick profiles.
    const int32_t saved = CurSel.GetListOption();
    CurSel.SetListOption(kProfileCandidates);
    CBdd* profile = nullptr;
    float x = 0.0f, y = 0.0f;
    const int32_t picked =
        GestBddPickEntity(view, engine, des99::kTypeProfile, kPickProfilePrompt, &profile, &x, &y, nullptr);
    CurSel.SetListOption(saved);
    return picked != 0 ? profile : nullptr;
}

int32_t CreateSemiAutoProfile(CWnd* view, CEG* engine, CSuperBase* database, uint8_t layer, uint8_t lineType,
                              uint8_t group)
{
    if (view == nullptr || engine == nullptr || database == nullptr || database->GetCount() == 0)
        return 0;
    int32_t criterion = 0;
    if (g_dialogs == nullptr || !g_dialogs->RunSettings(view, criterion))
        return 0;
    // Redrawn before Clear, as the selection is the only record of which entities are still shown
    // as selected.
    for (int32_t i = 1; i <= CurSel.GetCount(); ++i)
        if (CBdd* selected = CurSel.GetAt(i))
            DrawOnView(view, selected, engine, 0);
    CurSel.Clear();

    int32_t made = 0;
    // Declared outside the loop so that the release at the end covers each break, whatever stage
    // the chain had reached.
    CListe chain;
    for (;;)
    {
        bool found = false;
        CBdd* start = PickDrawingCurve(view, engine, found);
        if (!found)
            break;
        if (start == nullptr)
            continue;
        const int32_t value = Attribute(start, criterion);
        ChainEnds ends;
        // The command also ends when no other entity shares the start's attribute, since nothing
        // could join the chain. The start is added after this test and so needs no unmarking here.
        if (value < 0 || !ends.Collect(database, start, criterion, value))
            break;
        AppendToChain(view, engine, chain, start);
        if (!ends.FindAtEnds(start))
            break;
        const ChainEnd end = FollowChain(view, engine, database, chain, ends, criterion, value);
        if (end != ChainEnd::Offer)
            break;
        if (AskYesNoRes(view, kCreateQuestion) != 0 &&
            CreateProfileFromList(view, engine, database, &chain, layer, lineType, group) != 0)
            made = 1;
        // Yes or no, the chain is emptied before the next start is picked; otherwise its members
        // would be part of the next profile.
        ReleaseChain(view, engine, chain);
    }
    ReleaseChain(view, engine, chain);
    return made;
}

int32_t CreateProfileFromPicks(CWnd* view, CEG* engine, CSuperBase* database, uint8_t layer, uint8_t lineType,
                               uint8_t group)
{
    if (database == nullptr)
        return 0;
    CListe chain;
    for (;;)
    {
        bool found = false;
        if (CBdd* picked = PickDrawingCurve(view, engine, found))
        {
            // The curves go in as picked: neither their attributes nor whether they touch is
            // checked at this point.
            chain.AddReference(picked);
            picked->SetMarked(1);
            continue;
        }
        if (found)
            continue;
        // Reached only when a pick gave nothing. Escape stops without a question; a yes goes back
        // to picking with the chain kept.
        if (InputCancelRequested || AskYesNoRes(view, kGoOnQuestion) == 0)
            break;
    }
    if (!InputCancelRequested && chain.GetCount() > 0 && AskYesNoRes(view, kCreateQuestion) != 0)
    {
        const int32_t made = CreateProfileFromList(view, engine, database, &chain, layer, lineType, group);
        ReleaseChain(view, engine, chain);
        return made;
    }
    ReleaseChain(view, engine, chain);
    return 0;
}

int32_t ToggleProfilesErased(CWnd* view, CSuperBase* database)
{
    if (database == nullptr)
        return 0;
    int32_t result = 0;
    for (int32_t key = 1; key <= database->GetCount(); ++key)
    {
        CBdd* entity = database->GetEntityAt(key);
        if (entity == nullptr || entity->GetType() != des99::kTypeProfile)
            continue;
        // Set before the view is looked at: without a view nothing changes, and the result just
        // tells whether the drawing holds a profile.
        result = 1;
        if (view == nullptr)
            continue;
        // The members keep their links: erased profiles are passed over wherever links are read,
        // and a restored profile must find its outline again.
        if (entity->IsErased())
        {
            entity->SetErased(0);
            entity->SetHidden(0);
        }
        else
        {
            entity->SetHidden(1);
            entity->SetErased(1);
        }
    }
    return result;
}

int32_t CreateProfileFromSelection(CWnd* view, CEG* engine, CSuperBase* database, uint8_t layer, uint8_t lineType,
                                   uint8_t group)
{
    const int32_t cursor = -1;
    CSelect criterion(kCrossingWindow, 5, 1, cursor);
    const int32_t selected = CurSel.GetCount();
    // A single selected entity is not taken as a selection: the user is then asked for a window,
    // as with none.
    if (selected < 2)
    {
        if (SelectListeEntites(view, engine, kCrossingWindow, &criterion, kWindowPrompt) == 0)
            return 0;
        return CreateProfileFromSelectionList(view, engine, database, &criterion, layer, lineType, group);
    }
    for (int32_t i = 1; i <= selected; ++i)
        if (CBdd* entity = CurSel.GetAt(i))
            criterion.AddEntity(entity, i);
    // On failure the selection is left as it was, so the user can add to it and try again.
    if (CreateProfileFromSelectionList(view, engine, database, &criterion, layer, lineType, group) == 0)
        return 0;
    CurSel.Clear();
    return 1;
}

int32_t HatchProfiles(CWnd* view, CEG* engine, CSuperBase* database, uint8_t layer, uint8_t lineType)
{
    if (view == nullptr || engine == nullptr || database == nullptr)
        return 0;
    // With more than one entity selected, CreateProfileFromSelection uses them and does not prompt
    // for a window. If it fails, the command falls through to picking profiles one by one.
    if (CurSel.GetCount() > 1 && CreateProfileFromSelection(view, engine, database, 0, 0, 0) != 0)
    {
        // The new profile is looked for at the last key of the database. Its type is checked, as
        // nothing returned from the creation says which entity it made.
        CBdd* profile = database->GetEntityAt(database->GetCount());
        if (profile != nullptr && profile->GetType() == des99::kTypeProfile)
        {
            HatchAndDraw(view, engine, database, profile, layer, lineType);
            CurSel.Clear();
            return 1;
        }
    }
    int32_t result = 0;
    while (CBdd* profile = PickProfile(view, engine))
    {
        HatchAndDraw(view, engine, database, profile, layer, lineType);
        result = 1;
    }
    return result;
}

int32_t ReportProfileProperties(CWnd* view, CEG* engine, CSuperBase* database, uint8_t layer)
{
    if (view == nullptr || engine == nullptr || database == nullptr)
        return 0;
    int32_t result = 0;
    while (CBdd* profile = PickProfile(view, engine))
    {
        // Counts as done from the pick on, whether or not a surface entity comes out of the
        // report.
        result = 1;
        CBdd* surface = nullptr;
        if (ReportProfile(engine, database, profile, &surface, layer, LineTypes::HalfCut, profile->GetGroup(), view) !=
                0 &&
            surface != nullptr)
            DrawOnView(view, surface, engine, 0);
    }
    return result;
}

int32_t OffsetProfile(CWnd* view, CEG* engine, CSuperBase* database, uint8_t group)
{
    if (view == nullptr || engine == nullptr || database == nullptr)
        return 0;
    const uint8_t pieceGroup = group != 0 ? group : static_cast<uint8_t>(engine->GetCurrentGroup());
    const LineType lineType = static_cast<LineType>(engine->GetCurrentLineType());
    int32_t result = 0;
    float distance = 0.0f;
    while (CBdd* profile = PickProfile(view, engine))
    {
        // The distance of the last round is offered as the default. When the prompt is left, it is
        // put back, so that a half-typed value is not carried to the next profile.
        const float previous = distance;
        if (AskFloatRes(view, kDistancePrompt, distance, previous) == 0)
        {
            distance = previous;
            continue;
        }
        // An offset of practically nothing would lay both copies on the profile itself, so the
        // user is sent back to the pick.
        if (std::fabs(distance) < 0.0001f)
            continue;
        CListAsso ordered;
        ordered = profile->GetAssoList();
        ProfileProgressOn() = true;
        // Works on a copy of the links, so a failed ordering leaves the profile's own list alone.
        // The progress display was switched on just before and has to be switched off on each way
        // out.
        if (OrderProfileMembers(ordered, profile) == 0)
        {
            ProfileProgressOff();
            break;
        }
        profile->SetAssoList(ordered);
        CListe plus, minus;
        const int32_t keepLineType = lineType == LineTypes::Cut ? 1 : 0;
        // A distance of 5 gives one set at 5 and one at -5. If the first fails the second is not
        // tried and minus stays empty, which DeletePieces accepts.
        const bool made = OffsetProfileMembers(profile, distance, &plus, pieceGroup, keepLineType, lineType) != 0 &&
                          OffsetProfileMembers(profile, -distance, &minus, pieceGroup, keepLineType, lineType) != 0;
        ProfileProgressOff();
        if (!made)
        {
            DeletePieces(plus);
            DeletePieces(minus);
            continue;
        }
        // The two sides are offered one after the other, and keeping either of them makes the
        // result 1.
        result |= OfferOffset(view, engine, database, plus);
        result |= OfferOffset(view, engine, database, minus);
    }
    return result;
}

int32_t CreateProfileAroundPoint(CWnd* view, CEG* engine, CSuperBase* database, uint8_t group, float tolerance)
{
    if (view == nullptr || engine == nullptr || database == nullptr)
        return 0;
    CVertex vertices;
    // Collected once for the whole command, so the count taken below stays valid for each point
    // given.
    vertices.AddFromDatabase(database);
    const int32_t count = vertices.GetCount();
    int32_t result = 0;
    float x = 0.0f, y = 0.0f;
    while (GestBddGetPoint(view, engine, &x, &y, kPointPrompt, kPointSnapping) != 0)
    {
        // The end point starts as the given point: FindNearestEntity receives it through ex and
        // ey.
        float sx = 0.0f, sy = 0.0f, ex = x, ey = y, fx = 0.0f, fy = 0.0f;
        int32_t direction = 0;
        int32_t pair = vertices.FindNearestEntity(&sx, &sy, &ex, &ey, &fx, &fy, &direction);
        // Vertices come in pairs counted from 1, with pair p at 2p - 1 and 2p. Pair 3 uses
        // vertices 5 and 6, so at least 6 must exist.
        if (pair < 1 || count < 2 * pair)
            continue;
        CListe chain;
        if (CBdd* first = vertices.GetEntityAt(2 * pair - 1))
            chain.AddReference(first);
        // Nothing has been marked or highlighted yet, so a failed walk can go on to the next point
        // without releasing the chain.
        if (WalkContourAroundPoint(&vertices, sx, sy, &pair, ex, ey, &chain, tolerance) == 0)
            continue;
        for (int32_t key = 1; key <= chain.GetCount(); ++key)
            DrawOnView(view, chain.GetEntityAt(key), engine, 2);
        if (AskYesNoRes(view, kCreateQuestion) != 0 &&
            CreateProfileFromList(view, engine, database, &chain, 1, LineTypes::Cut, group) != 0)
            result = 1;
        ReleaseChain(view, engine, chain);
    }
    return result;
}

float ProfilePointTolerance() { return static_cast<float>(GetProgramProfileReal("Preferences", "PRECPTINT", "0.03f")); }

int32_t RunProfileViewCommand(int32_t command, CWnd* view, CEG* engine, CSuperBase* database, CUndoRedo* undo)
{
    struct Entry
    {
        int32_t command;
        int32_t modeFlag; // -1: none
    };
    // A command needs a row here to be run at all, and a case in the switch below. A row without a
    // case would end in the default branch, which toggles the erased profiles.
    static constexpr Entry kEntries[] = {
        {SemiAutoProfileCommands::FromSelection, 37}, {SemiAutoProfileCommands::Hatch, 91},
        {SemiAutoProfileCommands::FromPicks, 95},     {SemiAutoProfileCommands::Report, 120},
        {SemiAutoProfileCommands::Offset, 125},       {SemiAutoProfileCommands::AroundPoint, 126},
        {SemiAutoProfileCommands::SemiAuto, 183},     {SemiAutoProfileCommands::TrimmedContour, 94},
        {SemiAutoProfileCommands::ToggleErased, -1},
    };
    const Entry* entry = nullptr;
    for (const Entry& e : kEntries)
        if (e.command == command)
            entry = &e;
    // -1 tells the caller that the command is not one of these, as opposed to 0 for a command that
    // did nothing.
    if (entry == nullptr)
        return -1;
    if (entry->modeFlag >= 0)
        SetModeFlag(entry->modeFlag);
    int32_t result = 0;
    // The cases leave by break and not by return, so that the mode flag set above is cleared at
    // the end.
    switch (command)
    {
    case SemiAutoProfileCommands::FromSelection:
        result = CreateProfileFromSelection(view, engine, database, 0, 0, 0);
        break;
    case SemiAutoProfileCommands::Hatch:
    {
        // The hatch may change the engine's current line type; the view's stays.
        const int32_t lineType = engine != nullptr ? engine->GetCurrentLineType() : 0;
        result = HatchProfiles(view, engine, database, 0, 0);
        if (engine != nullptr)
            engine->SetCurrentLineType(lineType);
        break;
    }
    case SemiAutoProfileCommands::FromPicks:
        result = CreateProfileFromPicks(view, engine, database, 0, 0, 0);
        break;
    case SemiAutoProfileCommands::Report:
        result = ReportProfileProperties(view, engine, database, 0);
        break;
    case SemiAutoProfileCommands::Offset:
        result = OffsetProfile(view, engine, database, 0);
        break;
    case SemiAutoProfileCommands::AroundPoint:
        result = CreateProfileAroundPoint(view, engine, database, 0, ProfilePointTolerance());
        break;
    case SemiAutoProfileCommands::TrimmedContour:
        result = TraceTrimmedContour(view, engine, database, 0, 0, 0);
        break;
    case SemiAutoProfileCommands::SemiAuto:
        // Checked here because the arguments are read from the engine before the called function
        // could test it.
        if (engine != nullptr)
            result = CreateSemiAutoProfile(view, engine, database, static_cast<uint8_t>(engine->GetCurrentLayer()),
                                           static_cast<uint8_t>(engine->GetCurrentLineType()),
                                           static_cast<uint8_t>(engine->GetCurrentGroup()));
        break;
    default:
        result = ToggleProfilesErased(view, database);
        break;
    }
    if (entry->modeFlag >= 0)
        ClearModeFlag(entry->modeFlag);
    if (result == 1 && undo != nullptr && database != nullptr)
        undo->SaveState(database, command);
    return result;
}

int32_t TraceTrimmedContour(CWnd* view, CEG* engine, CSuperBase* database, uint8_t layer, uint8_t lineType,
                            uint8_t group)
{
    if (view == nullptr || engine == nullptr || database == nullptr)
        return 0;
    // 0 stands for "not given" and is replaced by the engine's current setting.
    layer = layer != 0 ? layer : static_cast<uint8_t>(engine->GetCurrentLayer());
    lineType = lineType != 0 ? lineType : static_cast<uint8_t>(engine->GetCurrentLineType());
    group = group != 0 ? group : static_cast<uint8_t>(engine->GetCurrentGroup());
    TrimmedContour contour{view, engine, database, 0.0f, 0.0f, {}, {}};
    if (GestBddGetPoint(view, engine, &contour.x, &contour.y, kPointPrompt, kPointSnapping) == 0)
        return 0;
    if (CDC* dc = GetViewDrawingDC(view))
    {
        SelectPen(dc, 5);
        DrawSquareMark(dc, engine, contour.x, contour.y, 3);
        view->ReleaseDC(dc);
    }
    CBdd* curve = PickOwnCurve(view, engine);
    if (curve == nullptr)
        return 0;
    // A curve can be trimmed only when the one after it is known, so the last pick just marks
    // where the previous one ends. Picking A, B, C and A again trims A at B, B at C and C at A.
    for (;;)
    {
        CBdd* next = PickOwnCurve(view, engine);
        if (next == nullptr)
        {
            if (InputCancelRequested)
            {
                // The copies are already in the database, so Escape erases and hides them instead
                // of deleting them. The result is still 1 if there were some, because the database
                // has changed and an undo state is due.
                for (int32_t key = 1; key <= contour.created.GetCount(); ++key)
                {
                    CBdd* copy = contour.created.GetEntityAt(key);
                    copy->SetErased(1);
                    copy->SetHidden(1);
                }
                RedrawViewWindow(view);
                return contour.created.GetCount() > 0 ? 1 : 0;
            }
            if (AskYesNoRes(view, kGoOnQuestion) != 0)
                continue;
            for (CListe* list : {&contour.created, &contour.reused})
                for (int32_t key = 1; key <= list->GetCount(); ++key)
                    DrawOnView(view, list->GetEntityAt(key), engine, 2);
            RedrawViewWindow(view);
            return contour.created.GetCount() > 0 ? 1 : 0;
        }
        contour.Trim(curve, next, layer, lineType, group);
        // Moves on even when Trim made no piece; the current point then stays where it was and the
        // next piece starts from there.
        curve = next;
    }
}
