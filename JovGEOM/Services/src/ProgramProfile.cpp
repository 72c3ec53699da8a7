#include <Services/ProgramProfile.h>

#include <Profile/CProfile.h>

#include <cctype>
#include <charconv>
#include <cmath>

namespace
{
Profile::CProfile* g_installed = nullptr;

Profile::CProfile& InMemoryProfile()
{
    static Profile::CProfile profile;
    return profile;
}
} // namespace

Profile::CProfile& GetProgramProfile() { return g_installed ? *g_installed : InMemoryProfile(); }

void SetProgramProfile(Profile::CProfile* profile) { g_installed = profile; }

double ParseLeadingReal(std::string_view text)
{
    std::size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t'))
        ++start;
    text.remove_prefix(start);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
    {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars would also take "inf" and "nan", which are no numbers to a settings reader.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.'))
        return 0.0;
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0.0;
    return negative ? -value : value;
}

double GetProgramProfileReal(std::string_view section, std::string_view key, std::string_view defaultText)
{
    return ParseLeadingReal(GetProgramProfile().GetProfileString(section, key, defaultText));
}

std::string FormatFixed(double value, int32_t decimals)
{
    // Enough for any double in fixed notation with the decimals asked.
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return result.ec == std::errc() ? std::string(text, result.ptr) : std::string("0");
}

bool WriteProgramProfileReal(std::string_view section, std::string_view key, double value, int32_t decimals)
{
    return GetProgramProfile().WriteProfileString(section, key, FormatFixed(value, decimals));
}
