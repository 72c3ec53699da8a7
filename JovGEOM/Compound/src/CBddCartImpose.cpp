/*
 * Draws and picks an imposed board format as a rectangle with a size label above it, or as marks
 * at its four corners when it lies on the corner mark layer. Draw passes DrawOutlineLook a
 * callback that chooses the geometry for the look and the output device. The label text is shared
 * by all objects of the class, so GetBoardFormatLabel gives the one made last.
 */
#include <Compound/CBddCartImpose.h>

#include <Compound/OutlineLooks.h>
#include <Des99Format/Des99Format.h>
#include <Services/ProgramProfile.h>
#include <Output/CEG.h>
#include <Output/DrawPrimitives.h>
#include <Output/OutputDeviceCode.h>
#include <Output/TextDrawing.h>
#include <Output/WhiteBackgroundFlag.h>
#include <Profile/CProfile.h>
#include <Services/TextFormat.h>

namespace
{
constexpr uint16_t kDeviceScreen = 0;
constexpr uint16_t kDeviceHpgl = 11;
constexpr int kSizeLabelText = 3069;
constexpr float kCrossHalfLength = 2.5f;
constexpr float kPlottedCircleRadius = 2.5f;
constexpr int32_t kScreenCircleRadius = 3; // drawing units
constexpr float kLabelRise = 5.0f;         // pixels above the top edge
constexpr int32_t kStrokeFont = 1;
constexpr int32_t kLabelWeight = 400;

// One text for the whole run, created on first use. Erasing reuses it rather than making a new
// one, so it has to stay as the last labelled drawing left it.
std::string& BoardFormatLabel()
{
    static std::string label;
    return label;
}
} // namespace

CBddCartImpose::~CBddCartImpose() = default;

const std::string& CBddCartImpose::GetBoardFormatLabel() { return BoardFormatLabel(); }

CBddCartImpose* CBddCartImpose::CopyFrom(CBddCartImpose* other)
{
    if (other)
        CopyFormat(*other);
    return this;
}

// The same text resource serves both orders; a format 800 wide and 600 high passes 800, 600, or
// 600, 800 with heightFirst.
std::string CBddCartImpose::MakeLabel(bool heightFirst) const
{
    const double w = GetSizeX();
    const double h = GetSizeY();
    return heightFirst ? GetRealsText(kSizeLabelText, {h, w}) : GetRealsText(kSizeLabelText, {w, h});
}

void CBddCartImpose::DrawLabel(CDC* dc, CEG* engine, const std::string& label) const
{
    const RectangleCorners c = GetCorners();
    // The rise is given in pixels and converted, so the gap looks the same at any zoom. Without an
    // engine there is no conversion and the label sits on the top edge.
    const float rise = engine ? engine->DeviceToWorldLength(kLabelRise) : 0.0f;
    DrawTextLines(dc, engine, label, c.x[0], c.y[2] + rise, 0.0f, 0.0f, 0.0f, 0, kStrokeFont, "", kLabelWeight, 0);
}

void CBddCartImpose::DrawCornerMarks(CDC* dc, CEG* engine, bool crosses, bool screenCircles) const
{
    const RectangleCorners c = GetCorners();
    constexpr int kOrder[4] = {0, 1, 3, 2}; // P1, P2, P4, P3
    if (crosses)
        for (int i : kOrder)
        {
            // A corner at (100, 50) gets a vertical stroke from y = 47.5 to 52.5, then a
            // horizontal one from x = 97.5 to 102.5.
            DrawSegmentBridged(dc, engine, c.x[i], c.y[i] - kCrossHalfLength, c.x[i], c.y[i] + kCrossHalfLength, 0,
                               0.0f);
            DrawSegmentBridged(dc, engine, c.x[i] - kCrossHalfLength, c.y[i], c.x[i] + kCrossHalfLength, c.y[i], 0,
                               0.0f);
        }
    for (int i : kOrder)
    {
        if (screenCircles)
            DrawCircleScreen(dc, engine, c.x[i], c.y[i], kScreenCircleRadius, 1);
        else
        {
            const float r = kPlottedCircleRadius;
            // Start and end are the same point to the right of the corner, and the sweep of 360
            // degrees makes the arc a full circle.
            DrawArc(dc, engine, c.x[i] + r, c.y[i], c.x[i] + r, c.y[i], c.x[i], c.y[i], r, 0.0f, 360.0f, 0, 0.0f);
        }
    }
}

int32_t CBddCartImpose::Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection)
{
    const RectangleCorners c = GetCorners();
    const bool cornerMarks = GetLayer() == kCornerMarkLayer;
    const bool screen = OutputDeviceCode == kDeviceScreen;
    const bool hpgl = OutputDeviceCode == kDeviceHpgl;
    // On the plotter the frame is a dimension line, not a cut.
    const int32_t pen = !cornerMarks && hpgl ? LineTypes::Dimension : GetLineType();
    const auto draw = [&](OutlineLook look) {
        // Corner marks replace both the frame and the label, hence the early return.
        if (cornerMarks)
        {
            // The normal look follows the device: no crosses on the plotter, and screen circles on
            // the screen alone. The other looks draw both on any device.
            if (look == OutlineLook::Normal)
                DrawCornerMarks(dc, engine, !hpgl, screen);
            else
                DrawCornerMarks(dc, engine, true, true);
            return;
        }
        DrawRectangleSides(dc, engine, c);
        switch (look)
        {
        case OutlineLook::Normal:
            // Other devices get the frame without a label, and the shared text is left unchanged.
            if (!screen)
                return;
            // Height comes first if either the layer or the profile setting asks for it; the
            // setting is read again at each normal drawing on screen.
            BoardFormatLabel() = MakeLabel(GetLayer() == kHeightFirstLayer ||
                                           GetProgramProfile().GetProfileInt("Preferences", "FmtCartonYX", 0) != 0);
            break;
        case OutlineLook::Marked:
            BoardFormatLabel() = MakeLabel(false);
            break;
        // Keeps the stored text, so the label drawn last is the one that gets covered.
        case OutlineLook::Erase:
            break;
        }
        DrawLabel(dc, engine, BoardFormatLabel());
    };
    if (DrawOutlineLook(dc, *this, mode, pen, WhiteBackgroundFlag != 0, draw))
        return 1;
    if (mode == 6)
    {
        DrawThinLook(dc, engine, 2);
        return 1;
    }
    return PickRectangle(*this, selection, mode, c);
}
