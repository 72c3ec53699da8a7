#pragma once

#include <Jov3D/Jov3DStrings.h>

#include <QString>

// A numbered text of the program as a Qt string; empty when the table lacks it.
inline QString Jov3DText(int number) { return QString::fromStdString(LoadJov3DString(number).value_or(std::string())); }

// The text with its one "%s" replaced by insert.
inline QString Jov3DText(int number, const QString& insert)
{
    return QString::fromStdString(FormatJov3DString(number, insert.toStdString()));
}

// The active language's text for one of the program's English texts (TranslateJov3DText).
inline QString Jov3DTr(const char* english) { return QString::fromStdString(TranslateJov3DText(english)); }
