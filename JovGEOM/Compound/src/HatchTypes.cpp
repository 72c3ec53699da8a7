/*
 * Reads and writes the table of hatch types in a profile section, as a count followed by one
 * semicolon-separated entry per type. An empty file name selects the program's profile in place of
 * a named file. Loading goes from the count to the entries and through the parser, and falls back
 * to one type built from the current settings when no types are listed. At start-up the first type
 * of the table then becomes the current settings.
 */
#include <Compound/HatchTypes.h>

#include <Services/ProgramProfile.h>
#include <Profile/CProfile.h>
#include <Services/ProgramContextReset.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace
{
constexpr const char* kSection = "Hachures";
constexpr const char* kCountKey = "Nb Hachure Types";
// Entries were read into a buffer of 100 characters.
constexpr std::size_t kMaxEntryLength = 99;
// A damaged count must not make the start-up read (and allocate) without end; the dialogs list
// far fewer types than this.
constexpr int32_t kMaxHatchTypes = 1000;

// Entries are numbered from 1 in the file, while the table's index starts at 0.
std::string EntryKey(std::size_t k) { return "Hachure type " + std::to_string(k); }

// The named file, or the program's profile for an empty name.
class ProfileAccess
{
public:
    // Creates a profile object for a named file alone. The reference from Get() may point into
    // this object, so the ProfileAccess must outlive its use.
    explicit ProfileAccess(const std::string& fileName)
    {
        if (!fileName.empty())
            m_own = std::make_unique<Profile::CProfile>(fileName);
    }
    Profile::CProfile& Get() { return m_own ? *m_own : GetProgramProfile(); }

private:
    std::unique_ptr<Profile::CProfile> m_own;
};

// Reads the digits at the front and ignores what follows: "3 " gives 3, and text without a leading
// number gives 0.
int32_t LeadingInt(const std::string& text) { return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10)); }
} // namespace

HatchSettings& CurrentHatchSettings() { return ProgramContextPart<CurrentHatchSettings>(); }

// Fields come in the order name, angle, spacing, style, line type. Those missing at the end keep
// the value the type had on entry, and anything after the fifth is ignored.
void ParseHatchType(const std::string& value, StructHatchType& type)
{
    std::size_t field = 0;
    std::size_t pos = 0;
    while (pos < value.size() && field < 5)
    {
        const std::size_t next = value.find(';', pos);
        const std::string token = value.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
        pos = next == std::string::npos ? value.size() : next + 1;
        // An empty token does not count as a field, so consecutive separators act as one:
        // "Fine;;45;2.5;1;3" still gives the angle 45. It also means that an empty name would let
        // the angle's text become the name.
        if (token.empty())
            continue;
        switch (field++)
        {
        case 0:
            type.name = token;
            break;
        case 1:
            type.angle = static_cast<float>(ParseLeadingReal(token));
            break;
        case 2:
            type.spacing = static_cast<float>(ParseLeadingReal(token));
            break;
        case 3:
            type.style = LeadingInt(token);
            break;
        default:
            type.lineType = LeadingInt(token);
            break;
        }
    }
}

// The table returned has at least one row. A listed entry that is absent from the file still adds
// a row with default values, so the row numbers keep matching the entry numbers.
HatchTypeTable LoadHatchTypes(const std::string& fileName)
{
    ProfileAccess access(fileName);
    const Profile::CProfile& profile = access.Get();
    const int32_t n = std::min(profile.GetProfileInt(kSection, kCountKey, 0), kMaxHatchTypes);
    HatchTypeTable table;
    if (n < 1)
    {
        const HatchSettings& current = CurrentHatchSettings();
        StructHatchType type;
        type.name = "Default";
        type.angle = current.angle;
        type.spacing = current.spacing;
        type.style = current.style;
        type.lineType = current.lineType;
        table.push_back(type);
        return table;
    }
    for (int32_t k = 1; k <= n; ++k)
    {
        std::string value = profile.GetProfileString(kSection, EntryKey(static_cast<std::size_t>(k)), "");
        // The cut comes before parsing, so an overlong entry loses its last fields or part of one.
        if (value.size() > kMaxEntryLength)
            value.resize(kMaxEntryLength);
        StructHatchType type;
        ParseHatchType(value, type);
        table.push_back(type);
    }
    return table;
}

bool SaveHatchTypes(const HatchTypeTable& table, const std::string& fileName)
{
    ProfileAccess access(fileName);
    Profile::CProfile& profile = access.Get();
    bool ok = profile.WriteProfileString(kSection, kCountKey, std::to_string(table.size()) + " ");
    for (std::size_t k = 0; k < table.size(); ++k)
    {
        const StructHatchType& t = table[k];
        const std::string value = t.name + ";" + FormatFixed(t.angle, 6) + ";" + FormatFixed(t.spacing, 6) + ";" +
                                  std::to_string(t.style) + ";" + std::to_string(t.lineType);
        // The write stands before "&& ok", so the remaining entries are still written after one
        // has failed, and the result tells whether all writes succeeded.
        ok = profile.WriteProfileString(kSection, EntryKey(k + 1), value) && ok;
    }
    return ok;
}

// When the file lists no types, the single row was made from the current settings, and copying it
// back leaves them as they were.
HatchTypeTable LoadHatchTypesAtStartUp(const std::string& fileName)
{
    HatchTypeTable table = LoadHatchTypes(fileName);
    if (!table.empty())
    {
        HatchSettings& current = CurrentHatchSettings();
        current.angle = table.front().angle;
        current.style = table.front().style;
        current.spacing = table.front().spacing;
        current.lineType = table.front().lineType;
    }
    return table;
}
