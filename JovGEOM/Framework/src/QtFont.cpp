/*
 * Turns a TextFont into a QFont, taking the whole fallback when no face is named and its size when
 * no height is given.
 */
#include <Framework/QtFont.h>

#include <QString>

#include <algorithm>

QFont ToQFont(const TextFont& font, const QFont& fallback)
{
    if (font.face.empty())
        return fallback;
    QFont qfont(QString::fromUtf8(font.face.data(), static_cast<qsizetype>(font.face.size())));
    if (font.height > 0)
        qfont.setPixelSize(font.height);
    else if (fallback.pixelSize() > 0)
        qfont.setPixelSize(fallback.pixelSize());
    else
        qfont.setPointSizeF(fallback.pointSizeF());
    // Rounded down to tens and kept within 100 to 900: 457 gives 450, and 50 gives 100.
    qfont.setWeight(font.weight > 0 ? static_cast<QFont::Weight>(std::clamp(font.weight / 10 * 10, 100, 900))
                                    : QFont::Normal);
    qfont.setItalic(font.italic != 0);
    qfont.setUnderline(font.underline != 0);
    return qfont;
}
