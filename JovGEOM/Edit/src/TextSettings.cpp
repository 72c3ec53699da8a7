/*
 * Moves the text settings between the shared TextSettings object and the TEXTES section of the
 * program profile. Loading and saving use the same ten keys, so a key changed on one side must
 * change on the other or the value will not come back.
 */
#include <Edit/TextSettings.h>

#include <Framework/ProgramProfile.h>
#include <Profile/CProfile.h>
#include <Shell/TraceLog.h>

namespace
{
constexpr const char* kSection = "TEXTES";
constexpr const char* kDefaultFace = "Courier New";
} // namespace

CTextSettings TextSettings;

void LoadTextSettings()
{
    const Profile::CProfile& profile = GetProgramProfile();
    CTextSettings& s = TextSettings;
    // Each read carries its own default, so a profile without this section still fills every field
    // set here. Real values take their default as text: with no SIZE entry, "3" gives a size of
    // 3.0.
    s.labelOrigin = profile.GetProfileInt(kSection, "LORG", 0);
    s.style = profile.GetProfileInt(kSection, "STYLE", 0);
    s.orientation = static_cast<float>(GetProgramProfileReal(kSection, "ORIENTATION", "0"));
    s.size = static_cast<float>(GetProgramProfileReal(kSection, "SIZE", "3"));
    s.alignOnLine = profile.GetProfileInt(kSection, "SLIGN", 0);
    s.lineDistance = static_cast<float>(GetProgramProfileReal(kSection, "DISTLIGN", "1"));
    s.useWindowsFont = profile.GetProfileInt(kSection, "USEWINDOWSFONT", 1);
    s.faceName = profile.GetProfileString(kSection, "FONT", kDefaultFace);
    s.underline = profile.GetProfileInt(kSection, "UNDERLINE", 0);
    s.fontWeight = profile.GetProfileInt(kSection, "FONTWEIGHT", 0);
}

void SaveTextSettings()
{
    Profile::CProfile& profile = GetProgramProfile();
    const CTextSettings& s = TextSettings;
    bool written = true;
    // The &= operator does not short-circuit, so the remaining keys are still written after one
    // fails, and a single failure is enough to leave written false.
    written &= profile.WriteProfileInt(kSection, "LORG", s.labelOrigin);
    written &= profile.WriteProfileInt(kSection, "STYLE", s.style);
    written &= WriteProgramProfileReal(kSection, "ORIENTATION", s.orientation, 1);
    written &= WriteProgramProfileReal(kSection, "SIZE", s.size, 1);
    written &= profile.WriteProfileInt(kSection, "SLIGN", s.alignOnLine);
    written &= WriteProgramProfileReal(kSection, "DISTLIGN", s.lineDistance, 1);
    written &= profile.WriteProfileInt(kSection, "USEWINDOWSFONT", s.useWindowsFont);
    written &= profile.WriteProfileString(kSection, "FONT", s.faceName);
    written &= profile.WriteProfileInt(kSection, "UNDERLINE", s.underline);
    written &= profile.WriteProfileInt(kSection, "FONTWEIGHT", s.fontWeight);
    // A failed write is only traced; the caller gets no result to test.
    if (!written)
        TraceLog("Dans SaveTextSettings le profil n'a pas pu etre ecrit");
}
