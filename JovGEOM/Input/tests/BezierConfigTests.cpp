/*
 * Exercises the Bezier settings against the "Bezier" section of the profile: what a fresh object
 * holds, what loading makes of stored text, and what saving writes back. Tests put raw strings in
 * with Store, let LoadProfile turn them into fields and compare the full set through ExpectValues.
 * GetBezierConfig hands out one shared object, which the fixture therefore resets around the
 * tests. Some tests load into a separate CBezierConfig, so that the result owes nothing to the
 * shared one.
 */
#include "DatabaseFixtures.h"
#include "ProfilePeer.h"

#include <Database/CBezierConfig.h>
#include <TestSupport/TraceFile.h>

namespace
{
using Entries = std::vector<std::pair<std::string, std::string>>;

// Every test starts and ends with the process's settings as first created.
class BezierSettings : public ProgramProfileTest
{
protected:
    BezierSettings() { GetBezierConfig() = CBezierConfig(); }
    ~BezierSettings() override { GetBezierConfig() = CBezierConfig(); }

    // ASSERT_TRUE returns from Store alone: after a failed write the remaining entries are
    // skipped, but the calling test runs on.
    void Store(const Entries& entries)
    {
        for (const auto& [key, value] : entries)
            ASSERT_TRUE(profile.WriteProfileString("Bezier", key, value));
    }
};

// Filled by position, so the order matters: lengthStep comes before radiusMax, and swapping these
// two doubles would still compile.
struct Values
{
    bool affiche;
    bool symetriques;
    int32_t courbure;
    int32_t definition;
    double lengthStep;
    double radiusMax;
    bool useArcs;
    int32_t noStepMin;
    int32_t radiusError;
};

void ExpectValues(const CBezierConfig& c, const Values& v)
{
    EXPECT_EQ(c.AfficheControles, v.affiche);
    EXPECT_EQ(c.ControlesSymetriques, v.symetriques);
    EXPECT_EQ(c.Courbure, v.courbure);
    EXPECT_EQ(c.Definition, v.definition);
    EXPECT_EQ(c.LengthStep, v.lengthStep);
    EXPECT_EQ(c.RadiusMax, v.radiusMax);
    EXPECT_EQ(c.UseArcOfCircles, v.useArcs);
    EXPECT_EQ(c.NoStepMin, v.noStepMin);
    EXPECT_EQ(c.RadiusError, v.radiusError);
}
} // namespace

TEST_F(BezierSettings, FirstUseAndAnEmptyProfileGiveTheirOwnValues)
{
    ExpectValues(GetBezierConfig(), {false, true, 2, 7, 50.0, 1000.0, true, 4, 5});
    EXPECT_EQ(&GetBezierConfig(), &GetBezierConfig());
    // Loading from an empty section still changes the object: the fallbacks for missing keys
    // replace the constructed values, so Courbure goes from 2 to 25, Definition from 7 to 6 and
    // ControlesSymetriques from true to false.
    GetBezierConfig().LoadProfile();
    ExpectValues(GetBezierConfig(), {false, false, 25, 6, 50.0, 1000.0, true, 4, 5});
}

TEST_F(BezierSettings, StoredValuesAreReadAsTheProgramAlwaysReadThem)
{
    Store({{"AfficheControles", "3"},
           {"ControlesSymetriques", "-1"},
           {"Courbure", "40"},
           {"Definition", "9"},
           {"RadiusMax", "-1"},
           {"LengthStep", "-1"},
           {"UseArcOfCircles", "0"},
           {"NoStepMin", "12"},
           {"RadiusError", "8"}});
    CBezierConfig config;
    config.LoadProfile();
    // Switches are on only for a positive value; lengths are unsigned 32-bit words.
    ExpectValues(config, {true, false, 40, 9, 4294967295.0, 4294967295.0, false, 12, 8});
}

TEST_F(BezierSettings, DefinitionIsKeptWithinTheFlatteningRange)
{
    struct Case
    {
        const char* stored;
        int32_t loaded;
        bool traced;
    };
    const Case cases[] = {{"1", 1, false},  {"20", 20, false}, {"0", 1, true},           {"-4", 1, true},
                          {"21", 20, true}, {"32", 20, true},  {"2147483647", 20, true}, {"deep", 1, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored);
        Store({{"Definition", c.stored}});
        // Opened anew for each case, after Store and before loading, so that the lines seen belong
        // to this load; a trace is expected only where the stored text is not a number from 1 to
        // 20.
        TestSupport::TraceFile trace;
        CBezierConfig config;
        config.LoadProfile();
        EXPECT_EQ(config.Definition, c.loaded);
        EXPECT_EQ(!trace.Lines().empty(), c.traced);
    }
    EXPECT_EQ(CBezierConfig::ClampDefinition(-100), 1);
    EXPECT_EQ(CBezierConfig::ClampDefinition(12), 12);
    EXPECT_EQ(CBezierConfig::ClampDefinition(64), 20);
}

TEST_F(BezierSettings, SavingKeepsWholeMillimetresAndReadsBackTheSame)
{
    CBezierConfig& config = GetBezierConfig();
    config.AfficheControles = true;
    config.Courbure = 30;
    config.Definition = 5;
    config.LengthStep = 12.75; // used as it is until saved
    config.RadiusMax = 4294967295.0;
    config.UseArcOfCircles = false;
    config.NoStepMin = 32627;
    config.RadiusError = 15;
    config.SaveProfile();

    // The comparison includes the order of the keys, in which RadiusMax precedes LengthStep.
    // ControlesSymetriques was not set above and is saved with its constructed value, true.
    const Entries expected = {{"AfficheControles", "1"}, {"ControlesSymetriques", "1"}, {"Courbure", "30"},
                              {"Definition", "5"},       {"UseArcOfCircles", "0"},      {"RadiusMax", "-1"},
                              {"LengthStep", "12"},      {"NoStepMin", "32627"},        {"RadiusError", "15"}};
    EXPECT_EQ(ReadSectionWithPython(profilePath, "Bezier"), expected);

    CBezierConfig next;
    next.LoadProfile();
    ExpectValues(next, {true, true, 30, 5, 12.0, 4294967295.0, false, 32627, 15});

    // Lengths beyond a word or below zero are written as the word they read back as.
    struct Case
    {
        double length;
        const char* written;
        double readBack;
    };
    // The fraction is cut towards zero, so -5.9 becomes -5 and reads back as 4294967296 - 5 =
    // 4294967291. A length too large for the word stops at the top, 4294967295, written as -1,
    // instead of wrapping round.
    const Case cases[] = {{-5.9, "-5", 4294967291.0}, {1e12, "-1", 4294967295.0}, {0.99, "0", 0.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.length);
        config.LengthStep = c.length;
        config.SaveProfile();
        EXPECT_EQ(profile.GetProfileString("Bezier", "LengthStep"), c.written);
        next.LoadProfile();
        EXPECT_EQ(next.LengthStep, c.readBack);
    }
}

TEST_F(BezierSettings, OnlyTheHandleDisplaySwitchRedrawsTheView)
{
    int redraws = 0;
    const auto redraw = [&redraws] { ++redraws; };
    ToggleBezierControls(redraw);
    EXPECT_TRUE(GetBezierConfig().AfficheControles);
    EXPECT_EQ(redraws, 1);
    ToggleBezierControls(redraw);
    EXPECT_FALSE(GetBezierConfig().AfficheControles);
    EXPECT_EQ(redraws, 2);
    // An empty callback is accepted: the switch still flips and the count stays at 2.
    ToggleBezierControls({});
    EXPECT_TRUE(GetBezierConfig().AfficheControles);

    ToggleSymmetricControls();
    EXPECT_FALSE(GetBezierConfig().ControlesSymetriques);
    ToggleSymmetricControls();
    EXPECT_TRUE(GetBezierConfig().ControlesSymetriques);
    EXPECT_EQ(redraws, 2);
}
