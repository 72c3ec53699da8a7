/*
 * Represents a node as a name and three coordinates. A node number has no field of its own: it is
 * stored as decimal text in the name and parsed back when asked for.
 */
#include <Database/CNoeud.h>

#include <Services/StringHelpers.h>

#include <charconv>

CNoeud::CNoeud(const std::string& name, float x, float y, float z) : m_name(name), m_x(x), m_y(y), m_z(z) {}

CNoeud::CNoeud(int32_t number, float x, float y, float z) : m_name(std::to_string(number)), m_x(x), m_y(y), m_z(z) {}

// Skips blanks, takes one sign and reads digits up to the first other character, so " +12A" gives
// 12. A name without a usable number gives 0, which cannot be told from a node named "0".
int32_t CNoeud::GetNodeNumber() const
{
    const char* p = m_name.c_str();
    const char* const end = p + m_name.size();
    while (p != end && strings::IsWhiteSpace(*p))
        ++p;
    // A leading '+' is a sign as for a decimal read, which from_chars does not take.
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-'))
    {
        negative = *p == '-';
        ++p;
    }
    int64_t magnitude = 0;
    const auto parsed = std::from_chars(p, end, magnitude);
    // from_chars accepts a minus itself, so without the sign test "--5" would be read as 5.
    if (parsed.ec != std::errc() || p == end || *p == '-' || *p == '+')
        return 0;
    // Held in 64 bits so that "-2147483648" passes the range test, although its magnitude does not
    // fit an int32_t.
    const int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX)
        return 0;
    return static_cast<int32_t>(value);
}

void CNoeud::SetNamed(const std::string& name, float x, float y, float z)
{
    m_name = name;
    SetXYZ(x, y, z);
}

void CNoeud::SetNumbered(int32_t number, float x, float y, float z)
{
    SetNameNumber(number);
    SetXYZ(x, y, z);
}

void CNoeud::SetNameNumber(int32_t number) { m_name = std::to_string(number); }

void CNoeud::SetXYZ(float x, float y, float z)
{
    m_x = x;
    m_y = y;
    m_z = z;
}

// Compares names as text and coordinates exactly: nodes named "7" and "07" differ, though both
// have the number 7.
bool CNoeud::operator==(const CNoeud& other) const
{
    return m_name == other.m_name && m_x == other.m_x && m_y == other.m_y && m_z == other.m_z;
}
