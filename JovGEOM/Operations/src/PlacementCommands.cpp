#include <Operations/PlacementCommands.h>

#include <Database/CBdd.h>
#include <Des99Format/Des99Format.h>
#include <Operations/RecentTexts.h>
#include <Input/TextSettings.h>
#include <Geometry/MathFunctions.h>
#include <Input/CInputView.h>
#include <Input/CSAISIE.h>
#include <Database/CSelect.h>
#include <Database/OffsetIntersections.h>
#include <Input/PickOperations.h>
#include <Input/PointInput.h>
#include <Input/PointPairInput.h>
#include <Input/ShapeTools.h>
#include <Operations/EntityDialogs.h>
#include <Services/NullArgumentTrace.h>
#include <Output/CEG.h>
#include <Services/StatusMessage.h>

#include <cmath>
#include <string>

namespace
{
constexpr int32_t PointInputMode = 100;
constexpr int32_t ParallelTextCursor = 124;
constexpr int32_t FreeTextCursor = 161;
constexpr int32_t TextDialogTemplate = 227;
constexpr int32_t SelectPrompt = 41455;
constexpr int32_t TextPositionPrompt = 3076;
constexpr int32_t TypeTextPrompt = 3077;

// The view's surface for one drawing, given back at once: the view repaints itself with a
// painter of its own between the inputs, which a surface held for the whole command would block.
class ViewSurface
{
public:
    explicit ViewSurface(CWnd* view) : m_view(view), m_dc(GetViewDrawingDC(view)) {}
    ~ViewSurface()
    {
        if (m_dc != nullptr)
            m_view->ReleaseDC(m_dc);
    }
    ViewSurface(const ViewSurface&) = delete;
    ViewSurface& operator=(const ViewSurface&) = delete;
    CDC* get() const { return m_dc; }

private:
    CWnd* m_view;
    CDC* m_dc;
};

// The point at which a parallel text stands: the foot on the segment picked at (x, y), moved
// and with the text's angle set on the engine. False when no segment lies there.
bool PlaceOnSegment(CWnd* view, CEG* engine, CSuperBase* base, float& x, float& y)
{
    float segmentAngle = 0.0f;
    if (!FootOnSegmentAt(view, engine, base, x, y, segmentAngle))
        return false;
    float angle = 0.0f;
    ParallelTextPlacement(segmentAngle, TextSettings.lineDistance, x, y, angle);
    engine->SetImposedDirection(angle);
    return true;
}
} // namespace

bool FootOnSegmentAt(CWnd* view, CEG* engine, CSuperBase* base, float& x, float& y, float& segmentAngle)
{
    CBdd* segment = nullptr;
    if (GestBddFindEntityAt(view, engine, des99::kTypeSegment, x, y, &segment, base) == 0 || segment == nullptr)
        return false;
    BddTest(view, engine);
    float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
    SegmentEndsFromMiddle(segment->GetX(), segment->GetY(), segment->GetAngle(), segment->GetRadius(), &x1, &y1, &x2,
                          &y2);
    float footX = x, footY = y;
    // A segment without length has no line: the text stands at the point clicked.
    PerpendicularFootOnLine(x, y, x1, y1, x2, y2, &footX, &footY);
    x = footX;
    y = footY;
    segmentAngle = segment->GetAngle();
    return true;
}

void ShowSelectPrompt() { ShowStatusPaneResource(0, SelectPrompt); }

void ShowTextPositionPrompt() { ShowStatusPaneResource(0, TextPositionPrompt); }

void ParallelTextPlacement(float segmentAngle, float distance, float& x, float& y, float& textAngle)
{
    float a = NormalizeAngle360(segmentAngle);
    if (a < 0.0f)
        a += 360.0f;
    // Texts read upright: a segment pointing left takes the opposite direction.
    const bool upright = a <= 90.0f || a > 270.0f;
    textAngle = upright ? a : a + 180.0f;
    const float side = upright ? a + 90.0f : a - 90.0f;
    const float d = std::fabs(distance);
    x += d * CosDegF(side);
    y += d * SinDegF(side);
}

int32_t GestBddPlacePoints(CWnd* pCWnd, CEG* pEG, CSuperBase* base, int32_t layer, int32_t group, int32_t lineType)
{
    if (!TraceFirstMissing("GestBddPlacePoints", pCWnd, pEG, base) || dynamic_cast<CInputView*>(pCWnd) == nullptr)
        return 0;
    int32_t created = 0;
    for (;;)
    {
        float x = 0.0f, y = 0.0f;
        if (GestBddGetPoint(pCWnd, pEG, &x, &y, FirstPointPrompt, PointInputMode) == 0)
            return created;
        const ViewSurface dc(pCWnd);
        if (CreatePointEntity(x, y, dc.get(), pEG, base, layer, group, lineType) == 0)
            return created;
        created = 1;
    }
}

int32_t GestBddOpenTextDialog(CWnd* view, CEG* pEG, CSuperBase* base, CUndoRedo* undo)
{
    if (EntityDialogs* dialogs = GetEntityDialogs())
        dialogs->OpenTextDialog(view, pEG, base, undo, TextDialogTemplate);
    return 1;
}

int32_t GestBddPlaceTexts(CWnd* pCWnd, CEG* pEG, CSuperBase* base)
{
    auto* inputView = dynamic_cast<CInputView*>(pCWnd);
    if (inputView == nullptr || pEG == nullptr || base == nullptr)
        return 0;
    const bool parallel = TextSettings.alignOnLine != 0;
    CSAISIE input(inputView, pEG, parallel ? ParallelTextCursor : FreeTextCursor, PointInputMode);
    int32_t placed = 0;
    for (;;)
    {
        input.ShowCoordinates(0);
        if (parallel)
            input.SetStatusCallback([](float, float, CEG*, CDC*) { ShowSelectPrompt(); });
        else
            input.SetStatusCallback([](float, float, CEG*, CDC*) { ShowTextPositionPrompt(); });
        float x = 0.0f, y = 0.0f;
        if (input.GetPoint(x, y) == 0)
            break;
        if (parallel)
        {
            if (!PlaceOnSegment(pCWnd, pEG, base, x, y))
            {
                input.Reset();
                continue;
            }
            input.SetAnchor(x, y);
        }
        ShowStatusPaneResource(0, TypeTextPrompt);
        std::string text;
        if (input.GetText(text) == 0)
            break;
        input.Reset();
        // An empty text would be an entity nobody sees or can pick.
        if (text.empty())
            continue;
        const ViewSurface dc(pCWnd);
        if (TextSettings.CreateTextEntity(x, y, text, dc.get(), pEG, base, 0, 0, 0) == 0)
            break;
        AddRecentText(text);
        placed = 1;
    }
    input.Reset();
    return placed;
}
