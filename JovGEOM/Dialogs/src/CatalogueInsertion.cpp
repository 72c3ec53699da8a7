/*
 * Places copies of a catalogue item in the drawing, one drag after another until a drag is
 * cancelled. Each copy is built from clones as a temporary sub-drawing, scaled and mirrored, then
 * dragged and, when a cut mode is set, laid onto the segment under it, which is cut open. It ends
 * up in the database either as that sub-drawing or as loose entities, with title block texts asked
 * on the way and one undo state saved per copy. The scale is settled once for all copies, while
 * the angle passes from each copy to the next.
 */
#include <Dialogs/CatalogueInsertion.h>

#include <Compound/CBddQuestionnaire.h>
#include <Compound/CBddSousDessin.h>
#include <Database/CBdd.h>
#include <Database/CBddTextCartouche.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <Input/MoveCopy.h>
#include <Compound/WholeDrawingTransforms.h>
#include <Files/DrawingInsertion.h>
#include <Geometry/MathFunctions.h>
#include <Database/CListe.h>
#include <Database/CSelect.h>
#include <Database/OffsetIntersections.h>
#include <Input/PickOperations.h>
#include <Input/PointInput.h>
#include <Database/Associations.h>
#include <Output/CEG.h>
#include <Compound/EntityWalk.h>
#include <Database/ValuePrompts.h>
#include <Compound/CUndoRedo.h>
#include <Services/ValuePrompt.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr int32_t kScalePrompt = 41493;
constexpr int32_t kUndoLabel = 32982;
constexpr int32_t kSegmentType = 1;
constexpr int32_t kTitleBlockType = 35;
constexpr int32_t kDrawNormal = 0;
constexpr int32_t kDrawErase = 3;
constexpr float kTiny = 0.001f;

bool HasTitleBlockText(CSuperBase* list)
{
    for (int32_t key = 1; list && key <= list->GetCount(); ++key)
        if (CBdd* e = list->GetEntityAt(key); e && e->GetType() == kTitleBlockType)
            return true;
    return false;
}

// Turns the contents about (cx, cy) from direction from to direction to (degrees) and gives the
// sub-drawing that angle.
void TurnSubDrawing(CBddSousDessin* sub, float cx, float cy, float from, float to)
{
    // The two directions are given as points 100 units from the centre: from 0 to 90 about the
    // origin, (100, 0) turns onto (0, 100).
    RotateBaseTwoPoints(sub->GetBase(), cx, cy, cx + 100.0f * CosDegF(from), cy + 100.0f * SinDegF(from),
                        cx + 100.0f * CosDegF(to), cy + 100.0f * SinDegF(to));
    sub->SetAngle(to);
}

// The entity takes the current attributes: the line type unless the current one is CUT or the
// entity's own is AXIS.
void TakeCurrentAttributes(CBdd* e, const CEG* engine)
{
    const LineType current = static_cast<LineType>(engine->GetCurrentLineType());
    if (current != LineTypes::Cut && e->GetLineType() != LineTypes::Axis)
        e->SetLineType(current);
    e->SetLayer(static_cast<uint8_t>(engine->GetCurrentLayer()));
    e->SetGroup(static_cast<uint8_t>(engine->GetCurrentGroup()));
}

// The segment becomes the part from (x1, y1) to (x2, y2).
void SetSegmentPart(CBdd* segment, float x1, float y1, float x2, float y2)
{
    // A segment is kept as its middle and half its length, so the ends (0, 0) and (10, 0) give the
    // middle (5, 0) and radius 5. The angle is not touched: both points must lie on the segment's
    // own line.
    segment->SetX((x1 + x2) / 2.0f);
    segment->SetY((y1 + y2) / 2.0f);
    segment->SetRadius(std::hypot(x2 - x1, y2 - y1) / 2.0f);
}

// One copy placed: 1; 0 when its drag was cancelled.
int32_t PlaceOneCopy(const CatalogueInsertion& in, float scale, bool first, float& previousAngle)
{
    CEG* engine = in.engine;
    auto content = std::make_unique<CSuperBase>();
    // Lists the same entities as content, which move into the sub-drawing below; the branch for
    // loose copies works on them through this list.
    CListe clones;
    for (int32_t key = 1; key <= in.item->GetCount(); ++key)
    {
        CBdd* clone = GestBddCloneEntity(in.item->GetEntityAt(key));
        if (!clone)
            continue;
        clones.AddReference(clone);
        content->AddEntity(clone);
        clone->SetLayer(static_cast<uint8_t>(engine->GetCurrentLayer()));
        clone->SetGroup(static_cast<uint8_t>(engine->GetCurrentGroup()));
    }
    // An item stored without a scale keeps its own size.
    if (scale != in.storedScale && in.storedScale != 0.0f && std::isfinite(scale / in.storedScale))
        ScaleBaseEntities(content.get(), 0.0f, 0.0f, 0.0f, 0.0f, scale / in.storedScale);
    if (in.mirror)
        MirrorBaseEntities(content.get(), nullptr, 0.0f, 0.0f, 180.0f, 1);
    // content is empty after release(), and the sub-drawing branch still needs to reach the
    // entities.
    CSuperBase* contents = content.get();
    auto sub = std::make_unique<CBddSousDessin>(0.0f, 0.0f, 0.0f, scale, scale, in.catalogueName, content.release(), 0,
                                                CListAsso(), static_cast<uint8_t>(engine->GetCurrentLayer()),
                                                static_cast<LineType>(engine->GetCurrentLineType()),
                                                static_cast<uint8_t>(engine->GetCurrentGroup()));
    // Item numbers count from 0 here and from 1 in the reference.
    sub->SetCatalogueRef(in.catalogueNumber, in.itemNumber + 1);
    sub->SetMirrored(in.mirror ? 1 : 0);
    // Every copy after the first starts at the angle the one before ended with.
    if (!first)
        TurnSubDrawing(sub.get(), 0.0f, 0.0f, sub->GetAngle(), previousAngle);

    CListe drag;
    drag.AddReference(sub.get());
    engine->SetLastPoint(0.0f, 0.0f);
    float x = 0.0f, y = 0.0f;
    // x and y receive the point where the drag ended. Returning 0 on a cancelled drag ends the
    // loop in InsertCatalogueItem.
    if (!DeplaceListEntite(in.view, engine, in.database, &drag, 0, 0, &x, &y))
    {
        // clones is declared before sub and so destroyed after it; both lists are emptied first so
        // that they keep no pointers to entities that are gone.
        drag.RemoveAll();
        clones.RemoveAll();
        return 0;
    }
    // A cut mode of -1 means that the item cuts nothing.
    if (in.cutMode != -1.0f)
        LayCatalogueCopyOntoSegment(in.view, engine, in.database, sub.get(), x, y, CatalogueCutFraction(in.cutMode),
                                    scale);
    // Read after the laying, so the next copy also starts with an angle taken over from a segment.
    previousAngle = sub->GetAngle();

    if (in.copy)
    {
        // Taken before the questionnaire is appended to clones: keys above count are additions to
        // be deleted, keys up to count are the copy.
        const int32_t count = clones.GetCount();
        std::vector<CBdd*> kept;
        for (int32_t key = 1; key <= count; ++key)
            kept.push_back(clones.GetEntityAt(key));
        if (HasTitleBlockText(&clones))
        {
            // Asking ties each title block text to the questionnaire, so the links are kept aside
            // and put back afterwards.
            std::vector<CListAsso> links;
            for (CBdd* e : kept)
                links.push_back(e->GetAssoList());
            // The returned string is not needed here, because the answers are also written into
            // the texts themselves.
            AskTitleBlockTexts(in.view, &clones);
            // The questionnaire only asked: it goes, and the copies keep no link to it.
            for (std::size_t i = 0; i < kept.size(); ++i)
                kept[i]->SetAssoList(links[i]);
            for (int32_t key = count + 1; key <= clones.GetCount(); ++key)
                delete clones.GetEntityAt(key);
        }
        for (CBdd* e : kept)
        {
            // Cloned once more, since the entities in kept still belong to the sub-drawing, which
            // is destroyed on return.
            CBdd* placed = GestBddCloneEntity(e);
            if (!placed)
                continue;
            TakeCurrentAttributes(placed, engine);
            in.database->AddEntity(placed);
            DrawOnView(in.view, placed, engine, kDrawNormal);
        }
        if (in.undo)
            in.undo->SaveState(in.database, kUndoLabel);
        // The sub-drawing and its contents go; the copies stay.
    }
    else
    {
        // Ownership leaves sub here and passes to the database with AddEntity below.
        CBddSousDessin* placed = sub.release();
        TakeCurrentAttributes(placed, engine);
        // The sub-drawing itself takes the current line type even when it is CUT, which
        // TakeCurrentAttributes leaves out.
        placed->SetLineType(static_cast<LineType>(engine->GetCurrentLineType()));
        // With CUT current the contents keep their line types; their layer and group were already
        // set when they were cloned.
        if (engine->GetCurrentLineType() != LineTypes::Cut)
            for (int32_t key = 1; key <= contents->GetCount(); ++key)
                if (CBdd* e = contents->GetEntityAt(key))
                    TakeCurrentAttributes(e, engine);
        in.database->AddEntity(placed);
        if (HasTitleBlockText(contents))
            placed->SetTitleBlockAnswers(AskTitleBlockTexts(in.view, contents));
        // Saved after the answers are stored, so the undo state holds the copy with its texts
        // filled in.
        if (in.undo)
            in.undo->SaveState(in.database, kUndoLabel);
        DrawOnView(in.view, placed, engine, kDrawNormal);
    }
    drag.RemoveAll();
    clones.RemoveAll();
    return 1;
}
} // namespace

float CatalogueCutFraction(float cutMode)
{
    // The fraction is the share of the gap that lies behind the anchor: mode 1 puts the gap ahead
    // of it, mode 3 behind it, and any other mode centres it.
    if (cutMode == 1.0f)
        return 0.0f;
    if (cutMode == 3.0f)
        return 1.0f;
    return 0.5f;
}

void LayCatalogueCopyOntoSegment(CWnd* view, CEG* engine, CSuperBase* database, CBddSousDessin* sub, float x, float y,
                                 float fraction, float scale)
{
    CBdd* segment = nullptr;
    // Without a segment at the drop point the copy simply stays where it was dropped.
    if (!GestBddFindEntityAt(view, engine, kSegmentType, x, y, &segment, database) || !segment)
        return;
    const float a = sub->GetAngle();
    const float b = segment->GetAngle();
    const float n = NormalizeAngle360(a + 360.0f);
    // Compared modulo 180, since a segment has no front: a copy at 210 on a segment at 30 already
    // lies along it and is not turned.
    if (NormalizeAngle180(b) != NormalizeAngle180(n))
    {
        // The segment's angle is used as it stands within 90 degrees of the copy's, and reversed
        // otherwise: n = 200 and b = 10 give 190.
        const float turned = (b - n >= -90.0f && b - n <= 90.0f) ? b : NormalizeAngle360(b + 180.0f);
        // Erased while it still has its old angle, or the old picture would stay on the view; the
        // caller draws the copy once it is placed.
        DrawOnView(view, sub, engine, kDrawErase);
        TurnSubDrawing(sub, x, y, a, turned);
    }
    // The anchor: the foot of the perpendicular from (x, y) on the segment's line.
    float ax = x, ay = y;
    float d = 0.0f;
    // If the distance or the intersection cannot be found, the anchor stays at the drop point.
    if (DistancePointToLine(segment->GetX(), segment->GetY(), b, x, y, &d))
    {
        std::unique_ptr<CBdd> perpendicular(GestBddCloneEntity(segment));
        if (perpendicular)
        {
            perpendicular->SetX(x);
            perpendicular->SetY(y);
            perpendicular->SetAngle(NormalizeAngle360(b + 90.0f));
            // The radius is half the length, so the helper line reaches 2d to either side of (x,
            // y), enough to cross a line at distance d.
            perpendicular->SetRadius(2.0f * d);
            float fx = x, fy = y;
            if (IntersectOffsetLines(segment, perpendicular.get(), 0.0f, 0.0f, &fx, &fy))
            {
                ax = fx;
                ay = fy;
            }
        }
    }
    const float m = NormalizeAngle360(sub->GetAngle() + 360.0f);
    const float ux = CosDegF(m), uy = SinDegF(m);
    float e1x, e1y, e2x, e2y;
    SegmentEndsFromMiddle(segment->GetX(), segment->GetY(), b, segment->GetRadius(), &e1x, &e1y, &e2x, &e2y);
    // The ends are sorted along the copy's direction, not the segment's. When the two directions
    // are opposite, as with b = 0 and m = 180, the ends swap roles.
    const bool along = std::fabs(b - m) < kTiny;
    const float rx = along ? e1x : e2x, ry = along ? e1y : e2y; // rear end
    const float fx = along ? e2x : e1x, fy = along ? e2y : e1y; // front end
    // The gap is as long as the scale, measured along (ux, uy). With scale 10 and the anchor at 0,
    // it runs from -5 to 5 for fraction 0.5, from 0 to 10 for 0 and from -10 to 0 for 1.
    const float g1x = ax - ux * scale * fraction, g1y = ay - uy * scale * fraction;
    const float g2x = ax + ux * scale * (1.0f - fraction), g2y = ay + uy * scale * (1.0f - fraction);
    // Tested before the segment is shortened below: a gap that runs past the front end leaves no
    // front part.
    const bool frontRemains =
        IsPointOnSegment(segment->GetX(), segment->GetY(), b, segment->GetRadius(), g2x, g2y, 1, kTiny) != 0;

    DrawOnView(view, segment, engine, kDrawErase);
    // Cloned while the segment is still whole and unmarked, so that the front part carries its
    // attributes.
    std::unique_ptr<CBdd> front(frontRemains ? GestBddCloneEntity(segment) : nullptr);
    // A gap that starts behind the rear end leaves no rear part (it must not grow the segment
    // backwards).
    const float rearLength = (g1x - rx) * ux + (g1y - ry) * uy;
    SetSegmentPart(segment, rx, ry, g1x, g1y);
    if (rearLength < kTiny || segment->GetRadius() < kTiny)
    {
        // With no rear part left, the segment stays in the database, marked as hidden and erased,
        // and is not drawn again.
        segment->SetHidden(1);
        segment->SetErased(1);
    }
    else
        DrawOnView(view, segment, engine, kDrawNormal);
    if (front)
    {
        SetSegmentPart(front.get(), g2x, g2y, fx, fy);
        // A front part of no length is not added, and its clone is freed with front.
        if (front->GetRadius() > kTiny)
        {
            front->SetHidden(0);
            front->SetErased(0, 0);
            DrawOnView(view, front.get(), engine, kDrawNormal);
            database->AddEntity(front.release());
        }
    }
    CListe moved;
    moved.AddReference(sub);
    // The copy moves last, from the drop point to the anchor, because the steps above still
    // measure from the drop point.
    MoveBaseEntities(&moved, x, y, ax, ay, 0.0f);
    moved.RemoveAll();
}

std::string AskTitleBlockTexts(CWnd* view, CSuperBase* list)
{
    // The list takes the questionnaire at the end, and the caller decides its fate: the
    // sub-drawing keeps it among its contents, the loose copies delete it.
    auto* questionnaire = new CBddQuestionnaire(0.0f, 0.0f, 0.0f, 0.0f, 0, CListAsso(), 0, LineTypes::None, 0);
    std::vector<CBddTextCartouche*> texts;
    for (int32_t key = 1; key <= list->GetCount(); ++key)
        if (auto* t = dynamic_cast<CBddTextCartouche*>(list->GetEntityAt(key)); t && t->GetType() == kTitleBlockType)
            texts.push_back(t);
    const auto n = static_cast<int32_t>(texts.size());
    questionnaire->SetCount(n);
    for (int32_t j = 0; j < n; ++j)
    {
        CBddTextCartouche* t = texts[static_cast<std::size_t>(j)];
        // The link runs both ways, with association kind 1 from the text and kind 5 from the
        // questionnaire.
        GestBddAddAssociation(t, 1, questionnaire);
        GestBddAddAssociation(questionnaire, 5, t);
        const std::string whole = t->GetText();
        const QuestionText parts = SplitQuestionText(whole);
        // With "|P" the whole text is the question; with a "|" alone, the part before it.
        const bool kept = whole.find("|P") != std::string::npos;
        // Questions and answers count from 1, texts from 0.
        questionnaire->SetQuestion(j + 1, kept ? whole : parts.question, -1);
        questionnaire->SetAnswer(j + 1, parts.defaultAnswer);
        t->SetText(parts.defaultAnswer);
    }
    list->AddEntity(questionnaire);
    // Without a prompt provider the answers stay at the defaults set above.
    if (ValuePromptProvider* prompts = GetValuePromptProvider())
        prompts->AskQuestionnaire(view, *questionnaire);
    std::string answers;
    for (int32_t j = 1; j <= n; ++j)
    {
        // Each answer is closed by a backslash, so A and B give "A\B\" and a list without title
        // block texts gives an empty string. The order is that of the texts in the list.
        answers += questionnaire->GetAnswer(j) + "\\";
        texts[static_cast<std::size_t>(j - 1)]->SetText(questionnaire->GetAnswer(j));
    }
    return answers;
}

int32_t InsertCatalogueItem(const CatalogueInsertion& in)
{
    // -1 means that placing never began; 0 means that the first drag was cancelled.
    if (!in.item || !in.engine || !in.database)
        return -1;
    float scale = in.defaultScale;
    if (!in.keepScale && !AskFloatRes(in.view, kScalePrompt, scale, in.defaultScale))
        return -1;
    const auto show = [&in](bool shown) {
        if (in.hideWhilePlacing && in.showWindow)
            in.showWindow(shown);
    };
    // The window stays hidden for the whole series of copies, not for each drag, and comes back
    // after the loop.
    show(false);
    if (in.hideWhilePlacing && in.keepScale)
    {
        // One point first, as the browser asks it; what it gives is not used.
        float px = 0.0f, py = 0.0f;
        GestBddGetPoint(in.view, in.engine, &px, &py, 0, 100);
    }
    int32_t placed = 0;
    float previousAngle = 0.0f;
    // previousAngle lives outside the loop because each copy reads it and then replaces it.
    while (PlaceOneCopy(in, scale, placed == 0, previousAngle))
        ++placed;
    show(true);
    return placed;
}
