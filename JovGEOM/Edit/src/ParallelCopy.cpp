/*
 * Lets the user pick a segment and add parallels to it, each joined to the line it came from, so
 * that a row of linked panels grows across the drawing. GLineTranslateCopy runs two nested loops:
 * the outer one picks a segment and computes its ends, the inner one takes a cursor point or a
 * typed list of distances and passes the new ends to ParallelSession::AddPanel. The current line
 * lives in one static record that the drawing callbacks read too. AddPanel moves that record to
 * the new parallel, so the next point or distance is measured from there.
 */
#include <Edit/ParallelCopy.h>

#include <Database/CBdd.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <Des99Format/Des99Format.h>
#include <Services/StringHelpers.h>
#include <Geometry/MathFunctions.h>
#include <Database/CCurrentSelect.h>
#include <Input/CInputView.h>
#include <Input/CSAISIE.h>
#include <Database/CSelect.h>
#include <Input/PickOperations.h>
#include <Input/ShapeTools.h>
#include <Services/NullArgumentTrace.h>
#include <Output/CEG.h>
#include <Output/DrawPrimitives.h>
#include <Compound/CUndoRedo.h>
#include <Services/LanguageLibrary.h>
#include <Services/StatusMessage.h>

#include <charconv>
#include <cmath>

namespace
{
constexpr int32_t ParallelCursor = 124;
constexpr int32_t UndoLabel = 33640;
constexpr float MinSquaredLength = 0.000001f;

// The parallel through the cursor and its two joins to the current line.
void DrawParallelThrough(float x, float y, CEG* engine, CDC* dc)
{
    ParallelCopyLine& line = GetParallelCopyLine();
    // Preset to the line's own ends, because ParallelThroughPoint writes nothing when the line is
    // too short.
    float nx1 = line.x1, ny1 = line.y1, nx2 = line.x2, ny2 = line.y2;
    ParallelThroughPoint(&line.x1, &line.y1, &line.x2, &line.y2, x, y, &nx1, &ny1, &nx2, &ny2);
    DrawLineScreen(dc, engine, nx1, ny1, nx2, ny2);
    DrawLineScreen(dc, engine, line.x1, line.y1, nx1, ny1);
    DrawLineScreen(dc, engine, line.x2, line.y2, nx2, ny2);
}

// The fixed end of the rubber band is ignored: the preview depends on the current line and the
// cursor alone.
void ParallelBand(float /*ax*/, float /*ay*/, float x, float y, CEG* engine, CDC* dc)
{
    DrawParallelThrough(x, y, engine, dc);
}

void ParallelPreview(float x, float y, CEG* engine, CDC* dc) { DrawParallelThrough(x, y, engine, dc); }

void DrawNormally(CWnd* view, CEG* engine, CBdd* entity)
{
    CDC* dc = GetViewDrawingDC(view);
    if (dc == nullptr)
        return;
    entity->Draw(dc, engine, 0, nullptr);
    view->ReleaseDC(dc);
}

void Invalidate(CWnd* view)
{
    // Redraw is reached through CInputView, so a view of another class is left as it is.
    if (auto* inputView = dynamic_cast<CInputView*>(view))
        inputView->Redraw();
}

// The text as a number, all of it: false when it is none.
bool ReadNumber(const std::string& text, float& value)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    // std::from_chars accepts a minus sign but not a plus, so a leading plus is stepped over
    // first.
    if (begin != end && *begin == '+')
        ++begin;
    const auto [last, error] = std::from_chars(begin, end, value);
    // Comparing last with end refuses trailing text: "2,5" stops at the comma and "5mm" after the
    // 5. isfinite refuses "inf" and "nan", which from_chars takes as numbers.
    return error == std::errc() && last == end && std::isfinite(value);
}

// The command's state while it runs.
struct ParallelSession
{
    CWnd* view;
    CEG* engine;
    CSuperBase* database;
    CUndoRedo* undo;
    int32_t layer;
    int32_t group;
    int32_t lineType;
    // The segment the next panel starts from. It must be set before AddPanel, which uses it
    // unchecked, and must match the ends held in the shared line.
    CBdd* current = nullptr;

    // The current line made a crease, the parallel A'B' and the joins A-A', B-B' added; the
    // parallel becomes the current line.
    void AddPanel(float nx1, float ny1, float nx2, float ny2)
    {
        ParallelCopyLine& line = GetParallelCopyLine();
        current->SetLineType(LineTypes::Crease);
        CreateSegmentEntity(nx1, ny1, nx2, ny2, nullptr, engine, database, layer, group, lineType);
        // Taken before the joins are created, while the parallel is still the newest entity;
        // afterwards Last() would give a join.
        current = database->Last();
        CreateSegmentEntity(line.x1, line.y1, nx1, ny1, nullptr, engine, database, layer, group, lineType);
        CreateSegmentEntity(line.x2, line.y2, nx2, ny2, nullptr, engine, database, layer, group, lineType);
        Invalidate(view);
        // Replaced only now, since the joins above still start from the old ends.
        line = {nx1, ny1, nx2, ny2};
        // One state is saved per panel, so a typed list of three distances saves three.
        if (undo != nullptr)
            undo->SaveState(database, UndoLabel);
    }
};
} // namespace

// The single line record shared by the command and its drawing callbacks. It outlives the command
// and keeps its last values until the next pick overwrites them.
ParallelCopyLine& GetParallelCopyLine()
{
    static ParallelCopyLine line;
    return line;
}

void ParallelThroughPoint(const float* x1, const float* y1, const float* x2, const float* y2, float px, float py,
                          float* nx1, float* ny1, float* nx2, float* ny2)
{
    const float a = *x2 - *x1;
    const float e = *y2 - *y1;
    const float squared = a * a + e * e;
    // Written as a negated comparison so that a NaN length is refused as well. The outputs then
    // keep what the caller put in them.
    if (!(squared > MinSquaredLength))
        return;
    // t is the point's signed distance from the line divided by the line's length, so the offset
    // (-e, a) * t needs no square root. For (0,0)-(10,0) and the point (3,4), t = 40 / 100 = 0.4,
    // which gives the parallel (0,4)-(10,4).
    const float t = ((*x1 - px) * e + (py - *y1) * a) / squared;
    *nx1 = *x1 - e * t;
    *ny1 = *y1 + a * t;
    *nx2 = *nx1 + a;
    *ny2 = *ny1 + e;
}

// Offsets the line by d towards the side where (px, py) lies; a negative d goes to the other side.
// A line of no length leaves the outputs unwritten.
void ParallelAtDistance(float x1, float y1, float x2, float y2, float px, float py, float d, float* nx1, float* ny1,
                        float* nx2, float* ny2)
{
    const float a = x2 - x1;
    const float e = y2 - y1;
    const float length = std::sqrt(a * a + e * e);
    if (!(length > 0.0f))
        return;
    const float nx = -e / length;
    const float ny = a / length;
    // For (0,0)-(10,0) the unit normal is (0,1); a point at (3,-2) gives side -1, so d = 5 puts
    // the parallel at y = -5. A point exactly on the line counts as the positive side.
    const float side = (px - x1) * nx + (py - y1) * ny >= 0.0f ? 1.0f : -1.0f;
    *nx1 = x1 + side * d * nx;
    *ny1 = y1 + side * d * ny;
    *nx2 = *nx1 + a;
    *ny2 = *ny1 + e;
}

// Splits the text at semicolons. Blank items are skipped, so "5; ;3" gives 5 and 3, while one bad
// item empties out and fails the whole list. Empty text succeeds with an empty list.
bool ParseDistanceList(const std::string& text, std::vector<float>& out)
{
    out.clear();
    std::size_t begin = 0;
    for (;;)
    {
        const std::size_t end = text.find(';', begin);
        const std::string item(strings::Trim(
            std::string_view(text).substr(begin, end == std::string::npos ? std::string::npos : end - begin),
            strings::kSpacesAndTabs));
        if (!item.empty())
        {
            float value = 0.0f;
            if (!ReadNumber(item, value))
            {
                out.clear();
                return false;
            }
            // A parallel at no distance would lie on its line, joined by lines of no length.
            if (value != 0.0f)
                out.push_back(value);
        }
        if (end == std::string::npos)
            return true;
        begin = end + 1;
    }
}

// Runs until a pick is cancelled or finds no segment. Returns 1 once a panel has been added,
// otherwise 0.
int32_t GLineTranslateCopy(CWnd* view, CEG* engine, CSuperBase* database, CUndoRedo* undo, int32_t layer, int32_t group,
                           int32_t lineType)
{
    const char* name = "GLineTranslateCopy";
    if (!TraceFirstMissing(name, view, engine, database))
        return 0;
    auto* inputView = dynamic_cast<CInputView*>(view);
    if (inputView == nullptr)
        return 0;

    CSAISIE input(inputView, engine, ParallelCursor, 100);
    input.ShowCoordinates(0);
    ParallelSession s{view, engine, database, undo, layer, group, lineType};
    ParallelCopyLine& line = GetParallelCopyLine();
    int32_t result = 0;
    for (;;)
    {
        float x = 0.0f, y = 0.0f;
        if (input.GetPoint(x, y) == 0)
            return result;
        CBdd* picked = nullptr;
        if (GestBddFindEntityAt(view, engine, des99::kTypeSegment, x, y, &picked, database) == 0 || picked == nullptr)
            return result;
        CurSel.Clear();
        DrawNormally(view, engine, picked);
        s.current = picked;
        // The entity gives a position, an angle and a radius, so the two ends must be computed
        // before any offset can be taken.
        SegmentEndsFromMiddle(picked->GetX(), picked->GetY(), picked->GetAngle(), picked->GetRadius(), &line.x1,
                              &line.y1, &line.x2, &line.y2);
        const float a = line.x2 - line.x1, e = line.y2 - line.y1;
        // No direction, or the endless length of a construction line: no parallel is defined
        // (an endless line's ends give no numbers to offset).
        if (!(a * a + e * e > MinSquaredLength) || !std::isfinite(a * a + e * e))
        {
            ShowStatusMessage(LanguageLibrary::GetText(41541));
            continue;
        }
        input.SetRubberBandCallback(&ParallelBand);
        input.SetStatusCallback(&ParallelPreview);
        for (;;)
        {
            input.ShowCoordinates(0);
            // Text left from an earlier turn would otherwise be read as distances for this point.
            input.ClearTypedText();
            float px = 0.0f, py = 0.0f;
            if (input.GetPoint(px, py) == 0)
            {
                // Cancelling here ends work on this line only; the break leads back to picking
                // another.
                input.Reset();
                DrawNormally(view, engine, s.current);
                break;
            }
            float nx1 = line.x1, ny1 = line.y1, nx2 = line.x2, ny2 = line.y2;
            if (!input.GetTypedText().empty())
            {
                std::vector<float> distances;
                if (!ParseDistanceList(input.GetTypedText(), distances))
                {
                    ShowStatusMessage(LanguageLibrary::GetText(41542));
                    continue;
                }
                for (const float d : distances)
                {
                    // Kept because AddPanel overwrites the shared line. Mirroring the old start
                    // through the new one puts the side point beyond the new line: going up from y
                    // = 0 with "5;3", the side point becomes y = 10 and the second parallel lies
                    // at y = 8.
                    const float oldX1 = line.x1, oldY1 = line.y1;
                    ParallelAtDistance(line.x1, line.y1, line.x2, line.y2, px, py, d, &nx1, &ny1, &nx2, &ny2);
                    s.AddPanel(nx1, ny1, nx2, ny2);
                    result = 1;
                    // The next distance counts on from the new line, away from the old one.
                    px = 2.0f * nx1 - oldX1;
                    py = 2.0f * ny1 - oldY1;
                }
                // A typed list finishes this line and returns to picking, whereas a clicked point
                // stays in the inner loop and continues from the new parallel.
                input.Reset();
                DrawNormally(view, engine, s.current);
                break;
            }
            ParallelThroughPoint(&line.x1, &line.y1, &line.x2, &line.y2, px, py, &nx1, &ny1, &nx2, &ny2);
            s.AddPanel(nx1, ny1, nx2, ny2);
            result = 1;
            DrawNormally(view, engine, s.current);
        }
    }
}
