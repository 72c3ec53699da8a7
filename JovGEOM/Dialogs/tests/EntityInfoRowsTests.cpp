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

#include <gtest/gtest.h>

#include <cfloat>

TEST(EntityInfoRowsTest, KindCaptionsOfBothTrees)
{
    const struct
    {
        int32_t type;
        const char* drawing;
        const char* page;
    } cases[] = {
        {1, "Segment ", "Segment "},
        {7, "Courbe  ", "Entité non répertoriée"},
        {29, "Cote Fleche", "Segment cote"},
        {66, "Entité non répertoriée", "Bitmap "},
        {69, "Image ", "Entité non répertoriée"},
        {72, "Fond perdu", "Entité non répertoriée"},
        {1000, "Entité non répertoriée", "Entité non répertoriée"},
        {4000, "Entité non répertoriée", "Questionnaire"},
        {5000, "Fond de plan ", "Fond de plan "},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(EntityKindCaption(c.type, EntityTree::Drawing), c.drawing) << c.type;
        EXPECT_EQ(EntityKindCaption(c.type, EntityTree::AssociationPage), c.page) << c.type;
    }
}

TEST(EntityInfoRowsTest, RowCaptionsAndAssociationRows)
{
    EXPECT_EQ(EntityFieldCaption(1, 9), "A0");
    EXPECT_EQ(EntityFieldCaption(1, 3), "Direction");
    EXPECT_EQ(EntityFieldCaption(8, 11), "Rapport petit axe/grand axe");
    EXPECT_EQ(EntityFieldCaption(21, 10), "A1");
    EXPECT_EQ(EntityFieldCaption(21, 9), "Déport");
    EXPECT_EQ(EntityFieldCaption(49, 11), "Pas");
    EXPECT_EQ(EntityFieldCaption(5000, 9), "Rapport homothetie");
    EXPECT_EQ(EntityFieldCaption(1, 13), "Associations");
    const struct
    {
        uint8_t kind;
        const char* caption;
    } rows[] = {{1, "Entité avec 7"},
                {2, "Profil avec 7"},
                {3, "Hachure avec 7"},
                {4, "Profil sens inverse avec 7"},
                {5, "Inconue avec 7"}};
    for (const auto& row : rows)
        EXPECT_EQ(AssociationCaption(row.kind, 7), row.caption);
}

TEST(EntityInfoRowsTest, RowDataOfTwoSegments)
{
    EXPECT_EQ(EntityRowData(1, 1), 1);
    EXPECT_EQ(EntityRowData(1, 13), 13);
    EXPECT_EQ(EntityRowData(2, 1), 14);
    EXPECT_EQ(EntityRowData(2, 13), 26);
    int32_t key = 0;
    int32_t field = 0;
    SplitEntityRowData(16, key, field);
    EXPECT_EQ(key, 2);
    EXPECT_EQ(field, 3);
    EXPECT_EQ(EntityFieldLabel(field, KindValues{}), "Dir");
}

TEST(EntityInfoRowsTest, ValuesShownOfASegment)
{
    CBddSeg segment(250000.0f, -3.5f, 30.0f, 12.0f, 0, CListAsso(), 200, 2, 5, 0, 0);
    const KindValues values = ReadKindValues(segment, EntityTree::AssociationPage);
    EXPECT_EQ(EntityFieldText(segment, 1, values), "250000.000000");
    EXPECT_EQ(EntityFieldText(segment, 2, values), "-3.500000");
    EXPECT_EQ(EntityFieldText(segment, 5, values), "0");
    // Layer, line type and group as signed bytes.
    EXPECT_EQ(EntityFieldText(segment, 6, values), "-56");
    EXPECT_EQ(EntityFieldText(segment, 7, values), "2");
    EXPECT_EQ(EntityFieldText(segment, 8, values), "5");
    for (int32_t field : {9, 10, 11})
        EXPECT_EQ(EntityFieldText(segment, field, values), "0.000000");
    EXPECT_EQ(EntityFieldText(segment, 12, values), "");
    EXPECT_EQ(EntityFieldText(segment, 13, values), "");
    // An infinite construction line's length in a readable form.
    segment.SetRadius(FLT_MAX);
    EXPECT_EQ(EntityFieldText(segment, 4, values), "3.40282e+38");
}

TEST(EntityInfoRowsTest, KindValuesOfDimensionsTextsAndHatches)
{
    CBddCoteDistance distance;
    distance.SetOffset(4.0f);
    distance.SetScale(2.0f);
    distance.SetText("120");
    EXPECT_EQ(ReadKindValues(distance, EntityTree::Drawing).text, "");
    distance.SetOption2(1);
    const KindValues d = ReadKindValues(distance, EntityTree::Drawing);
    EXPECT_EQ(d.text, "120");
    EXPECT_FLOAT_EQ(d.values[0], 4.0f);
    EXPECT_FLOAT_EQ(d.values[2], 2.0f);
    EXPECT_EQ(d.labels[2], "Reduct.");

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
    EXPECT_TRUE(ApplyEntityField(segment, 2, "abc"));
    EXPECT_FLOAT_EQ(segment.GetY(), 0.0f);
    EXPECT_TRUE(ApplyEntityField(segment, 7, "4"));
    EXPECT_EQ(segment.GetLineType(), 4);

    EXPECT_TRUE(ApplyEntityField(segment, 5, "1"));
    EXPECT_TRUE(segment.IsHidden());
    EXPECT_TRUE(segment.IsErased());
    EXPECT_TRUE(ApplyEntityField(segment, 5, "0"));
    EXPECT_FALSE(segment.IsHidden());
    EXPECT_FALSE(segment.IsErased());
    EXPECT_FALSE(ApplyEntityField(segment, 13, "x"));

    CBddText text;
    text.SetText("old");
    EXPECT_TRUE(ApplyEntityField(text, 12, "a longer text"));
    EXPECT_EQ(text.GetText(), "a longer text");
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
    const float scale = sub.GetScale();
    EXPECT_TRUE(ApplyEntityField(sub, 9, "3"));
    EXPECT_FLOAT_EQ(sub.GetScale(), scale);
}
