/*
 * Checks the rules that the base entity applies to its common fields, and the perforation pattern
 * it may own. Setters normalise angle, radius and group, obey the lock bits and keep the finite
 * flag up to date; constructors and CopyAttributes are then held to the same rules. Erasing also
 * reports to the owning database. Patterns are copied from a program-wide default, which the
 * fixture sets before each of its tests and clears afterwards.
 */
#include <Database/CBdd.h>
#include <Database/CPerfo.h>
#include <Database/CSuperBase.h>
#include <Des99Format/Des99Format.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace
{
// Entities copy the program's default pattern: each test starts from the start-up values and
// leaves them so.
struct EntityBase : ::testing::Test
{
    EntityBase() { DefaultPerfo() = CPerfo(DefaultSkip, DefaultCut); }
    // Puts back 0 and 0, not the constructor's 3 and 2. The CPerfo test at the end runs without
    // this fixture and expects the cleared pair.
    ~EntityBase() override { DefaultPerfo() = CPerfo(0, 0); }
    // Skip and cut differ from each other so that swapping them would show.
    static constexpr int32_t DefaultSkip = 3;
    static constexpr int32_t DefaultCut = 2;
};

TEST_F(EntityBase, AnglesBelowZeroComeIntoTheTurn)
{
    // Only negative angles are changed: -750 gains two turns to reach -30, then one more to give
    // 330, while 400 and 720 stay as given. The last row repeats these additions in float so that
    // its rounding matches.
    const struct
    {
        float in;
        float out;
    } cases[] = {
        {-30.0f, 330.0f},
        {-750.0f, 330.0f},
        {400.0f, 400.0f},
        {720.0f, 720.0f},
        {-360.0f, 0.0f},
        {-720.0f, 0.0f},
        {0.0f, 0.0f},
        {-0.5f, 359.5f},
        {-1e-6f, 360.0f}, // the sum rounds to 360, as adding 360 does
        {-750.1f, -750.1f + 720.0f + 360.0f},
    };
    for (const auto& c : cases)
    {
        CBdd e(2);
        e.SetAngle(c.in);
        EXPECT_EQ(e.GetAngle(), c.out) << c.in;
        // A remainder such as fmod(-360, 360) is -0, which compares equal to 0, so only the sign
        // bit can tell them apart.
        EXPECT_FALSE(std::signbit(e.GetAngle())) << c.in;
    }

    // Values where adding 360 no longer changes the float end in the turn too; -infinity is
    // refused.
    CBdd e(2);
    e.SetAngle(-1e30f);
    EXPECT_GE(e.GetAngle(), 0.0f);
    // 360 itself is allowed, since a tiny negative remainder rounds up to it.
    EXPECT_LE(e.GetAngle(), 360.0f);
    e.SetAngle(10.0f);
    e.SetAngle(-std::numeric_limits<float>::infinity());
    EXPECT_EQ(e.GetAngle(), 10.0f);
}

TEST_F(EntityBase, GroupsAreKeptModulo32WithTheSignOfTheByte)
{
    // The byte is taken as signed and the remainder keeps its sign: 200 is -56, whose remainder by
    // 32 is -24, stored as 232. 160 is -96, an exact multiple, and gives 0.
    const struct
    {
        int in;
        int out;
    } cases[] = {{35, 3}, {255, 255}, {200, 232}, {31, 31}, {32, 0}, {0, 0}, {160, 0}, {229, 229}};
    for (const auto& c : cases)
    {
        CBdd e(2);
        e.SetGroup(static_cast<uint8_t>(c.in));
        EXPECT_EQ(e.GetGroup(), c.out) << c.in;
    }
}

TEST_F(EntityBase, RadiusAndLineTypeSetTheFiniteFlag)
{
    CBdd e(1);
    e.SetRadius(-5.0f);
    EXPECT_EQ(e.GetRadius(), 5.0f);
    EXPECT_EQ(e.IsFinite(), 1);
    e.SetRadius(FLT_MAX);
    EXPECT_EQ(e.IsFinite(), 0);
    // The line type sets the flag without looking at the radius, which is still FLT_MAX here. The
    // later of the two setters therefore decides.
    e.SetLineType(LineTypes::Cut);
    EXPECT_EQ(e.IsFinite(), 1);
    // Only FLT_MAX as passed in clears the flag. The negative value is stored as FLT_MAX too, but
    // leaves the entity finite.
    e.SetRadius(-FLT_MAX);
    EXPECT_EQ(e.GetRadius(), FLT_MAX);
    EXPECT_EQ(e.IsFinite(), 1);
    e.SetLineType(LineTypes::Construction);
    EXPECT_EQ(e.IsFinite(), 0);
}

TEST_F(EntityBase, LocksBlockTheirSetters)
{
    CSuperBase owner;
    CBdd e(2);
    e.SetOwner(&owner);
    e.SetAngle(10.0f);
    e.SetRadius(4.0f);
    // The locks come after the starting values, which they would otherwise refuse. A refused
    // radius must leave the finite flag alone, and a refused erase must not reach the owner.
    e.SetLocks(des99::kLockAngle | des99::kLockRadius | des99::kLockErase);
    e.SetAngle(-30.0f);
    e.SetRadius(FLT_MAX);
    e.SetErased(1);
    EXPECT_EQ(e.GetAngle(), 10.0f);
    EXPECT_EQ(e.GetRadius(), 4.0f);
    EXPECT_EQ(e.IsFinite(), 1);
    EXPECT_EQ(e.IsErased(), 0);
    EXPECT_EQ(owner.HasErasedEntities(), 0);
    // Coordinates have no lock.
    e.SetX(7.0f);
    EXPECT_EQ(e.GetX(), 7.0f);
}

TEST_F(EntityBase, ErasingWithNotificationTellsTheOwner)
{
    CSuperBase owner;
    CBdd e(2);
    e.SetErased(1); // no owner: nobody to tell
    e.SetOwner(&owner);
    e.SetErased(0);
    // A second argument of 0 erases silently. The next plain call does tell the owner although the
    // entity is already erased, so notification does not depend on a change of state.
    e.SetErased(1, 0);
    EXPECT_EQ(e.IsErased(), 1);
    EXPECT_EQ(owner.HasErasedEntities(), 0);
    e.SetErased(1);
    EXPECT_EQ(owner.HasErasedEntities(), 1);
}

TEST_F(EntityBase, PerforatedLineTypesGiveACopyOfTheDefaultPattern)
{
    const struct
    {
        EntityTypeCode type;
        LineType lineType;
        bool perforated;
    } cases[] = {
        {des99::kTypeSegment, LineTypes::Perfo, true},     {des99::kTypeArc, LineTypes::Perfo, true},
        {des99::kTypeEllipse, LineTypes::Perfo, true},     {des99::kTypePoint, LineTypes::Perfo, false},
        {des99::kTypeText, LineTypes::Perfo, false},       {des99::kTypeBezier, LineTypes::Perfo, false},
        {des99::kTypePoint, LineTypes::PerfoCrease, true}, {des99::kTypeText, LineTypes::PerfoCrease, true},
        {des99::kTypeSegment, LineTypes::Cut, false},      {des99::kTypeSegment, LineTypes::Crease, false},
    };
    for (const auto& c : cases)
    {
        CBdd e(c.type, 0, 0, c.lineType, 0);
        ASSERT_EQ(e.GetPerfo() != nullptr, c.perforated) << c.type << " " << int(c.lineType);
        if (!c.perforated)
            continue;
        EXPECT_EQ(e.GetPerfo()->GetSkip(), DefaultSkip);
        EXPECT_EQ(e.GetPerfo()->GetCut(), DefaultCut);
        EXPECT_NE(e.GetPerfo(), &DefaultPerfo());
        // Changing the default must not reach the entity, which proves that it holds a copy. The
        // default is put back at once because the following rows compare against it.
        DefaultPerfo().SetSkip(50);
        EXPECT_EQ(e.GetPerfo()->GetSkip(), DefaultSkip);
        DefaultPerfo().SetSkip(DefaultSkip);
        e.SetLineType(LineTypes::Cut);
        EXPECT_EQ(e.GetPerfo(), nullptr);
    }
}

TEST_F(EntityBase, ConstructorsApplyTheirValuesThroughTheSetters)
{
    // Without arguments the line type is 0, whereas giving just a type code selects the cut line
    // type.
    CBdd plain;
    EXPECT_EQ(plain.GetType(), 0);
    EXPECT_EQ(plain.GetLineType(), 0);
    EXPECT_EQ(plain.IsFinite(), 1);
    EXPECT_EQ(plain.GetNumber(), 0);

    CBdd typed(des99::kTypeArc);
    EXPECT_EQ(typed.GetLineType(), LineTypes::Cut);
    EXPECT_EQ(typed.GetOwner(), nullptr);

    CBdd target(2);
    CBdd full(des99::kTypeSegment, 1, 4, LineTypes::Perfo, 35);
    EXPECT_EQ(full.IsHidden(), 1);
    EXPECT_EQ(full.GetLayer(), 4);
    EXPECT_EQ(full.GetGroup(), 3);
    ASSERT_NE(full.GetPerfo(), nullptr);
    // List positions start at 1, and asking an empty list for the first one gives null.
    EXPECT_EQ(full.GetAssoList().GetTargetAt(1), nullptr);
    // In this overload the 4 is the kind of the association, not the layer as above. The
    // construction line type clears the finite flag here just as its setter does.
    CBdd linked(des99::kTypeSegment, 1, 4, &target, 0, LineTypes::Construction, 0);
    EXPECT_EQ(linked.GetAssoList().GetTargetAt(1), &target);
    EXPECT_EQ(linked.GetAssoList().GetKindAt(1), 4);
    EXPECT_EQ(linked.IsFinite(), 0);

    CListAsso list;
    list.Add(1, &target);
    list.Add(2, &target);
    CBdd listed(2, 0, list, 0, LineTypes::Cut, 0);
    EXPECT_TRUE(listed.GetAssoList() == list);
    CBdd single(2, 0, CAsso(6, &target), 0, LineTypes::Cut, 0);
    EXPECT_EQ(single.GetAssoList().GetCount(), 1);
}

TEST_F(EntityBase, CopyAttributesCopiesTheCommonFieldsButNotTheIdentity)
{
    CSuperBase owner;
    CBdd target(2);
    CBdd source(des99::kTypeSegment, 1, 6, LineTypes::PerfoCrease, 7);
    source.SetX(1);
    source.SetY(2);
    source.SetZ(3);
    source.SetAngle(45);
    // Must follow the line type given at construction, which would set the finite flag again. The
    // copy has to end up not finite as well, so it too must not apply the line type last.
    source.SetRadius(FLT_MAX);
    source.SetAttribute1(11);
    source.SetAttribute2(12);
    source.SetAssoTarget(5, &target);
    // 9 differs from the default skip of 3, so a copy that merely made a fresh default pattern
    // would be caught.
    source.GetPerfo()->SetSkip(9);
    source.SetMarked(1);
    source.SetSelected(1);
    source.SetInvisible(1);
    source.SetSideMarker(1);
    source.SetToolFlag(1);
    source.SetCandidate(1);
    source.SetNumber(17);
    source.SetOwner(&owner);

    CBdd copy(des99::kTypePoint);
    copy.SetOwner(&owner);
    EXPECT_EQ(copy.CopyAttributes(&source), &copy);
    EXPECT_EQ(copy.GetType(), des99::kTypeSegment);
    EXPECT_EQ(copy.IsHidden(), 1);
    EXPECT_EQ(copy.GetLayer(), 6);
    EXPECT_EQ(copy.GetGroup(), 7);
    EXPECT_EQ(copy.GetLineType(), LineTypes::PerfoCrease);
    EXPECT_EQ(copy.GetAttribute1() + copy.GetAttribute2(), 23);
    EXPECT_EQ(copy.GetZ(), 3.0f);
    EXPECT_EQ(copy.GetAngle(), 45.0f);
    EXPECT_EQ(copy.IsFinite(), 0);
    EXPECT_TRUE(copy.GetAssoList() == source.GetAssoList());
    ASSERT_NE(copy.GetPerfo(), nullptr);
    EXPECT_NE(copy.GetPerfo(), source.GetPerfo());
    EXPECT_EQ(copy.GetPerfo()->GetSkip(), 9);
    EXPECT_EQ(copy.IsMarked() + copy.IsSelected() + copy.IsInvisible() + copy.HasSideMarker(), 4);
    // Tool flag, candidate flag and number stay at the copy's own values, although the source has
    // them set to 1, 1 and 17.
    EXPECT_EQ(copy.GetToolFlag(), 0);
    EXPECT_EQ(copy.IsCandidate(), 0);
    EXPECT_EQ(copy.GetNumber(), 0);
    EXPECT_EQ(owner.HasErasedEntities(), 0);

    // A source without a pattern takes the copy's away.
    CBdd plain(des99::kTypeSegment);
    copy.CopyAttributes(&plain);
    EXPECT_EQ(copy.GetPerfo(), nullptr);
    EXPECT_EQ(copy.GetOwner(), &owner);
    // Copying from itself is allowed and returns the same entity.
    EXPECT_EQ(copy.CopyAttributes(&copy), &copy);
}

TEST_F(EntityBase, CopyAttributesKeepsWhatTheSourceLocks)
{
    CSuperBase owner;
    CBdd source(2);
    source.SetAngle(45);
    source.SetRadius(8);
    // Erased before the locks are set, because the erase lock would refuse it afterwards.
    source.SetErased(1);
    source.SetLocks(des99::kLockAngle | des99::kLockRadius | des99::kLockErase);

    CBdd copy(2);
    copy.SetOwner(&owner);
    copy.SetAngle(10);
    copy.SetRadius(2);
    // The source's locks take effect on the copy before the values do, so the copy keeps 10, 2 and
    // its unerased state. CopyFrom on an ellipse works in the other order.
    copy.CopyAttributes(&source);
    EXPECT_EQ(copy.GetLocks(), source.GetLocks());
    EXPECT_EQ(copy.GetAngle(), 10.0f);
    EXPECT_EQ(copy.GetRadius(), 2.0f);
    EXPECT_EQ(copy.IsErased(), 0);

    // Unlocked, the erase state is copied with notification.
    source.SetLocks(0);
    // The first copy left the three locks on this entity as well, so both sides are unlocked.
    copy.SetLocks(0);
    copy.CopyAttributes(&source);
    EXPECT_EQ(copy.IsErased(), 1);
    EXPECT_EQ(copy.GetAngle(), 45.0f);
    EXPECT_EQ(owner.HasErasedEntities(), 1);
}

TEST_F(EntityBase, BaseOperationsDoNothing)
{
    CBdd e(2);
    float box[4] = {1, 2, 3, 4};
    e.UpdateExtents(nullptr, box);
    EXPECT_EQ(box[3], 4.0f);
    // With every pointer null, the base version must return before it uses any of them.
    EXPECT_EQ(e.Draw(nullptr, nullptr, 0, nullptr), 0);
    const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    EXPECT_EQ(e.ApplyMatrix(identity), 0);
    EXPECT_EQ(e.Explode(1, 0), nullptr);
    EXPECT_EQ(e.CheckRecordFile(nullptr, 0), 166);
}

TEST(CPerfo, DefaultsAndComparison)
{
    // The single argument is not taken as the skip: both values stay 0.
    EXPECT_EQ(CPerfo(7).GetSkip() + CPerfo(7).GetCut(), 0);
    CPerfo a(3, 4);
    CPerfo b(3, 5);
    EXPECT_EQ(a.IsEqual(b), 0);
    b.CopyFrom(a);
    EXPECT_EQ(a.IsEqual(b), 1);
    EXPECT_EQ(DefaultPerfo().GetSkip() + DefaultPerfo().GetCut(), 0);
    // These class constants are 3 and 3. They are separate from the program's default pattern,
    // which is 0 and 0 here, and from the fixture's constants of the same names.
    EXPECT_EQ(CPerfo::DefaultSkip, 3);
    EXPECT_EQ(CPerfo::DefaultCut, 3);
}
} // namespace
