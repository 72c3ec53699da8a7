/*
 * Places, spreads and removes bridges, kept as (position, width) pairs on segments, arcs and
 * Bezier chains. A position is the fraction of the line at which a bridge starts; a width is a
 * length, but degrees on an arc. Edits read the old pairs with Stored, work out new ones and pass
 * them through StoreChecked, which sorts them and refuses the whole set if one does not fit;
 * clearing goes straight to Store. The interactive tools wrap these edits in a point loop or a
 * pick loop, and RunBridgeViewCommand chooses the tool and saves an undo state when it returns 1.
 */
#include <Production/Bridges.h>

#include <Database/CBdd.h>
#include <Database/CBddArc.h>
#include <Database/CBddBezier.h>
#include <Database/CBddSeg.h>
#include <Database/CSuperBase.h>
#include <Database/ModeFlags.h>
#include <Des99Format/Des99Format.h>
#include <Services/ProgramProfile.h>
#include <Database/CBezierCurve.h>
#include <Geometry/MathFunctions.h>
#include <Database/CCurrentSelect.h>
#include <Input/CInputView.h>
#include <Database/CListe.h>
#include <Input/CSAISIE.h>
#include <Database/CSelect.h>
#include <Input/PickOperations.h>
#include <Output/CEG.h>
#include <Compound/CUndoRedo.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>
#include <Services/StatusMessage.h>
#include <Services/TraceLog.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

namespace
{
constexpr float kDegToRad = 0.017453292f;
constexpr float kMinWidth = 0.01f;
// Tolerance, in drawing units, for a point to count as on a line; ArcAngle uses the same number in
// degrees.
constexpr float kOnLine = 0.001f;
constexpr int32_t kPickLinePrompt = 41455;
constexpr int32_t kPointCursor = 124;
constexpr int32_t kToolInputMode = 100;
// Far more bridges than any line holds: the count's growth stops there whatever the settings.
constexpr int32_t kMaxBridges = 100000;

// A line that can hold bridges: a segment, an arc or a Bezier chain of finite length. An
// endless construction line has no length to spread bridges over nor to count them by.
bool IsLine(const CBdd* e)
{
    // The type is tested before the length, because BridgeLineLength gives a finite 0 for types it
    // does not know.
    if (!e)
        return false;
    const int32_t t = e->GetType();
    return (t == des99::kTypeSegment || t == des99::kTypeArc || t == des99::kTypeBezier) &&
           std::isfinite(BridgeLineLength(e));
}
bool IsArc(const CBdd* e) { return e->GetType() == des99::kTypeArc; }
// A count of bridges from a real number, within 0 .. kMaxBridges: a line longer than any sheet
// still gives a count an integer holds.
int32_t BoundedCount(float count)
{
    // Written as a negation so that a NaN gives 0 as well. The upper bound is tested before the
    // cast, which would be undefined for a value too large for the integer; 2.7 gives 2.
    if (!(count > 0.0f))
        return 0;
    return count >= static_cast<float>(kMaxBridges) ? kMaxBridges : static_cast<int32_t>(count);
}

// The stored (position, width) pairs, bounded by the pairs the table holds.
std::vector<std::pair<float, float>> Stored(const CBdd* e)
{
    const float* table = nullptr;
    int32_t held = 0;
    switch (static_cast<int32_t>(e->GetType()))
    {
    case des99::kTypeSegment:
        table = static_cast<const CBddSeg*>(e)->GetBridges();
        held = static_cast<const CBddSeg*>(e)->GetBridgeCount();
        break;
    case des99::kTypeArc:
        table = static_cast<const CBddArc*>(e)->GetBridges();
        held = static_cast<const CBddArc*>(e)->GetBridgeCount();
        break;
    case des99::kTypeBezier:
        table = static_cast<const CBddBezier*>(e)->GetBridges();
        held = static_cast<const CBddBezier*>(e)->GetBridgeCount();
        break;
    default:
        break;
    }
    std::vector<std::pair<float, float>> out;
    // Slot 0 of the table holds the count and the pairs follow it: pair i sits at 1 + 2i and 2 +
    // 2i. A missing table, a count below 1 or a NaN count gives an empty list.
    if (!table || !(table[0] >= 1.0f))
        return out;
    // The smaller of the two counts wins: a table claiming 5 with room for 3 yields 3 pairs. The
    // comparison is made in floats first, so a huge claimed count is never cast to an integer.
    const int32_t n = std::min(held, table[0] < static_cast<float>(held) ? static_cast<int32_t>(table[0]) : held);
    for (int32_t i = 0; i < n; ++i)
        out.emplace_back(table[1 + 2 * i], table[2 + 2 * i]);
    return out;
}

void Store(CBdd* e, int32_t count, const float* pairs)
{
    switch (static_cast<int32_t>(e->GetType()))
    {
    case des99::kTypeSegment:
        static_cast<CBddSeg*>(e)->SetBridges(count, pairs);
        break;
    case des99::kTypeArc:
        static_cast<CBddArc*>(e)->SetBridges(count, pairs);
        break;
    case des99::kTypeBezier:
        static_cast<CBddBezier*>(e)->SetBridges(count, pairs);
        break;
    default:
        break;
    }
}

// Degrees of arc per unit of length on e (1 for the other lines).
float WidthScale(const CBdd* e) { return IsArc(e) ? 1.0f / (e->GetRadius() * kDegToRad) : 1.0f; }

// The gate for new bridges: both vectors carry the count in slot 0 and their values from slot 1.
// Nothing is stored unless the whole set passes, so a return of 0 leaves the line's old bridges in
// place. The caller's vectors may come back sorted even then.
int32_t StoreChecked(CBdd* e, int32_t type, std::vector<float>& positions, std::vector<float>& widths)
{
    if (!e || e->GetType() != type || positions.empty() || !(positions[0] >= 1.0f))
        return 0;
    const double claimed = std::floor(positions[0]);
    // Slot 0 is taken by the count, so a count of 2 needs at least 3 entries in both vectors.
    if (claimed >= static_cast<double>(positions.size()) || claimed >= static_cast<double>(widths.size()))
        return 0;
    const auto n = static_cast<size_t>(claimed);
    std::vector<size_t> order(n);
    // Indices start at 1 to skip the count. Sorting indices instead of values keeps each width
    // with its position.
    std::iota(order.begin(), order.end(), 1);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return positions[a] < positions[b]; });
    std::vector<float> p(n), w(n);
    for (size_t i = 0; i < n; ++i)
    {
        p[i] = positions[order[i]];
        w[i] = widths[order[i]];
    }
    std::copy(p.begin(), p.end(), positions.begin() + 1);
    std::copy(w.begin(), w.end(), widths.begin() + 1);
    const bool arc = type == des99::kTypeArc;
    // The span must be in the same unit as the widths: degrees for an arc, length for the others.
    const float span = arc ? static_cast<const CBddArc*>(e)->GetSweepAngle() : BridgeLineLength(e);
    // A Bezier chain must also keep this much clear after each bridge. An even spread leaves half
    // a gap behind its last bridge, so its gap has to be at least twice this value: 30 for a cut
    // of 15.
    const float spacing = type == des99::kTypeBezier ? BridgeMinimumCut() : 0.0f;
    for (size_t i = 0; i < n; ++i)
    {
        if (!(p[i] >= 0.0f && p[i] < 1.0f) || !(std::fabs(w[i]) > kMinWidth))
            return 0;
        // On a segment 100 long with bridges of 8 at 0.2 and 0.6, the first ends at 28, before 60,
        // and the second at 68, within 100, so both pass. Touching the end of the line is allowed,
        // touching the next bridge is not.
        const float end = p[i] * span + w[i] + spacing;
        if (!(end <= span))
            return 0;
        if (i + 1 < n && !(end < p[i + 1] * span))
            return 0;
    }
    std::vector<float> pairs(2 * n);
    for (size_t i = 0; i < n; ++i)
    {
        pairs[2 * i] = p[i];
        pairs[2 * i + 1] = w[i];
    }
    Store(e, static_cast<int32_t>(n), pairs.data());
    return 1;
}

// Stores n bridges of length width, starting at the given distances along the line.
int32_t StoreSpread(CBdd* e, int32_t n, float width, float gap)
{
    const float length = BridgeLineLength(e);
    std::vector<float> positions(static_cast<size_t>(n) + 1), widths(static_cast<size_t>(n) + 1);
    positions[0] = widths[0] = static_cast<float>(n);
    for (int32_t i = 1; i <= n; ++i)
    {
        // Half a gap is left at both ends and a full gap between bridges. With length 100, n = 2,
        // width 8 and gap 42, the bridges start at 21 and 71, stored as 0.21 and 0.71, and the
        // last ends at 79, 21 from the end. The caller must pass the gap that matches n and width.
        positions[static_cast<size_t>(i)] = (gap / 2.0f + static_cast<float>(i - 1) * (gap + width)) / length;
        widths[static_cast<size_t>(i)] = width * WidthScale(e);
    }
    return SetBridgesCallback(e, positions, widths);
}

int32_t StorePairs(CBdd* e, const std::vector<std::pair<float, float>>& bridges)
{
    // Puts the count in slot 0 as SetBridgesCallback expects. The widths are already in stored
    // units, so they are not scaled again. An empty list is refused there; clearing a line is
    // RemoveBridgesCallback's work.
    std::vector<float> positions{static_cast<float>(bridges.size())};
    std::vector<float> widths{positions[0]};
    for (const auto& [p, w] : bridges)
    {
        positions.push_back(p);
        widths.push_back(w);
    }
    return SetBridgesCallback(e, positions, widths);
}

float ReadReal(const char* key, const char* fallback)
{
    return static_cast<float>(GetProgramProfileReal("PONTS", key, fallback));
}

// The distance along a Bezier chain's polyline from its start to the point, walking chord by
// chord; false when no chord holds the point.
bool DistanceAlongCurve(const CBezierCurve& curve, float x, float y, float& distance)
{
    const std::vector<CJovPoint> poly = curve.GetPolyline();
    float walked = 0.0f;
    for (size_t i = 1; i < poly.size(); ++i)
    {
        const float ax = poly[i - 1].GetX(), ay = poly[i - 1].GetY();
        const float bx = poly[i].GetX(), by = poly[i].GetY();
        const float len = std::hypot(bx - ax, by - ay);
        if (len > 0.0f)
        {
            // t is the point's place along the chord, 0 to 1, and off its distance from the
            // chord's straight line. The tolerance is a length, so it is divided by len to compare
            // with t. For chords (0, 0)-(10, 0)-(10, 10) the point (10, 4) fails on the first with
            // off = 4 and gives 10 + 4 = 14 on the second.
            const float t = ((x - ax) * (bx - ax) + (y - ay) * (by - ay)) / (len * len);
            const float off = std::fabs((x - ax) * (by - ay) - (y - ay) * (bx - ax)) / len;
            if (t >= -kOnLine / len && t <= 1.0f + kOnLine / len && off <= kOnLine)
            {
                distance = walked + std::hypot(x - ax, y - ay);
                return true;
            }
        }
        walked += len;
    }
    return false;
}

// The nearest point of the chain's polyline to (x, y), when it lies within reach.
bool NearestOnCurve(const CBezierCurve& curve, float x, float y, float reach, float& ox, float& oy)
{
    const std::vector<CJovPoint> poly = curve.GetPolyline();
    // Starting from reach means that a point farther away can never win, and ox and oy then stay
    // unchanged.
    float best = reach;
    bool found = false;
    for (size_t i = 1; i < poly.size(); ++i)
    {
        const float ax = poly[i - 1].GetX(), ay = poly[i - 1].GetY();
        const float dx = poly[i].GetX() - ax, dy = poly[i].GetY() - ay;
        const float len2 = dx * dx + dy * dy;
        // Clamping keeps the foot of the perpendicular on the chord, so beyond an end the end
        // itself is used. A chord of no length counts as its first point, which avoids a division
        // by zero.
        const float t = len2 > 0.0f ? std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.0f, 1.0f) : 0.0f;
        const float px = ax + t * dx, py = ay + t * dy;
        const float d = std::hypot(x - px, y - py);
        if (d <= best)
        {
            best = d;
            ox = px;
            oy = py;
            found = true;
        }
    }
    return found;
}

// Where the point lies along a segment or an arc: a distance from the start for a segment, the
// angle from the start (degrees) for an arc. False when the point is not on the line.
bool SegmentDistance(const CBddSeg* s, float x, float y, float& distance)
{
    const float c = CosDegF(s->GetAngle()), sn = SinDegF(s->GetAngle());
    // GetX and GetY give the segment's middle and GetRadius its half length, so the projection
    // runs from minus to plus that half length. Adding it moves the origin to the start: on a
    // segment 100 long, a point 10 past the middle gives 60.
    const float along = (x - s->GetX()) * c + (y - s->GetY()) * sn;
    if (std::fabs(along) > s->GetRadius() + kOnLine)
        return false;
    distance = along + s->GetRadius();
    return true;
}

bool ArcAngle(const CBddArc* a, float x, float y, float& angle)
{
    float at = std::atan2(y - a->GetY(), x - a->GetX()) / kDegToRad;
    float off = NormalizeAngle360(at - a->GetAngle());
    const float sweep = a->GetSweepAngle();
    // A point at the very start may come out just under 360.
    if (off > sweep + kOnLine && 360.0f - off <= kOnLine)
        off -= 360.0f;
    if (off < -kOnLine || off > sweep + kOnLine)
        return false;
    // Within the tolerance the angle may be slightly negative; it is raised to 0 so that later
    // positions do not start before the arc.
    angle = std::max(0.0f, off);
    return true;
}

// The distance along line from its start to the point (for an arc in length units).
bool DistanceAlong(const CBdd* e, float x, float y, float& distance)
{
    switch (static_cast<int32_t>(e->GetType()))
    {
    case des99::kTypeSegment:
        return SegmentDistance(static_cast<const CBddSeg*>(e), x, y, distance);
    case des99::kTypeArc:
    {
        float angle = 0.0f;
        if (!ArcAngle(static_cast<const CBddArc*>(e), x, y, angle))
            return false;
        distance = angle * e->GetRadius() * kDegToRad;
        return true;
    }
    case des99::kTypeBezier:
    {
        const CBezierCurve& curve = static_cast<const CBddBezier*>(e)->GetCurve();
        // The chain's own test comes first; the chord walk then still has to find the chord that
        // holds the point.
        return curve.IsPointOn(CJovPoint(x, y), kOnLine) && DistanceAlongCurve(curve, x, y, distance);
    }
    default:
        return false;
    }
}

void Tell(int32_t message) { ShowMessageBox(LanguageLibrary::GetText(message)); }

// The lines of the current selection when it holds any, else of every non-erased entity of
// database.
void CollectLines(CSuperBase* database, CListe& list, bool linesOnly)
{
    // A selection takes the place of the whole drawing. Without linesOnly other entities get in
    // too, and AutoBridgesOnEntity passes over them by its own IsLine test.
    if (CurSel.GetCount() > 0)
    {
        for (int32_t i = 1; i <= CurSel.GetCount(); ++i)
            if (CBdd* e = CurSel.GetAt(i); e && (!linesOnly || (IsLine(e) && !e->IsErased())))
                list.AddReference(e);
        return;
    }
    for (int32_t key = 1; key <= database->GetCount(); ++key)
        if (CBdd* e = database->GetEntityAt(key); e && !e->IsErased() && (!linesOnly || IsLine(e)))
            list.AddReference(e);
}

void ShowPickPrompt(float, float, CEG*, CDC*) { ShowStatusMessage(LanguageLibrary::GetText(kPickLinePrompt)); }

// The point tools: each point entered finds a segment, then an arc, then a Bezier chain under
// it, which act receives with the point brought onto it; a point on no line ends the tool.
template <class Act>
int32_t RunPointTool(CWnd* view, CEG* engine, CSuperBase* database, Act act)
{
    auto* inputView = dynamic_cast<CInputView*>(view);
    if (!inputView || !engine || !database)
        return 0;
    CSAISIE input(inputView, engine, kPointCursor, kToolInputMode);
    input.ShowCoordinates(0);
    input.SetStatusCallback(ShowPickPrompt);
    int32_t changed = 0;
    for (;;)
    {
        float x = 0.0f, y = 0.0f;
        if (!input.GetPoint(x, y))
            break;
        CBdd* line = nullptr;
        // The first type that finds an entity wins; a failed search resets the pointer so that the
        // next type is tried.
        for (const int32_t type : {des99::kTypeSegment, des99::kTypeArc, des99::kTypeBezier})
            if (!line && GestBddFindEntityAt(view, engine, type, x, y, &line, database) != 1)
                line = nullptr;
        if (!line)
            break;
        DrawOnView(view, line, engine, 2);
        if (line->GetType() == des99::kTypeBezier)
        {
            const CBezierCurve& curve = static_cast<CBddBezier*>(line)->GetCurve();
            const float reach = engine->DeviceToWorldLength(static_cast<float>(CurSel.GetPixelAperture()));
            // The function takes x and y by value before writing its results, so the same
            // variables can serve as input and output. The snapped point must also pass the
            // curve's own test, since AddBridgeAtPoint and RemoveBridgeAtPoint ask for it through
            // DistanceAlong.
            if (!NearestOnCurve(curve, x, y, reach, x, y) || !curve.IsPointOn(CJovPoint(x, y), kOnLine))
            {
                DrawOnView(view, line, engine, 0);
                break;
            }
        }
        // The actions return 0 or 1, so this ends as 1 if at least one of them succeeded, whatever
        // the later ones did.
        changed |= act(line, x, y);
        DrawOnView(view, line, engine, 0);
    }
    input.Reset();
    return changed;
}

template <class Act>
int32_t RunPickTool(CWnd* view, CEG* engine, CSuperBase* database, Act act)
{
    // Lets the user pick lines until the pick fails or gives none. A curve that cannot hold
    // bridges is passed over without ending the tool.
    if (!view || !engine || !database)
        return 0;
    int32_t changed = 0;
    CBdd* line = nullptr;
    while (GestBddPickCurve(view, engine, kPickLinePrompt, &line) == 1 && line)
    {
        // A curve inside a sub-drawing comes as a copy: bridges on it would be lost.
        if (line->GetOwner() != database)
        {
            // A copy without an owner is deleted here, as nothing else would do it; one that has
            // an owner is left to it.
            if (!line->GetOwner())
                delete line;
            line = nullptr;
            continue;
        }
        if (IsLine(line))
            changed |= act(line);
        line = nullptr;
    }
    return changed;
}
} // namespace

float BridgeLineLength(const CBdd* line)
{
    if (!line)
        return 0.0f;
    switch (static_cast<int32_t>(line->GetType()))
    {
    case des99::kTypeSegment:
        // GetRadius holds half the length of a segment.
        return 2.0f * line->GetRadius();
    case des99::kTypeArc:
        // The sweep is in degrees: radius 100 over 90 degrees gives about 157.08.
        return static_cast<const CBddArc*>(line)->GetSweepAngle() * line->GetRadius() * kDegToRad;
    case des99::kTypeBezier:
        return static_cast<const CBddBezier*>(line)->GetLength();
    default:
        return 0.0f;
    }
}

float BridgeMinimumCut() { return ReadReal("emini", "15"); }

int32_t SetSegmentBridges(CBdd* line, std::vector<float>& positions, std::vector<float>& widths)
{
    return StoreChecked(line, des99::kTypeSegment, positions, widths);
}
int32_t SetArcBridges(CBdd* line, std::vector<float>& positions, std::vector<float>& widths)
{
    return StoreChecked(line, des99::kTypeArc, positions, widths);
}
int32_t SetBezierBridges(CBdd* line, std::vector<float>& positions, std::vector<float>& widths)
{
    return StoreChecked(line, des99::kTypeBezier, positions, widths);
}

int32_t SetBridgesCallback(CBdd* line, std::vector<float>& positions, std::vector<float>& widths)
{
    // Passes the line's own type, so the type test inside cannot fail; the three functions above
    // instead refuse a line of another type.
    return line ? StoreChecked(line, line->GetType(), positions, widths) : 0;
}

int32_t RemoveBridgesCallback(CBdd* line)
{
    if (!line)
        return 0;
    // A count of -1 with no pairs asks the entity to drop its table. The result is 1 for any line
    // that is not null, even when it had no bridges.
    Store(line, -1, nullptr);
    return 1;
}

int32_t DistributeBridges(CBdd* line, float w)
{
    // Raises the number of bridges by one and spreads them evenly again. The old positions and
    // widths are not kept: the whole set gets width w.
    if (!IsLine(line) || !(w > 0.0f))
        return 0;
    const float length = BridgeLineLength(line);
    const auto d = static_cast<int32_t>(Stored(line).size());
    const int32_t n = d + 1;
    const bool room = d > 0 ? length >= static_cast<float>(n) * w : w < length;
    // With one bridge on a length of 100 and w = 8, n becomes 2 and the gap (100 - 16) / 2 = 42.
    // The count d + 1 includes the new bridge.
    const float gap = std::fabs((length - static_cast<float>(n) * w) / static_cast<float>(n));
    // A refused store changes nothing: the user is told, as for a lack of room.
    if (!room || gap <= kMinWidth || !StoreSpread(line, n, w, gap))
    {
        Tell(NoRoomForBridgeMessage);
        return 0;
    }
    return 1;
}

int32_t AddBridgeAtPoint(CBdd* line, float x, float y, float w)
{
    if (!IsLine(line) || !(w > 0.0f))
        return 0;
    const float length = BridgeLineLength(line);
    const std::vector<std::pair<float, float>> old = Stored(line);
    // Stored arc widths are degrees: the room is measured in lengths.
    float sum = 0.0f;
    for (const auto& [p, width] : old)
        sum += width / WidthScale(line);
    // A first test on the total alone. Whether the new bridge overlaps an old one is found out by
    // StoreChecked, which then refuses the set.
    if (!(sum + w < length) || !(std::fabs(w + sum - length) > kMinWidth))
        return 0;
    float position = 0.0f;
    if (IsArc(line))
    {
        float angle = 0.0f;
        if (!ArcAngle(static_cast<const CBddArc*>(line), x, y, angle))
            return 0;
        const float sweep = static_cast<const CBddArc*>(line)->GetSweepAngle();
        // Worked in degrees throughout: radius 100, sweep 90, a point at 45 and w = 8 give (45 -
        // 2.29) / 90, about 0.4745.
        position = (angle - (w / 2.0f) * WidthScale(line)) / sweep;
    }
    else
    {
        float a = 0.0f;
        if (!DistanceAlong(line, x, y, a))
            return 0;
        // The point is the middle of the bridge: at 50 on a length of 100 with w = 8 it starts at
        // 46, stored as 0.46. Closer than w / 2 to the start the position is negative, and the
        // store refuses it.
        position = (a - w / 2.0f) / length;
    }
    std::vector<std::pair<float, float>> bridges{{position, w * WidthScale(line)}};
    // The order does not matter here, because StoreChecked sorts by position.
    bridges.insert(bridges.end(), old.begin(), old.end());
    return StorePairs(line, bridges);
}

int32_t RemoveOneBridge(CBdd* line)
{
    // Bezier chains are refused here; RemoveBridgeAtPoint does accept them.
    if (!line || (line->GetType() != des99::kTypeSegment && !IsArc(line)))
        return 0;
    const std::vector<std::pair<float, float>> old = Stored(line);
    if (old.empty())
    {
        Tell(NoBridgeToRemoveMessage);
        return 0;
    }
    if (old.size() == 1)
        return RemoveBridgesCallback(line);
    const auto n = static_cast<int32_t>(old.size()) - 1;
    // The remaining bridges are spread afresh and share the width of the first, so differing
    // widths are lost. Three bridges of 8 on a length of 100 become two with a gap of 42.
    const float w1 = old.front().second / WidthScale(line);
    const float gap = std::fabs((BridgeLineLength(line) - static_cast<float>(n) * w1) / static_cast<float>(n));
    if (!StoreSpread(line, n, w1, gap))
    {
        Tell(NoRoomForBridgeMessage);
        return 0;
    }
    return 1;
}

int32_t RemoveBridgeAtPoint(CBdd* line, float x, float y)
{
    if (!IsLine(line))
        return 0;
    std::vector<std::pair<float, float>> bridges = Stored(line);
    if (bridges.empty())
        return 0;
    // A single bridge is removed without looking at where the point lies.
    if (bridges.size() == 1)
        return RemoveBridgesCallback(line);
    float a = 0.0f;
    if (!DistanceAlong(line, x, y, a))
        return 0;
    const float length = BridgeLineLength(line);
    for (auto it = bridges.begin(); it != bridges.end(); ++it)
    {
        const float from = it->first * length;
        // Both ends of the bridge count as inside it. The position is a fraction and the same in
        // lengths or degrees, but the width of an arc has to be brought back to a length to
        // compare with a.
        if (from <= a && a <= from + it->second / WidthScale(line))
        {
            // The erase makes the iterator invalid, so the loop must be left at once. The other
            // bridges keep their places and widths.
            bridges.erase(it);
            return StorePairs(line, bridges);
        }
    }
    return 0;
}

int32_t RemoveAllBridges(CListe* list)
{
    if (!list)
        return 0;
    // IsLine also catches a null entry, so it must stand before the IsErased call.
    for (int32_t i = 1; i <= list->GetCount(); ++i)
        if (CBdd* e = list->GetEntityAt(i); IsLine(e) && !e->IsErased())
            RemoveBridgesCallback(e);
    return 1;
}

int32_t BridgeEndPoints(CBdd* line, float position, float width, float* x1, float* y1, float* x2, float* y2)
{
    if (!line || !x1 || !y1 || !x2 || !y2)
        return 0;
    float ax = 0.0f, ay = 0.0f, bx = 0.0f, by = 0.0f;
    // Takes position and width as they are stored. A segment centred on (50, 0) with angle 0 and
    // half length 50 starts at x = 0, so 0.46 and 8 give the ends 46 and 54. On an arc the width
    // is added to the start angle, as degrees. Bezier chains return 0 and leave the outputs
    // untouched.
    if (line->GetType() == des99::kTypeSegment)
    {
        const float angle = NormalizeAngle360(line->GetAngle());
        const float c = CosDegF(angle), s = SinDegF(angle);
        const float sx = line->GetX() - line->GetRadius() * c, sy = line->GetY() - line->GetRadius() * s;
        const float from = position * BridgeLineLength(line);
        ax = sx + from * c;
        ay = sy + from * s;
        bx = sx + (from + width) * c;
        by = sy + (from + width) * s;
    }
    else if (IsArc(line))
    {
        const auto* arc = static_cast<const CBddArc*>(line);
        const float start = arc->GetAngle() + position * arc->GetSweepAngle();
        const float r = arc->GetRadius();
        ax = arc->GetX() + r * CosDegF(start);
        ay = arc->GetY() + r * SinDegF(start);
        bx = arc->GetX() + r * CosDegF(start + width);
        by = arc->GetY() + r * SinDegF(start + width);
    }
    else
        return 0;
    // Rounding residue from the sine and cosine is brought to an exact 0.
    auto clean = [](float v) { return std::fabs(v) <= 0.001f ? 0.0f : v; };
    *x1 = clean(ax);
    *y1 = clean(ay);
    *x2 = clean(bx);
    *y2 = clean(by);
    return 1;
}

int32_t ToolDistributeBridges(CWnd* view, CEG* engine, CSuperBase* database, float width)
{
    return RunPickTool(view, engine, database, [&](CBdd* line) {
        DrawOnView(view, line, engine, 2);
        const int32_t done = DistributeBridges(line, width);
        DrawOnView(view, line, engine, 0);
        return done;
    });
}

int32_t ToolRemoveOneBridge(CWnd* view, CEG* engine, CSuperBase* database)
{
    return RunPickTool(view, engine, database, [&](CBdd* line) {
        const int32_t done = RemoveOneBridge(line);
        if (done)
        {
            DrawOnView(view, line, engine, 2);
            DrawOnView(view, line, engine, 0);
        }
        return done;
    });
}

int32_t ToolAddBridgeAtPoint(CWnd* view, CEG* engine, CSuperBase* database, float width)
{
    return RunPointTool(view, engine, database, [&](CBdd* line, float x, float y) {
        // A dimension imposed on the engine takes precedence over the configured width, and is
        // read again for each point.
        const float imposed = engine->GetImposedDimension();
        const int32_t done = AddBridgeAtPoint(line, x, y, imposed > 0.0f ? imposed : width);
        if (!done)
            Tell(NoRoomForBridgeMessage);
        return done;
    });
}

int32_t ToolRemoveBridgeAtPoint(CWnd* view, CEG* engine, CSuperBase* database)
{
    return RunPointTool(view, engine, database, [&](CBdd* line, float x, float y) {
        const int32_t done = RemoveBridgeAtPoint(line, x, y);
        if (!done)
            Tell(NoBridgeToRemoveMessage);
        return done;
    });
}

int32_t ToolRemoveAllBridges(CSuperBase* database)
{
    if (!database)
        return 0;
    CListe lines;
    CollectLines(database, lines, true);
    bool had = false;
    // Must be worked out before the removal, after which the tables are empty. RemoveAllBridges
    // returns 1 even if there was nothing to remove, so this is what keeps an idle command from
    // saving an undo step.
    for (int32_t i = 1; i <= lines.GetCount(); ++i)
        had = had || !Stored(lines.GetEntityAt(i)).empty();
    RemoveAllBridges(&lines);
    return had ? 1 : 0;
}

// Chooses a number of bridges from the line's kind and size, then adjusts it until the gaps suit
// emin and emax. Existing bridges are replaced, or removed when none fits or an arc's radius is
// below rmin. A return of 1 means the line was handled, not that its bridges changed.
int32_t AutoBridgesOnEntity(CBdd* line, float emin, float emax, float w, float rmin)
{
    if (!IsLine(line) || !(emin > kMinWidth) || !(emax > kMinWidth) || !(w > kMinWidth))
        return 0;
    const float length = BridgeLineLength(line);
    if (IsArc(line) && line->GetRadius() < rmin)
        return RemoveBridgesCallback(line);
    // This estimate survives only for a full circle no longer than 3; the other cases below set
    // their own count.
    int32_t n = BoundedCount(RoundToDecimals(0, length / (emax + w)));
    const int32_t type = line->GetType();
    if (type == des99::kTypeSegment || type == des99::kTypeBezier)
    {
        n = emin + w > length ? 0 : 1;
        // One bridge per full hundred plus one: 250 gives 3. The added 0.1 lets a segment just
        // short of a hundred count as full, so 199.95 gives 3 on a segment but 2 on a Bezier
        // chain.
        if (length >= 100.0f)
            n = BoundedCount(std::floor((type == des99::kTypeSegment ? length + 0.1f : length) * 0.01f)) + 1;
        // The narrower width comes after the room test above, which used the full one. With emin
        // 10, w 8 and length 20, 18 fits, so one bridge of 3 is placed with a gap of 17.
        if (length < 23.0f && w > 3.0f)
            w = 3.0f;
    }
    else if (std::fabs(static_cast<const CBddArc*>(line)->GetSweepAngle()) > 359.9f)
    {
        const float diameter = 2.0f * line->GetRadius();
        if (length > 3.0f)
            n = 1;
        // Each diameter passed overrides the count before it.
        const std::pair<float, int32_t> byDiameter[] = {
            {21.0f, 4}, {51.0f, 4}, {151.0f, 8}, {300.0f, 10}, {500.0f, 12}};
        // The table must stay in rising order, as the last match wins: a diameter of 200 passes
        // 21, 51 and 151 and gives 8.
        for (const auto& [least, count] : byDiameter)
            if (diameter > least)
                n = count;
        if (diameter < 51.0f)
            w = line->GetLayer() == 3 ? 2.0f : 1.2f;
    }
    else
    {
        // An open arc below 100 must have room for emax on both sides of its bridge, where a
        // segment needs emin just once.
        n = emax + w + emax > length ? 0 : 1;
        if (length >= 100.0f)
            n = BoundedCount(std::floor(length * 0.01f)) + 1;
    }
    if (n <= 0)
        return RemoveBridgesCallback(line);
    float gap = 0.0f;
    // Takes bridges away while the gap is under emin; none left means the line is cleared.
    do
    {
        gap = length / static_cast<float>(n) - w;
        if (emin > gap && --n == 0)
            return RemoveBridgesCallback(line);
    } while (emin > gap);
    // Adds bridges while the gap is over emax. It runs last, so emax prevails where the limits
    // conflict: with length 100, w 8, emin 45 and emax 50, the loop above goes from 2 bridges to 1
    // (gap 42, then 92) and this one returns to 2. A circle of diameter 200 with w 8 and emax 50
    // grows from 8 to 11, with a gap of about 49.1.
    do
    {
        gap = length / static_cast<float>(n) - w;
        if (gap > emax)
            ++n;
    } while (gap > emax && n < kMaxBridges);
    // A refused spread (a Bezier chain's cut below "emini") keeps the old bridges.
    StoreSpread(line, n, w, gap);
    return 1;
}

int32_t AutoBridgesOnList(CListe* list, float emin, float emax, float w, float rmin)
{
    if (!list || !(emin > kMinWidth) || !(emax > kMinWidth) || !(w > kMinWidth))
        return 0;
    // The results of single lines are ignored: 1 means the settings were valid and the list was
    // gone through.
    for (int32_t i = 1; i <= list->GetCount(); ++i)
        AutoBridgesOnEntity(list->GetEntityAt(i), emin, emax, w, rmin);
    return 1;
}

int32_t GAjoutPtsSilhouette(CSuperBase* database, float emin, float emax, float w, float rmin)
{
    if (!database)
    {
        TraceLog("Dans GAjoutPtsSilhouette pSB est nul ");
        return 0;
    }
    CListe list;
    CollectLines(database, list, false);
    return AutoBridgesOnList(&list, emin, emax, w, rmin);
}

int32_t RunBridgeViewCommand(int32_t commandId, CWnd* view, CEG* engine, CSuperBase* database, CUndoRedo* undo)
{
    const struct
    {
        int32_t id;
        int32_t modeFlag;
    } commands[] = {{33322, 132}, {33439, 181}, {33323, 133}, {33441, 182}, {3036, 130}, {33272, 129}};
    const auto* row = std::find_if(std::begin(commands), std::end(commands),
                                   [commandId](const auto& c) { return c.id == commandId; });
    // An unknown command leaves before a mode flag is set, so the default case below is reached by
    // 33272 alone.
    if (row == std::end(commands))
        return 0;
    SetModeFlag(row->modeFlag);
    const float width = ReadReal("lgpts", "8");
    int32_t result = 0;
    switch (commandId)
    {
    case 33322:
        result = ToolDistributeBridges(view, engine, database, width);
        break;
    case 33439:
        result = ToolAddBridgeAtPoint(view, engine, database, width);
        break;
    case 33323:
        result = ToolRemoveOneBridge(view, engine, database);
        break;
    case 33441:
        result = ToolRemoveBridgeAtPoint(view, engine, database);
        break;
    case 3036:
        result = ToolRemoveAllBridges(database);
        break;
    default:
        result =
            GAjoutPtsSilhouette(database, BridgeMinimumCut(), ReadReal("emax", "50"), width, ReadReal("rmin", "10"));
        break;
    }
    // No case returns early, so the flag set above is cleared here whatever the tool did. A new
    // case must keep to this.
    ClearModeFlag(row->modeFlag);
    if (result == 1 && undo)
        undo->SaveState(database, commandId);
    return result;
}
