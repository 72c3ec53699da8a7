#pragma once

// Small drawings of models and poses for the pose tool tests.

#include <Compound/CBddPose.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Geometry/MathFunctions.h>
#include <Database/CurrentBase.h>

#include "InputLoopFixture.h"
#include "PickSettingsScope.h"

#include <gtest/gtest.h>

namespace pose_test
{
inline CBddSeg* Segment(float x1, float y1, float x2, float y2, uint8_t group)
{
    float angle = 0.0f, length = 0.0f;
    GetSegmentAngleLength(x1, y1, x2, y2, &angle, &length);
    return new CBddSeg((x1 + x2) / 2, (y1 + y2) / 2, angle, length / 2, 0, CListAsso(), 1, LineTypes::Cut, group, -1,
                       -1);
}

inline CBddPose* Pose(float x, float y, float angle, uint8_t group, uint8_t symmetry = 0)
{
    return new CBddPose(x, y, angle, 1.0f, 0, CListAsso(), 1, LineType(0), group, x, y, symmetry);
}

// The outline of the rectangle (x0, y0)-(x1, y1) as four segments of group: bottom, right, top,
// left.
inline void AddRectangle(CSuperBase& base, float x0, float y0, float x1, float y1, uint8_t group)
{
    base.AddEntity(Segment(x0, y0, x1, y0, group));
    base.AddEntity(Segment(x1, y0, x1, y1, group));
    base.AddEntity(Segment(x1, y1, x0, y1, group));
    base.AddEntity(Segment(x0, y1, x0, y0, group));
}

// A drawing attached as the current base for the life of the test, with the pick settings of the
// input tests.
class DrawingTest : public ::testing::Test, public InputLoopFixture
{
protected:
    DrawingTest() { GestBddAttachBase(&base); }
    ~DrawingTest() override { GestBddDetachBase(); }
    template <class Entity>
    Entity* Add(Entity* entity)
    {
        base.AddEntity(entity);
        return entity;
    }
    void Rectangle(float x0, float y0, float x1, float y1, uint8_t group) { AddRectangle(base, x0, y0, x1, y1, group); }

    CSuperBase base;
    PickSettingsScope pickSettings; // after the base: the selection lets go of its entities first
};
} // namespace pose_test
