#pragma once

#include <Database/CBdd.h>
#include <Database/CSelect.h>
#include <Database/PickTests.h>

#include <cstdint>

// The selection modes (10 to 18) of an entity that is tested as one segment: a point pick adds it
// with the distance, the window and half-plane tests with 0. 1 when added, else 0.
inline int32_t SelectBySegment(CBdd& entity, CSelect* selection, int32_t mode, const float (&s)[4])
{
    int32_t value = 0;
    int32_t flag = 0;
    bool hit = false;
    switch (mode)
    {
    case 10:
        hit = HitTestSegment(selection, s[0], s[1], s[2], s[3], &value) != 0;
        break;
    case 11:
        hit = SegmentCrossesWindow(selection, s[0], s[1], s[2], s[3], &flag) != 0;
        break;
    case 12:
        hit = BoxInsideWindow(selection, s[0], s[1], s[2], s[3], &flag) != 0;
        break;
    case 13:
        hit = BoxInsideWindow(selection, s[0], s[1], s[2], s[3], &flag) == 0;
        break;
    case 14:
        hit = SegmentCrossesWindow(selection, s[0], s[1], s[2], s[3], &flag) == 0;
        break;
    case 15:
        hit = SegmentAboveLine(selection, s[0], s[1], s[2], s[3]) != 0;
        break;
    case 16:
        hit = SegmentBelowLine(selection, s[0], s[1], s[2], s[3]) != 0;
        break;
    case 17:
        hit = SegmentLeftOfLine(selection, s[0], s[1], s[2], s[3]) != 0;
        break;
    case 18:
        hit = SegmentRightOfLine(selection, s[0], s[1], s[2], s[3]) != 0;
        break;
    default:
        return 0;
    }
    if (!hit || !selection)
        return 0;
    selection->AddEntity(&entity, mode == 10 ? value : 0);
    return 1;
}
