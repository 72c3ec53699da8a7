// The creation of dimensions with the current settings: what each operation stores, the offset of
// a distance dimension by direction, the text and tolerance prompts and the formula check of
// parametric distances.
#include "DrawingCommandFixture.h"

#include <Formulas/DimensionCreation.h>
#include <Input/SharedEntityCount.h>

#include <Compound/CBddCote.h>
#include <Output/LineType.h>
#include <TestSupport/MessageRecorder.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
class DimensionCreation : public DrawingViewTest
{
public:
    DimensionCreation()
    {
        engine.SetCurrentLayer(4);
        engine.SetCurrentGroup(2);
    }
    CBddCote* Last() { return dynamic_cast<CBddCote*>(drawing.GetEntityAt(drawing.GetCount())); }

    SavedCoteSettings keep;
    TestSupport::MessageRecorder boxes;
};

// What one creation stored, in the order of the entity's fields.
struct Stored
{
    EntityTypeCode type;
    float x, y, angle, radius, offset;
    int32_t option1;
    uint8_t direction;
};
} // namespace

// Every operation stores its geometry with the settings; layer and group 0 are the engine's, line
// type 0 is DIMENSION; the entity is added last and counted.
TEST_F(DimensionCreation, EachKindStoresItsGeometryAndTheSettings)
{
    CurrentCoteSettings.Scale = 2.0f;
    CurrentCoteSettings.TextMode = 3;
    CurrentCoteSettings.Decimals = 2;
    CurrentCoteSettings.Option1 = 5;
    CurrentCoteSettings.Direction = 0;
    CWnd* v = view.get();
    const struct
    {
        const char* name;
        std::function<int32_t()> create;
        Stored want;
        int32_t style;
    } cases[] = {
        {"distance",
         [&] { return CreateCoteDistance(0, 0, 40, 0, 7, -10, v, &engine, &drawing, 0, 0, 0); },
         {25, 20, 0, 0, 20, -10, 5, 0},
         0},
        {"inner radius",
         [&] { return CreateCoteRayInt(1, 2, 30, 15, v, &engine, &drawing, 0, 0, 0); },
         {20, 1, 2, 30, 15, 0, 0, 0},
         0},
        {"outer radius",
         [&] { return CreateCoteRayExt(1, 2, 30, 15, -4, v, &engine, &drawing, 0, 0, 0); },
         {21, 1, 2, 30, 15, -4, 0, 0},
         0},
        {"inner diameter",
         [&] { return CreateCoteDiaInt(1, 2, 45, 15, v, &engine, &drawing, 0, 0, 0); },
         {22, 1, 2, 45, 15, 0, 0, 0},
         0},
        {"outer diameter",
         [&] { return CreateCoteDiaExt(1, 2, 45, 15, 6, v, &engine, &drawing, 0, 0, 0); },
         {23, 1, 2, 45, 15, 6, 0, 0},
         0},
        {"angle",
         [&] { return CreateCoteAngle(3, 4, 20, 50, 80, v, &engine, &drawing, 0, 0, 0); },
         {26, 3, 4, 20, 50, 80, 0, 0},
         0},
        {"arrow",
         [&] { return CreateCoteFleche(5, 6, 90, 10, 0, v, &engine, &drawing, 0, 0, 0, 2); },
         {29, 5, 6, 90, 10, 0, 0, 0},
         2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int32_t count = drawing.GetCount();
        const int32_t created = SharedEntityCount();
        ASSERT_EQ(c.create(), 1);
        ASSERT_EQ(drawing.GetCount(), count + 1);
        EXPECT_EQ(SharedEntityCount(), created + 1);
        CBddCote* d = Last();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->GetType(), c.want.type);
        EXPECT_NEAR(d->GetX(), c.want.x, 1e-4);
        EXPECT_NEAR(d->GetY(), c.want.y, 1e-4);
        EXPECT_NEAR(d->GetAngle(), c.want.angle, 1e-4);
        EXPECT_NEAR(d->GetRadius(), c.want.radius, 1e-4);
        EXPECT_NEAR(d->GetOffset(), c.want.offset, 1e-4);
        EXPECT_EQ(d->GetOption1(), c.want.option1);
        EXPECT_EQ(d->GetDirection(), c.want.direction);
        EXPECT_EQ(d->GetLayer(), 4);
        EXPECT_EQ(d->GetGroup(), 2);
        EXPECT_EQ(d->GetLineType(), LineTypes::Dimension);
        EXPECT_EQ(d->GetScale(), 2.0f);
        EXPECT_EQ(d->GetTextMode(), 3);
        EXPECT_EQ(d->GetDecimals(), 2);
        EXPECT_EQ(d->GetOption2(), 0);
        EXPECT_EQ(d->GetText(), "");
        if (auto* arrow = dynamic_cast<CBddCoteFleche*>(d))
        {
            EXPECT_EQ(arrow->GetArrowStyle(), c.style);
        }
    }
    EXPECT_EQ(prompts.valueAsked, 0);
    // Given attributes are taken as they are.
    ASSERT_EQ(CreateCoteRayInt(0, 0, 0, 5, v, &engine, &drawing, 9, 3, LineTypes::Construction), 1);
    EXPECT_EQ(Last()->GetLayer(), 9);
    EXPECT_EQ(Last()->GetGroup(), 3);
    EXPECT_EQ(Last()->GetLineType(), LineTypes::Construction);
}

// The offset of a distance dimension: horizontal and vertical ones follow one coordinate of the
// position only; an aligned one is the signed distance from the line, positive on its left.
TEST_F(DimensionCreation, DistanceOffsetFollowsTheDirection)
{
    const struct
    {
        int32_t direction;
        float x1, y1, x2, y2, xPos, yPos, offset;
    } cases[] = {
        {0, 0, 0, 40, 30, 7, -10, -10}, {0, 0, 0, 40, 30, 500, -10, -10}, {0, 10, 5, 40, 30, 0, 0, -5},
        {1, 0, 0, 40, 30, 50, 99, -50}, {1, 0, 0, 40, 30, 50, -99, -50},  {1, 40, 30, 0, 0, 20, 0, 20},
        {2, 0, 0, 40, 0, 10, 7, 7},     {2, 0, 0, 40, 0, 33, -3, -3},     {2, 40, 0, 0, 0, 10, 7, -7},
        {2, 0, 0, 30, 40, -8, 6, 10},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.direction << " (" << c.xPos << ", " << c.yPos << ")");
        EXPECT_NEAR(CoteDistanceOffset(c.x1, c.y1, c.x2, c.y2, c.xPos, c.yPos, c.direction), c.offset, 1e-3);
        CurrentCoteSettings.Direction = c.direction;
        ASSERT_EQ(CreateCoteDistance(c.x1, c.y1, c.x2, c.y2, c.xPos, c.yPos, view.get(), &engine, &drawing, 0, 0, 0),
                  1);
        EXPECT_NEAR(Last()->GetOffset(), c.offset, 1e-3);
        EXPECT_EQ(Last()->GetDirection(), c.direction);
    }
}

// With the text asked: a cancelled distance text creates nothing, a cancelled text of another
// kind leaves it empty; the tolerances go first to float option 2, then to float option 1, and
// stay 0 when cancelled; an arrow is asked no tolerance.
TEST_F(DimensionCreation, TextAndTolerancePrompts)
{
    CurrentCoteSettings.AskText = 1;
    CurrentCoteSettings.AskTolerances = 1;
    CWnd* v = view.get();
    const auto distance = [&] { return CreateCoteDistance(0, 0, 40, 0, 0, 5, v, &engine, &drawing, 0, 0, 0); };
    const auto radius = [&] { return CreateCoteRayInt(0, 0, 0, 5, v, &engine, &drawing, 0, 0, 0); };
    const auto arrow = [&] { return CreateCoteFleche(0, 0, 0, 5, 0, v, &engine, &drawing, 0, 0, 0, 1); };
    const struct
    {
        const char* name;
        std::function<int32_t()> create;
        std::vector<std::string> answers;
        int32_t result;
        int asked;
        std::string text;
        float floatOption2, floatOption1;
    } cases[] = {
        {"distance", distance, {"40 mm", "0.1", "-0.2"}, 1, 3, "40 mm", 0.1f, -0.2f},
        {"distance cancelled", distance, {}, 0, 1, "", 0, 0},
        {"tolerances cancelled", distance, {"A"}, 1, 3, "A", 0, 0},
        {"radius cancelled", radius, {}, 1, 3, "", 0, 0},
        {"radius", radius, {"R5", "0.5", "0"}, 1, 3, "R5", 0.5f, 0},
        {"arrow", arrow, {"note"}, 1, 1, "note", 0, 0},
        {"long text", radius, {std::string(90, 'x')}, 1, 3, std::string(80, 'x'), 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int32_t count = drawing.GetCount();
        prompts.values = c.answers;
        prompts.valueAsked = 0;
        EXPECT_EQ(c.create(), c.result);
        EXPECT_EQ(prompts.valueAsked, c.asked);
        ASSERT_EQ(drawing.GetCount(), count + c.result);
        if (c.result == 0)
            continue;
        EXPECT_EQ(Last()->GetText(), c.text);
        EXPECT_EQ(Last()->GetOption2(), 1);
        EXPECT_EQ(Last()->GetOption3(), Last()->GetType() == 29 ? 0 : 1);
        EXPECT_NEAR(Last()->GetFloatOption2(), c.floatOption2, 1e-6);
        EXPECT_NEAR(Last()->GetFloatOption1(), c.floatOption1, 1e-6);
    }
}

// A parametric distance's text is a formula: a refused one is shown (61453 with the formula) and
// asked again; a blank one passes at once but not after a refusal. On DIMENSION any text goes.
TEST_F(DimensionCreation, ParametricDistanceTextIsAFormula)
{
    CurrentCoteSettings.AskText = 1;
    const struct
    {
        const char* name;
        LineType lineType;
        std::vector<std::string> answers;
        int32_t result;
        int asked;
        int refusals;
        std::string text;
    } cases[] = {
        {"accepted", LineTypes::Construction, {"W/2"}, 1, 1, 0, "W/2"},
        {"refused then accepted", LineTypes::Construction, {"W/(", "W/2"}, 1, 2, 1, "W/2"},
        {"blank first", LineTypes::Construction, {"  "}, 1, 1, 0, "  "},
        {"blank after a refusal", LineTypes::Construction, {"2*", " ", "L"}, 1, 3, 1, "L"},
        {"refused then cancelled", LineTypes::Construction, {"W/("}, 0, 2, 1, ""},
        {"not parametric", LineTypes::Dimension, {"W/("}, 1, 1, 0, "W/("},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        boxes.boxes.clear();
        const int32_t count = drawing.GetCount();
        prompts.values = c.answers;
        prompts.valueAsked = 0;
        EXPECT_EQ(CreateCoteDistance(0, 0, 40, 0, 0, 5, view.get(), &engine, &drawing, 0, 0, c.lineType), c.result);
        EXPECT_EQ(prompts.valueAsked, c.asked);
        ASSERT_EQ(boxes.boxes.size(), static_cast<std::size_t>(c.refusals));
        if (c.refusals > 0)
        {
            EXPECT_NE(boxes.Texts()[0].find(c.answers[0]), std::string::npos) << boxes.Texts()[0];
        }
        ASSERT_EQ(drawing.GetCount(), count + c.result);
        if (c.result != 0)
        {
            EXPECT_EQ(Last()->GetText(), c.text);
            EXPECT_EQ(Last()->GetLineType(), c.lineType);
        }
    }
}

// MakeCoteDistance asks nothing, keeps layer and group as given, is on DIMENSION and is not added;
// without an engine or a database nothing is created.
TEST_F(DimensionCreation, MakeAndNullArguments)
{
    CurrentCoteSettings.AskText = 1;
    CurrentCoteSettings.AskTolerances = 1;
    CurrentCoteSettings.Direction = 1;
    std::unique_ptr<CBddCoteDistance> made(MakeCoteDistance(0, 0, 0, 50, -10, 3, 0, 0));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(prompts.valueAsked, 0);
    EXPECT_EQ(drawing.GetCount(), 0);
    EXPECT_EQ(made->GetLayer(), 0);
    EXPECT_EQ(made->GetGroup(), 0);
    EXPECT_EQ(made->GetLineType(), LineTypes::Dimension);
    EXPECT_NEAR(made->GetAngle(), 90, 1e-4);
    EXPECT_NEAR(made->GetRadius(), 25, 1e-4);
    EXPECT_NEAR(made->GetOffset(), 10, 1e-4);
    EXPECT_EQ(made->GetDirection(), 1);
    EXPECT_EQ(made->GetOption2(), 1);
    EXPECT_EQ(made->GetOption3(), 1);
    EXPECT_EQ(made->GetFloatOption1(), 0.0f);

    EXPECT_EQ(CreateCoteDistance(0, 0, 1, 1, 0, 0, view.get(), nullptr, &drawing, 0, 0, 0), 0);
    EXPECT_EQ(CreateCoteAngle(0, 0, 0, 1, 1, view.get(), &engine, nullptr, 0, 0, 0), 0);
    EXPECT_EQ(prompts.valueAsked, 0);
    // Without a view the dimension is still made, and nothing is drawn.
    CurrentCoteSettings.AskText = 0;
    CurrentCoteSettings.AskTolerances = 0;
    EXPECT_EQ(CreateCoteDiaInt(0, 0, 0, 1, nullptr, &engine, &drawing, 0, 0, 0), 1);
    EXPECT_EQ(drawing.GetCount(), 1);
}
