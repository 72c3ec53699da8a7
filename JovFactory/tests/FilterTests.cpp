/*
 * Checks conditions and the filters built on them against truth tables. A Design holds entities of
 * differing kinds; a table row pairs a condition or filter with the answer expected for each
 * entity, and the loops compare the two by index. Conditions are checked along with their clones,
 * then filters with their operators, and last the independence of copied filters.
 */
#include "FactoryTestKinds.h"

#include <JovFactory/JovConditionAnd.h>
#include <JovFactory/JovConditionCode.h>
#include <JovFactory/JovConditionExclude.h>
#include <JovFactory/JovConditionGroup.h>
#include <JovFactory/JovConditionGroupsAndLayers.h>
#include <JovFactory/JovConditionId.h>
#include <JovFactory/JovConditionIs2D.h>
#include <JovFactory/JovConditionIs3D.h>
#include <JovFactory/JovConditionIsSolid.h>
#include <JovFactory/JovConditionIsType.h>
#include <JovFactory/JovConditionNot.h>
#include <JovFactory/JovConditionOr.h>
#include <JovFactory/JovConditionSplitable.h>
#include <JovFactory/JovFilter.h>
#include <JovFactory/JovGroup.h>
#include <JovFactory/JovLayer.h>
#include <JovFactory/JovSegment.h>
#include <JovFactory/JovSolid.h>

#include <TestSupport/AssignToItself.h>

#include <gtest/gtest.h>

#include <memory>

using namespace JovEntities;
using FactoryTests::CountingFactory;
using FactoryTests::TestDependent;
using FactoryTests::TestShape;

namespace
{
// One entity of each classification: segment (group g, layer l), foldable and composite
// shapes, their solids and a dimension-like 3D entity.
struct Design
{
    // Members are built in this order and destroyed in reverse. The factory comes first because
    // the entities below are given its address, and the groups and shapes come before the segments
    // and solids that refer to them.
    CountingFactory factory;
    JovGroup* g = factory.CreateNewGroup("g");
    JovGroup* h = factory.CreateNewGroup("h");
    JovLayer* l = factory.CreateNewLayer("l");
    JovSegment* segment = factory.CreateNewSegment(1, g, Point_2(0, 0), Point_2(1, 0));
    JovSegment* bare = factory.CreateNewSegment(1, h, Point_2(0, 0), Point_2(1, 0));
    TestShape foldable{100, &factory, JovEntity::CODE_SHAPE_FOLDABLE};
    TestShape composite{101, &factory, JovEntity::CODE_SHAPE_COMPOSITE};
    JovSolid foldableSolid{200, &foldable, 0, &factory};
    JovSolid compositeSolid{201, &composite, 0, &factory};
    TestDependent dimension{300, &factory};
    // Only this segment gets a layer; bare stays without one, which the case with a null layer
    // needs.
    Design() { segment->SetLayer(l); }
};
} // namespace

TEST(JovCondition, EachKindAcceptsWhatItNames)
{
    Design d;
    const JovEntity* all[] = {d.segment,         d.bare,      &d.foldable, &d.composite, &d.foldableSolid,
                              &d.compositeSolid, &d.dimension};
    struct Case
    {
        const char* name;
        std::shared_ptr<JovCondition> condition;
        // A position here means the entity at the same index in all[], so adding an entity there
        // means extending every row.
        std::vector<bool> accepts; // in the order of all[]
    };
    // Is2D and Is3D are not opposites: shapes satisfy neither, so Not(Is2D) accepts five entities
    // where Is3D accepts three. GroupsAndLayers wants both a listed group and a listed layer, and
    // a null in the layer list matches an entity without a layer: with g, h and l only segment
    // passes, with g, h and null only bare. A null group alone matches nothing. The Or row relies
    // on segment having id 1.
    const Case cases[] = {
        {"Is2D", std::make_shared<JovConditionIs2D>(), {1, 1, 0, 0, 0, 0, 0}},
        {"Is3D", std::make_shared<JovConditionIs3D>(), {0, 0, 0, 0, 1, 1, 1}},
        {"IsType", std::make_shared<JovConditionIsType>(), {0, 0, 1, 1, 0, 0, 0}},
        {"IsSolid", std::make_shared<JovConditionIsSolid>(), {0, 0, 0, 0, 1, 1, 0}},
        {"Splitable", std::make_shared<JovConditionSplitable>(), {0, 0, 0, 0, 0, 1, 0}},
        {"Code", std::make_shared<JovConditionCode>(JovEntity::CODE_SHAPE_FOLDABLE), {0, 0, 1, 0, 0, 0, 0}},
        {"Id", std::make_shared<JovConditionId>(201u), {0, 0, 0, 0, 0, 1, 0}},
        {"Group", std::make_shared<JovConditionGroup>(d.g), {1, 0, 0, 0, 0, 0, 0}},
        {"GroupNull", std::make_shared<JovConditionGroup>(nullptr), {0, 0, 0, 0, 0, 0, 0}},
        {"GroupsAndLayers",
         std::make_shared<JovConditionGroupsAndLayers>(std::vector<const JovGroup*>{d.g, d.h},
                                                       std::vector<const JovLayer*>{d.l}),
         {1, 0, 0, 0, 0, 0, 0}},
        {"GroupsAndNoLayer",
         std::make_shared<JovConditionGroupsAndLayers>(std::vector<const JovGroup*>{d.g, d.h},
                                                       std::vector<const JovLayer*>{nullptr}),
         {0, 1, 0, 0, 0, 0, 0}},
        {"Exclude",
         std::make_shared<JovConditionExclude>(std::vector<const JovEntity*>{d.bare, &d.dimension}),
         {1, 0, 1, 1, 1, 1, 0}},
        {"ExcludeNothing",
         std::make_shared<JovConditionExclude>(std::vector<const JovEntity*>{}),
         {1, 1, 1, 1, 1, 1, 1}},
        {"Not", std::make_shared<JovConditionNot>(new JovConditionIs2D()), {0, 0, 1, 1, 1, 1, 1}},
        {"And",
         std::make_shared<JovConditionAnd>(new JovConditionIs3D(), new JovConditionNot(new JovConditionIsSolid())),
         {0, 0, 0, 0, 0, 0, 1}},
        {"Or",
         std::make_shared<JovConditionOr>(new JovConditionIsType(), new JovConditionId(1u)),
         {1, 0, 1, 1, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        // The caller owns the clone. It has to give the same answers as its source, which for Not,
        // And and Or means that the operands are reproduced too.
        std::unique_ptr<JovCondition> clone(c.condition->Clone());
        for (size_t i = 0; i < c.accepts.size(); ++i)
        {
            EXPECT_EQ(c.condition->Accept(all[i]), c.accepts[i]) << c.name << " entity " << i;
            EXPECT_EQ(clone->Accept(all[i]), c.accepts[i]) << c.name << " clone, entity " << i;
        }
    }
}

TEST(JovFilter, CombinatorsFollowTheirOperands)
{
    Design d;
    // A filter without a condition accepts everything, and the operators follow from that: it
    // changes nothing in an and, on either side, it swallows the other operand in an or, and its
    // negation accepts nothing.
    const JovFilter empty;
    const JovFilter is2D(new JovConditionIs2D());
    const JovFilter isType(new JovConditionIsType());
    const JovEntity* all[] = {d.segment, &d.foldable, &d.foldableSolid};
    struct Case
    {
        const char* name;
        JovFilter filter;
        std::vector<bool> accepts;
    };
    const Case cases[] = {
        {"empty", empty, {1, 1, 1}},
        {"!is2D", !is2D, {0, 1, 1}},
        {"!empty", !empty, {0, 0, 0}},
        {"empty && is2D", empty && is2D, {1, 0, 0}},
        {"is2D && empty", is2D && empty, {1, 0, 0}},
        {"empty && empty", empty && empty, {1, 1, 1}},
        {"is2D && isType", is2D && isType, {0, 0, 0}},
        {"is2D || isType", is2D || isType, {1, 1, 0}},
        {"empty || is2D", empty || is2D, {1, 1, 1}},
        {"!(is2D || isType)", !(is2D || isType), {0, 0, 1}},
        {"FilterType", JovFilter::FilterType, {0, 1, 0}},
        {"FilterSolid", JovFilter::FilterSolid, {0, 0, 1}},
        {"FilterDim", JovFilter::FilterDim, {0, 0, 0}},
        {"Filter2D", JovFilter::Filter2D, {1, 0, 0}},
    };
    for (const Case& c : cases)
        for (size_t i = 0; i < c.accepts.size(); ++i)
            EXPECT_EQ(c.filter.Accept(all[i]), c.accepts[i]) << c.name << " entity " << i;
    // The table's three entities include no dimension and no composite shape, so FilterDim is all
    // zeros there. These lines show that it does accept something, and that FilterType is not
    // limited to foldable shapes.
    EXPECT_TRUE(JovFilter::FilterDim.Accept(&d.dimension));
    EXPECT_TRUE(JovFilter::FilterType.Accept(&d.composite));
}

TEST(JovFilter, CopiesAreDeepAndSurviveTheirSource)
{
    Design d;
    auto source = std::make_unique<JovFilter>(new JovConditionOr(new JovConditionIs2D(), new JovConditionIsType()));
    JovFilter copy(*source);
    JovFilter assigned;
    assigned = *source;
    // Destroys the source and its condition tree before the copies are used; a copy sharing that
    // tree would now read freed memory.
    source.reset();
    EXPECT_TRUE(copy.Accept(d.segment));
    EXPECT_TRUE(assigned.Accept(&d.foldable));
    EXPECT_FALSE(assigned.Accept(&d.foldableSolid));
    // An assignment that drops the old condition before cloning the new one would lose it here,
    // since both are the same.
    AssignToItself(assigned);
    EXPECT_TRUE(assigned.Accept(d.segment));
    // Assigning an empty filter has to discard the old condition: the solid refused a few lines
    // above is now accepted.
    assigned = JovFilter();
    EXPECT_TRUE(assigned.Accept(&d.foldableSolid));
}
