/*
 * Keeps the Bezier settings in step with the "Bezier" section of the program profile and offers
 * two switches for the control display. LoadProfile and SaveProfile work on one CBezierConfig,
 * while the rest of the program reaches the shared one through GetBezierConfig. CBezier reads
 * Definition from it at each flattening, so a change acts on the next curve that is flattened. The
 * switches change memory only; SaveProfile has to be called to keep them.
 */
#include <Database/CBezierConfig.h>

#include <Services/ProgramProfile.h>
#include <Profile/CProfile.h>
#include <Services/TraceLog.h>
#include <Services/ProgramContextReset.h>

#include <string>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{
constexpr const char* kSection = "Bezier";

// The profile holds the two lengths as 32-bit words read unsigned: a length becomes the word
// of its value truncated toward zero (within what a word holds), so that what is written reads
// back the same.
int32_t LengthToWord(double length)
{
    // NaN passes through std::clamp unchanged, and converting it to an integer is undefined, so it
    // is caught first.
    if (std::isnan(length))
        return 0;
    const double whole =
        std::trunc(std::clamp(length, static_cast<double>(INT32_MIN), static_cast<double>(UINT32_MAX)));
    // The step through int64_t keeps values above INT32_MAX defined: 3000000000 is stored as the
    // word -1294967296, and WordToLength turns that back into 3000000000.
    const int64_t value = static_cast<int64_t>(whole);
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

double WordToLength(int32_t word) { return static_cast<double>(static_cast<uint32_t>(word)); }

double ReadLength(const char* key, double current)
{
    // The current value serves as the default in word form, so if it comes back it has lost its
    // fraction: 2.5 returns as 2.
    return WordToLength(GetProgramProfile().GetProfileInt(kSection, key, LengthToWord(current)));
}
} // namespace

int32_t CBezierConfig::ClampDefinition(int32_t definition)
{
    return std::clamp(definition, MinDefinition, MaxDefinition);
}

void CBezierConfig::LoadProfile()
{
    const Profile::CProfile& profile = GetProgramProfile();
    AfficheControles = profile.GetProfileInt(kSection, "AfficheControles", 0) > 0;
    ControlesSymetriques = profile.GetProfileInt(kSection, "ControlesSymetriques", 0) > 0;
    Courbure = profile.GetProfileInt(kSection, "Courbure", 25);
    const int32_t definition = profile.GetProfileInt(kSection, "Definition", 6);
    Definition = ClampDefinition(definition);
    if (Definition != definition)
        TraceLog("Dans CBezierConfig::LoadProfile Definition " + std::to_string(definition) + " hors de " +
                 std::to_string(MinDefinition) + " a " + std::to_string(MaxDefinition) + ", " +
                 std::to_string(Definition) + " retenu");
    // From here on the defaults are the values already in the object, whereas the settings above
    // fall back on fixed numbers.
    RadiusMax = ReadLength("RadiusMax", RadiusMax);
    LengthStep = ReadLength("LengthStep", LengthStep);
    UseArcOfCircles = profile.GetProfileInt(kSection, "UseArcOfCircles", UseArcOfCircles) != 0;
    NoStepMin = profile.GetProfileInt(kSection, "NoStepMin", NoStepMin);
    RadiusError = profile.GetProfileInt(kSection, "RadiusError", RadiusError);
}

void CBezierConfig::SaveProfile() const
{
    Profile::CProfile& profile = GetProgramProfile();
    // The &= operator evaluates its right side even after a failure, so one key that cannot be
    // written does not stop the others, and a single trace covers them all.
    bool written = true;
    written &= profile.WriteProfileInt(kSection, "AfficheControles", AfficheControles ? 1 : 0);
    written &= profile.WriteProfileInt(kSection, "ControlesSymetriques", ControlesSymetriques ? 1 : 0);
    written &= profile.WriteProfileInt(kSection, "Courbure", Courbure);
    written &= profile.WriteProfileInt(kSection, "Definition", Definition);
    written &= profile.WriteProfileInt(kSection, "UseArcOfCircles", UseArcOfCircles ? 1 : 0);
    written &= profile.WriteProfileInt(kSection, "RadiusMax", LengthToWord(RadiusMax));
    written &= profile.WriteProfileInt(kSection, "LengthStep", LengthToWord(LengthStep));
    written &= profile.WriteProfileInt(kSection, "NoStepMin", NoStepMin);
    written &= profile.WriteProfileInt(kSection, "RadiusError", RadiusError);
    if (!written)
        TraceLog("Dans CBezierConfig::SaveProfile le profil n'a pas pu etre ecrit");
}

CBezierConfig& GetBezierConfig() { return ProgramContextPart<GetBezierConfig>(); }

void ToggleBezierControls(const std::function<void()>& redrawView)
{
    CBezierConfig& config = GetBezierConfig();
    // The flag changes before the callback runs, so the redraw sees the new state. An empty
    // callback is skipped, as calling it would throw.
    config.AfficheControles = !config.AfficheControles;
    if (redrawView)
        redrawView();
}

void ToggleSymmetricControls()
{
    CBezierConfig& config = GetBezierConfig();
    config.ControlesSymetriques = !config.ControlesSymetriques;
}
