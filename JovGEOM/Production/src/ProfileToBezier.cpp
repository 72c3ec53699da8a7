#include <Production/ProfileToBezier.h>

#include <Database/CBdd.h>
#include <Database/CBddArc.h>
#include <Database/CBddBezier.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Database/ModeFlags.h>
#include <Des99Format/Des99Format.h>
#include <Database/CBezierCurve.h>
#include <Geometry/MathFunctions.h>
#include <Database/CBezierConfig.h>
#include <Database/CCurrentSelect.h>
#include <Database/CSelect.h>
#include <Input/PickOperations.h>
#include <Database/Associations.h>
#include <Compound/SingularPoints.h>
#include <Output/CEG.h>
#include <Production/ProfileStructure.h>
#include <Production/SemiAutoProfiles.h>
#include <Database/ValuePrompts.h>
#include <Compound/CUndoRedo.h>

#include <cmath>
#include <new>

namespace
{
constexpr int32_t kReplaceQuestion = 213;
constexpr float kClosedTolerance = 0.001f;

// The ordered members first, then the profile's links of other kinds (its hatches, its report
// surfaces), which the ordering drops but the profile must keep.
void StoreOrdered(CBdd* profile, const CListAsso& ordered)
{
    CListAsso old;
    old = profile->GetAssoList();
    CListAsso merged;
    merged = ordered;
    for (int32_t i = 1; i <= old.GetCount(); ++i)
        if (old.GetKindAt(i) != ASSO_ENT)
            merged.Add(old.GetKindAt(i), old.GetTargetAt(i));
    profile->SetAssoList(merged);
}

// Gives the closing node the handles the other nodes get: built as the middle node of the chain
// (last span's start, first start, first span's end).
void SmoothClosingNode(CBezierCurve& curve)
{
    const int32_t last = curve.GetCount() - 1;
    CBezierCurve scratch;
    const CJovPoint before = curve.GetAt(last).GetStart();
    const CJovPoint node = curve.GetAt(0).GetStart();
    const CJovPoint after = curve.GetAt(0).GetEnd();
    scratch.AppendNode(&before);
    scratch.AppendNode(&node);
    scratch.AppendNode(&after);
    scratch.RemoveFirst();
    if (scratch.GetCount() < 2)
        return;
    CBezier first = curve.GetAt(0);
    CBezier end = curve.GetAt(last);
    // One span closed on itself is both the first and the last: both handles go on it.
    first.SetControl1(scratch.GetAt(1).GetControl1());
    if (last == 0)
        first.SetControl2(scratch.GetAt(0).GetControl2());
    curve.SetAt(0, first);
    if (last > 0)
    {
        end.SetControl2(scratch.GetAt(0).GetControl2());
        curve.SetAt(last, end);
    }
}
} // namespace

bool BuildProfileCurve(CBdd* profile, CBezierCurve& curve)
{
    curve.RemoveAll();
    if (!profile)
        return false;
    for (CBdd* member : ProfileMembers(profile))
    {
        const int32_t direction = member ? ProfileMemberDirection(member, profile) : 0;
        if (direction == 0)
            continue;
        // The first member that adds anything brings the entry point (and the seed span), so
        // that a leading member without a link does not cost the chain its start.
        const bool first = curve.GetCount() == 0;
        const int32_t type = member->GetType();
        if (type == des99::kTypeSegment || type == des99::kTypeArc)
        {
            float sx = 0.0f, sy = 0.0f, ex = 0.0f, ey = 0.0f;
            if (!GestBddGetEntityEnds(member, &sx, &sy, &ex, &ey))
                continue;
            if (direction < 0)
            {
                std::swap(sx, ex);
                std::swap(sy, ey);
            }
            if (first)
                curve.AppendNode(sx, sy);
            if (type == des99::kTypeArc)
            {
                const auto* arc = static_cast<const CBddArc*>(member);
                float x0 = 0.0f, y0 = 0.0f, qx = 0.0f, qy = 0.0f;
                ArcEndPoints(arc->GetX(), arc->GetY(), arc->GetAngle(), arc->GetRadius(), arc->GetSweepAngle() / 2.0f,
                             &x0, &y0, &qx, &qy);
                curve.AppendNode(qx, qy);
            }
            curve.AppendNode(ex, ey);
        }
        else if (type == des99::kTypeBezier)
        {
            CBezierCurve own(static_cast<const CBddBezier*>(member)->GetCurve());
            if (own.GetCount() == 0)
                continue;
            if (direction < 0)
                own.Reverse();
            // The first member's first span stands as the seed the chain drops at the end, so the
            // chain starts with that span itself.
            if (first)
                curve.Append(own.GetAt(0));
            curve.AppendCurve(own);
        }
    }
    if (curve.GetCount() == 0)
        return false;
    curve.RemoveFirst();
    if (curve.GetCount() == 0)
        return false;
    const CJovPoint p0 = curve.GetAt(0).GetStart();
    const CJovPoint pn = curve.GetAt(curve.GetCount() - 1).GetEnd();
    if (std::fabs(p0.GetX() - pn.GetX()) < kClosedTolerance && std::fabs(p0.GetY() - pn.GetY()) < kClosedTolerance &&
        GetBezierConfig().ControlesSymetriques)
        SmoothClosingNode(curve);
    return true;
}

int32_t ConvertProfileToBezier(CWnd* view, CEG* engine, CSuperBase* database, uint8_t /*layer*/, uint8_t /*lineType*/,
                               uint8_t /*group*/)
{
    if (!view || !database)
        return 0;
    int32_t result = 0;
    for (;;)
    {
        CBdd* profile = PickProfile(view, engine);
        if (!profile)
            return result;
        CListAsso ordered;
        ordered = profile->GetAssoList();
        if (!OrderProfileMembers(ordered, profile))
            return result;
        StoreOrdered(profile, ordered);
        CBezierCurve curve;
        if (!BuildProfileCurve(profile, curve))
            continue;
        const uint8_t layer = engine ? static_cast<uint8_t>(engine->GetCurrentLayer()) : 0;
        const uint8_t lineType = engine ? static_cast<uint8_t>(engine->GetCurrentLineType()) : 0;
        const uint8_t group = engine ? static_cast<uint8_t>(engine->GetCurrentGroup()) : 0;
        // Entities come from their own pool, which has no form that answers null.
        CBddBezier* bezier = nullptr;
        try
        {
            bezier = new CBddBezier(curve, 0, CListAsso(), layer, lineType, group);
        }
        catch (const std::bad_alloc&)
        {
            return result;
        }
        database->AddEntity(bezier);
        result = 1;
        DrawOnView(view, bezier, engine, 0);
        if (AskYesNoRes(view, kReplaceQuestion))
        {
            for (CBdd* member : ProfileMembers(profile))
            {
                if (!member)
                    continue;
                GestBddCutAssociations(member, nullptr);
                member->SetErased(1, 1);
                member->SetHidden(1);
                DrawOnView(view, member, engine, 3);
            }
            profile->SetErased(1, 0);
            DrawOnView(view, bezier, engine, 0);
        }
    }
}

int32_t RunProfileToBezierViewCommand(CWnd* view, CEG* engine, CSuperBase* database, CUndoRedo* undo)
{
    constexpr int32_t kCommand = 33406;
    constexpr int32_t kModeFlag = 173;
    SetModeFlag(kModeFlag);
    const int32_t result = ConvertProfileToBezier(view, engine, database, 0, 0, 0);
    ClearModeFlag(kModeFlag);
    if (result == 1 && undo)
        undo->SaveState(database, kCommand);
    return result;
}
