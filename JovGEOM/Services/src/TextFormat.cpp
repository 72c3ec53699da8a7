#include <Services/TextFormat.h>

#include <LanguageFile/LanguageFile.h>
#include <Services/LanguageLibrary.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <iomanip>
#include <locale.h>
#include <locale>
#include <sstream>
#include <vector>

namespace
{
// Flags, width and precision wider than this are no text anyone means.
constexpr std::size_t kMaxConversionLength = 12;
constexpr int kMaxWidthOrPrecision = 99;

// The "C" numeric conventions for the time of one formatting, whatever locale the program runs in.
class CNumericLocale
{
public:
    CNumericLocale() : m_previous(::uselocale(Locale())) {}
    ~CNumericLocale() { ::uselocale(m_previous); }
    CNumericLocale(const CNumericLocale&) = delete;
    CNumericLocale& operator=(const CNumericLocale&) = delete;

private:
    static locale_t Locale()
    {
        static const locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        return c;
    }
    locale_t m_previous;
};

// Reads one conversion starting after its '%': flags, digits of width, '.' and digits of precision,
// an optional 'l', then f, F, e, E, g or G. The conversion without the 'l', or empty when refused.
std::string RealConversion(std::string_view format, std::size_t& at)
{
    std::string spec = "%";
    while (at < format.size() && std::strchr("-+ #0", format[at]))
        spec += format[at++];
    auto digits = [&] {
        int value = 0;
        while (at < format.size() && format[at] >= '0' && format[at] <= '9')
        {
            value = value * 10 + (format[at] - '0');
            if (value > kMaxWidthOrPrecision)
                return false;
            spec += format[at++];
        }
        return true;
    };
    if (!digits())
        return {};
    if (at < format.size() && format[at] == '.')
    {
        spec += format[at++];
        if (!digits())
            return {};
    }
    if (at < format.size() && format[at] == 'l')
        ++at;
    if (at >= format.size() || !std::strchr("fFeEgG", format[at]) || spec.size() > kMaxConversionLength)
        return {};
    spec += format[at++];
    return spec;
}
} // namespace

std::string FixedText(double value, int width, int precision)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::fixed << std::setprecision(precision) << std::setw(width) << value;
    return out.str();
}

bool FormatReals(std::string_view format, std::initializer_list<double> values, std::string& text)
{
    std::string result;
    auto next = values.begin();
    const CNumericLocale numeric;
    for (std::size_t at = 0; at < format.size();)
    {
        const char c = format[at++];
        if (c != '%')
        {
            result += c;
            continue;
        }
        if (at < format.size() && format[at] == '%')
        {
            result += '%';
            ++at;
            continue;
        }
        const std::string spec = RealConversion(format, at);
        if (spec.empty() || next == values.end())
            return false;
        // The conversion checked above takes exactly one double.
        const int length = std::snprintf(nullptr, 0, spec.c_str(), *next);
        if (length < 0)
            return false;
        std::string number(static_cast<std::size_t>(length) + 1, '\0');
        std::snprintf(number.data(), number.size(), spec.c_str(), *next);
        number.resize(static_cast<std::size_t>(length));
        result += number;
        ++next;
    }
    text = std::move(result);
    return true;
}

std::string GetRealsText(int number, std::initializer_list<double> values)
{
    std::string text;
    if (FormatReals(LanguageLibrary::GetText(number), values, text))
        return text;
    const std::string* builtIn = LanguageLibrary::BuiltInTexts().Find(number);
    if (builtIn && FormatReals(*builtIn, values, text))
        return text;
    return {};
}

std::string FillTextArguments(std::string_view text, std::initializer_list<std::string_view> arguments)
{
    const std::vector<std::string_view> args(arguments);
    std::string result;
    bool marked = false;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9')
        {
            marked = true;
            const std::size_t n = static_cast<std::size_t>(text[i + 1] - '1');
            if (n < args.size())
            {
                result += args[n];
                ++i;
                continue;
            }
        }
        result += c;
    }
    if (!marked)
        for (std::string_view arg : args)
            (result += ' ') += arg;
    return result;
}
