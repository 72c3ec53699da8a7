#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A font as the page set-up keeps it: the fields of a logical font, the height in device units
// (negative: a character height).
struct LogicalFont
{
    int32_t height = 0;
    int32_t width = 0;
    int32_t escapement = 0;
    int32_t orientation = 0;
    int32_t weight = 400;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    uint8_t charSet = 0;
    uint8_t outPrecision = 0;
    uint8_t clipPrecision = 0;
    uint8_t quality = 0;
    uint8_t pitchAndFamily = 32;
    std::string faceName = "Arial"; // at most 31 characters
};

// The default header and footer templates, in the language in use.
std::string DefaultPageHeader();
std::string DefaultPageFooter();

// The current page set-up of printing: margins in millimetres, the header and footer templates
// (text variables, at most 255 characters) with their fonts and point sizes, the origin flag (the
// printed area includes the drawing origin) and the orientation (0 the printer's, 1 portrait,
// 2 landscape).
struct PAGESETUP
{
    uint32_t topMargin = 10;
    uint32_t bottomMargin = 10;
    uint32_t leftMargin = 0;
    uint32_t rightMargin = 0;
    // The templates of the language in use.
    std::string header = DefaultPageHeader();
    std::string footer = DefaultPageFooter();
    int32_t origin = 0;
    LogicalFont headerFont;
    int32_t headerSize = 12;
    LogicalFont footerFont = ItalicFont();
    int32_t footerSize = 8;
    int32_t orientation = 0;

    static LogicalFont ItalicFont()
    {
        LogicalFont font;
        font.italic = 1;
        return font;
    }
};

constexpr uint32_t kMaxPageMargin = 297;
constexpr std::size_t kMaxTemplateLength = 255;
constexpr std::size_t kMaxFaceNameLength = 31;

// The program's one page set-up.
PAGESETUP& CurrentPageSetup();
// Every value from the profile ("MISE EN PAGE", "POLICE ENTETE", "POLICE PIED PAGE"), each with
// the record's present value as its default. A template or face name longer than its field is
// cut to it.
void LoadPageSetup(PAGESETUP& setup);
// Writes every value of setup to the profile; false when the profile refused one.
bool StockPageSetup(const PAGESETUP& setup);

// "<face>, <size>" with the size as "%3d".
std::string FontDescription(const LogicalFont& font, int32_t pointSize);
// The logical height of a point size at pixelsPerInch, and back.
int32_t FontHeightForPoints(int32_t pointSize, int32_t pixelsPerInch);
int32_t FontPointsForHeight(int32_t height, int32_t pixelsPerInch);
// The height a font dialog gives a chosen point size: rounded to the nearest device unit, so that
// FontPointsForHeight gives the size back.
int32_t FontDialogHeight(int32_t pointSize, int32_t pixelsPerInch);
// text cut to at most length bytes without splitting a UTF-8 character.
std::string CutToField(const std::string& text, std::size_t length);
