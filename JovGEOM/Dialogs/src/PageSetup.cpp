/*
 * Moves the page setup between one process-wide record and the program profile, and converts font
 * sizes between points and pixel heights. LoadPageSetup and StockPageSetup go through the same
 * keys in three sections, one for the page and one for each font, so a key changed in one must be
 * changed in the other. Loading passes the record's present values as defaults, so the record
 * should hold sensible values before it is loaded. Storing attempts each write even after a
 * failure and returns false if one of them failed.
 */
#include <Dialogs/PageSetup.h>

#include <Services/LanguageLibrary.h>
#include <Services/ProgramProfile.h>
#include <Profile/CProfile.h>

#include <cstdio>
#include <type_traits>

namespace
{
constexpr const char* kPageSection = "MISE EN PAGE";
constexpr int kDefaultHeaderText = 62403;
constexpr int kDefaultFooterText = 62404;

// The integer fields of a font by their keys.
template <typename Visit>
void ForEachFontField(LogicalFont& font, Visit visit)
{
    // LoadFont and StockFont both go through this list, so a field added here is read and written
    // under the same key. The face name is text and the size is no member of the font, so those
    // two functions handle them apart.
    visit("Height", font.height);
    visit("Width", font.width);
    visit("Escapement", font.escapement);
    visit("Orientation", font.orientation);
    visit("Weight", font.weight);
    visit("Italic", font.italic);
    visit("Underline", font.underline);
    visit("StrikeOut", font.strikeOut);
    visit("CharSet", font.charSet);
    visit("OutPrecision", font.outPrecision);
    visit("ClipPrecision", font.clipPrecision);
    visit("Quality", font.quality);
    visit("PitchAndFamily", font.pitchAndFamily);
}

void LoadFont(Profile::CProfile& profile, const char* section, LogicalFont& font, int32_t& size)
{
    ForEachFontField(font, [&](const char* key, auto& field) {
        using Field = std::remove_reference_t<decltype(field)>;
        // The fields may differ in integer type, so the 32-bit profile value is cast to the type
        // of the field. decltype(field) is a reference, which must be stripped before it can name
        // that type.
        field = static_cast<Field>(profile.GetProfileInt(section, key, static_cast<int32_t>(field)));
    });
    font.faceName = CutToField(profile.GetProfileString(section, "FaceName", font.faceName), kMaxFaceNameLength);
    size = profile.GetProfileInt(section, "Size", size);
}

// The font is taken by value because ForEachFontField needs a modifiable reference, while
// StockPageSetup only has a const setup.
bool StockFont(Profile::CProfile& profile, const char* section, LogicalFont font, int32_t size)
{
    bool written = true;
    ForEachFontField(font, [&](const char* key, auto& field) {
        // The write stands left of && so that it still runs when an earlier one has failed.
        written = profile.WriteProfileInt(section, key, static_cast<int32_t>(field)) && written;
    });
    written = profile.WriteProfileString(section, "FaceName", font.faceName) && written;
    return profile.WriteProfileInt(section, "Size", size) && written;
}

// The profile holds signed integers, so an unsigned margin passes through int32_t on its way in
// and out.
uint32_t Margin(Profile::CProfile& profile, const char* key, uint32_t value)
{
    return static_cast<uint32_t>(profile.GetProfileInt(kPageSection, key, static_cast<int32_t>(value)));
}
} // namespace

std::string DefaultPageHeader() { return LanguageLibrary::GetText(kDefaultHeaderText); }

std::string DefaultPageFooter() { return LanguageLibrary::GetText(kDefaultFooterText); }

// The record is built on the first call and shared by reference, so a change made by one caller is
// seen by the others. Nothing here fills it from the profile; that takes a call to LoadPageSetup.
PAGESETUP& CurrentPageSetup()
{
    static PAGESETUP setup;
    return setup;
}

// The length counts bytes, not characters. With a limit of 4, "abcé" has 5 bytes in UTF-8 and byte
// 4 is the second half of "é", so the cut moves back to 3 and gives "abc".
std::string CutToField(const std::string& text, std::size_t length)
{
    // Past this test text[length] exists, so the loop below may read it.
    if (text.size() <= length)
        return text;
    std::size_t end = length;
    // Back over continuation bytes so that no character is split.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

void LoadPageSetup(PAGESETUP& s)
{
    Profile::CProfile& profile = GetProgramProfile();
    s.topMargin = Margin(profile, "haut", s.topMargin);
    s.bottomMargin = Margin(profile, "bas", s.bottomMargin);
    s.leftMargin = Margin(profile, "gauche", s.leftMargin);
    s.rightMargin = Margin(profile, "droite", s.rightMargin);
    s.header = CutToField(profile.GetProfileString(kPageSection, "Entete", s.header), kMaxTemplateLength);
    s.footer = CutToField(profile.GetProfileString(kPageSection, "Pied de Page", s.footer), kMaxTemplateLength);
    s.origin = profile.GetProfileInt(kPageSection, "Origine", s.origin);
    LoadFont(profile, "POLICE ENTETE", s.headerFont, s.headerSize);
    LoadFont(profile, "POLICE PIED PAGE", s.footerFont, s.footerSize);
    s.orientation = profile.GetProfileInt(kPageSection, "Orientation", s.orientation);
}

bool StockPageSetup(const PAGESETUP& s)
{
    Profile::CProfile& profile = GetProgramProfile();
    bool written = true;
    const auto writeInt = [&](const char* key, int32_t value) {
        written = profile.WriteProfileInt(kPageSection, key, value) && written;
    };
    writeInt("haut", static_cast<int32_t>(s.topMargin));
    writeInt("bas", static_cast<int32_t>(s.bottomMargin));
    writeInt("gauche", static_cast<int32_t>(s.leftMargin));
    writeInt("droite", static_cast<int32_t>(s.rightMargin));
    written = profile.WriteProfileString(kPageSection, "Entete", s.header) && written;
    written = profile.WriteProfileString(kPageSection, "Pied de Page", s.footer) && written;
    writeInt("Origine", s.origin);
    written = StockFont(profile, "POLICE ENTETE", s.headerFont, s.headerSize) && written;
    written = StockFont(profile, "POLICE PIED PAGE", s.footerFont, s.footerSize) && written;
    writeInt("Orientation", s.orientation);
    return written;
}

// The size is padded to three places, so Arial at 8 points reads "Arial,   8". The buffer holds
// the longest 32-bit integer, 11 characters with its sign.
std::string FontDescription(const LogicalFont& font, int32_t pointSize)
{
    char size[16];
    std::snprintf(size, sizeof size, "%3d", pointSize);
    return font.faceName + ", " + size;
}

// A negative font height asks Windows for a character height rather than a cell height. The
// product is taken in 64 bits and the division truncates: 10 points at 96 pixels per inch is 960 /
// 72, so -13.
int32_t FontHeightForPoints(int32_t pointSize, int32_t pixelsPerInch)
{
    return -static_cast<int32_t>(static_cast<int64_t>(pointSize) * pixelsPerInch / 72);
}

// Goes back from a negative height to positive points, truncating too: -13 at 96 pixels per inch
// is -936 / 96, so 9 points. A size sent through both functions may therefore come back one
// smaller.
int32_t FontPointsForHeight(int32_t height, int32_t pixelsPerInch)
{
    if (pixelsPerInch == 0)
        return 0;
    return -static_cast<int32_t>(static_cast<int64_t>(height) * 72 / pixelsPerInch);
}

// Unlike FontHeightForPoints this rounds a positive size to the nearest pixel, by adding half of
// 72 before dividing. 11 points at 96 pixels per inch is 1056 / 72 = 14.67, which gives -15 here
// and -14 there.
int32_t FontDialogHeight(int32_t pointSize, int32_t pixelsPerInch)
{
    const int64_t scaled = static_cast<int64_t>(pointSize) * pixelsPerInch;
    return -static_cast<int32_t>((scaled + 36) / 72);
}
