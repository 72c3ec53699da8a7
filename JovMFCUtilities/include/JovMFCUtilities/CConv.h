#pragma once

#include <string>

// Conversions between numbers and text. Locale-independent: '.' is the decimal point.
class CConv
{
public:
    // The decimal number at the start of the text (blanks skipped, optional sign); 0 when there is
    // none; clamped to the int range.
    static int CString2Int(const std::string& text);
    static std::string Int2CString(const int& value);
    // The number at the start of the text; 0 when there is none.
    static double CString2Double(const std::string& text);
    // Six decimals, as "%lf".
    static std::string Double2CString(const double& value);
};
