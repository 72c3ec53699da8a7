/*
 * Checks dimensions, the measuring lines between two points on solids of an assembly: what they
 * draw, how their text is formed, at which steps they show, and how they are hooked to their
 * solids. The fixture builds two solids whose positions depend on the step, creates a dimension
 * through the assembly or draws a free preview, and compares the recorded graphics calls as
 * strings. A strategy supplies both the solid positions and the step shown, and a listener records
 * what the assembly announces. A dimension registers with its solids, so removing or deleting it
 * has to undo that link.
 */
#include "SceneFixture.h"

#include <JovFactory/JovDimension.h>

#include <TestSupport/RecordingGraphics.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace JovEntities;
using namespace SceneTests;

namespace
{
// A shape that knows where its points are: a picked point moves with the solid's position
// under the strategy (unmoved without one).
class PlacedPointShape : public FactoryTests::TestShape
{
public:
    using TestShape::TestShape;
    // Ignores the additional data of the point, so face and side do not influence the coordinates
    // expected in these tests.
    Point_3 GetPointCoord(const JovEntity3D* entity, const JovFoldingStrategy* strategy, const Point_3& point,
                          const JovPointAdditionalData&) const override
    {
        if (strategy == nullptr)
            return point;
        // CGAL does not add two points, so the position is first turned into a vector by
        // subtracting the origin.
        return point + (strategy->GetPosition(entity).Point() - CGAL::ORIGIN);
    }
};

// Places the solids at one stored step and reports the step shown (by default the same one).
class ShownStep : public StepStrategy
{
public:
    // Separates where the solids stand from the step that is reported: ShownStep(2) uses 2 for
    // both, while ShownStep(2, 5) places the solids at step 2 and reports 5.
    explicit ShownStep(unsigned int step, int shown = -1) : StepStrategy(step), shown(shown < 0 ? int(step) : shown) {}
    int GetCurrentStepFloor() const override { return shown; }
    int shown;
};

const CGAL::eSide kInterior = CGAL::eSide::INTERIOR;

// Two solids of three steps (at x = 0, 10, 20) on shapes that place their points.
struct MeasuredScene : ::testing::Test
{
    MeasuredScene()
    {
        auto* shape = new PlacedPointShape(factory.GetNewTypeId(), &factory);
        shape->SetName("Panel");
        factory.AddShape(shape, 0, false);
        assembly = factory.CreateNewAssembly();
        first = assembly->CreateNewSolid(shape, "A", Steps(3));
        second = assembly->CreateNewSolid(shape, "B", Steps(3));
        // Attached only after the solids exist, so the event list starts empty and holds nothing
        // about the setup.
        assembly->AttachListener(&listener);
    }
    // The listener member is destroyed before the factory, so it is detached while both still
    // live. Otherwise the assembly would keep a pointer to a dead listener during the teardown.
    ~MeasuredScene() override { assembly->DetachListener(&listener); }

    // Along X from (0, 0, 0) on the first solid to `to` on the second, offset (100, 0).
    JovDimension* Measure(const Point_3& to, JovDimension::enuDimType type = JovDimension::DimTypeX,
                          JovDimension::enuTextType text = JovDimension::TextValue)
    {
        // The two ends get different faces, 3 and 4, and different sides, so a test can tell if
        // they were swapped.
        return assembly->CreateNewDimension(type, text, first, 3, CGAL::ORIGIN, kInterior, second, 4, to,
                                            CGAL::eSide::EXTERIOR, Vector_2(100, 0));
    }
    std::vector<std::string> Preview(const Point_3& to, JovDimension::enuDimType type, const std::string& text = "")
    {
        TestSupport::RecordingGraphics renderer;
        // The static Draw needs no dimension object. With a null strategy the test shape leaves
        // the points where they are, so the expected coordinates follow directly from the
        // arguments.
        JovDimension::Draw(&renderer, nullptr, first, 3, kInterior, CGAL::ORIGIN, second, 4, kInterior, to,
                           Vector_2(100, 0), type, 255, text, -1);
        return renderer.Calls();
    }

    JovFactory factory;
    JovAssembly* assembly;
    JovSolid* first;
    JovSolid* second;
    RecordingAssemblyListener listener;
};
} // namespace

TEST_F(MeasuredScene, DrawsExtensionLinesArrowheadsAndTheNamedDimensionLine)
{
    JovDimension* dimension = Measure(Point_3(300, 40, 0));
    dimension->SetColor(255);
    TestSupport::RecordingGraphics renderer;
    // At this step the ends are (20, 0, 0) and (300 + 20, 40, 0), so the measured length along x
    // stays 300.
    const ShownStep lastStep(2); // both solids at x = 20
    dimension->Draw(&renderer, &lastStep);

    const std::string name = std::to_string(dimension->GetId());
    // The dimension line lies at y = 40 + 100 = 140 and the extension lines run 10 beyond it, to
    // 150. Each arrowhead has two strokes that start 50 along the line and 10 to either side. The
    // text sits at the middle, x = (20 + 320) / 2 = 170. Only the dimension line is enclosed by
    // the picking name, which is the id.
    EXPECT_EQ(renderer.Calls(), (std::vector<std::string>{
                                    "SetPen(255,1,0)",
                                    "DrawSegment3D(20,0,0,20,150,0)",    // first extension line
                                    "DrawSegment3D(320,40,0,320,150,0)", // second extension line
                                    "DrawSegment3D(70,150,0,20,140,0)",  // arrowhead at Q1
                                    "DrawSegment3D(70,130,0,20,140,0)",
                                    "DrawSegment3D(270,150,0,320,140,0)", // arrowhead at Q2
                                    "DrawSegment3D(270,130,0,320,140,0)",
                                    "PushName(" + name + ")",
                                    "DrawSegment3D(20,140,0,320,140,0)",
                                    "PopName()",
                                    "DrawText3D(170,140,0,300)",
                                }));
}

TEST_F(MeasuredScene, ArrowheadsOnlyPastALengthOf200)
{
    // Counts the calls that begin with the segment name: rfind with position 0 can match only at
    // the start of the string.
    auto segments = [](const std::vector<std::string>& calls) {
        size_t n = 0;
        for (const std::string& call : calls)
            n += call.rfind("DrawSegment3D", 0) == 0;
        return n;
    };
    // Three segments are the two extension lines and the dimension line. Two arrowheads of two
    // strokes each make seven, and a length of exactly 200 does not get them yet.
    EXPECT_EQ(segments(Preview(Point_3(200, 0, 0), JovDimension::DimTypeX)), 3u);
    EXPECT_EQ(segments(Preview(Point_3(201, 0, 0), JovDimension::DimTypeX)), 7u);
    EXPECT_EQ(segments(Preview(Point_3(5, 5, 201), JovDimension::DimTypeZ)), 7u);
    // Only the measured axis counts for the limit: the points are 500 apart in x, but the z
    // dimension is 100 long.
    EXPECT_EQ(segments(Preview(Point_3(500, 5, 100), JovDimension::DimTypeZ)), 3u);
}

TEST_F(MeasuredScene, APreviewHasNoPickingNameAndShowsOneDecimal)
{
    const std::vector<std::string> calls = Preview(Point_3(0, 30, 40), JovDimension::DimTypeY);
    EXPECT_TRUE(std::find(calls.begin(), calls.end(), "PopName()") == calls.end());
    // The text stands halfway along the measured axis, y = 30 / 2 = 15, at x = 0 + 100 from the
    // offset.
    EXPECT_EQ(calls.back(), "DrawText3D(100,15,40,30.0)"); // Y offset (100, 0) shifts along x
    // A text that is not empty replaces the length, while the place of the label stays the same.
    EXPECT_EQ(Preview(Point_3(0, 30, 40), JovDimension::DimTypeY, "label").back(), "DrawText3D(100,15,40,label)");
}

TEST_F(MeasuredScene, ADirectDimensionIgnoresTheOffset)
{
    // The line joins the two points themselves, with length sqrt(30 x 30 + 40 x 40) = 50. That is
    // below the arrowhead limit, so no strokes appear.
    const std::vector<std::string> calls = Preview(Point_3(30, 40, 0), JovDimension::DimTypeDirect);
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "SetPen(255,1,0)",
                         "DrawSegment3D(0,0,0,0,0,0)", // extension lines shrink to points
                         "DrawSegment3D(30,40,0,30,40,0)",
                         "DrawSegment3D(0,0,0,30,40,0)",
                         "DrawText3D(15,20,0,50.0)",
                     }));
}

TEST_F(MeasuredScene, LabelTexts)
{
    JovDimension* dimension = Measure(Point_3(12.34, 0, 0), JovDimension::DimTypeX, JovDimension::TextValueAndName);
    dimension->SetName("Dim3");
    EXPECT_EQ(dimension->GetText(Vector_3(12.34, 0, 0)), "12 (Dim3)");
    // ShowDecimals returns a reference, so the flag is set by assigning to the call.
    dimension->ShowDecimals() = true;
    EXPECT_EQ(dimension->GetText(Vector_3(12.34, 0, 0)), "12.3 (Dim3)");
    dimension->SetTextType(JovDimension::TextName);
    EXPECT_EQ(dimension->GetText(Vector_3(12.34, 0, 0)), "Dim3");
    // A text type of 9 does not fail: it gives the length alone, with decimals according to the
    // flag.
    dimension->SetTextType(static_cast<JovDimension::enuTextType>(9));
    EXPECT_EQ(dimension->GetText(Vector_3(12.34, 0, 0)), "12.3");

    // A name that is empty falls back to the length with one decimal, whatever the flag.
    dimension->SetTextType(JovDimension::TextName);
    dimension->SetName("");
    dimension->ShowDecimals() = false;
    TestSupport::RecordingGraphics renderer;
    const ShownStep lastStep(2);
    dimension->Draw(&renderer, &lastStep);
    // The text sits at x = 20 + 12.34 / 2 = 26.17, and the length keeps its decimal although the
    // flag is off.
    EXPECT_EQ(renderer.Calls().back(), "DrawText3D(26.17,100,0,12.3)");
}

TEST(JovDimension, DefaultTextRoundsTheLength)
{
    // The length is never negative, so a vector pointing down y still gives 123. Rounding may
    // carry into a new digit: 99.96 becomes 100.0.
    const struct
    {
        Vector_3 v;
        bool decimals;
        const char* text;
    } cases[] = {
        {Vector_3(3, 4, 0), false, "5"},         {Vector_3(3, 4, 0), true, "5.0"},
        {Vector_3(123.46, 0, 0), true, "123.5"}, {Vector_3(0, -123.46, 0), false, "123"},
        {Vector_3(0, 0, 0), true, "0.0"},        {Vector_3(0, 0, 99.96), true, "100.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JovDimension::DefaultText(c.v, c.decimals), c.text) << c.v;
}

TEST(JovDimension, TypesMeasureOneAxisOrTheDistance)
{
    const Vector_3 d(1, 2, 3);
    // A type along an axis keeps that component and sets the other two to zero. The direct type
    // keeps the whole vector.
    EXPECT_EQ(JovDimension::ArrowVector(d, JovDimension::DimTypeX), Vector_3(1, 0, 0));
    EXPECT_EQ(JovDimension::ArrowVector(d, JovDimension::DimTypeY), Vector_3(0, 2, 0));
    EXPECT_EQ(JovDimension::ArrowVector(d, JovDimension::DimTypeZ), Vector_3(0, 0, 3));
    EXPECT_EQ(JovDimension::ArrowVector(d, JovDimension::DimTypeDirect), d);

    using T = JovDimension;
    // Each entry holds a type, its successor and its predecessor. The four types form a ring from
    // X over Y and Z to direct and back, and the value 7 outside the ring leads to X in both
    // directions.
    const std::vector<std::pair<int, std::pair<T::enuDimType, T::enuDimType>>> steps = {
        {0, {T::DimTypeY, T::DimTypeDirect}}, {1, {T::DimTypeZ, T::DimTypeX}}, {2, {T::DimTypeDirect, T::DimTypeY}},
        {3, {T::DimTypeX, T::DimTypeZ}},      {7, {T::DimTypeX, T::DimTypeX}},
    };
    for (const auto& [type, nextPrev] : steps)
    {
        EXPECT_EQ(T::NextType(static_cast<T::enuDimType>(type)), nextPrev.first) << type;
        EXPECT_EQ(T::PrevType(static_cast<T::enuDimType>(type)), nextPrev.second) << type;
    }
}

TEST_F(MeasuredScene, SuggestedTypeIsTheAxisOfTheLargestDifference)
{
    // Absolute differences are compared, and on a tie the earlier axis wins: 5 and -5 in x and y
    // give X, -5 and 5 in y and z give Y, and two equal points give X.
    const std::vector<std::pair<Point_3, JovDimension::enuDimType>> cases = {
        {Point_3(5, -5, 1), JovDimension::DimTypeX},
        {Point_3(1, -5, 5), JovDimension::DimTypeY},
        {Point_3(1, 2, 5), JovDimension::DimTypeZ},
        {Point_3(0, 0, 0), JovDimension::DimTypeX},
    };
    for (const auto& [to, type] : cases)
        EXPECT_EQ(JovDimension::SuggestedType(nullptr, first, 3, CGAL::ORIGIN, second, 4, to), type) << to;

    // Positions count: at the last step the first solid stands 20 away along x, as does the second.
    const ShownStep lastStep(2);
    EXPECT_EQ(JovDimension::SuggestedType(&lastStep, first, 3, CGAL::ORIGIN, second, 4, Point_3(1, -5, 5)),
              JovDimension::DimTypeY);
}

TEST(JovDimension, StepsShown)
{
    // Both points have a null solid, which is enough here because the step visibility depends on
    // no solid.
    JovDimension dimension(1, 0, nullptr, JovDimension::DimTypeX, JovDimension::TextValue,
                           JovDimensionPoint(nullptr, CGAL::ORIGIN, {}), JovDimensionPoint(nullptr, CGAL::ORIGIN, {}),
                           Vector_2(0, 0));
    EXPECT_EQ(dimension.GetStepShown(), -1);
    EXPECT_FALSE(dimension.ShowDecimals());
    EXPECT_EQ(dimension.GetColor(), 0u);

    // Step -1 stands for all steps, and the vector has one entry per step up to and including the
    // last. A step beyond the last, such as 5 of 3, hides the dimension at each listed step, and
    // the step shown is then -1 as well. The two huge last steps must give an empty vector instead
    // of an enormous one.
    const struct
    {
        int step;
        unsigned int lastStep;
        std::vector<bool> visibility;
        int shown;
    } cases[] = {
        {-1, 3, {true, true, true, true}, -1},
        {2, 3, {false, false, true, false}, 2},
        {5, 3, {false, false, false, false}, -1},
        {0, 0, {true}, 0},
        {-1, 0u - 1, {}, -1}, // the last step of an assembly without steps
        {3, 0x80000000u, {}, -1},
    };
    for (const auto& c : cases)
    {
        dimension.SetStepShown(c.step, c.lastStep);
        EXPECT_EQ(dimension.GetVisibilityVector(), c.visibility) << c.step << " " << c.lastStep;
        EXPECT_EQ(dimension.GetStepShown(), c.shown) << c.step << " " << c.lastStep;
    }

    dimension.SetVisibility({false, true, false, false});
    EXPECT_FALSE(dimension.IsVisibleAtStep(0));
    EXPECT_TRUE(dimension.IsVisibleAtStep(1));
    // Steps outside the vector count as visible, on both sides, even though the last stored entry
    // is false.
    EXPECT_TRUE(dimension.IsVisibleAtStep(10));
    EXPECT_TRUE(dimension.IsVisibleAtStep(-1));
    // Setting the vector to its own current value must leave it intact, also if the getter hands
    // out a reference to the stored one.
    dimension.SetVisibility(dimension.GetVisibilityVector());
    EXPECT_EQ(dimension.GetStepShown(), 1);
    dimension.SetStepShown(-1, 0u - 1);
    // An empty vector hides nothing: each step is then outside it.
    for (int step : {0, 1, 7})
        EXPECT_TRUE(dimension.IsVisibleAtStep(step)) << step;
}

TEST_F(MeasuredScene, ANewDimensionShowsAtTheLastStepOnly)
{
    JovDimension* dimension = Measure(Point_3(300, 0, 0));
    // The assembly has three steps, so only index 2 is switched on.
    EXPECT_EQ(dimension->GetVisibilityVector(), (std::vector<bool>{false, false, true}));
    TestSupport::RecordingGraphics renderer;
    for (unsigned int step : {0u, 1u})
    {
        const ShownStep strategy(step);
        dimension->Draw(&renderer, &strategy);
    }
    // Without a strategy there is no current step, and the dimension draws nothing.
    dimension->Draw(&renderer, nullptr);
    EXPECT_TRUE(renderer.Calls().empty());
    // The solids have just three stored positions, so they are placed at step 2 while 5 is
    // reported as the step shown.
    const ShownStep past(2, 5); // past the vector
    dimension->Draw(&renderer, &past);
    EXPECT_FALSE(renderer.Calls().empty());
}

TEST(JovAssembly, ADimensionInAnAssemblyOfOneStepShowsAtThatStep)
{
    JovFactory factory;
    JovAssembly* assembly = factory.CreateNewAssembly();
    JovSolid* solid = assembly->CreateNewSolid(AddBox(factory, "Box"));
    JovDimension* dimension =
        assembly->CreateNewDimension(JovDimension::DimTypeZ, JovDimension::TextValue, solid, -1, CGAL::ORIGIN,
                                     kInterior, solid, -1, Point_3(0, 0, 1), kInterior, Vector_2(1, 1));
    EXPECT_EQ(dimension->GetVisibilityVector(), std::vector<bool>{true});
    // With a single step the answer is step 0 and not -1, although the dimension is visible at all
    // steps there are.
    EXPECT_EQ(dimension->GetStepShown(), 0);
}

// A dimension hooked onto a solid of another assembly outlived that solid when the document was
// destroyed (use after free): it is refused, and the document still tears down cleanly.
TEST_F(MeasuredScene, ADimensionRefusesASolidOfAnotherAssembly)
{
    JovAssembly* other = factory.CreateNewAssembly();
    // Uses the same shape and factory as the first solid, so the only thing wrong with it is its
    // assembly.
    JovSolid* stranger = other->CreateNewSolid(first->GetShape(), "C", Steps(3));
    EXPECT_THROW(assembly->CreateNewDimension(JovDimension::DimTypeX, JovDimension::TextValue, first, 3, CGAL::ORIGIN,
                                              kInterior, stranger, 4, Point_3(1, 0, 0), kInterior, Vector_2(100, 0)),
                 std::invalid_argument);
    // The refusal comes before the dimension is listed, so nothing half made stays in the
    // assembly.
    EXPECT_TRUE(assembly->GetDimensions().empty());
}

TEST_F(MeasuredScene, CreateNewDimensionNumbersNamesListsAndAnnounces)
{
    // This call uses up a number itself, so the dimension is expected to get the one after it.
    const unsigned int next = factory.GetNewEntityId() + 1;
    JovDimension* dimension = Measure(Point_3(1, 2, 3), JovDimension::DimTypeY, JovDimension::TextName);
    EXPECT_EQ(dimension->GetId(), next);
    EXPECT_EQ(dimension->GetAssemblyId(), assembly->GetId());
    EXPECT_EQ(dimension->GetName(), "Dim_0");
    EXPECT_EQ(dimension->GetType(), JovDimension::DimTypeY);
    EXPECT_EQ(dimension->GetTextType(), JovDimension::TextName);
    EXPECT_EQ(dimension->GetOffset(), Vector_2(100, 0));
    EXPECT_EQ(dimension->GetPt0().GetSolid(), first);
    EXPECT_EQ(dimension->GetPt0().GetAdditionalData().FaceId(), 3);
    EXPECT_EQ(dimension->GetPt1().GetAdditionalData().Side(), CGAL::eSide::EXTERIOR);
    EXPECT_EQ(dimension->GetPt1().GetCoord(), Point_3(1, 2, 3));
    EXPECT_EQ(dimension->GetCode(), JovEntity::CODE_DIMENSION);
    EXPECT_EQ(dimension->Clone(&factory), nullptr);
    EXPECT_TRUE(first->HasChildrens());
    EXPECT_TRUE(second->HasChildrens());
    // Creating a dimension announces exactly one event, and the getters called before this line
    // add none.
    EXPECT_EQ(listener.events, std::vector<std::string>{"DimensionAdded"});
    EXPECT_EQ(assembly->GetDimensions(), std::vector<JovDimension*>{dimension});

    // Only solid names are looked at, so a second dimension has the same name.
    EXPECT_EQ(Measure(Point_3(1, 0, 0))->GetName(), "Dim_0");
    // The solid is named in lower case and still blocks "Dim_0", so the comparison of names
    // ignores case.
    assembly->CreateNewSolid(first->GetShape(), "dim_0", Steps(3));
    EXPECT_EQ(Measure(Point_3(1, 0, 0))->GetName(), "Dim_1");
}

TEST_F(MeasuredScene, RemoveDimensionAnnouncesUnlistsAndUnhooks)
{
    JovDimension* dimension = Measure(Point_3(1, 0, 0));
    // Drops the event of the creation, so that only the removal is compared.
    listener.events.clear();
    assembly->RemoveDimension(dimension);
    EXPECT_EQ(listener.events, std::vector<std::string>{"DimensionRemoved"});
    EXPECT_TRUE(assembly->GetDimensions().empty());
    // Both ends have to be released. A link left on either solid would point to a dimension that
    // the assembly no longer lists.
    EXPECT_FALSE(first->HasChildrens());
    EXPECT_FALSE(second->HasChildrens());
}

TEST_F(MeasuredScene, DeletingUnhooksFromBothSolidsWhateverTheFlag)
{
    JovDimension* across = Measure(Point_3(1, 0, 0));
    across->SetDeleted(&factory, false);
    EXPECT_FALSE(first->HasChildrens());
    EXPECT_FALSE(second->HasChildrens());

    // Both ends lie on the same solid, so one deletion has to clear whatever this dimension
    // registered there, for either end.
    JovDimension* onOne =
        assembly->CreateNewDimension(JovDimension::DimTypeX, JovDimension::TextValue, first, -1, CGAL::ORIGIN,
                                     kInterior, first, -1, Point_3(5, 0, 0), kInterior, Vector_2(0, 1));
    EXPECT_TRUE(first->HasChildrens());
    onOne->SetDeleted(&factory, true);
    EXPECT_TRUE(onOne->IsDeleted());
    EXPECT_FALSE(first->HasChildrens());
    EXPECT_THROW(onOne->Compute(), std::exception); // a dimension is never evaluated
}
