/*
 * Formats a number with a decimal point whatever the user's locale: 3.14159 at width 6, precision
 * 2 gives two spaces and "3.14".
 */
#include <Shell/TextFormat.h>

#include <iomanip>
#include <locale>
#include <sstream>

std::string FixedText(double value, int width, int precision)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::fixed << std::setprecision(precision) << std::setw(width) << value;
    return out.str();
}
