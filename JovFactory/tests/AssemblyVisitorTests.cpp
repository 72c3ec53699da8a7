/*
 * Sends visitors through one assembly or a whole factory and checks what they gathered or changed.
 * ProcessVisitor makes the walk, and the visitor is asked for its result afterwards. Some tests
 * use one visitor for two walks, to show that results of the first don't leak into the second.
 */
#include "SceneFixture.h"

#include <JovFactory/JovAVisitorBoundingBox.h>
#include <JovFactory/JovAVisitorMaxStep.h>
#include <JovFactory/JovAVisitorSelect.h>
#include <JovFactory/JovAVisitorSelectType.h>
#include <JovFactory/JovAVisitorSolidPositionStep.h>
#include <JovFactory/JovConditionId.h>
#include <JovFactory/JovLogListener.h>
#include <JovFactory/JovVisitorChangeAssemblyReference.h>
#include <JovFactory/JovVisitorCounter.h>

#include <gtest/gtest.h>

#include <limits>

using namespace JovEntities;
using namespace SceneTests;

namespace
{
struct Scene : ::testing::Test
{
    // Solids with 1, 4 and 3 positions.
    Scene()
    {
        box = AddBox(factory, "Box");
        assembly = factory.CreateNewAssembly();
        // The longest solid stands in the middle, so taking the first or the last solid's count
        // would give a wrong maximum.
        for (unsigned int n : {1u, 4u, 3u})
            solids.push_back(assembly->CreateNewSolid(box, "S" + std::to_string(n), Steps(n)));
    }
    JovFactory factory;
    BoxShape* box;
    JovAssembly* assembly;
    std::vector<JovSolid*> solids;
};
} // namespace

TEST_F(Scene, MaxStepAndStepEditsCountPositions)
{
    JovAVisitorMaxStep maxStep;
    assembly->ProcessVisitor(&maxStep);
    // Four positions have indices 0 to 3, and the highest index is reported, not the count.
    EXPECT_EQ(maxStep.GetMaxStep(), 3);

    // A mode outside the handled ones still counts the steps but must leave the positions as they
    // are.
    JovAVisitorSolidPositionStep unknown(static_cast<JovAVisitorSolidPositionStep::enuMode>(7), 0);
    assembly->ProcessVisitor(&unknown);
    EXPECT_EQ(unknown.GetNoSteps(), 4u);
    EXPECT_EQ(solids[1]->GetNoPositions(), 4u);

    JovAVisitorSolidPositionStep reverse(JovAVisitorSolidPositionStep::ModeReverse);
    assembly->ProcessVisitor(&reverse);
    EXPECT_EQ(reverse.GetNoSteps(), 4u);
    // Reversing brings the last of the four positions, at x = 30, to the front.
    EXPECT_EQ(solids[1]->GetPosition(0).Point().x(), 30.0);

    JovAssembly* empty = factory.CreateNewAssembly();
    // The same visitor as above: its maximum of 3 must fall back to 0 on an assembly without
    // solids.
    empty->ProcessVisitor(&maxStep);
    EXPECT_EQ(maxStep.GetMaxStep(), 0);
}

TEST_F(Scene, SelectionsResetOnEveryWalk)
{
    JovAVisitorSelect select(static_cast<int>(solids[2]->GetId()));
    assembly->ProcessVisitor(&select);
    // Without a reset the second walk would list the same solid twice.
    assembly->ProcessVisitor(&select);
    ASSERT_EQ(select.GetSolids().size(), 1u);
    EXPECT_EQ(select.GetSolids().front(), solids[2]);
    JovAVisitorSelect none(-5);
    assembly->ProcessVisitor(&none);
    EXPECT_FALSE(none.HasSolids());

    // The braces keep this a variable; with round brackets it would be parsed as a function
    // declaration. An empty filter lets every solid through, in the order of creation.
    JovAVisitorSelectType all{JovFilter()};
    assembly->ProcessVisitor(&all);
    EXPECT_EQ(all.GetSolids(), solids);
    JovAVisitorSelectType one{JovFilter(new JovConditionId(solids[0]->GetId()))};
    assembly->ProcessVisitor(&one);
    EXPECT_EQ(one.GetSolids(), std::vector<JovSolid*>{solids[0]});
}

TEST_F(Scene, BoundingBoxOfTheSolidsAndOfNothing)
{
    StepStrategy strategy(0);
    JovAVisitorBoundingBox visitor(&strategy, Aff_transformation_3(CGAL::IDENTITY));
    EXPECT_TRUE(visitor.isValid());
    // An unwalked box starts at infinity, while a walk over nothing leaves the largest finite
    // doubles, so the two empty boxes differ. isValid is already true before any walk.
    EXPECT_EQ(visitor.getBox().xmin(), std::numeric_limits<double>::infinity()) << "never walked";
    const Bbox_3 box = assembly->Bbox(&strategy, Aff_transformation_3(CGAL::IDENTITY), nullptr);
    // At step 0 the three boxes lie on top of one another, so their union is one unit box.
    EXPECT_EQ(box, Bbox_3(0, 0, 0, 1, 1, 1));

    JovAssembly* empty = factory.CreateNewAssembly();
    empty->ProcessVisitor(&visitor);
    EXPECT_EQ(visitor.getBox().xmin(), std::numeric_limits<double>::max());
    EXPECT_EQ(visitor.getBox().xmax(), -std::numeric_limits<double>::max());
}

TEST_F(Scene, ChangeOfReferenceMovesTheSolidsOfEveryAssembly)
{
    JovVisitorChangeAssemblyReference change(Aff_transformation_3(CGAL::TRANSLATION, Vector_3(0, 0, 7)));
    factory.ProcessVisitor(&change, JovFilter());
    for (JovSolid* solid : solids)
        EXPECT_EQ(solid->GetPosition(0).Point().z(), 7.0);
}

TEST_F(Scene, CounterSeesShapesOnlyAsTypes)
{
    factory.CreateNewSegment(1, nullptr, Point_2(0, 0), Point_2(1, 1));
    JovVisitorCounter counter;
    factory.ProcessVisitor(&counter, JovFilter());
    // The three solids share one shape, so they add nothing to this count.
    EXPECT_EQ(counter.GetNoTypes(), 2) << "the box and the assembly's shape";
    EXPECT_EQ(counter.GetNo3D(), 0);
    EXPECT_EQ(counter.GetNo2D(), 1);
}

TEST_F(Scene, DefaultSolidStepSpeaksOnlyToAListener)
{
    struct Listener : JovLogListener
    {
        void writeInfo(const std::string& message) override { lines.push_back(message); }
        std::vector<std::string> lines;
    } listener;
    JovAssemblyVisitor silent;
    assembly->ProcessVisitor(&silent);
    JovAssemblyVisitor talking(Aff_transformation_3(CGAL::IDENTITY), &listener);
    assembly->ProcessVisitor(&talking);
    // One line for each solid of the second walk; the first walk has no listener and must pass
    // without writing.
    EXPECT_EQ(listener.lines, std::vector<std::string>(3, "Using default version?"));
    EXPECT_EQ(talking.GetFactory(), &factory);
}
