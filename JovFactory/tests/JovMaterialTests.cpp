/*
 * Checks JovMaterial against its table of preset rows, through construction, reloading, copying,
 * colour output and the text form. Unusual builds a material whose fields differ from a freshly
 * loaded preset, and the copy and reload tests start from it, so a field that is lost or wrongly
 * kept shows up. ExpectBits and ExpectSame compare raw bytes instead of using a tolerance, which
 * makes a single changed bit in a float a failure. The text test swaps the global locale for a
 * while and has to put it back before other tests run.
 */
#include <JovFactory/JovMaterial.h>

#include <TestSupport/AssignToItself.h>

#include <gtest/gtest.h>

#include <cstring>
#include <locale>

using JovEntities::JovMaterial;

namespace
{
// A byte comparison is stricter than == for floats: 0.0f and -0.0f differ here, while two NaNs
// with the same bits agree. The count is in floats, not bytes.
void ExpectBits(const float* actual, const float* expected, int count)
{
    EXPECT_EQ(std::memcmp(actual, expected, sizeof(float) * count), 0);
}

// The extra values follow -7 * i + 1, so each index holds a different number: index 2 gives -13
// and index 12 gives -83. Tests further down rely on these numbers.
JovMaterial Unusual()
{
    JovMaterial m(JovMaterial::RUBY);
    m.transparency = 0.5f;
    m.reflectivity = 0.25f;
    m.shininess = 3.0f;
    for (int i = 0; i < JovMaterial::EXTRA_VALUE_COUNT; ++i)
        m.extraValues[i] = -7 * i + 1;
    const unsigned char bytes[6] = {1, 2, 3, 4, 5, 6};
    std::memcpy(m.colorBytes, bytes, 6);
    m.emisMat[2] = 0.125f;
    m.transpMat[0] = 0.3f;
    m.ambiMatBright[3] = 9.0f;
    return m;
}

// Works field by field, so padding bytes inside the object play no part. A field added to
// JovMaterial needs a line here, or the copy tests will not notice when it is dropped.
void ExpectSame(const JovMaterial& a, const JovMaterial& b)
{
    ExpectBits(a.ambiMat, b.ambiMat, 4);
    ExpectBits(a.diffMat, b.diffMat, 4);
    ExpectBits(a.specMat, b.specMat, 4);
    ExpectBits(a.emisMat, b.emisMat, 4);
    ExpectBits(a.ambiMatBright, b.ambiMatBright, 4);
    ExpectBits(a.transpMat, b.transpMat, 4);
    ExpectBits(&a.shininess, &b.shininess, 1);
    ExpectBits(&a.transparency, &b.transparency, 1);
    ExpectBits(&a.reflectivity, &b.reflectivity, 1);
    EXPECT_EQ(std::memcmp(a.extraValues, b.extraValues, sizeof(a.extraValues)), 0);
    EXPECT_EQ(std::memcmp(a.colorBytes, b.colorBytes, sizeof(a.colorBytes)), 0);
}
} // namespace

TEST(JovMaterial, TableRowsAreTheStoredFloats)
{
    ASSERT_EQ(sizeof(JovMaterial::MaterialColors) / sizeof(JovMaterial::MaterialColors[0]), 23u);
    // The decimals of the table are the shortest forms of these floats; spot-check their bits.
    EXPECT_EQ(JovMaterial::MaterialColors[JovMaterial::ALUMINIUM][12], 25.800003f);
    // Floats between 16 and 32 lie about 1.9e-6 apart, so 25.800003f and 25.8f are two different
    // values. Shortening the table entry to 25.8 would change the stored bits.
    EXPECT_NE(JovMaterial::MaterialColors[JovMaterial::ALUMINIUM][12], 25.8f);
    EXPECT_EQ(JovMaterial::MaterialColors[JovMaterial::ALUMINIUM][8], 0.5774597f);
    EXPECT_EQ(JovMaterial::MaterialColors[JovMaterial::PEWTER][12], 9.84615f);
    EXPECT_EQ(JovMaterial::MaterialColors[JovMaterial::LIGHT_GREY][4], 0.6f);
    EXPECT_EQ(JovMaterial::MaterialColors[JovMaterial::PEARL][11], 0.922f);

    const JovMaterial brass(JovMaterial::BRASS);
    // The bright ambient colour is the ambient row times 1.2, alpha included and with no clamp at
    // 1. The products are formed in float because the result is compared bit for bit.
    const float bright[4] = {0.329412f * 1.2f, 0.223529f * 1.2f, 0.027451f * 1.2f, 1.2f};
    ExpectBits(brass.ambiMatBright, bright, 4);
    EXPECT_NEAR(brass.ambiMatBright[0], 0.3952944f, 1e-7f);
    EXPECT_EQ(brass.shininess, 27.8974f);
    const float white[4] = {1, 1, 1, 1};
    ExpectBits(brass.transpMat, white, 4);
    // The loop pins the layout of a row: columns 0 to 3 are ambient, 4 to 7 diffuse, 8 to 11
    // specular and 12 is the shininess.
    for (int m = 0; m < JovMaterial::MATERIAL_COUNT; ++m)
    {
        const JovMaterial mat(static_cast<JovMaterial::DefaultMaterial>(m));
        ExpectBits(mat.ambiMat, JovMaterial::MaterialColors[m], 4);
        ExpectBits(mat.diffMat, JovMaterial::MaterialColors[m] + 4, 4);
        ExpectBits(mat.specMat, JovMaterial::MaterialColors[m] + 8, 4);
        EXPECT_EQ(mat.shininess, JovMaterial::MaterialColors[m][12]);
        EXPECT_EQ(mat.emisMat[3], 0.0f);
        EXPECT_EQ(mat.transparency, 0.0f);
        EXPECT_EQ(mat.reflectivity, 0.0f);
    }
}

TEST(JovMaterial, ConstructionColourBytesAndExtraValues)
{
    const JovMaterial def;
    const unsigned char grey[6] = {155, 155, 155, 255, 255, 255};
    EXPECT_EQ(std::memcmp(def.colorBytes, grey, 6), 0);
    const JovMaterial steel(JovMaterial::STEEL);
    const unsigned char black[6] = {0, 0, 0, 255, 255, 255};
    EXPECT_EQ(std::memcmp(steel.colorBytes, black, 6), 0);
    for (int32_t v : def.extraValues)
        EXPECT_EQ(v, 0);

    // Loading a row keeps the first three colour bytes and the extra values.
    JovMaterial m = Unusual();
    m.SetDefaultMaterial(JovMaterial::GOLD);
    EXPECT_EQ(m.colorBytes[0], 1);
    EXPECT_EQ(m.colorBytes[3], 255);
    EXPECT_EQ(m.extraValues[2], -13);
    EXPECT_EQ(m.transparency, 0.0f);
    EXPECT_EQ(m.diffMat[0], 0.75164f);
}

TEST(JovMaterial, OutOfRangeSelectionFallsBackToTheDefaultRow)
{
    const JovMaterial reference(JovMaterial::DEFAULT);
    // The table has rows 0 to 22, so 23 is the first index past its end and -1 the last one before
    // its start.
    for (int bad : {-1, 23, 1000, -100000})
    {
        const JovMaterial m(static_cast<JovMaterial::DefaultMaterial>(bad));
        ExpectSame(m, reference);
    }
}

TEST(JovMaterial, CopiesKeepEveryFieldBitForBit)
{
    const JovMaterial source = Unusual();
    const JovMaterial copy(source);
    ExpectSame(copy, source);
    JovMaterial assigned;
    assigned = source;
    ExpectSame(assigned, source);
    EXPECT_EQ(assigned.transparency, 0.5f);
    EXPECT_EQ(assigned.extraValues[12], -83);
    AssignToItself(assigned);
    ExpectSame(assigned, source);
}

TEST(JovMaterial, GetColor)
{
    float rgba[4];
    JovMaterial(JovMaterial::PEARL).GetColor(rgba);
    const float pearl[4] = {1.0f, 0.829f, 0.829f, 1.0f};
    ExpectBits(rgba, pearl, 4);
    JovMaterial bright;
    // With a channel above 1 the colour is scaled by its largest channel: 2, 1, 0.5 divided by 2
    // gives 1, 0.5, 0.25. The alpha of 0.3 is not passed on; the result has alpha 1.
    bright.diffMat[0] = 2.0f;
    bright.diffMat[1] = 1.0f;
    bright.diffMat[2] = 0.5f;
    bright.diffMat[3] = 0.3f;
    bright.GetColor(rgba);
    const float scaled[4] = {1.0f, 0.5f, 0.25f, 1.0f};
    ExpectBits(rgba, scaled, 4);
}

namespace
{
struct CommaDecimal : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
};
} // namespace

TEST(JovMaterial, TextForm)
{
    const std::string expected = "*** Material : beg ***\n"
                                 "    ambiMat = 0.4 0.4 0.4 1\n"
                                 "    diffMat = 0.4 0.4 0.4 1\n"
                                 "    specMat = 0.8 0.8 0.8 0.8\n"
                                 "    emisMat = 0 0 0 0\n"
                                 "    shininess = 64\n"
                                 "    transparency = 0\n"
                                 "    reflectivity = 0\n"
                                 "*** Material : end ***\n";
    EXPECT_EQ(JovMaterial().toString(), expected);
    // A new stream picks up the global locale, so text written without a fixed locale would now
    // read 0,4 instead of 0.4. The std::locale takes ownership of the facet, which is why nothing
    // deletes it here.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    EXPECT_EQ(JovMaterial().toString(), expected);
    EXPECT_NE(JovMaterial(JovMaterial::BRASS).toString().find("    shininess = 27.8974\n"), std::string::npos);
    // The EXPECT macros above do not leave the test when they fail, so this line is still reached.
    // An ASSERT in between could return early and leave the comma locale active for later tests.
    std::locale::global(previous);
}
