#include "SceneFixture.h"

#include <JovFactory/JovNameValidator.h>

#include <gtest/gtest.h>

using namespace JovEntities;
using namespace SceneTests;

TEST(NameValidator, ShapeNamesIgnoreCaseAndBlanks)
{
    JovFactory factory;
    BoxShape* box = AddBox(factory, "Box");
    AddBox(factory, "box_1");
    EXPECT_EQ(JovNameValidator(&factory, nullptr).GetSuggestedShapeName(" Box "), "Box_2");
    EXPECT_EQ(JovNameValidator(&factory, box).GetSuggestedShapeName("Box"), "Box") << "renaming to its own name";
    EXPECT_EQ(JovNameValidator(&factory, nullptr).GetSuggestedShapeName("Lid\t"), "Lid");
    EXPECT_FALSE(JovNameValidator(&factory, nullptr).IsValidShapeName("BOX"));
    EXPECT_FALSE(JovNameValidator(&factory, nullptr).IsValidShapeName("\t"));
    EXPECT_TRUE(JovNameValidator(&factory, box).IsValidShapeName("BOX"));
    EXPECT_THROW(JovNameValidator(&factory, nullptr).GetSuggestedShapeName(" \t "), std::exception);

    factory.Remove(box);
    EXPECT_TRUE(JovNameValidator(&factory, nullptr).IsValidShapeName("Box")) << "a deleted shape blocks nothing";
}

TEST(NameValidator, SolidNamesAlwaysCarryASuffix)
{
    JovFactory factory;
    BoxShape* lid = AddBox(factory, "Lid");
    JovAssembly* assembly = factory.CreateNewAssembly();
    EXPECT_EQ(JovNameValidator(assembly, nullptr).GetSuggestedSolidName(lid), "Lid_0");
    JovSolid* solid = assembly->CreateNewSolid(lid, "LID_0", Steps(1));
    EXPECT_EQ(JovNameValidator(assembly, nullptr).GetSuggestedSolidName(lid), "Lid_1");
    EXPECT_EQ(JovNameValidator(assembly, nullptr).GetSuggestedSolidName(static_cast<const JovShape*>(nullptr)), "");
    EXPECT_FALSE(JovNameValidator(assembly, nullptr).IsValidSolidName("\t"));
    EXPECT_TRUE(JovNameValidator(&factory, solid).IsValidSolidName("lid_0")) << "the solid never clashes with itself";
    EXPECT_FALSE(JovNameValidator(&factory, nullptr).IsValidSolidName("\t")) << "blank: no walk, no exception";
    try
    {
        JovNameValidator(&factory, nullptr).IsValidSolidName("x");
        ADD_FAILURE() << "no exception";
    }
    catch (const std::exception& e)
    {
        EXPECT_STREQ(e.what(), "JovNameValidator::_pAssembly is null!");
    }
}

TEST(NameValidator, SolidOfAnUnknownAssemblyIsReported)
{
    JovFactory factory;
    BoxShape* box = AddBox(factory, "Box");
    JovSolid stray(factory.GetNewEntityId(), box, 9, &factory);
    try
    {
        JovNameValidator validator(&factory, &stray);
        ADD_FAILURE() << "no exception";
    }
    catch (const std::exception& e)
    {
        EXPECT_STREQ(e.what(), "Failed to find assembly 9\n");
    }
}

TEST(NameValidator, OnlyExactSuffixFormsBlockASuggestion)
{
    JovFactory factory;
    for (const char* name : {"Box", "BOX_1", "Box_01", "Box_2x", "Box_999999999", "Box_3"})
        AddBox(factory, name);
    EXPECT_EQ(JovNameValidator(&factory, nullptr).GetSuggestedShapeName("box"), "box_2");
    AddBox(factory, "box_2");
    EXPECT_EQ(JovNameValidator(&factory, nullptr).GetSuggestedShapeName("Box"), "Box_4");
}
