#include <Operations/DieBoardFrames.h>

#include <Compound/CBddBoisImpose.h>
#include <Compound/DieBoardOutline.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Framework/CWnd.h>
#include <Database/CSelect.h>
#include <Output/CEG.h>
#include <Database/ValuePrompts.h>

#include <functional>
#include <vector>

namespace
{
constexpr int32_t ReplaceQuestion = 3072;
constexpr uint8_t FrameLayer = 255;
constexpr uint8_t AutomaticGroup = 1;

// The live die-board formats of the base, taken before any frame segment is added.
std::vector<CBddBoisImpose*> DieBoardFormats(CSuperBase& base)
{
    std::vector<CBddBoisImpose*> formats;
    const int32_t count = base.GetCount();
    for (int32_t i = 1; i <= count; ++i)
        if (auto* format = dynamic_cast<CBddBoisImpose*>(base.GetEntityAt(i)); format && !format->IsErased())
            formats.push_back(format);
    return formats;
}

int32_t ReplaceFormats(CSuperBase& base, uint8_t group, const std::function<bool()>& accept)
{
    int32_t replaced = 0;
    for (CBddBoisImpose* format : DieBoardFormats(base))
    {
        if (!accept())
            continue;
        GestBddCadreBois(&base, format->GetX() + format->GetSizeX() / 2.0f, format->GetY(), format->GetSizeX(),
                         format->GetSizeY(), FrameLayer, group, format->GetLineType());
        format->SetErased(1, 1);
        format->SetHidden(1);
        replaced = 1;
    }
    return replaced;
}
} // namespace

int32_t GestBddBoisVersCoupes(CWnd* pCWnd, CEG* pEG, CSuperBase* base)
{
    if (!pCWnd || !pEG || !base)
        return 0;
    CDC* dc = GetViewDrawingDC(pCWnd);
    const int32_t result = ReplaceFormats(*base, static_cast<uint8_t>(pEG->GetCurrentGroup()),
                                          [&] { return AskYesNoRes(pCWnd, ReplaceQuestion) == 1; });
    if (dc)
        pCWnd->ReleaseDC(dc);
    return result;
}

int32_t GestBddBoisVersCoupesAuto(CSuperBase* base)
{
    if (!base)
        return 0;
    return ReplaceFormats(*base, AutomaticGroup, [] { return true; });
}

void GestBddCadreBois(CSuperBase* base, float cx, float y, float width, float height, uint8_t layer, uint8_t group,
                      LineType lineType)
{
    if (!base)
        return;
    for (const DieBoardStroke& stroke : DieBoardOutline(cx, y, width, height))
        GestBddAjouteSegment(base, layer, group, lineType, 0, stroke.cx, stroke.cy, stroke.angle, stroke.halfLength);
}

void GestBddAjouteSegment(CSuperBase* base, uint8_t layer, uint8_t group, LineType lineType, int32_t /*unused*/,
                          float x, float y, float angle, float halfLength)
{
    if (base)
        base->AddEntity(new CBddSeg(x, y, angle, halfLength, 0, CListAsso(), layer, lineType, group, 0, 0));
}
