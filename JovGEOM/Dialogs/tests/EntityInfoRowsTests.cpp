// What the entity tree and the association page show of an entity, and what the tree's Apply
// writes back.
#include <Dialogs/EntityInfoRows.h>

#include <Compound/CBddCote.h>
#include <Compound/CBddHachure.h>
#include <Compound/CBddSousDessin.h>
#include <Database/CBddArc.h>
#include <Database/CBddEllipse.h>
#include <Database/CBddSeg.h>
#include <Database/CBddText.h>
#include <Database/CListAsso.h>
#include <LanguageFile/LanguageFile.h>
#include <Services/LanguageLibrary.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <filesystem>

// Checks the texts shown for an entity and the way an edited row gets back into it. ReadKindValues
// collects the values and short labels that depend on the entity's kind, EntityFieldText combines
// them with the entity's own fields, and ApplyEntityField writes a typed text back. Rows carry one
// number that packs the entity's key and the field. Without a resource source the captions are
// English; the last test sets a French one and removes it again.
TEST(EntityInfoRowsTest, KindCaptionsOfBothTrees)
{
    // The two trees know different kinds: 66 is named only on the association page, 69 only in the
    // drawing's tree, and 29 has a different name in each.
    const struct
    {
        int32_t type;
        const char* drawing;
        const char* page;
    } cases[] = {
        {1, "Segment", "Segment"},
        {7, "Curve", "Unlisted entity"},
        {29, "Arrow dimension", "Dimension segment"},
        {66, "Unlisted entity", "Bitmap"},
        {69, "Image", "Unlisted entity"},
        {72, "Bleed", "Unlisted entity"},
        {1000, "Unlisted entity", "Unlisted entity"},
        {4000, "Unlisted entity", "Questionnaire"},
        {5000, "Background", "Background"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(EntityKindCaption(c.type, EntityTree::Drawing), c.drawing) << c.type;
        EXPECT_EQ(EntityKindCaption(c.type, EntityTree::AssociationPage), c.page) << c.type;
    }
}

TEST(EntityInfoRowsTest, RowCaptionsAndAssociationRows)
{
    // Captions of fields 9 to 11 depend on the entity type: field 9 is A0 for type 1, Offset for
    // 21 and Scale ratio for 5000.
    EXPECT_EQ(EntityFieldCaption(1, 9), "A0");
    EXPECT_EQ(EntityFieldCaption(1, 3), "Direction");
    EXPECT_EQ(EntityFieldCaption(8, 11), "Minor/major axis ratio");
    EXPECT_EQ(EntityFieldCaption(21, 10), "A1");
    EXPECT_EQ(EntityFieldCaption(21, 9), "Offset");
    EXPECT_EQ(EntityFieldCaption(49, 11), "Spacing");
    EXPECT_EQ(EntityFieldCaption(5000, 9), "Scale ratio");
    EXPECT_EQ(EntityFieldCaption(1, 13), "Associations");
    // Kinds 1 to 4 have a caption of their own; 0 and values above 4 are shown as unknown instead
    // of failing.
    const struct
    {
        uint8_t kind;
        const char* caption;
    } rows[] = {{1, "Entity with 7"},           {2, "Profile with 7"}, {3, "Hatching with 7"},
                {4, "Reversed profile with 7"}, {5, "Unknown with 7"}, {0, "Unknown with 7"}};
    for (const auto& row : rows)
        EXPECT_EQ(AssociationCaption(row.kind, 7), row.caption);
}

TEST(EntityInfoRowsTest, RowDataOfTwoSegments)
{
    EXPECT_EQ(EntityRowData(1, 1), 1);
    EXPECT_EQ(EntityRowData(1, 13), 13);
    // Each entity takes 13 numbers, (key - 1) * 13 + field, so key 2 starts at 14.
    EXPECT_EQ(EntityRowData(2, 1), 14);
    EXPECT_EQ(EntityRowData(2, 13), 26);
    int32_t key = 0;
    int32_t field = 0;
    SplitEntityRowData(16, key, field);
    EXPECT_EQ(key, 2);
    // 16 is 13 + 3, hence the third field of the second entity. Fields start at 1, so 26 still
    // belongs to key 2.
    EXPECT_EQ(field, 3);
    EXPECT_EQ(EntityFieldLabel(field, KindValues{}), "Dir");
}

TEST(EntityInfoRowsTest, ValuesShownOfASegment)
{
    CBddSeg segment(250000.0f, -3.5f, 30.0f, 12.0f, 0, CListAsso(), 200, 2, 5, 0, 0);
    const KindValues values = ReadKindValues(segment, EntityTree::AssociationPage);
    // Written with six decimals, so a large coordinate does not turn into exponent form.
    EXPECT_EQ(EntityFieldText(segment, 1, values), "250000.000000");
    EXPECT_EQ(EntityFieldText(segment, 2, values), "-3.500000");
    EXPECT_EQ(EntityFieldText(segment, 5, values), "0");
    // Layer, line type and group as signed bytes.
    EXPECT_EQ(EntityFieldText(segment, 6, values), "-56");
    EXPECT_EQ(EntityFieldText(segment, 7, values), "2");
    EXPECT_EQ(EntityFieldText(segment, 8, values), "5");
    // A segment has no values of its own for these fields, yet they show zero and not an empty
    // text.
    for (int32_t field : {9, 10, 11})
        EXPECT_EQ(EntityFieldText(segment, field, values), "0.000000");
    EXPECT_EQ(EntityFieldText(segment, 12, values), "");
    EXPECT_EQ(EntityFieldText(segment, 13, values), "");
    // An infinite construction line's length in a readable form.
    segment.SetRadius(FLT_MAX);
    // The values were read before the radius changed, yet the new length appears: field 4 comes
    // from the entity itself.
    EXPECT_EQ(EntityFieldText(segment, 4, values), "3.40282e+38");
}

TEST(EntityInfoRowsTest, KindValuesOfDimensionsTextsAndHatches)
{
    CBddCoteDistance distance;
    distance.SetOffset(4.0f);
    distance.SetScale(2.0f);
    distance.SetText("120");
    // The dimension's text was set, but it is reported only once option 2 is on.
    EXPECT_EQ(ReadKindValues(distance, EntityTree::Drawing).text, "");
    distance.SetOption2(1);
    const KindValues d = ReadKindValues(distance, EntityTree::Drawing);
    EXPECT_EQ(d.text, "120");
    // Indices 0 to 2 serve fields 9 to 11; the ellipse's axis ratio, for instance, is field 11 and
    // has its label at index 2.
    EXPECT_FLOAT_EQ(d.values[0], 4.0f);
    EXPECT_FLOAT_EQ(d.values[2], 2.0f);
    EXPECT_EQ(d.labels[2], "Reduct.");
    EXPECT_EQ(d.labels[0], "Offset");

    // The arrow dimension's values are the entity tree's only.
    CBddCoteFleche arrow;
    arrow.SetArrowStyle(3);
    EXPECT_FLOAT_EQ(ReadKindValues(arrow, EntityTree::Drawing).values[1], 3.0f);
    EXPECT_FLOAT_EQ(ReadKindValues(arrow, EntityTree::AssociationPage).values[1], 0.0f);

    CBddHachure hatch;
    hatch.SetHatchAngle(45.0f);
    hatch.SetSpacing(5.0f);
    const KindValues h = ReadKindValues(hatch, EntityTree::AssociationPage);
    EXPECT_FLOAT_EQ(h.values[1], 45.0f);
    EXPECT_FLOAT_EQ(h.values[2], 5.0f);
}

TEST(EntityInfoRowsTest, ApplyWritesTheRowIntoTheEntity)
{
    CBddSeg segment(0, 0, 0, 10, 0, CListAsso(), 1, 1, 1, 0, 0);
    EXPECT_TRUE(ApplyEntityField(segment, 1, "12.5"));
    EXPECT_FLOAT_EQ(segment.GetX(), 12.5f);
    // True means that the field can be written, not that the text was a number; here Y still reads
    // 0.
    EXPECT_TRUE(ApplyEntityField(segment, 2, "abc"));
    EXPECT_FLOAT_EQ(segment.GetY(), 0.0f);
    EXPECT_TRUE(ApplyEntityField(segment, 7, "4"));
    EXPECT_EQ(segment.GetLineType(), 4);

    // One row drives two states: 1 makes the entity hidden and erased, and 0 must take back both.
    EXPECT_TRUE(ApplyEntityField(segment, 5, "1"));
    EXPECT_TRUE(segment.IsHidden());
    EXPECT_TRUE(segment.IsErased());
    EXPECT_TRUE(ApplyEntityField(segment, 5, "0"));
    EXPECT_FALSE(segment.IsHidden());
    EXPECT_FALSE(segment.IsErased());
    // Associations cannot be edited as text, so this field is refused.
    EXPECT_FALSE(ApplyEntityField(segment, 13, "x"));

    CBddText text;
    text.SetText("old");
    EXPECT_TRUE(ApplyEntityField(text, 12, "a longer text"));
    EXPECT_EQ(text.GetText(), "a longer text");
    // The stored length must follow the new text, which is longer than the old one.
    EXPECT_EQ(text.GetTextLength(), 13);
    EXPECT_TRUE(ApplyEntityField(text, 11, "5"));
    EXPECT_EQ(text.GetOption1(), 5);

    CBddArc arc;
    EXPECT_TRUE(ApplyEntityField(arc, 9, "270"));
    EXPECT_FLOAT_EQ(arc.GetSweepAngle(), 270.0f);

    CBddEllipse ellipse;
    EXPECT_TRUE(ApplyEntityField(ellipse, 11, "0.5"));
    EXPECT_FLOAT_EQ(ellipse.GetAxisRatio(), 0.5f);

    // A sub-drawing's scale is not written back.
    CBddSousDessin sub;
    // Read beforehand, so the test does not depend on the default scale. Apply still returns true
    // although nothing changes.
    const float scale = sub.GetScale();
    EXPECT_TRUE(ApplyEntityField(sub, 9, "3"));
    EXPECT_FLOAT_EQ(sub.GetScale(), scale);
}

// With the French file as the resource source every caption of the rows is French.
TEST(EntityInfoRowsTest, TheFrenchLanguageGivesFrenchCaptions)
{
    LanguageFile french;
    // The test can stop here without harm, as the resource source is not set yet; a later stop
    // would leave it pointing to a destroyed LanguageFile.
    ASSERT_TRUE(french.Read(std::filesystem::path(JOVGEOM_PROGRAM_DIR) / "JovGEOMFRA.lang"));
    LanguageLibrary::SetResourceSource(&french);
    CBddEllipse ellipse;
    CBddHachure hatch;
    const struct
    {
        // Held as a string of its own, since the table is filled while French is active but
        // compared after the source is gone.
        std::string shown;
        const char* french;
    } cases[] = {
        {EntityKindCaption(1, EntityTree::Drawing), "Segment"},
        {EntityKindCaption(29, EntityTree::Drawing), "Cote flèche"},
        {EntityKindCaption(29, EntityTree::AssociationPage), "Segment cote"},
        {EntityKindCaption(72, EntityTree::AssociationPage), "Entité non répertoriée"},
        {EntityKindCaption(5000, EntityTree::Drawing), "Fond de plan"},
        {EntityFieldCaption(8, 11), "Rapport petit axe/grand axe"},
        {EntityFieldCaption(16, 9), "Déplac. en x"},
        {EntityFieldCaption(21, 9), "Déport"},
        {EntityFieldCaption(49, 11), "Pas"},
        {EntityFieldCaption(1, 9), "A0"},
        {EntityFieldCaption(1, 5), "Effacée"},
        {AssociationCaption(1, 7), "Entité avec 7"},
        {AssociationCaption(4, 7), "Profil sens inverse avec 7"},
        {AssociationCaption(9, 7), "Inconnue avec 7"},
        {ReadKindValues(ellipse, EntityTree::Drawing).labels[2], "Pa/Ga."},
        {ReadKindValues(hatch, EntityTree::Drawing).labels[2], "Pas"},
    };
    // Reset before the comparisons, so tests that run later get the English captions again.
    LanguageLibrary::SetResourceSource(nullptr);
    for (const auto& c : cases)
        EXPECT_EQ(c.shown, c.french);
}
