/*
 * Builds, draws and picks an axis-aligned rectangle held as four corners. The corners run round
 * the outline, so side i joins corner i to corner (i + 1) % 4, which both drawing routines and the
 * pick loop rely on. Picking tests the four sides one by one, then lets the mode judge how many
 * passed.
 */
#include <Compound/RectanglePick.h>

#include <Database/CSelect.h>
#include <Output/DrawPrimitives.h>
#include <Database/PickTests.h>

RectangleCorners MakeRectangleCorners(float x, float y, float width, float height)
{
    // With x 1, y 2, width 3 and height 4 the corners are (1,2), (4,2), (4,6), (1,6). Swapping two
    // neighbours would turn sides into diagonals.
    return {{x, x + width, x + width, x}, {y, y, y + height, y + height}};
}

void DrawRectangleSides(CDC* dc, const CEG* engine, const RectangleCorners& c)
{
    for (int i = 0; i < 4; ++i)
        DrawSegmentBridged(dc, engine, c.x[i], c.y[i], c.x[(i + 1) % 4], c.y[(i + 1) % 4], 0, 0.0f);
}

void DrawRectangleSidesScreen(CDC* dc, const CEG* engine, const RectangleCorners& c)
{
    for (int i = 0; i < 4; ++i)
        DrawLineScreen(dc, engine, c.x[i], c.y[i], c.x[(i + 1) % 4], c.y[(i + 1) % 4]);
}

int32_t PickRectangle(CBdd& entity, CSelect* selection, int32_t mode, const RectangleCorners& c)
{
    if (mode < 10 || mode > 18)
        return 1;
    // Every side answers the mode's test; the mode then asks for any, all or none of them.
    int32_t passed = 0;
    int32_t firstDistance = 0;
    for (int i = 0; i < 4; ++i)
    {
        const int j = (i + 1) % 4;
        const float x1 = c.x[i], y1 = c.y[i], x2 = c.x[j], y2 = c.y[j];
        int32_t value = 0;
        int32_t pass = 0;
        switch (mode)
        {
        case 10:
            pass = HitTestSegment(selection, x1, y1, x2, y2, &value);
            break;
        case 11:
        case 14:
            pass = SegmentCrossesWindow(selection, x1, y1, x2, y2, &value);
            break;
        case 12:
        case 13:
            pass = BoxInsideWindow(selection, x1, y1, x2, y2, &value);
            break;
        case 15:
            pass = SegmentAboveLine(selection, x1, y1, x2, y2);
            break;
        case 16:
            pass = SegmentBelowLine(selection, x1, y1, x2, y2);
            break;
        case 17:
            pass = SegmentLeftOfLine(selection, x1, y1, x2, y2);
            break;
        default:
            pass = SegmentRightOfLine(selection, x1, y1, x2, y2);
            break;
        }
        // Keeps the value of the first side to pass, not the smallest: 5 then 2 leaves 5.
        if (pass && passed++ == 0)
            firstDistance = value;
    }
    bool added = false;
    switch (mode)
    {
    case 10:
    case 11:
        added = passed > 0;
        break;
    case 13:
        // One side failing the inside test is enough here, while mode 12, under default, needs all
        // four to pass.
        added = passed < 4;
        break;
    case 14:
        added = passed == 0;
        break;
    default:
        added = passed == 4;
        break;
    }
    if (added && selection)
    {
        selection->AddEntity(&entity, mode == 10 ? firstDistance : 0);
        return 1;
    }
    // Modes 14 to 18 answer 1 even when nothing was added, so their result does not tell whether
    // the selection grew.
    return mode <= 13 ? 0 : 1;
}
