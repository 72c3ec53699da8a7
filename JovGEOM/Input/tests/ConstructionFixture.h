#pragma once

#include <DatabaseFixtures.h>

#include <Database/CBddArc.h>
#include <Database/CBddSeg.h>
#include <Database/CSuperBase.h>
#include <Output/CEG.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The construction kernels' inputs and their candidates, read back in order of creation.
namespace ConstructionTest
{
inline std::unique_ptr<CBddSeg> Line(float x, float y, float angle, float halfLength = 20.0f)
{
    return std::make_unique<CBddSeg>(x, y, angle, halfLength, 0, CListAsso(), 1, 1, 1, 0, 0);
}

inline std::unique_ptr<CBddArc> Circle(float x, float y, float radius)
{
    return std::make_unique<CBddArc>(x, y, 0.0f, radius, 0, CListAsso(), 1, 1, 1, 0, 0, 360.0f);
}

// A candidate as centre, angle (lines) and radius (circles: the radius; lines: the half length).
struct Candidate
{
    int32_t type = 0;
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
    float radius = 0.0f;
    float sweep = 0.0f;
};

// From the candidate numbered firstKey on.
inline std::vector<Candidate> Read(CSuperBase& base, int32_t firstKey = 1)
{
    std::vector<Candidate> out;
    for (int32_t key = firstKey; key <= base.GetCount(); ++key)
    {
        CBdd* e = base.GetEntityAt(key);
        Candidate c{e->GetType(), e->GetX(), e->GetY(), e->GetAngle(), e->GetRadius(), 0.0f};
        if (auto* arc = dynamic_cast<CBddArc*>(e))
            c.sweep = arc->GetSweepAngle();
        out.push_back(c);
    }
    return out;
}
} // namespace ConstructionTest

// A settings file of its own, an engine whose current layer, group and line type are 4, 2 and
// CONSTRUCTION, and an empty candidate database.
class ConstructionKernelTest : public ProgramProfileTest
{
protected:
    ConstructionKernelTest()
    {
        engine.SetCurrentLayer(4);
        engine.SetCurrentGroup(2);
        engine.SetCurrentLineType(3);
    }

    std::vector<ConstructionTest::Candidate> Take()
    {
        std::vector<ConstructionTest::Candidate> c = ConstructionTest::Read(candidates);
        candidates.RemoveAll();
        return c;
    }

    CEG engine;
    CSuperBase candidates;
};
