/*
 * Tests how JovNameValidator accepts and suggests names for shapes in a factory and for solids in
 * an assembly. Names are compared without regard to case or surrounding blanks, and a clash is
 * resolved by the lowest free number after an underscore. The shape or solid handed to the
 * validator is the one being named, so its own name does not stand in its way. Shapes keep a free
 * name as it is, whereas solids get a number from 0 even when nothing clashes.
 */
#include "SceneFixture.h"

#include <JovFactory/JovNameValidator.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace JovEntities;
using namespace SceneTests;

TEST(NameValidator, ShapeNamesIgnoreCaseAndBlanks)
{
    JovFactory factory;
    BoxShape* box = AddBox(factory, "Box");
    AddBox(factory, "box_1");
    // The blanks are trimmed first; then Box is taken and box_1 blocks the suffix 1, which leaves
    // Box_2. The stem keeps the case in which it was asked for.
    EXPECT_EQ(JovNameValidator(&factory, nullptr).GetSuggestedShapeName(" Box "), "Box_2");
    EXPECT_EQ(JovNameValidator(&factory, box).GetSuggestedShapeName("Box"), "Box") << "renaming to its own name";
    EXPECT_EQ(JovNameValidator(&factory, nullptr).GetSuggestedShapeName("Lid\t"), "Lid");
    EXPECT_FALSE(JovNameValidator(&factory, nullptr).IsValidShapeName("BOX"));
    EXPECT_FALSE(JovNameValidator(&factory, nullptr).IsValidShapeName("\t"));
    EXPECT_TRUE(JovNameValidator(&factory, box).IsValidShapeName("BOX"));
    // A blank name is merely invalid to IsValidShapeName, but a suggestion has no stem to build on
    // and throws.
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
    // LID_0 occupies the number 0 for the stem Lid despite its case, so the next suggestion moves
    // on to Lid_1.
    JovSolid* solid = assembly->CreateNewSolid(lid, "LID_0", Steps(1));
    EXPECT_EQ(JovNameValidator(assembly, nullptr).GetSuggestedSolidName(lid), "Lid_1");
    // The cast selects the overload that takes a shape, since GetSuggestedSolidName also accepts a
    // string.
    EXPECT_EQ(JovNameValidator(assembly, nullptr).GetSuggestedSolidName(static_cast<const JovShape*>(nullptr)), "");
    EXPECT_FALSE(JovNameValidator(assembly, nullptr).IsValidSolidName("\t"));
    // The validator is given a factory here, not an assembly, and finds the assembly through the
    // solid. Without a solid there is none to find, and checking a name that is not blank throws.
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
    // The factory holds no assembly with id 9. The lookup takes place in the validator's
    // constructor, so that is where the exception has to come from.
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
    // BOX_1 and Box_3 are taken, while Box_01 and Box_2x are not exact suffix forms and block
    // nothing, so 2 is free. The very large number does not push the suggestion past the gap
    // either.
    EXPECT_EQ(JovNameValidator(&factory, nullptr).GetSuggestedShapeName("box"), "box_2");
    AddBox(factory, "box_2");
    EXPECT_EQ(JovNameValidator(&factory, nullptr).GetSuggestedShapeName("Box"), "Box_4");
}

// The solids' names are looked up, not walked: after every kind of change of the assembly the
// suggestion is the first free number, and every name held is refused while no other is.
TEST(NameValidator, SolidSuggestionsFollowRemovalsAndRenames)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> names;
        int removed;         // index into names, or -1
        int renamed;         // index into names, or -1
        const char* newName; // for renamed
        int own;             // the solid being named (index into names), or -1
        const char* base;
        const char* expected;
    };
    // In the case of a stem ending in a number, the base Box_1 is itself the name of a solid, yet
    // the suggestion is Box_1_0: that name was freed by the removal, and Box_1 counts as number 1
    // of the stem Box.
    const Case cases[] = {
        {"sequence", {"Box_0", "Box_1", "Box_2"}, -1, -1, "", -1, "Box", "Box_3"},
        {"a removal frees its number", {"Box_0", "Box_1", "Box_2"}, 1, -1, "", -1, "Box", "Box_1"},
        {"a rename frees the old number", {"Box_0", "Box_1", "Box_2"}, -1, 0, "Lid", -1, "Box", "Box_0"},
        {"a rename takes the new number", {"Box_0", "Box_1"}, -1, 1, "BOX_2", -1, "Box", "Box_1"},
        {"a rename to the next number", {"Box_0", "Lid_0"}, -1, 1, "box_1", -1, "Box", "Box_2"},
        {"the own number is free", {"Box_0", "Box_1", "Box_2"}, -1, -1, "", 1, "Box", "Box_1"},
        {"the own name of another stem", {"Box_0", "Lid_0"}, -1, -1, "", 1, "Box", "Box_1"},
        {"letter case and leading zeros", {"box_0", "BOX_1", "Box_01", "Box_2x"}, -1, -1, "", -1, "Box", "Box_2"},
        {"a stem ending in a number", {"Box_1_0", "Box_0", "Box_1"}, 0, -1, "", -1, "Box_1", "Box_1_0"},
        {"a base differing in case only", {"Box_0"}, -1, -1, "", -1, "BOX", "BOX_1"},
        {"everything removed", {"Box_0"}, 0, -1, "", -1, "Box", "Box_0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        JovFactory factory;
        BoxShape* box = AddBox(factory, "Box");
        JovAssembly* assembly = factory.CreateNewAssembly();
        std::vector<JovSolid*> solids;
        for (const std::string& name : c.names)
            solids.push_back(assembly->CreateNewSolid(box, name, Steps(1)));
        // A suggestion before the change, so that a later one cannot simply start over.
        assembly->GetSuggestedSolidName(c.base);
        // No case lists the removed solid as renamed or own as well, so its pointer is not used
        // again after this call. New cases should keep to that.
        if (c.removed >= 0)
            assembly->RemoveSolid(solids[c.removed]);
        if (c.renamed >= 0)
            solids[c.renamed]->SetName(c.newName);
        const JovSolid* own = c.own >= 0 ? solids[c.own] : nullptr;
        EXPECT_EQ(JovNameValidator(assembly, own).GetSuggestedSolidName(std::string(c.base)), c.expected);
        EXPECT_TRUE(JovNameValidator(assembly, own).IsValidSolidName(c.expected));
        // The assembly's own check excludes no solid, so a held name is refused. The validator
        // leaves out the solid it was given, and the same name passes.
        for (const JovSolid* solid : assembly->GetSolids())
        {
            EXPECT_FALSE(assembly->IsValidSolidName(solid->GetName())) << solid->GetName();
            EXPECT_TRUE(JovNameValidator(assembly, solid).IsValidSolidName(solid->GetName())) << solid->GetName();
        }
        if (c.renamed >= 0)
        {
            // This works because no other solid in the renaming cases has the old name, and no new
            // name equals the old one when case is ignored.
            EXPECT_TRUE(assembly->IsValidSolidName(c.names[c.renamed])) << "the old name is free again";
        }
    }
}
