// The change of existing dimensions' presentation: the worker setting by setting, the other side
// of an angle, and the command on the selection and on picks with its text and value prompts.
#include "DrawingCommandFixture.h"
#include "ScriptedEditDialogs.h"

#include <Edit/ChangeDimensionAttributes.h>

#include <Compound/CBddCote.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Output/LineType.h>
#include <Database/CCurrentSelect.h>
#include <Database/CListe.h>
#include <TestSupport/TraceFile.h>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A distance dimension measuring 80 along x about (x, y), with text "old", option 1 on, both
// values and the third option set, 2 decimals, scale 1, aligned.
CBddCoteDistance* Distance(float x, float y)
{
    return new CBddCoteDistance(x, y, 0, 40, 0, CListAsso(), 1, LineTypes::Dimension, 1, 0, 1, 4, 5, 1, 1, 1, 0, 2,
                                "old", 2);
}

class ChangeDimensionAttributes : public DrawingCommandTest
{
protected:
    ChangeDimensionAttributes() { CurrentDimensionChange() = DimensionChangeSettings{}; }
    ~ChangeDimensionAttributes() override { CurrentDimensionChange() = DimensionChangeSettings{}; }
    ScriptedEditDialogs dialogs;
};
} // namespace

// Each setting on a distance dimension: what it sets when on and what it clears when off.
TEST_F(ChangeDimensionAttributes, EachSettingOnADimension)
{
    const std::string text = "d=12";
    const float first = 0.3f, second = 0.7f;
    const struct
    {
        const char* name;
        std::function<void(DimensionChangeSettings&)> set;
        bool passText;
        std::function<void(const CBddCote&)> check;
    } cases[] = {
        {"text flag off clears the text", [](auto&) {}, true,
         [](const CBddCote& c) {
             EXPECT_EQ(c.GetText(), "");
             EXPECT_EQ(c.GetOption2(), 0);
             EXPECT_EQ(c.GetOption3(), 0) << "values flag off";
             EXPECT_EQ(c.GetFloatOption1(), 4.0f);
             EXPECT_EQ(c.GetOption1(), 1);
             EXPECT_EQ(c.GetDecimals(), 2);
             EXPECT_EQ(c.GetDirection(), 2);
         }},
        {"text flag on sets the text", [](auto& s) { s.textFlag = 1; }, true,
         [](const CBddCote& c) {
             EXPECT_EQ(c.GetText(), "d=12");
             EXPECT_EQ(c.GetOption2(), 1);
         }},
        {"text flag on without a text keeps it", [](auto& s) { s.textFlag = 1; }, false,
         [](const CBddCote& c) {
             EXPECT_EQ(c.GetText(), "old");
             EXPECT_EQ(c.GetOption2(), 1);
         }},
        {"values", [](auto& s) { s.valuesFlag = 1; }, true,
         [](const CBddCote& c) {
             EXPECT_EQ(c.GetOption3(), 1);
             EXPECT_EQ(c.GetFloatOption2(), 0.3f);
             EXPECT_EQ(c.GetFloatOption1(), 0.7f);
         }},
        {"option 1 inverted", [](auto& s) { s.toggleOption1 = 1; }, true,
         [](const CBddCote& c) { EXPECT_EQ(c.GetOption1(), 0); }},
        {"decimals, scale, direction and text mode",
         [](auto& s) {
             s.decimalsFlag = s.scaleFlag = s.directionFlag = 1;
             s.decimals = 0;
             s.scale = 0.5f;
             s.direction = 1;
             s.textMode = 3;
         },
         true,
         [](const CBddCote& c) {
             EXPECT_EQ(c.GetDecimals(), 0);
             EXPECT_EQ(c.GetScale(), 0.5f);
             EXPECT_EQ(c.GetDirection(), 1);
             EXPECT_EQ(c.GetTextMode(), 3);
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CurrentDimensionChange() = DimensionChangeSettings{};
        c.set(CurrentDimensionChange());
        std::unique_ptr<CBddCoteDistance> cote(Distance(0, 0));
        CListe list;
        list.AddReference(cote.get());
        EXPECT_EQ(ChangeDimensionsAttributes(&list, c.passText ? &text : nullptr, &first, &second), 1);
        c.check(*cote);
    }
    EXPECT_EQ(ChangeDimensionsAttributes(nullptr, &text, &first, &second), 0);
}

// Cylinder dimensions and arrows are never changed; the other side of an angle, twice, gives the
// first angle back, each time starting where the measured side ended.
TEST_F(ChangeDimensionAttributes, KindsAndTheOtherSideOfAnAngle)
{
    CurrentDimensionChange().complementaryAngle = 1;
    CurrentDimensionChange().textFlag = 1;
    const std::string text = "new";
    CBddCoteCylindre cylinder(0, 0, 0, 10, 0, CListAsso(), 1, LineTypes::Dimension, 1, 5, 1, 0, 0, 0, 0, 0, 0, 1, "cyl",
                              0);
    CBddCoteFleche arrow(0, 0, 0, 10, 0, CListAsso(), 1, LineTypes::Dimension, 1, 0, 1, 0, 0, 1, "arrow", 0);
    CBddCoteAngle angle(0, 0, 10, 30, 0, CListAsso(), 1, LineTypes::Dimension, 1, 60, 1, 0, 0, 0, 0, 0, 1, "");
    CBddCoteRayInt radius(0, 0, 0, 30, 0, CListAsso(), 1, LineTypes::Dimension, 1, 1, 0, 0, 0, 0, 0, 1, "");
    CListe list;
    for (CBdd* e : {static_cast<CBdd*>(&cylinder), static_cast<CBdd*>(&arrow), static_cast<CBdd*>(&angle),
                    static_cast<CBdd*>(&radius)})
        list.AddReference(e);
    ChangeDimensionsAttributes(&list, &text, nullptr, nullptr);
    EXPECT_EQ(cylinder.GetText(), "cyl");
    EXPECT_EQ(arrow.GetText(), "arrow");
    EXPECT_EQ(radius.GetText(), "new");
    EXPECT_EQ(angle.GetAngle(), 70.0f);
    EXPECT_EQ(angle.GetOffset(), 300.0f);
    ChangeDimensionsAttributes(&list, &text, nullptr, nullptr);
    EXPECT_EQ(angle.GetAngle(), 370.0f);
    EXPECT_EQ(angle.GetOffset(), 60.0f);
}

// On the selection: the dialog once, then the prompts it asks for; a cancelled text prompt sets
// an empty text with the text option on; the selection is emptied whatever the answer.
TEST_F(ChangeDimensionAttributes, TheSelectionWithItsPrompts)
{
    DimensionChangeSettings asking;
    asking.textFlag = asking.valuesFlag = 1;
    DimensionChangeSettings textOnly;
    textOnly.textFlag = 1;
    const struct
    {
        const char* name;
        std::optional<DimensionChangeSettings> answer;
        std::vector<std::string> typed;
        int32_t result;
        std::string text;
        int32_t option2;
        float floatOption2;
    } cases[] = {
        {"cancelled", std::nullopt, {}, 0, "old", 1, 5.0f},
        {"text and values", asking, {"d=7", "1/4", "2"}, 1, "d=7", 1, 0.25f},
        {"text prompt cancelled", textOnly, {}, 1, "", 1, 5.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        drawing.RemoveAll();
        CBddCoteDistance* cote = Add(Distance(0, 0));
        CBddSeg* segment = Add(new CBddSeg(0, 80, 0, 10, 0, CListAsso(), 1, LineTypes::Cut, 1, 0, 0));
        CurSel.Toggle(cote, 1);
        CurSel.Toggle(segment, 1);
        dialogs.dimensionChanges = {c.answer};
        dialogs.dimensionChangesShown.clear();
        prompts.values = c.typed;
        EXPECT_EQ(Drive({}, [&] { return ChangerAttributsCote(view.get(), &engine, &drawing); }), c.result);
        EXPECT_EQ(dialogs.dimensionChangesShown.size(), 1u);
        EXPECT_EQ(CurSel.GetCount(), 0);
        EXPECT_EQ(cote->GetText(), c.text);
        EXPECT_EQ(cote->GetOption2(), c.option2);
        EXPECT_EQ(cote->GetFloatOption2(), c.floatOption2);
    }
}

// Without a selection, each confirmed dialog is followed by picks until one is cancelled; a
// picked segment is drawn again unchanged and is no change of the drawing.
TEST_F(ChangeDimensionAttributes, PicksAfterEachDialog)
{
    CBddCoteDistance* cote = Add(Distance(0, 0));
    Add(new CBddSeg(0, 80, 0, 10, 0, CListAsso(), 1, LineTypes::Cut, 1, 0, 0));
    DimensionChangeSettings decimals;
    decimals.decimalsFlag = 1;
    decimals.decimals = 3;
    const float nan = std::numeric_limits<float>::quiet_NaN();

    dialogs.dimensionChanges = {decimals};
    EXPECT_EQ(Drive({{0, 80}, {nan, 0}}, [&] { return ChangerAttributsCote(view.get(), &engine, &drawing); }), 0);
    EXPECT_EQ(cote->GetDecimals(), 2);

    dialogs.dimensionChanges = {decimals};
    dialogs.dimensionChangesShown.clear();
    EXPECT_EQ(Drive({{0, 80}, {0, 0}, {nan, 0}}, [&] { return ChangerAttributsCote(view.get(), &engine, &drawing); }),
              1);
    EXPECT_EQ(cote->GetDecimals(), 3);
    EXPECT_EQ(cote->GetText(), "") << "the text flag is off";
    EXPECT_EQ(dialogs.dimensionChangesShown.size(), 2u);
}

TEST_F(ChangeDimensionAttributes, MissingArgumentsAreTraced)
{
    TestSupport::TraceFile trace;
    EXPECT_EQ(ChangerAttributsCote(nullptr, &engine, &drawing), 0);
    EXPECT_EQ(ChangerAttributsCote(view.get(), nullptr, &drawing), 0);
    EXPECT_EQ(ChangerAttributsCote(view.get(), &engine, nullptr), 0);
    EXPECT_EQ(trace.Lines(), (std::vector<std::string>{"1: Dans ChangerAttributsCote pCWnd est nul",
                                                       "2: Dans ChangerAttributsCote  pEG est nul ",
                                                       "3: Dans ChangerAttributsCote pSB est nul "}));
}
