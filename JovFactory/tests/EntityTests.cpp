/*
 * Drives entities through a CountingFactory, which records the notifications they send, and reads
 * its counters and lists to prove which events were sent and in what order. A segment shows that
 * derived data is computed on request and kept until the entity is marked modified. Test shapes
 * and dependents, joined by dependency links, show how modification and deletion spread from an
 * entity to those that depend on it, and that links closing a cycle are refused. The last tests
 * cover names: the notice sent on renaming and the reduction of a name to identifier characters.
 */
#include "FactoryTestKinds.h"

#include <JovFactory/JovGroup.h>
#include <JovFactory/JovLayer.h>
#include <JovFactory/JovPen.h>
#include <JovFactory/JovSegment.h>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace JovEntities;
using FactoryTests::CountingFactory;
using FactoryTests::TestDependent;
using FactoryTests::TestShape;

TEST(JovEntity2D, EvaluatesLazilyAfterModification)
{
    CountingFactory factory;
    JovSegment* s = factory.CreateNewSegment(1, nullptr, Point_2(1, 2), Point_2(-3, 4));
    EXPECT_TRUE(s->IsModified());
    const Bbox_2& box = s->Bbox();
    // Asking for the box evaluates the segment and clears the flag as a side effect, so this check
    // has to follow the call to Bbox().
    EXPECT_FALSE(s->IsModified());
    EXPECT_EQ(box, Bbox_2(-3, 2, 1, 4));
    ASSERT_EQ(s->GetPoints().size(), 2u);

    // SetPoint leaves the cache stale until the entity is marked modified.
    s->SetPoint(0, Point_2(10, 10));
    EXPECT_EQ(s->Bbox().xmax(), 1);
    s->SetModified(true);
    EXPECT_EQ(s->Bbox().xmax(), 10);
    // The writable accessor marks it modified by itself.
    s->Pt1() = Point_2(20, 0);
    // The points are now (10, 10) and (20, 0), so x runs from 10 to 20 and y from 0 to 10.
    EXPECT_EQ(s->Bbox(), Bbox_2(10, 0, 20, 10));
}

TEST(JovEntity2D, FlagsClassificationAndSetters)
{
    CountingFactory factory;
    JovSegment* s = factory.CreateNewSegment(6, nullptr, Point_2(0, 0), Point_2(1, 0));
    EXPECT_TRUE(s->Is2D());
    EXPECT_FALSE(s->Is3D() || s->IsType() || s->IsNamed() || s->IsDeleted() || s->IsSelected());
    EXPECT_EQ(s->Clone(nullptr), nullptr);
    EXPECT_EQ(s->GetPen()->GetCode(), 6);
    s->SetLock(3);
    EXPECT_EQ(s->GetLock(), 3);
    // The baseline is read after the segment exists, so only the three setters, and the creation
    // of the group and layer passed to them, fall inside the compared span.
    const int before = factory.modifications;
    s->SetPen(factory.GetPenByCode(1));
    s->SetGroup(factory.CreateNewGroup("g"));
    s->SetLayer(factory.CreateNewLayer("l"));
    EXPECT_EQ(factory.modifications, before);
    EXPECT_EQ(s->GetLayer()->GetName(), "l");
}

TEST(JovEntity, DeletionNotifiesBeforeTheFlagChanges)
{
    CountingFactory factory;
    JovSegment* s = factory.CreateNewSegment(1, nullptr, Point_2(0, 0), Point_2(1, 0));
    s->SetDeleted(&factory, true);
    s->SetDeleted(&factory, false);
    ASSERT_EQ(factory.removed.size(), 2u);
    // The factory stores the flag as it stood when each notice arrived: still false while deleting
    // and still true while restoring. Restoring goes through the same notice, which is why two
    // entries are expected.
    EXPECT_EQ(factory.deletedFlagDuringRemoval, (std::vector<bool>{false, true}));
    EXPECT_FALSE(s->IsDeleted());
}

TEST(JovEntity3D, ModificationReachesEveryDependentAndTheFactoryOncePerEntity)
{
    CountingFactory factory;
    TestShape shape(1, &factory);
    TestDependent a(2, &factory), b(3, &factory);
    a.DependOn(&shape);
    b.DependOn(&shape);
    // Clearing each flag by itself gives a known start. Neither linking nor clearing counts as a
    // modification, so the counter is still 0.
    shape.SetModified(false);
    a.SetModified(false);
    b.SetModified(false);
    EXPECT_EQ(factory.modifications, 0);

    shape.SetModified(true);
    // One notice comes from the shape and one from each dependent, 1 + 2 = 3. Clearing the flag
    // also travels down to the dependents but sends nothing, so the counter stays at 3.
    EXPECT_EQ(factory.modifications, 3);
    EXPECT_TRUE(a.IsModified() && b.IsModified());
    shape.SetModified(false);
    EXPECT_EQ(factory.modifications, 3);
    EXPECT_FALSE(a.IsModified());
}

TEST(JovEntity3D, DeletionDeletesDependentsUntilTheListIsEmpty)
{
    CountingFactory factory;
    TestShape shape(1, &factory);
    TestDependent a(2, &factory), b(3, &factory);
    a.DependOn(&shape);
    b.DependOn(&shape);
    shape.SetDeleted(&factory, true);
    EXPECT_FALSE(shape.HasChildrens());
    EXPECT_TRUE(shape.IsDeleted() && a.IsDeleted() && b.IsDeleted());
    EXPECT_EQ(a.deleteCalls, 1);
    // The shape is reported before its dependents, and these follow in the order in which they
    // were linked.
    EXPECT_EQ(factory.removed, (std::vector<JovEntity*>{&shape, &a, &b}));
}

TEST(JovEntity3D, DeletionEndsEvenWhenADependentDoesNotUnhook)
{
    CountingFactory factory;
    TestShape shape(1, &factory), other(2, &factory);
    // The link is made from the parent's side only, without DependOn. Deletion that repeats until
    // the list is empty must therefore take the entry out itself, or it would never end.
    shape.AddChild(&other);
    shape.SetDeleted(&factory, true);
    EXPECT_FALSE(shape.HasChildrens());
    EXPECT_TRUE(other.IsDeleted());
}

TEST(JovEntity3D, DependencyLinksRefuseCycles)
{
    CountingFactory factory;
    TestShape a(1, &factory);
    TestDependent b(2, &factory), c(3, &factory);
    b.DependOn(&a);
    c.DependOn(&b);
    a.AddChild(&b);
    EXPECT_TRUE(a.HasChildrens());
    a.RemoveChild(&c); // absent: nothing happens
    EXPECT_TRUE(a.IsADependancyOf(&b));
    // The question follows the whole chain: c depends on b and b on a, so a is a dependency of c
    // without a direct link. That is why a may not depend on c, while c may still depend on a
    // directly.
    EXPECT_TRUE(a.IsADependancyOf(&c));
    EXPECT_FALSE(c.IsADependancyOf(&a));
    EXPECT_FALSE(a.CanDependOn(&a));
    EXPECT_FALSE(a.CanDependOn(&c));
    EXPECT_TRUE(c.CanDependOn(&a));
    EXPECT_FALSE(a.IsDependingOn(&b));
}

TEST(JovEntity3D, BaseDrawingOperationsThrow)
{
    CountingFactory factory;
    TestShape shape(1, &factory);
    try
    {
        shape.Draw(nullptr, nullptr);
        // Reached only if Draw() returns normally; FAIL() then ends the test, so the second half
        // does not run.
        FAIL();
    }
    catch (const std::exception& e)
    {
        EXPECT_STREQ(e.what(), "JovEntity3D::Draw() should not be called!");
    }
    try
    {
        shape.Compute();
        FAIL();
    }
    catch (const std::exception& e)
    {
        EXPECT_STREQ(e.what(), "Method EvaluateDrawingPoints() should not be called");
    }
    EXPECT_TRUE(shape.IsType() && shape.IsNamed());
    EXPECT_FALSE(shape.Is2D() || shape.Is3D());
    EXPECT_EQ(shape.asShape(), &shape);
    EXPECT_EQ(shape.asSolid(), nullptr);
}

TEST(JovNamedEntity, NamesNotifyAndGetAFreshGuid)
{
    CountingFactory factory;
    TestShape a(1, &factory), b(2, &factory);
    // The usual text form of a GUID: 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(a.GetGuid().size(), 36u);
    EXPECT_NE(a.GetGuid(), b.GetGuid());
    a.SetName("box");
    EXPECT_EQ(a.GetName(), "box");
    EXPECT_EQ(factory.renamed, (std::vector<JovEntity*>{&a}));
    // Without a factory there is nobody to notify, and the setters must still store their values.
    TestShape orphan(3, nullptr);
    orphan.SetName("x");
    orphan.SetModified(true);
    EXPECT_EQ(orphan.GetName(), "x");
}

TEST(JovNamedEntity, NameExtKeepsOnlyIdentifierCharacters)
{
    struct Case
    {
        const char* name;
        const char* cleaned;
    };
    // Some characters vanish (blanks, controls, the exclamation mark, the double quote), while
    // others become one underscore each: the six characters of "../../" give six underscores. Two
    // literals are split because a hex escape swallows every hex digit after it, so a following
    // "5" or "b" would become part of the byte.
    const Case cases[] = {
        {"Box_1-a", "Box_1-a"},
        {"!\"x", "x"},     // the second bad character slid into place and must go too
        {"a b\tc", "abc"}, // blanks and controls are dropped
        {"../../etc/passwd", "______etc_passwd"},
        {"C:\\out\\x.png", "C__out_x_png"},
        {"caf\xC3\xA9", "caf_"}, // one accented letter, one "_"
        {"\xE2\x82\xAC"
         "5",
         "_5"},                      // a three-byte code point
        {"\xF0\x9F\x93\xA6x", "_x"}, // a four-byte code point
        {"a\xC3"
         "b",
         "a_b"},              // a lead byte without its continuation
        {"\x80\xBF", "__"},   // stray continuation bytes, one each
        {"\xC0\xAF", "__"},   // an overlong form is no code point
        {"x\xE2\x82", "x__"}, // a sequence cut short at the end
        {"", ""},
        {"#$%", "___"},
    };
    CountingFactory factory;
    TestShape shape(1, &factory);
    for (const Case& c : cases)
    {
        // The named-entity layer itself: a shape's own SetName would refuse the blank name.
        shape.JovEntities::JovNamedEntity::SetName(c.name);
        EXPECT_EQ(shape.GetNameExt(), c.cleaned) << c.name;
    }
}
