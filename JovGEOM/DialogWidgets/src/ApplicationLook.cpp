/*
 * Turns two stored numbers, a theme and a colour scheme, into the look of the running program, and
 * supplies the names under which both are listed. A theme number is split by division and
 * remainder into a widget style, an icon size and a tool button kind, and the same split serves
 * the names and the application. The style is set first, then the palette built on it, then the
 * icon size and button kind of the main windows that exist at that moment. The scheme number
 * indexes both the colour table and the table of name texts, so those two must keep the same
 * order.
 */
#include <DialogWidgets/ApplicationLook.h>

#include <Dialogs/OptionSettings.h>
#include <Profile/CProfile.h>
#include <Services/LanguageLibrary.h>
#include <Services/ProgramProfile.h>
#include <Services/TextFormat.h>

#include <QApplication>
#include <QMainWindow>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace
{
// A theme is style * 9 + icon size * 3 + button kind, so that the stored default 2 is the
// plain look: the first style, icons of the usual size, buttons without text.
constexpr const char* kStyles[] = {"Fusion", "Windows"};
// Runs parallel to kStyles: entry i names style i, so a new style needs an entry in both.
constexpr int kStyleTexts[] = {62530, 62531};
// In pixels. The usual size comes first so that themes 0 to 2 have it; kIconSizeTexts follows the
// same order.
constexpr int kIconSizes[] = {24, 16, 32};
constexpr int kIconSizeTexts[] = {62532, 62533, 62534};
constexpr Qt::ToolButtonStyle kButtonKinds[] = {Qt::ToolButtonTextBesideIcon, Qt::ToolButtonTextUnderIcon,
                                                Qt::ToolButtonIconOnly};
constexpr int kButtonKindTexts[] = {62535, 62536, 62537};
constexpr int kThemeNameText = 62538; // "%1, %2, %3"
// 2 styles * 3 icon sizes * 3 button kinds; it must grow with the tables, or the added themes are
// never named.
constexpr int kThemeCount = 18;
constexpr int kSchemeTexts[] = {62540, 62541, 62542, 62543, 62544, 62545};
constexpr int kSchemeCount = 6;
// The index of the empty row in kColours, whose colours are invalid and must not reach a palette.
constexpr int kStandardScheme = 1;

// The palette of a scheme from its window, base and highlight colours; the standard scheme is
// the style's own palette.
QPalette SchemePalette(int scheme, const QStyle& style)
{
    struct Colours
    {
        QColor window, base, text, highlight;
    };
    static const Colours kColours[kSchemeCount] = {
        {QColor(QRgb(0xdbe6f4)), QColor(QRgb(0xffffff)), QColor(QRgb(0x10203a)), QColor(QRgb(0x3a6ea5))}, // blue
        {},                                                                                               // standard
        {QColor(QRgb(0xe4e4e8)), QColor(QRgb(0xfafafa)), QColor(QRgb(0x202020)), QColor(QRgb(0x7a7f8a))}, // silver
        {QColor(QRgb(0xe6e8d4)), QColor(QRgb(0xfbfbf2)), QColor(QRgb(0x262a14)), QColor(QRgb(0x6b7a2e))}, // olive
        {QColor(QRgb(0x2d2f33)), QColor(QRgb(0x1e1f22)), QColor(QRgb(0xe8e8e8)), QColor(QRgb(0x3d7ebf))}, // dark
        {QColor(QRgb(0x000000)), QColor(QRgb(0x000000)), QColor(QRgb(0xffffff)),
         QColor(QRgb(0xffff00))}, // high contrast
    };
    // The style's own palette is the starting point, so roles not set below keep the style's
    // colours.
    QPalette palette = style.standardPalette();
    if (scheme == kStandardScheme)
        return palette;
    const Colours& c = kColours[scheme];
    palette.setColor(QPalette::Window, c.window);
    palette.setColor(QPalette::Button, c.window);
    palette.setColor(QPalette::Base, c.base);
    palette.setColor(QPalette::AlternateBase, c.window);
    // Without a colour group, setColor writes the active, inactive and disabled groups alike, so
    // the disabled colours have to be set after this loop.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText})
        palette.setColor(role, c.text);
    palette.setColor(QPalette::ToolTipBase, c.base);
    palette.setColor(QPalette::Highlight, c.highlight);
    // The base decides, not the highlight: a white base (lightness 255) gives white selected text,
    // the black base of the high contrast scheme gives black text on yellow.
    palette.setColor(QPalette::HighlightedText, c.base.lightness() > 128 ? QColor(Qt::white) : QColor(Qt::black));
    // Disabled text moves towards the middle greys: light text 0xe8 (232) is divided by 1.6 to
    // about 145, dark text 0x20 (32) is tripled to 96.
    palette.setColor(QPalette::Disabled, QPalette::Text,
                     c.text.lightness() > 128 ? c.text.darker(160) : c.text.lighter(300));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, palette.color(QPalette::Disabled, QPalette::Text));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, palette.color(QPalette::Disabled, QPalette::Text));
    return palette;
}
} // namespace

// The position in the result is the theme number. Theme 14, for example, is style 14 / 9 = 1, size
// 14 / 3 % 3 = 1 (16 pixels) and kind 14 % 3 = 2 (icon only).
std::vector<std::string> ThemeNames()
{
    std::vector<std::string> names;
    for (int theme = 0; theme < kThemeCount; ++theme)
    {
        const std::string style = LanguageLibrary::GetText(kStyleTexts[theme / 9]);
        const std::string size = LanguageLibrary::GetText(kIconSizeTexts[theme / 3 % 3]);
        const std::string kind = LanguageLibrary::GetText(kButtonKindTexts[theme % 3]);
        names.push_back(FillTextArguments(LanguageLibrary::GetText(kThemeNameText), {style, size, kind}));
    }
    return names;
}

std::vector<std::string> ColourSchemeNames()
{
    std::vector<std::string> names;
    for (int text : kSchemeTexts)
        names.push_back(LanguageLibrary::GetText(text));
    return names;
}

void ApplyApplicationLook(int32_t theme, int32_t scheme)
{
    // Null when there is no application object or only one without widgets; there is then nothing
    // to style.
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (application == nullptr)
        return;
    // Both numbers may come straight from the profile, and the table lookups below have no range
    // check of their own.
    theme = ClampedTheme(theme);
    scheme = ClampedColourScheme(scheme);
    const QString styleName = QString::fromUtf8(kStyles[theme / 9]);
    // A style the platform lacks leaves the present one.
    if (QApplication::style()->name().compare(styleName, Qt::CaseInsensitive) != 0 &&
        QStyleFactory::keys().contains(styleName, Qt::CaseInsensitive))
        QApplication::setStyle(QStyleFactory::create(styleName));
    // Must follow the style change: the standard scheme is the palette of the style now in force.
    QApplication::setPalette(SchemePalette(scheme, *QApplication::style()));
    const int iconSize = kIconSizes[theme / 3 % 3];
    // Reaches just the main windows already created; one opened later keeps its own icon size
    // until the look is applied again.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* frame = qobject_cast<QMainWindow*>(window))
        {
            frame->setIconSize(QSize(iconSize, iconSize));
            frame->setToolButtonStyle(kButtonKinds[theme % 3]);
        }
}

// With nothing stored, theme 2 and scheme 1 apply: Fusion, 24 pixel icons without text, the
// style's own colours.
void ApplyStoredApplicationLook()
{
    Profile::CProfile& profile = GetProgramProfile();
    ApplyApplicationLook(profile.GetProfileInt("Preferences", "Theme", 2),
                         profile.GetProfileInt("Preferences", "ThemeCouleur", 1));
}
