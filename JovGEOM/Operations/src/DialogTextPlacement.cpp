#include <Operations/DialogTextPlacement.h>

#include <Database/CBddText.h>
#include <Database/CBddTextCartouche.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Operations/RecentTexts.h>
#include <Input/MoveCopy.h>
#include <Services/ProgramProfile.h>
#include <Geometry/MathFunctions.h>
#include <Input/CInputView.h>
#include <Database/CListe.h>
#include <Input/CSAISIE.h>
#include <Database/CSelect.h>
#include <Input/ShapeTools.h>
#include <Operations/PlacementCommands.h>
#include <Output/CEG.h>
#include <Profile/CProfile.h>
#include <Compound/CUndoRedo.h>

#include <cmath>
#include <memory>

namespace
{
constexpr int32_t SegmentCursor = 124;
constexpr int32_t PointInputMode = 100;
constexpr int32_t TextCommand = 32797;
constexpr int32_t LeftLabelOrigin = 1;
constexpr int32_t RightLabelOrigin = 3;

template <class Text>
CBdd* NewText(const DialogTextRequest& r, const std::string& text, CEG* engine)
{
    const CTextSettings& s = r.settings;
    // The older drawing format has no outline fonts.
    const bool outline =
        s.useWindowsFont != 0 && GetProgramProfile().GetProfileInt("Preferences", "FichiersForcerV8", 0) == 0;
    return new Text(0.0f, 0.0f, s.orientation, s.size, 0, CListAsso(), static_cast<uint8_t>(engine->GetCurrentLayer()),
                    static_cast<LineType>(engine->GetCurrentLineType()),
                    static_cast<uint8_t>(engine->GetCurrentGroup()), s.style != 0 ? -15.0f : 0.0f,
                    static_cast<uint8_t>(s.labelOrigin + 1), 1, text, outline ? s.faceName : std::string(),
                    outline ? s.fontWeight : 400, outline ? s.underline : 0);
}

void SetLabelOrigin(CBdd* entity, int32_t labelOrigin)
{
    if (auto* text = dynamic_cast<CBddText*>(entity))
        text->SetLorg(static_cast<uint8_t>(labelOrigin));
    else if (auto* titleBlock = dynamic_cast<CBddTextCartouche*>(entity))
        titleBlock->SetLorg(static_cast<uint8_t>(labelOrigin));
}

// Moves the text onto its place as the request says: false when the user abandoned it.
bool Place(CInputView* view, CEG* engine, CSuperBase* base, const DialogTextRequest& r, CBdd* entity)
{
    if (r.settings.alignOnLine != 0)
    {
        CSAISIE input(view, engine, SegmentCursor, PointInputMode);
        input.SetStatusCallback([](float, float, CEG*, CDC*) { ShowSelectPrompt(); });
        float x = 0.0f, y = 0.0f, segmentAngle = 0.0f;
        const bool given = input.GetPoint(x, y) != 0;
        input.Reset();
        if (!given || !FootOnSegmentAt(view, engine, base, x, y, segmentAngle))
            return false;
        float angle = 0.0f;
        SegmentTextPlacement(segmentAngle, r.settings.lineDistance, x, y, angle);
        entity->SetX(x);
        entity->SetY(y);
        entity->SetAngle(angle);
        return true;
    }
    if (r.numbering.leaderLine != 0)
    {
        float x = 0.0f, y = 0.0f;
        CBdd* leader = SingleSegmentTool(view, engine, base, 0, 0, 0, 0, &x, &y);
        if (leader == nullptr)
            return false;
        entity->SetX(x);
        entity->SetY(y);
        SetLabelOrigin(entity, leader->GetX() > x ? RightLabelOrigin : LeftLabelOrigin);
        return true;
    }
    CListe list;
    list.AddReference(entity);
    engine->SetLastPoint(0.0f, 0.0f);
    const bool placed = DeplaceListEntite(view, engine, base, &list, 0, 0) != 0;
    list.RemoveAll();
    return placed;
}
} // namespace

std::string TextWithVariable(const DialogTextRequest& request)
{
    if (request.titleBlock == 0 || request.variable.empty())
        return request.text;
    return request.text + "|" + request.variable + (request.secondMarker != 0 ? "|P" : "");
}

void SegmentTextPlacement(float segmentAngle, float distance, float& x, float& y, float& textAngle)
{
    textAngle = NormalizeAngle180(segmentAngle < 0.0f ? segmentAngle + 360.0f : segmentAngle);
    if (textAngle < 0.0f)
        textAngle = NormalizeAngle180(textAngle + 180.0f);
    const float side = textAngle <= 90.0f ? textAngle + 90.0f : textAngle - 90.0f;
    const float d = std::fabs(distance);
    x += d * CosDegF(side);
    y += d * SinDegF(side);
}

int32_t PlaceDialogTexts(CWnd* view, CEG* engine, CSuperBase* base, CUndoRedo* undo, const DialogTextRequest& request)
{
    auto* inputView = dynamic_cast<CInputView*>(view);
    if (inputView == nullptr || engine == nullptr || base == nullptr)
        return 0;
    if (request.text.empty() && request.numbering.numbering == 0)
        return 0;
    AddRecentText(request.text);
    const std::string blank = request.numbering.leaderLine != 0 ? " " : "";
    return ForEachNumberedText(TextWithVariable(request), request.numbering, [&](const std::string& numbered) {
        const std::string text = blank + numbered + blank;
        std::unique_ptr<CBdd> entity(request.titleBlock != 0 ? NewText<CBddTextCartouche>(request, text, engine)
                                                             : NewText<CBddText>(request, text, engine));
        if (!Place(inputView, engine, base, request, entity.get()))
            return false;
        entity->SetLayer(static_cast<uint8_t>(engine->GetCurrentLayer()));
        entity->SetGroup(static_cast<uint8_t>(engine->GetCurrentGroup()));
        entity->SetLineType(static_cast<LineType>(engine->GetCurrentLineType()));
        CBdd* added = entity.release();
        base->AddEntity(added);
        DrawOnView(view, added, engine, 0);
        if (undo != nullptr)
            undo->SaveState(base, TextCommand);
        return true;
    });
}
