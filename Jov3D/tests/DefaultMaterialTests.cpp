/*
 * Checks how default materials are kept as text in the settings, one colour per entry plus a
 * shininess, and read back into a JovMaterial. The fixture first sends QSettings to an INI file in
 * a temporary folder of its own. The tests then save a material, or write the entries by hand,
 * load it under the same name and compare colours within the rounding of the text. They also cover
 * entries that are absent or hold no number, and the choice between a stored material and a
 * predefined one.
 */
#include <Jov3D/DefaultMaterial.h>

#include <TestSupport/ScopedTempDir.h>

#include <QCoreApplication>
#include <QSettings>

#include <gtest/gtest.h>

#include <clocale>
#include <fstream>
#include <sstream>

using JovEntities::JovMaterial;

namespace
{
// The program's names and a settings file of the test's own.
class DefaultMaterialTest : public testing::Test
{
protected:
    DefaultMaterialTest()
    {
        // A QSettings made without arguments takes its file from these two names, so they are set
        // before the first one is made.
        QCoreApplication::setOrganizationName("JovTests");
        QCoreApplication::setApplicationName("DefaultMaterial");
        // setPath below redirects the INI format only, so the default format has to be INI as well
        // for the temporary folder to be used.
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(_dir.Path().string()));
        QSettings().clear();
    }
    // The body runs before the members are destroyed, so the folder still exists while the
    // settings are cleared.
    ~DefaultMaterialTest() override { QSettings().clear(); }

    static std::string Stored(const char* key)
    {
        return QSettings().value(QString("Default colors/") + key).toString().toStdString();
    }
    static std::string SettingsFileText()
    {
        QSettings settings;
        // QSettings may hold changes back in memory; sync writes them out before the file is read
        // directly.
        settings.sync();
        std::ifstream in(settings.fileName().toStdString());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    TestSupport::ScopedTempDir _dir;
};

void ExpectColour(const float* actual, const float* expected)
{
    // The text has six decimals, so rounding moves a value by at most half of the last one, 5e-7.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], 5e-7) << "component " << i;
}
} // namespace

TEST_F(DefaultMaterialTest, TextIsTheCLocalesWhateverTheUsers)
{
    JovMaterial material(JovMaterial::JADE);
    const float rgba[4] = {1.0f, 0.5f, 0.0f, 1.0f};
    std::copy(rgba, rgba + 4, material.diffMat);
    material.shininess = 12.5f;
    // German writes a decimal comma, so text that followed the locale would read "1,000000".
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
        << "the de_DE.UTF-8 locale is missing (scripts/setup installs locales-all)";
    SaveDefaultMaterial("Revolution", material);
    JovMaterial read;
    const bool found = LoadDefaultMaterial("Revolution", read);
    // Back to "C" before any check, as a failed ASSERT returns at once and would leave later tests
    // in German.
    std::setlocale(LC_ALL, "C");

    EXPECT_EQ(DefaultColourText(rgba), "1.000000 0.500000 0.000000 1.000000 ");
    EXPECT_EQ(Stored("RevolutionDiffuse"), "1.000000 0.500000 0.000000 1.000000 ");
    EXPECT_EQ(Stored("RevolutionShine"), "12.500000");
    EXPECT_NE(SettingsFileText().find("RevolutionDiffuse=\"1.000000 0.500000 0.000000 1.000000 \""), std::string::npos)
        << SettingsFileText();
    ASSERT_TRUE(found);
    ExpectColour(read.ambiMat, material.ambiMat);
    ExpectColour(read.specMat, material.specMat);
    ExpectColour(read.diffMat, material.diffMat);
    ExpectColour(read.emisMat, material.emisMat);
    EXPECT_FLOAT_EQ(read.shininess, 12.5f);
}

TEST_F(DefaultMaterialTest, AMissingEntryStopsTheReadAndKeepsWhatCameBefore)
{
    JovMaterial stored(JovMaterial::RUBY);
    SaveDefaultMaterial("FoldableExt", stored);
    const JovMaterial predefined(JovMaterial::DEFAULT);
    struct Case
    {
        const char* missing;
        int coloursKept;
    };
    // Read order: ambient, specular, diffuse, emissive, then the shininess.
    for (const Case& c : {Case{"FoldableExtDiffuse", 2}, Case{"FoldableExtAmbient", 0}, Case{"FoldableExtShine", 4}})
    {
        SCOPED_TRACE(c.missing);
        // Saved anew each round, because the round before removed one of the entries.
        SaveDefaultMaterial("FoldableExt", stored);
        QSettings().remove(QString("Default colors/") + c.missing);
        // Starting from GOLD shows that the colours after the gap are set to the DEFAULT ones and
        // not left as the caller had them.
        JovMaterial read(JovMaterial::GOLD);
        EXPECT_FALSE(LoadDefaultMaterial("FoldableExt", read));
        const float* readColours[4] = {read.ambiMat, read.specMat, read.diffMat, read.emisMat};
        const float* storedColours[4] = {stored.ambiMat, stored.specMat, stored.diffMat, stored.emisMat};
        const float* predefinedColours[4] = {predefined.ambiMat, predefined.specMat, predefined.diffMat,
                                             predefined.emisMat};
        // With the diffuse entry missing, k = 0 and 1 are the stored ruby colours, k = 2 and 3 the
        // predefined ones.
        for (int k = 0; k < 4; ++k)
            ExpectColour(readColours[k], k < c.coloursKept ? storedColours[k] : predefinedColours[k]);
        EXPECT_FLOAT_EQ(read.shininess, predefined.shininess);
    }
    JovMaterial none;
    EXPECT_FALSE(LoadDefaultMaterial("Tessellated", none));
}

TEST_F(DefaultMaterialTest, TextThatIsNoNumberLeavesTheRestOfTheColour)
{
    QSettings settings;
    for (const char* name : {"Ambient", "Specular", "Emissive"})
        settings.setValue(QString("Default colors/Extrusion") + name, "0.1 0.2 0.3 0.4 ");
    // The leading blank is skipped and 0.25 is taken; reading ends at the x, so the two 0.5 after
    // it are not used.
    settings.setValue("Default colors/ExtrusionDiffuse", " 0.25 x 0.5 0.5");
    settings.setValue("Default colors/ExtrusionShine", "7");
    JovMaterial read;
    EXPECT_TRUE(LoadDefaultMaterial("Extrusion", read));
    const JovMaterial predefined(JovMaterial::DEFAULT);
    EXPECT_FLOAT_EQ(read.diffMat[0], 0.25f);
    for (int i = 1; i < 4; ++i)
        EXPECT_FLOAT_EQ(read.diffMat[i], predefined.diffMat[i]);
    EXPECT_FLOAT_EQ(read.shininess, 7.0f);
}

TEST_F(DefaultMaterialTest, APredefinedMaterialIsStoredOnceAndThenTheStoredOneServes)
{
    const JovMaterial first = DefaultMaterialOr("Revolution", JovMaterial::JADE);
    const JovMaterial jade(JovMaterial::JADE);
    ExpectColour(first.diffMat, jade.diffMat);
    // Only a load that succeeds here proves that the call above stored the material as well as
    // returning it.
    JovMaterial stored;
    ASSERT_TRUE(LoadDefaultMaterial("Revolution", stored));
    ExpectColour(stored.ambiMat, jade.ambiMat);

    JovMaterial edited(JovMaterial::OBSIDIAN);
    SaveDefaultMaterial("Revolution", edited);
    // JADE is asked for again, yet the edited material comes back: the predefined one counts only
    // while nothing is stored.
    const JovMaterial later = DefaultMaterialOr("Revolution", JovMaterial::JADE);
    ExpectColour(later.diffMat, edited.diffMat);
}
