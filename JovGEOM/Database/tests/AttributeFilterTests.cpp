#include <DatabaseFixtures.h>

#include <Compound/CBddSousDessin.h>
#include <Compound/AttributeFilter.h>
#include <Database/CCA.h>
#include <Des99Format/Des99Format.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct Attributes
{
    EntityTypeCode type;
    uint8_t layer;
    uint8_t group;
    LineType lineType;
};

// One entity per line of attributes, all shown.
void Fill(CSuperBase& db, const std::vector<Attributes>& entities)
{
    for (const Attributes& a : entities)
    {
        auto* e = new TestEntity(nullptr, a.type);
        e->SetLayer(a.layer);
        e->SetGroup(a.group);
        e->SetLineType(a.lineType);
        db.AddEntity(e);
    }
}

std::string HiddenFlags(CSuperBase& db)
{
    std::string flags;
    for (int32_t key = 1; key <= db.GetCount(); ++key)
        flags += db.GetEntityAt(key)->IsHidden() ? 'H' : '.';
    return flags;
}

// The entities the filter table goes through: layer 0, 1, 3 and 200; groups 2, 3, 4; a
// dimension of each line type the dimension term tells apart; a text; a segment of line type 4;
// a questionnaire.
const std::vector<Attributes> kSample = {
    {1, 0, 0, 1}, {1, 1, 0, 1},  {1, 3, 0, 1},  {1, 200, 0, 1}, {2, 5, 2, 1}, {2, 5, 3, 1},
    {2, 5, 4, 1}, {25, 5, 0, 8}, {25, 5, 0, 3}, {34, 5, 0, 12}, {1, 5, 0, 4}, {4000, 5, 0, 1},
};
} // namespace

// Each text applied to the sample with every entity shown first; the flags read key by key.
TEST(AttributeFilter, TextsHideWhatTheyName)
{
    struct Case
    {
        const char* text;
        const char* hidden;
    };
    const Case cases[] = {
        {"NIV= 3", "..H........."},    {"NIV= TOUSSAUF 3", ".H.HHHHHHHHH"}, {"GRP= 2..4, 9", "....HHH....."},
        {"GRP= 4..2", "............"}, {"NIV= 1+2", "..H........."},        {"NIV= 1,", "HH.........."},
        {"PEN= 4", "..........H."},    {"CODE= 4000", "...........H"},      {"CODE= 1001", "...........H"},
        {"COTATION", ".......H...."},  {"cotation", ".......H...."},        {"  TEXTE ; XYZ;;", ".........H.."},
        {"CODE= 1,", "HHHH......H."},  {"NIV= ", "............"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        CSuperBase db;
        Fill(db, kSample);
        EXPECT_EQ(ApplyAttributeFilter(c.text, &db), 1);
        EXPECT_EQ(HiddenFlags(db), c.hidden);
    }
}

TEST(AttributeFilter, NegationShowsAndUntouchedEntitiesKeepTheirFlag)
{
    CSuperBase db;
    Fill(db, kSample);
    db.GetEntityAt(1)->SetHidden(1);
    ASSERT_EQ(ApplyAttributeFilter("NIV= 3", &db), 1);
    EXPECT_EQ(HiddenFlags(db), "H.H.........");
    ASSERT_EQ(ApplyAttributeFilter("!NIV= 3", &db), 1);
    EXPECT_EQ(HiddenFlags(db), "H...........");
    // The empty text shows every entity that is not erased.
    db.GetEntityAt(2)->SetErased(1, 0);
    db.GetEntityAt(2)->SetHidden(1);
    ASSERT_EQ(ApplyAttributeFilter("  ", &db), 1);
    EXPECT_EQ(HiddenFlags(db), ".H..........");
    EXPECT_EQ(ApplyAttributeFilter("NIV= 3", nullptr), 0);
}

TEST(AttributeFilter, ErasedTermDerivesEveryFlagFromTheErasedFlag)
{
    CSuperBase db;
    Fill(db, {{1, 0, 0, 1}, {1, 0, 0, 1}, {35, 0, 0, 1}, {4000, 0, 0, 1}});
    db.GetEntityAt(1)->SetHidden(1);
    db.GetEntityAt(2)->SetErased(1, 0);
    // An erased title-block text tied to a questionnaire keeps its flag.
    CBdd* title = db.GetEntityAt(3);
    title->SetErased(1, 0);
    title->GetAssoList().Add(5, db.GetEntityAt(4));
    ASSERT_EQ(ApplyAttributeFilter("EFFACEE", &db), 1);
    EXPECT_EQ(HiddenFlags(db), ".H..");
    ASSERT_EQ(ApplyAttributeFilter("!EFFACEE", &db), 1);
    EXPECT_EQ(HiddenFlags(db), "H..H");
}

// A sub-drawing's contents are filtered too, unless it is a sheet.
TEST(AttributeFilter, RecursiveTextReachesSubDrawingContents)
{
    CSuperBase db;
    Fill(db, {{1, 3, 0, 1}});
    auto* inner = new CSuperBase;
    Fill(*inner, {{1, 3, 0, 1}, {1, 2, 0, 1}});
    auto* sub = new CBddSousDessin(0, 0, 0, 1, 1, "part.des", inner, 0, CListAsso(), 0, 1, 0);
    db.AddEntity(sub);
    auto* sheetContents = new CSuperBase;
    Fill(*sheetContents, {{1, 3, 0, 1}});
    auto* sheet = new CBddSousDessin(0, 0, 0, 1, 1, "sheet.des", sheetContents, 0, CListAsso(), 0, 1, 0);
    sheet->SetTechnicalSheet(1);
    db.AddEntity(sheet);
    ASSERT_EQ(ApplyAttributeFilterRecursive("niv= 3", &db), 1);
    EXPECT_EQ(HiddenFlags(db), "H..");
    EXPECT_EQ(HiddenFlags(*inner), "H.");
    EXPECT_EQ(HiddenFlags(*sheetContents), ".");
}

TEST(AttributeFilter, ToStringWritesMarkedItemsWithoutNegation)
{
    CAttributeFilter filter;
    ParseFilterTerm("NIV= 2, 5", filter);
    ParseFilterTerm("PEN= 4", filter);
    EXPECT_EQ(filter.ToString(), "PEN= 4;NIV= 2, 5;");
    CAttributeFilter full("EFFACEE;!TEXTE;CODE= 1001;CODE= 2;GRP= 7");
    EXPECT_EQ(full.ToString(), "EFFACEE;TEXTE;GRP= 7;Code= 2, 1001;");
    // The text constructor takes the text as it stands: neither the lower-case keyword nor the
    // "Code=" it writes itself.
    EXPECT_EQ(CAttributeFilter("cotation;Code= 2").ToString(), "");
    EXPECT_EQ(ParseFilterTerm("NIV=", filter), 0);
    EXPECT_EQ(ParseFilterTerm("XYZ", filter), 0);
    EXPECT_EQ(ParseFilterTerm("NIV= 999", filter), 1);
}

TEST(ExpressionTree, EvaluatesLeftLeaningWithShortCircuit)
{
    CBdd e(5, 0, 3, 6, 2);
    e.SetAttribute1(-4);
    EXPECT_EQ(CCA().Evaluate(e), 1);
    EXPECT_EQ(CExpression().Evaluate(e), 1);
    EXPECT_EQ(CExpression(CExpression::Layer, 7, 3).Evaluate(e), 0);
    EXPECT_EQ(CExpression(9, CExpression::Equal, 3).Evaluate(e), 0);

    struct Case
    {
        int32_t attribute, op, value, expected;
    };
    const Case comparisons[] = {
        {CExpression::TypeCode, CExpression::Equal, 5, 1},        {CExpression::LineType, CExpression::Greater, 5, 1},
        {CExpression::Layer, CExpression::NotEqual, 3, 0},        {CExpression::Group, CExpression::LessOrEqual, 2, 1},
        {CExpression::Attribute1, CExpression::Less, 0, 1},       {CExpression::Marked, CExpression::Equal, 0, 1},
        {CExpression::Erased, CExpression::GreaterOrEqual, 1, 0},
    };
    for (const Case& c : comparisons)
        EXPECT_EQ(CExpression(c.attribute, c.op, c.value).Evaluate(e), c.expected) << c.attribute;

    // A layer byte above 127 compares as a signed byte.
    CBdd high(1, 0, 200, 1, 0);
    EXPECT_EQ(CExpression(CExpression::Layer, CExpression::Equal, -56).Evaluate(high), 1);

    // ((t1 c2 t2) c3 t3): (true OR false) AND false is false; (false AND true) OR true is true,
    // which (t1 c2 (t2 c3 t3)) would answer false.
    const CExpression t(CExpression::TypeCode, CExpression::Equal, 5);
    const CExpression f(CExpression::TypeCode, CExpression::Equal, 6);
    CCA first(CExpELT::And, t);
    first.AddTerm(CExpELT::Or, f);
    first.AddTerm(CExpELT::And, f);
    EXPECT_EQ(first.Evaluate(e), 0);
    CCA second(CExpELT::Or, CExpression::TypeCode, CExpression::Equal, 6);
    second.AddTerm(CExpELT::And, t);
    second.AddTerm(CExpELT::Or, CExpression::TypeCode, CExpression::Equal, 5);
    EXPECT_EQ(second.Evaluate(e), 1);
    CCA unknown(CExpELT::And, t);
    unknown.AddTerm(3, t);
    EXPECT_EQ(unknown.Evaluate(e), 0);

    // One child and the node's own expression; both children leave the expression unused.
    CExpELT leftOnly(CExpELT::And, f, new CExpELT(CExpELT::And, t, nullptr, nullptr), nullptr);
    EXPECT_EQ(leftOnly.Evaluate(e), 0);
    CExpELT both(CExpELT::Or, f, new CExpELT(-1, f, nullptr, nullptr), new CExpELT(-1, t, nullptr, nullptr));
    EXPECT_EQ(both.Evaluate(e), 1);
}

// A long chain of terms is built, evaluated and deleted without trouble.
TEST(ExpressionTree, LongChainOfTerms)
{
    CBdd e(5, 0, 3, 6, 2);
    CCA tree;
    for (int32_t i = 0; i < 100000; ++i)
        tree.AddTerm(CExpELT::And, CExpression::TypeCode, CExpression::Equal, 5);
    EXPECT_EQ(tree.IsEmpty(), false);
}
