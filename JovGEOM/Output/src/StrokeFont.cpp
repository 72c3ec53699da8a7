/*
 * Keeps one stroke font in a file-wide record and serves its glyphs by character code.
 * LoadStrokeFont takes the file path from the profile and fills the record, which GetStrokeGlyph
 * then reads; the points it hands out lie inside that record, so a later load overwrites them.
 */
#include <Output/StrokeFont.h>

#include <Profile/CProfile.h>
#include <Services/Pathes.h>
#include <TextCodec/Cp1252Codec.h>

#include <cstring>
#include <string>

namespace
{
StrokeFontRecord g_fonts[1] = {};
int32_t g_loadedFonts = 0;
int32_t g_currentFont = 0;
} // namespace

int32_t LoadStrokeFont(int32_t font, const std::filesystem::path& profilePath, std::string_view key)
{
    if (font != 1)
        return 0;
    const Profile::CProfile profile(profilePath);
    const std::string file = profile.GetProfileString("POLICES", key, Pathes::GetFontDirectory() + "Police.jov");
    // A second load of font 1 overwrites the same record, so the count of loaded fonts stays at 1.
    const bool reload = font <= g_loadedFonts;
    if (reload)
        ReleaseStrokeFont(font);
    StrokeFontRecord& record = g_fonts[font - 1];
    if (ReadStrokeFontFile(std::filesystem::u8path(file), record) == 0)
        return 0;
    // Cutting after the conversion to one byte per character cannot split a character, and the
    // zero fill keeps a terminator.
    const std::string name = TextCodec::Cp1252Codec::FromUtf8(std::string(key)).substr(0, StrokeFontNameSize - 1);
    std::memset(record.name, 0, sizeof record.name);
    std::memcpy(record.name, name.data(), name.size());
    if (!reload)
        ++g_loadedFonts;
    g_currentFont = font;
    return 1;
}

int32_t GetStrokeGlyph(int32_t font, int32_t code, int32_t& count, const StrokePoint*& points)
{
    count = 0;
    points = nullptr;
    if (font != 1 || code < 0 || code >= StrokeGlyphCount)
        return 0;
    const StrokeGlyph& glyph = g_fonts[0].glyphs[code];
    count = glyph.count;
    points = glyph.points;
    return 1;
}

int32_t ReleaseStrokeFont(int32_t /*font*/) { return 1; }
int32_t ReleaseStrokeFonts() { return 1; }

const StrokeFontRecord& GetStrokeFontRecord() { return g_fonts[0]; }
int32_t GetLoadedStrokeFontCount() { return g_loadedFonts; }
