/*
 * Checks how a selection criterion ties its mode, coordinates, apertures and result list together.
 * The fixture creates entities on demand and owns them, so the pointers put into a criterion
 * outlive it. The type of the second constructor argument picks the coordinate space: an integer
 * gives device space 1 with an integer pick buffer, a float gives world space 2 with a float
 * array. Tests that read results in order go through a helper that renumbers the list first.
 */
#include <Database/CSelect.h>

#include <Database/CBdd.h>
#include <Output/CEG.h>
#include <TestSupport/TraceFile.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace
{
// Passed wherever a test does not care about the cursor.
const int32_t kDefaultCursor = -1;

class SelectionCriterion : public ::testing::Test
{
protected:
    // Fills the vector up to index i, so asking for entity 3 first also creates 0 to 2. Each
    // entity sits behind its own pointer, so addresses handed out earlier survive when the vector
    // grows.
    CBdd* Entity(int i)
    {
        while (static_cast<int>(m_entities.size()) <= i)
            m_entities.push_back(std::make_unique<CBdd>(1));
        return m_entities[i].get();
    }

    std::vector<CBdd*> Found(CSelect& criterion)
    {
        // Entries are numbered as they arrive, so without this step number 1 of a point pick could
        // be a farther entity that came first.
        criterion.RenumberList();
        std::vector<CBdd*> found;
        for (int32_t i = 1; i <= criterion.GetCount(); ++i)
            found.push_back(criterion.GetAt(i));
        return found;
    }

private:
    std::vector<std::unique_ptr<CBdd>> m_entities;
};
} // namespace

TEST_F(SelectionCriterion, OnlyAPointPickKeepsAnApertureAndABoundedList)
{
    for (int32_t mode = CSelect::FirstMode; mode <= CSelect::LastMode; ++mode)
    {
        SCOPED_TRACE("mode " + std::to_string(mode));
        CSelect pixels(mode, 6, 2, kDefaultCursor);
        CSelect world(mode, 0.5f, 2, kDefaultCursor);
        // Mode 10 is the point pick; in the other modes an aperture reads back as zero.
        const bool pick = mode == 10;
        EXPECT_EQ(pixels.GetCoordinateSpace(), 1);
        EXPECT_EQ(pixels.GetPixelAperture(), pick ? 6 : 0);
        EXPECT_EQ(pixels.GetWorldAperture(), 0.0f);
        EXPECT_NE(pixels.GetPickBuffer(), nullptr);
        EXPECT_EQ(pixels.GetCoordinates(), nullptr);
        EXPECT_EQ(world.GetCoordinateSpace(), 2);
        EXPECT_EQ(world.GetWorldAperture(), pick ? 0.5f : 0.0f);
        EXPECT_EQ(world.GetPixelAperture(), 0);
        EXPECT_NE(world.GetCoordinates(), nullptr);
        EXPECT_EQ(world.GetPickBuffer(), nullptr);
        EXPECT_EQ(world.GetCount(), 0);

        // The setters follow the same mode rule as the constructors, and a world space point pick
        // also accepts a pixel aperture.
        world.SetPixelAperture(3);
        world.SetWorldAperture(0.25f);
        EXPECT_EQ(world.GetPixelAperture(), pick ? 3 : 0);
        EXPECT_EQ(world.GetWorldAperture(), pick ? 0.25f : 0.0f);

        // A point pick keeps the two nearest; the others keep everything in order.
        for (int i = 0; i < 4; ++i)
            world.AddEntity(Entity(i), 10 - i);
        // The keys are 10, 9, 8 and 7, so with option 2 the point pick ends with entities 3 and 2,
        // while the other modes ignore the option and hold all four.
        EXPECT_EQ(world.GetCount(), pick ? 2 : 4);
        EXPECT_EQ(Found(world).front(), pick ? Entity(3) : Entity(0));
    }
}

TEST_F(SelectionCriterion, AModeOutsideTenToNineteenIsRefused)
{
    // 9 and 20 lie just outside the accepted range at either end.
    for (int32_t mode : {0, 9, 20, 100, -10})
    {
        SCOPED_TRACE(mode);
        EXPECT_THROW(CSelect(mode, 5, 1, kDefaultCursor), std::invalid_argument);
        EXPECT_THROW(CSelect(mode, 5.0f, 1, kDefaultCursor), std::invalid_argument);
    }
    CSelect criterion(11, 5, 1, kDefaultCursor);
    TestSupport::TraceFile trace;
    // Unlike the constructors, the setter does not throw: it leaves mode 11 in place and writes
    // one trace line.
    criterion.SetSelectionMode(42);
    EXPECT_EQ(criterion.GetSelectionMode(), 11);
    EXPECT_EQ(trace.Lines().size(), 1u);
    criterion.SetSelectionMode(15);
    EXPECT_EQ(criterion.GetSelectionMode(), 15);
}

TEST_F(SelectionCriterion, APointPickKeepsTheNearestAndTheFirstOfEqualDistances)
{
    struct Case
    {
        int32_t option;
        std::vector<int32_t> keys; // entity i drawn with keys[i]
        std::vector<int> found;    // nearest first
    };
    // In the first row entities 0 to 2 fill the list as 1, 2, 0. Key 1 then displaces 9, key 8 is
    // refused, and the second 4 goes behind the first and displaces 6, leaving 3, 1, 5.
    const Case cases[] = {
        {3, {9, 4, 6, 1, 8, 4}, {3, 1, 5}},
        {1, {5, 3, 3, 7}, {1}},
        {0, {2, 2}, {0}}, // at least one
        {4, {8, 6}, {1, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("option " + std::to_string(c.option));
        CSelect pick(10, 5, c.option, kDefaultCursor);
        for (std::size_t i = 0; i < c.keys.size(); ++i)
            pick.AddEntity(Entity(static_cast<int>(i)), c.keys[i]);
        std::vector<CBdd*> expected;
        for (int i : c.found)
            expected.push_back(Entity(i));
        EXPECT_EQ(Found(pick), expected);
        EXPECT_EQ(pick.GetCount(), static_cast<int32_t>(expected.size()));
    }
}

TEST_F(SelectionCriterion, EntriesKeepTheirWindowCodesAndClearEmpties)
{
    // Option 1 does not limit a window, so all three entries stay.
    CSelect window(11, 0.0f, 1, kDefaultCursor);
    window.InsertEntity(Entity(0), 0, 1);
    window.InsertEntity(Entity(1), 0, 4);
    window.AddEntity(Entity(2), 0);
    EXPECT_EQ(window.GetCount(), 3);
    EXPECT_EQ(window.SeekEntity(2), 4);
    // An entity added without a code gets code 1.
    EXPECT_EQ(window.SeekEntity(3), 1);
    EXPECT_EQ(window.GetAt(1), Entity(0));
    window.Clear();
    EXPECT_EQ(window.GetCount(), 0);
    EXPECT_EQ(window.GetAt(1), nullptr);
    EXPECT_EQ(window.SeekEntity(1), 0);

    // A larger option lets a point pick keep more.
    CSelect pick(10, 3, 1, kDefaultCursor);
    // Raised before anything is added; with option 1 the farther entity, key 6, would be refused.
    pick.SetListOption(2);
    EXPECT_EQ(pick.GetListOption(), 2);
    pick.AddEntity(Entity(0), 5);
    pick.AddEntity(Entity(1), 6);
    EXPECT_EQ(pick.GetCount(), 2);
}

TEST_F(SelectionCriterion, WindowRectAnswersForRectanglesInTheOrderEntered)
{
    CEG engine;
    engine.SetDeviceSize(200, 100, 400.0f); // 2 world units per pixel, y upward
    struct Case
    {
        int32_t mode;
        int32_t space;
        int32_t answer;
    };
    // Modes 11, 12, 14 and 19 yield a rectangle, while 10, 15 and 18 answer 0. Mode 19 is tried in
    // both spaces.
    const Case cases[] = {{11, 2, 1}, {14, 2, 1}, {19, 2, 1}, {19, 1, 1},
                          {12, 1, 1}, {10, 2, 0}, {15, 2, 0}, {18, 1, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " space " + std::to_string(c.space));
        // The literals 0 and 0.0f matter here, since they choose between the two constructors.
        std::unique_ptr<CSelect> criterion = c.space == 1 ? std::make_unique<CSelect>(c.mode, 0, 1, kDefaultCursor)
                                                          : std::make_unique<CSelect>(c.mode, 0.0f, 1, kDefaultCursor);
        // Lower right first, then upper left.
        if (c.space == 1)
        {
            // Stored as x, y, x, y. Device y grows downward, so 80 is the lower edge.
            const int32_t device[4] = {150, 80, 20, 10};
            std::copy_n(device, 4, criterion->GetPickBuffer());
        }
        else
        {
            const float world[4] = {300, 40, 40, 180};
            std::copy_n(world, 4, criterion->GetCoordinates());
        }
        float rect[4] = {-1, -1, -1, -1};
        // Even world coordinates, which need no conversion, are refused until an engine is set.
        EXPECT_EQ(criterion->GetWindowRect(rect), 0); // no engine yet
        criterion->SetEG(&engine);
        ASSERT_EQ(criterion->GetWindowRect(rect), c.answer);
        EXPECT_EQ(criterion->GetWindowRect(nullptr), 0);
        if (!c.answer)
            continue;
        // Device corners are converted one by one and world corners come back as they are; neither
        // pair is sorted into minimum and maximum.
        const std::vector<float> expected =
            c.space == 1 ? std::vector<float>{engine.DeviceToWorldX(150), engine.DeviceToWorldY(80),
                                              engine.DeviceToWorldX(20), engine.DeviceToWorldY(10)}
                         : std::vector<float>{300, 40, 40, 180};
        EXPECT_EQ(std::vector<float>(rect, rect + 4), expected);
        if (c.space == 1)
        {
            EXPECT_GT(rect[3], rect[1]); // the upper corner has the larger world y
        }
    }
}

TEST_F(SelectionCriterion, AChangeOfSpaceTradesTheArrays)
{
    CSelect criterion(12, 0.0f, 1, kDefaultCursor);
    // A marker in the last of the four slots, to show whether the array is kept or replaced.
    criterion.GetCoordinates()[3] = 7.0f;
    criterion.SetCoordinateSpace(2); // no change
    EXPECT_EQ(criterion.GetCoordinates()[3], 7.0f);
    criterion.SetCoordinateSpace(1);
    EXPECT_EQ(criterion.GetCoordinateSpace(), 1);
    EXPECT_EQ(criterion.GetCoordinates(), nullptr);
    ASSERT_NE(criterion.GetPickBuffer(), nullptr);
    criterion.GetPickBuffer()[3] = 9; // room for a rectangle
    // 3 is neither of the two spaces and ends up as world space.
    criterion.SetCoordinateSpace(3);
    EXPECT_EQ(criterion.GetCoordinateSpace(), 2);
    EXPECT_EQ(criterion.GetPickBuffer(), nullptr);
}

TEST_F(SelectionCriterion, AssignCopiesTheCriterionButNotTheResults)
{
    CEG engine;
    CSelect source(10, 0.75f, 3, kDefaultCursor);
    source.SetEG(&engine);
    source.GetCoordinates()[0] = 12.5f;
    source.GetCoordinates()[1] = -3.0f;
    source.AddEntity(Entity(0), 1);

    // A rectangle criterion takes the apertures under its own mode, so loses them.
    CSelect target(13, 4, 1, kDefaultCursor);
    target.AddEntity(Entity(1), 0);
    target.AddEntity(Entity(2), 0);
    target.Assign(source);
    EXPECT_EQ(target.GetSelectionMode(), 10);
    EXPECT_EQ(target.GetCoordinateSpace(), 2);
    EXPECT_EQ(target.GetWorldAperture(), 0.0f);
    EXPECT_EQ(target.GetPixelAperture(), 0);
    EXPECT_EQ(target.GetListOption(), 3);
    EXPECT_EQ(target.GetCount(), 1);
    EXPECT_EQ(target.GetEG(), &engine);
    EXPECT_EQ(target.GetPickBuffer(), nullptr);
    ASSERT_NE(target.GetCoordinates(), nullptr);
    EXPECT_EQ(target.GetCoordinates()[0], 12.5f);
    EXPECT_EQ(target.GetCoordinates()[1], -3.0f);
    EXPECT_EQ(target.GetAt(2), Entity(2)); // its own results

    // A point pick assigned from one keeps the apertures.
    CSelect pick(10, 0.1f, 1, kDefaultCursor);
    // This target is already in mode 10 when the apertures arrive, so 0.75 survives.
    pick.Assign(source);
    EXPECT_EQ(pick.GetWorldAperture(), 0.75f);
    // Assigning a criterion to itself must leave its aperture unchanged.
    pick.Assign(pick);
    EXPECT_EQ(pick.GetWorldAperture(), 0.75f);

    // Device coordinates of a line criterion.
    CSelect line(17, 0, 1, kDefaultCursor);
    line.GetPickBuffer()[0] = 33;
    CSelect copy(11, 0.0f, 1, kDefaultCursor);
    // The target starts in world space, so it has to trade its float array for a pick buffer
    // before it can take the 33.
    copy.Assign(line);
    EXPECT_EQ(copy.GetCoordinateSpace(), 1);
    ASSERT_NE(copy.GetPickBuffer(), nullptr);
    EXPECT_EQ(copy.GetPickBuffer()[0], 33);
    EXPECT_EQ(copy.GetCount(), 0);
}

TEST_F(SelectionCriterion, ThePickCursorDefaultsWhenMinusOne)
{
    // -1 is replaced by cursor 124, while another number such as 551 is kept as given.
    EXPECT_EQ(CSelect(10, 5, 1, kDefaultCursor).GetPickCursor(), 124);
    const int32_t own = 551;
    EXPECT_EQ(CSelect(10, 5, 1, own).GetPickCursor(), 551);
}
