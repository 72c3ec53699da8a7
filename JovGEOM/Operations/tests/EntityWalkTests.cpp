#include <Operations/EntityWalk.h>

#include <Database/CBddPoint.h>
#include <Database/CBddSeg.h>
#include <Database/CSuperBase.h>
#include <Operations/CurrentBase.h>
#include <TestSupport/TraceFile.h>

#include "DatabaseFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
std::vector<CBdd*> visited;
int32_t stopAfter = 0;

int32_t Visit(CBdd* entity)
{
    visited.push_back(entity);
    // A callback may add entities (putting the cursor back); the walk does not visit them.
    const int32_t key = BuiltInBase().GetCurrentKey();
    BuiltInBase().AddEntity(new CBddPoint);
    BuiltInBase().GoTo(key);
    return static_cast<int32_t>(visited.size()) == stopAfter ? 0 : 1;
}

class EntityWalk : public ProgramProfileTest
{
protected:
    EntityWalk()
    {
        for (int32_t i = 0; i < 3; ++i)
        {
            auto* e = new CBddSeg;
            e->SetX(static_cast<float>(i));
            entities.push_back(e);
            BuiltInBase().AddEntity(e);
        }
        entities[1]->SetHidden(1);
        visited.clear();
        stopAfter = 0;
    }
    ~EntityWalk() override
    {
        DocBase = nullptr;
        bBaseAttache = 0;
        BuiltInBase().RemoveAll();
    }
    std::vector<CBdd*> entities;
    TestSupport::TraceFile trace;
};
}  // namespace

TEST_F(EntityWalk, WalksVisitInKeyOrderAndRestoreTheCursor)
{
    EXPECT_EQ(GestBddPel(), 3);
    BuiltInBase().GoTo(2);
    EXPECT_EQ(GestBddParcourtBase(Visit), 1);
    EXPECT_EQ(visited, (std::vector<CBdd*>{entities[0], entities[2]}));
    EXPECT_EQ(BuiltInBase().GetCurrentKey(), 2);

    visited.clear();
    stopAfter = 2;
    EXPECT_EQ(GestBddParcourtToutBase(Visit), 0);
    EXPECT_EQ(visited, (std::vector<CBdd*>{entities[0], entities[1]}));

    BuiltInBase().RemoveAll();
    EXPECT_EQ(GestBddParcourtToutBase(Visit), 0);
    EXPECT_EQ(GestBddPel(), 0);

    // Attached but missing: each says so and does nothing.
    bBaseAttache = 1;
    EXPECT_EQ(GestBddPel(), 0);
    EXPECT_EQ(GestBddParcourtBase(Visit), 0);
    EXPECT_EQ(GestBddParcourtToutBase(Visit), 0);
    const std::vector<std::string> lines = trace.Lines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_NE(lines[lines.size() - 3].find("Echec dans GestBddPel DocBase est nul"), std::string::npos);
    EXPECT_NE(lines.back().find("Echec dans GestBddParcourtToutBase DocBase est nul"), std::string::npos);
}
