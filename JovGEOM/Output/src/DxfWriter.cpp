/*
 * Writes plot elements as the text of a DXF drawing, where each value follows a line with its
 * group code. DxfWriteHeader has to come first, since it loads the layer names that the entity
 * functions look up and opens the ENTITIES section that DxfWriteTrailer closes. Lines, points,
 * arcs and texts go out at once. A profile instead runs from DxfPolylineBegin through its elements
 * to DxfPolylineEnd, sharing one static state that holds output back until directions are known.
 * OutputDeviceCode picks the layer scheme of simple entities and decides whether texts are
 * written.
 */
#include <Output/DxfWriter.h>

#include <Output/OutputDeviceCode.h>
#include <Output/OutputFile.h>
#include <Output/PlotSetup.h>

#include <Output/OutputProfile.h>
#include "OutputText.h"

#include <cmath>
#include <string>

namespace
{
// The group code brings its own line break, and the value is rounded to three decimals: 12.3456 is
// written as 12.346.
void Number(const char* group, double value)
{
    OutputPrintf("%s", group);
    OutputPrintf("%1.3f\n", value);
}

// The stored names already end in a line break, so callers print them without adding one. Pens
// outside 2 to 13 fall back to entry 1, which keeps the index inside the table that DxfWriteHeader
// fills.
const std::string& LayerName(int32_t pen)
{
    const OutputSettings& s = GetOutputSettings();
    return s.dxfLayerNames[pen >= 2 && pen <= 13 ? pen : 1];
}

// The layer lines of an element: its layer by the active code (with the colour group of the
// letter-layer variant).
void Layer(int32_t pen)
{
    // With this code the layer follows the current letter setting, not the pen; the pen only picks
    // the colour in group 62. Setting 1 gives A, 12 gives L and anything outside that range gives
    // M.
    if (OutputDeviceCode == 9)
    {
        const int32_t letter = GetOutputSettings().dxfLayerLetter;
        OutputPrintf("%c\n", letter >= 1 && letter <= 12 ? static_cast<char>('A' + letter - 1) : 'M');
        // Entry 0 serves the pens outside 1 to 6.
        static const char* const kColours[7] = {" 216", " 1", " 136", " 216", " 56", " 3", " 3"};
        OutputPrintf("62\n%s\n", kColours[pen >= 1 && pen <= 6 ? pen : 0]);
    }
    else if (OutputDeviceCode == 12)
    {
        // Pen 1 goes to COUPE, pens 2 and 4 to 7 to PLI, pen 3 and the rest to NORMAL.
        if (pen == 1)
            OutputPrintf("COUPE\n");
        else if (pen == 2 || (pen >= 4 && pen <= 7))
            OutputPrintf("PLI\n");
        else
            OutputPrintf("NORMAL\n");
    }
    else
        OutputPrintf("%s", LayerName(pen).c_str());
}

// Opens an entity up to and including its layer, so the caller goes on directly with the
// coordinates.
void Entity(const char* kind, int32_t pen)
{
    OutputPrintf("0\n%s\n8\n", kind);
    Layer(pen);
}

// Both text functions ask this first: device codes 9 and 12 get geometry only.
bool TextsWritten() { return OutputDeviceCode != 9 && OutputDeviceCode != 12; }

// Profile polylines: the first element is held back until the second shows which of its ends
// the chain leaves from.
struct Element
{
    // For a straight element this stays false, and the centre, radius and angles are then not
    // read.
    bool arc = false;
    float ax = 0, ay = 0, bx = 0, by = 0; // ends: A at the start angle, B at the end
    // Angles are in degrees; a negative sweep runs clockwise.
    float cx = 0, cy = 0, radius = 0, start = 0, sweep = 0;
};

// One polyline is built at a time, and the helpers below all work on this shared state.
struct PolylineState
{
    // 0 is outside a polyline, 1 is begun without an element, 2 means the first element is held, 3
    // means the chain is running with lastX and lastY as its free end.
    int32_t state = 0;
    Element held;
    float lastX = 0, lastY = 0;
    // The latest vertex is held back until the next one or the end, so that a closed chain does
    // not repeat its first vertex: the polyline's closed flag already joins the two.
    bool pending = false;
    float pendingX = 0, pendingY = 0;
    // Counts the vertices sent by Vertex; the first of them is kept in firstX and firstY for the
    // closing test.
    int32_t written = 0;
    float firstX = 0, firstY = 0;
};

PolylineState& Polyline()
{
    static PolylineState p;
    return p;
}

// Each axis is compared on its own with a tolerance of 0.01, so ends that differ only by rounding
// still join: 10.000 and 10.005 match, 10.000 and 10.020 do not.
bool Coincide(float x1, float y1, float x2, float y2)
{
    return std::fabs(x1 - x2) < 0.01f && std::fabs(y1 - y2) < 0.01f;
}

void WriteVertex(float x, float y, int32_t pen)
{
    OutputPrintf("0\nVERTEX\n8\n%s", LayerName(pen).c_str());
    Number("10\n", x);
    Number("20\n", y);
    OutputPrintf("70\n192\n");
}

// Writes the previous vertex, not the one passed. For P1, P2, P3 the second call writes P1 and the
// third writes P2, leaving P3 for FlushVertex to judge.
void Vertex(float x, float y, int32_t pen)
{
    PolylineState& p = Polyline();
    if (p.pending)
    {
        WriteVertex(p.pendingX, p.pendingY, pen);
        if (p.written++ == 0)
        {
            p.firstX = p.pendingX;
            p.firstY = p.pendingY;
        }
    }
    p.pending = true;
    p.pendingX = x;
    p.pendingY = y;
}

// The held-back last vertex, unless it only closes the chain onto its first vertex.
void FlushVertex(int32_t pen)
{
    PolylineState& p = Polyline();
    // Two vertices must be out before the last may be dropped, so a chain of just two coinciding
    // points still writes both. A square that returns to its start passes five points and writes
    // four.
    if (p.pending && !(p.written >= 2 && Coincide(p.pendingX, p.pendingY, p.firstX, p.firstY)))
        WriteVertex(p.pendingX, p.pendingY, pen);
    p.pending = false;
    p.written = 0;
}

// Chords of an arc element: one per 10 mm of arc, at least 10, at most 1.4 per degree (and
// at least one); counted on the size of the sweep.
int32_t ChordCount(const Element& e)
{
    // Radius 100 over 90 degrees is an arc of 157, hence 15 chords. Radius 10 over the same angle
    // gives 1, raised to 10; if the sweep is only 6 degrees, the cap of 8 applies instead.
    const double t = std::fabs(static_cast<double>(e.sweep));
    int32_t n = OutputText::TruncToInt(e.radius * t * OutputText::kDegree * 0.1);
    if (n < 10)
        n = 10;
    const int32_t most = OutputText::TruncToInt(t * 1.4);
    if (n > most)
        n = most;
    // For a sweep so small that the cap is zero, one chord remains and the arc becomes a straight
    // step between its ends.
    return n < 1 ? 1 : n;
}

// The vertices between the ends of an arc element, forwards (from A) or backwards.
void ArcInnerVertices(const Element& e, bool backwards, int32_t pen)
{
    const int32_t n = ChordCount(e);
    // The loop leaves out 0 and n because the caller writes the ends itself, from the coordinates
    // it was given.
    for (int32_t i = 1; i < n; ++i)
    {
        // Running k from n - 1 down to 1 visits the same points in reverse, so the direction does
        // not change the shape of the curve.
        const int32_t k = backwards ? n - i : i;
        const double a = (e.start + static_cast<double>(e.sweep) * k / n) * OutputText::kDegree;
        Vertex(static_cast<float>(e.cx + e.radius * std::cos(a)), static_cast<float>(e.cy + e.radius * std::sin(a)),
               pen);
    }
}

// The held first element, written from its end far from the second element; its arc vertices
// too, so that a profile starting with an arc keeps its curve.
void WriteHeld(bool backwards, int32_t pen)
{
    PolylineState& p = Polyline();
    const Element& e = p.held;
    if (backwards)
    {
        Vertex(e.bx, e.by, pen);
        if (e.arc)
            ArcInnerVertices(e, true, pen);
        Vertex(e.ax, e.ay, pen);
        // The chain goes on from the end written last, and PolylineElement compares the next
        // element with it.
        p.lastX = e.ax;
        p.lastY = e.ay;
    }
    else
    {
        Vertex(e.ax, e.ay, pen);
        if (e.arc)
            ArcInnerVertices(e, false, pen);
        Vertex(e.bx, e.by, pen);
        p.lastX = e.bx;
        p.lastY = e.by;
    }
}

// Joins elements whichever way round each was given. With (0,0)-(10,0) held, a second element
// (10,0)-(10,5) does not touch (0,0), so the held one goes out forwards and (10,5) is added. Had
// the second come as (10,5)-(10,0), its B would match the free end, and walking it backwards adds
// the same (10,5).
void PolylineElement(const Element& e, int32_t pen)
{
    PolylineState& p = Polyline();
    if (p.state != 2 && p.state != 3)
    {
        p.held = e;
        p.state = 2;
        return;
    }
    if (p.state == 2)
    {
        // If the second element touches A of the held one, the chain leaves from A, so the held
        // one must be written from B to A.
        const bool backwards = Coincide(e.ax, e.ay, p.held.ax, p.held.ay) || Coincide(e.bx, e.by, p.held.ax, p.held.ay);
        WriteHeld(backwards, pen);
        p.state = 3;
    }
    // The shared end is already in the chain, so only inner vertices and the far end are added. An
    // element whose B is not at the free end is taken forwards.
    const bool backwards = Coincide(e.bx, e.by, p.lastX, p.lastY);
    if (e.arc)
        ArcInnerVertices(e, backwards, pen);
    if (backwards)
    {
        Vertex(e.ax, e.ay, pen);
        p.lastX = e.ax;
        p.lastY = e.ay;
    }
    else
    {
        Vertex(e.bx, e.by, pen);
        p.lastX = e.bx;
        p.lastY = e.by;
    }
}

// Positive elements are dashes, negative ones gaps and zero a dot. The count and total are texts
// that must agree with the list: HIDDEN has 2 elements, 0.250 drawn and 0.250 skipped, 0.500 in
// all.
void LineType(const char* name, const char* description, const char* count, const char* total,
              std::initializer_list<const char*> elements)
{
    OutputPrintf("0\nLTYPE\n2\n%s\n70\n64\n3\n%s\n72\n65\n73\n%s\n40\n%s\n", name, description, count, total);
    for (const char* e : elements)
        OutputPrintf("49\n%s\n", e);
}

// nameLine must end in a line break, since group 70 follows it directly in the format.
void LayerEntry(const std::string& nameLine, const char* colour, const char* lineType)
{
    OutputPrintf("0\nLAYER\n2\n%s70\n64\n62\n%s\n6\n%s\n", nameLine.c_str(), colour, lineType);
}
} // namespace

void DxfLine(float x1, float y1, float x2, float y2, int32_t pen)
{
    Entity("LINE", pen);
    Number("10\n", x1);
    Number("20\n", y1);
    Number("11\n", x2);
    Number("21\n", y2);
}

void DxfLine3D(float x1, float y1, float z1, float x2, float y2, float z2, int32_t pen)
{
    Entity("LINE", pen);
    Number("10\n", x1);
    Number("20\n", y1);
    Number("30\n", z1);
    Number("11\n", x2);
    Number("21\n", y2);
    Number("31\n", z2);
}

void DxfPoint(float x, float y, int32_t pen)
{
    Entity("POINT", pen);
    Number("10\n", x);
    Number("20\n", y);
}

// The three unnamed arguments are ignored: radius and start angle come from the centre and the
// first point, the end angle from the sweep.
void DxfArc(float cx, float cy, float x1, float y1, float, float, float sweep, int32_t pen)
{
    const double dx = static_cast<double>(x1) - cx;
    const double dy = static_cast<double>(y1) - cy;
    const double radius = std::sqrt(dx * dx + dy * dy);
    double start = std::atan2(dy, dx) * OutputText::kRadian;
    double t = sweep;
    // DXF arcs run counterclockwise from group 50 to group 51, so a clockwise sweep is turned
    // round to begin at its end: start 90 with sweep -30 becomes 60 to 90.
    if (t < 0.0)
    {
        start += t;
        t = -t;
    }
    // Close to a full turn the two angles would nearly or wholly coincide, so a circle is written
    // instead.
    if (t >= 359.5)
    {
        Entity("CIRCLE", pen);
        Number("10\n", cx);
        Number("20\n", cy);
        Number("40\n", radius);
        return;
    }
    Entity("ARC", pen);
    Number("10\n", cx);
    Number("20\n", cy);
    Number("40\n", radius);
    Number("50\n", start);
    Number("51\n", start + t);
}

void DxfStrokeText(float x, float y, float height, float angle, std::string_view text, int32_t pen)
{
    if (!TextsWritten())
        return;
    const std::string clean = OutputText::OneLine(text);
    const int32_t n = OutputText::CharacterCount(clean);
    OutputPrintf("0\nTEXT\n8\n%s", LayerName(pen).c_str());
    Number("10\n", x);
    Number("20\n", y);
    Number("40\n", height);
    OutputPrintf("1\n%s\n", clean.c_str());
    OutputPrintf("41\n.86\n");
    Number("50\n", angle);
    // Justification 3 fits the text between its insertion point and a second point, given in
    // groups 11 and 21.
    OutputPrintf("72\n3\n");
    // The second point lies along the text direction, 0.9 of the height per character: 5
    // characters of height 10 at angle 0 end 45 to the right of x.
    const double a = angle * OutputText::kDegree;
    Number("11\n", x + std::cos(a) * n * height * 0.9);
    Number("21\n", y + std::sin(a) * n * height * 0.9);
}

void DxfText(float x, float y, float height, float angle, std::string_view text, int32_t pen, int32_t justification)
{
    if (!TextsWritten())
        return;
    const OutputSettings& s = GetOutputSettings();
    OutputPrintf("0\nTEXT\n8\n%s", LayerName(pen).c_str());
    Number("10\n", x);
    Number("20\n", y);
    Number("40\n", height * s.textExpansion);
    OutputPrintf("1\n%s\n", OutputText::OneLine(text).c_str());
    Number("41\n", s.textWidthRatio);
    Number("50\n", angle);
    // The argument counts from 1 and the DXF group from 0, so 1 is written as 0, left-justified.
    OutputPrintf("72\n%d\n", justification - 1);
    Number("11\n", x);
    Number("21\n", y);
}

void DxfPolylineBegin(int32_t pen)
{
    // Group 66 announces that vertices follow, and the 1 in group 70 marks the polyline as closed.
    OutputPrintf("0\nPOLYLINE\n8\n%s66\n1\n70\n1\n", LayerName(pen).c_str());
    Polyline() = PolylineState{};
    Polyline().state = 1;
}

// Takes a whole straight element with both its ends, not a single vertex; the ends may come in
// either order.
void DxfPolylineVertex(float x1, float y1, float x2, float y2, int32_t pen)
{
    Element e;
    e.ax = x1;
    e.ay = y1;
    e.bx = x2;
    e.by = y2;
    PolylineElement(e, pen);
}

// Point 1 must lie at startAngle and point 2 at startAngle plus sweep, because the inner vertices
// are computed from the angles while the ends are used as passed.
void DxfPolylineArc(float cx, float cy, float x1, float y1, float x2, float y2, float radius, float startAngle,
                    float sweep, int32_t pen)
{
    Element e;
    e.arc = true;
    e.ax = x1;
    e.ay = y1;
    e.bx = x2;
    e.by = y2;
    e.cx = cx;
    e.cy = cy;
    e.radius = radius;
    e.start = startAngle;
    e.sweep = sweep;
    PolylineElement(e, pen);
}

void DxfPolylineEnd(int32_t pen)
{
    PolylineState& p = Polyline();
    // A lone element never met a second one to orient it, so it goes out as given. This must
    // precede the flush, which deals with its last vertex.
    if (p.state == 2)
        WriteHeld(false, pen);
    FlushVertex(pen);
    p.state = 0;
    OutputPrintf("0\nSEQEND\n8\n%s", LayerName(pen).c_str());
}

void SetDxfLayerLetter(int32_t index) { GetOutputSettings().dxfLayerLetter = index; }

// box holds the smallest x and y, then the largest. The code argument chooses the layers declared
// here, while Layer reads OutputDeviceCode, so entities match the declared layers only when both
// hold the same value.
void DxfWriteHeader(const float box[4], uint16_t code)
{
    OutputSettings& s = GetOutputSettings();
    s.dxfLayerNames[0].clear();
    for (int32_t n = 1; n <= 13; ++n)
        s.dxfLayerNames[static_cast<std::size_t>(n)] =
            OutputText::OneLine(OutputProfile::Text("DxfLayerName", OutputProfile::kLineTypeKeys[n - 1],
                                                    OutputProfile::kLineTypeKeys[n - 1])) +
            "\n";
    // A polyline left open by an earlier drawing must not carry over into this one.
    Polyline() = PolylineState{};

    const float w = box[2] - box[0];
    const float h = box[3] - box[1];
    OutputPrintf("0\nSECTION\n2\nHEADER\n9\n$GRIDUNIT\n10\n5.000\n20\n5.000\n");
    // The extents are the box widened by 5 percent of its size on each side: 0 to 200 becomes -10
    // to 210.
    OutputPrintf("9\n$EXTMIN\n10\n%4.2f\n20\n%4.2f\n", box[0] - 0.05f * w, box[1] - 0.05f * h);
    OutputPrintf("9\n$EXTMAX\n10\n%4.2f\n20\n%4.2f\n", box[2] + 0.05f * w, box[3] + 0.05f * h);
    OutputPrintf("9\n$TEXTSTYLE\n7\nSTANDARD\n0\nENDSEC\n");

    OutputPrintf("0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLTYPE\n70\n3\n");
    LineType("CONTINUOUS", "--------", "0", "0.000", {});
    LineType("HIDDEN", "- - - -", "2", "0.500", {"0.250", "-0.250"});
    LineType("DASHDOT", "- . - . -", "4", "1.000", {"0.500", "-0.250", "0.000", "-0.250"});
    LineType("DOT", "............", "2", "0.250", {"0.000", "-0.250"});
    OutputPrintf("0\nENDTAB\n0\nTABLE\n2\nLAYER\n");

    if (code == 9)
    {
        // Group 70 announces the number of layer entries, here the 13 letters A to M.
        OutputPrintf("70\n13\n");
        for (char letter = 'A'; letter <= 'M'; ++letter)
            LayerEntry(std::string(1, letter) + "\n", "1", "CONTINUOUS");
    }
    else if (code == 5)
    {
        struct Look
        {
            const char* colour;
            const char* lineType;
        };
        // Entry n - 1 gives the colour and line type for the layer name of pen n.
        static const Look kLooks[13] = {
            {"1", "CONTINUOUS"}, {"5", "HIDDEN"},     {"6", "DOT"},        {"1", "HIDDEN"},     {"4", "CONTINUOUS"},
            {"5", "CONTINUOUS"}, {"5", "DASHDOT"},    {"3", "CONTINUOUS"}, {"3", "CONTINUOUS"}, {"3", "CONTINUOUS"},
            {"3", "CONTINUOUS"}, {"3", "CONTINUOUS"}, {"3", "CONTINUOUS"}};
        OutputPrintf("70\n13\n");
        for (int32_t n = 1; n <= 13; ++n)
            LayerEntry(s.dxfLayerNames[static_cast<std::size_t>(n)], kLooks[n - 1].colour, kLooks[n - 1].lineType);
    }
    else if (code == 12)
    {
        // These three names must stay equal to the ones Layer prints for this code.
        OutputPrintf("70\n3\n");
        LayerEntry("COUPE\n", "1", "CONTINUOUS");
        LayerEntry("PLI\n", "5", "CONTINUOUS");
        LayerEntry("NORMAL\n", "3", "CONTINUOUS");
    }

    // The text ends by opening the ENTITIES section, so element calls can follow directly.
    OutputPrintf("0\nENDTAB\n0\nTABLE\n2\nSTYLE\n70\n1\n0\nSTYLE\n2\nSTANDARD\n70\n64\n40\n0.000\n41\n1.000\n"
                 "50\n0.000\n71\n0\n42\n3.000\n3\nTXT\n4\n\n0\nENDTAB\n0\nTABLE\n2\nVIEW\n70\n0\n0\nENDTAB\n"
                 "0\nENDSEC\n0\nSECTION\n2\nBLOCKS\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n");
}

void DxfWriteTrailer() { OutputPrintf("0\nENDSEC\n0\nEOF\n"); }
