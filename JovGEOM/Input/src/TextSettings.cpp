/*
 * Keeps one global set of text settings in step with the program profile and turns such settings
 * into text entities in a drawing. Loading fills the global from one profile section and saving
 * writes the same keys back. Creating a text reads whatever the settings object holds at that
 * moment, so loading must come first or the entity takes the object's earlier values.
 */
#include <Input/TextSettings.h>
#include <Input/SharedEntityCount.h>

#include <Database/CBddText.h>
#include <Database/CSuperBase.h>
#include <Services/ProgramProfile.h>
#include <Output/CEG.h>
#include <Profile/CProfile.h>
#include <Services/TraceLog.h>
#include <Services/ProgramContextReset.h>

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
    s.labelOrigin = profile.GetProfileInt(kSection, "LORG", 0);
    s.style = profile.GetProfileInt(kSection, "STYLE", 0);
    // The real-number helper takes its default as text, and the result is narrowed to float.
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
    // The &= operator does not short-circuit, so a failed write does not stop the later ones, and
    // one trace line covers any number of failures.
    bool written = true;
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
    if (!written)
        TraceLog("Dans SaveTextSettings le profil n'a pas pu etre ecrit");
}

// Returns 1 once the entity is added and drawn, or 0 with nothing created when engine or base is
// null.
int32_t CTextSettings::CreateTextEntity(float x, float y, const std::string& text, CDC* dc, CEG* engine,
                                        CSuperBase* base, uint8_t layer, uint8_t group, LineType lineType) const
{
    if (!engine || !base)
        return 0;
    // Zero stands for the engine's current layer, so a caller cannot ask for layer 0 explicitly.
    // Group and line type follow the same rule.
    if (layer == 0)
        layer = static_cast<uint8_t>(engine->GetCurrentLayer());
    if (group == 0)
        group = static_cast<uint8_t>(engine->GetCurrentGroup());
    if (lineType == 0)
        lineType = static_cast<LineType>(engine->GetCurrentLineType());
    const float slant = style != 0 ? -15.0f : 0.0f;
    // The older drawing format has no outline fonts.
    const bool olderFormat = GetProgramProfile().GetProfileInt("Preferences", "FichiersForcerV8", 0) != 0;
    // The face name is passed on only with the setting on and the older format off.
    const std::string face = useWindowsFont != 0 && !olderFormat ? faceName : std::string();
    // The label origin is stored from zero and passed plus one: the profile default 0 becomes 1.
    auto* entity = new CBddText(x, y, engine->GetImposedDirection(), engine->GetImposedDimension(), 0, CListAsso(),
                                layer, lineType, group, slant, static_cast<uint8_t>(labelOrigin + 1), 1, text, face,
                                fontWeight, underline);
    base->AddEntity(entity);
    entity->Draw(dc, engine, 0, nullptr);
    ++SharedEntityCount();
    return 1;
}

std::string& SharedTextRecord() { return ProgramContextPart<SharedTextRecord>(); }
