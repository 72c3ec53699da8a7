#pragma once

#include <Services/StringHelpers.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

// What the readers and writers of the structure-analysis text files share: whole-token number
// conversions with '.' before the decimals whatever the locale, a formatted read that skips white
// space over the bytes of a file (printf in the "C" conventions is FormatInCLocale, Output).
namespace textscan
{
// The whole token as a 32-bit integer (one leading sign allowed).
inline bool ParseInt(std::string_view token, int32_t& value)
{
    if (!token.empty() && token.front() == '+')
        token.remove_prefix(1);
    if (token.empty() || token.front() == '+')
        return false;
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    return ec == std::errc() && end == token.data() + token.size();
}

// The whole token as a finite real a float can hold (one leading sign allowed). With
// fortranExponent, 'D' or 'd' may stand for the exponent's 'E'.
inline bool ParseReal(std::string_view token, double& value, bool fortranExponent = false)
{
    if (!token.empty() && token.front() == '+')
        token.remove_prefix(1);
    if (token.empty() || token.front() == '+')
        return false;
    std::string copy;
    if (fortranExponent && token.find_first_of("Dd") != std::string_view::npos)
    {
        copy.assign(token);
        for (char& c : copy)
            if (c == 'D' || c == 'd')
                c = 'E';
        token = copy;
    }
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    return ec == std::errc() && end == token.data() + token.size() && std::isfinite(value) &&
           std::fabs(value) <= FLT_MAX;
}

// The bytes of one file, read as a formatted read does: every item skips the white space before
// it. Positions are byte offsets from the start.
class Scanner
{
public:
    explicit Scanner(std::string_view bytes) : m_bytes(bytes) {}
    std::size_t Size() const { return m_bytes.size(); }
    std::size_t Position() const { return m_at; }
    std::size_t Remaining() const { return m_bytes.size() - m_at; }
    // false (the position kept) for an offset past the end.
    bool Seek(std::size_t offset)
    {
        if (offset > m_bytes.size())
            return false;
        m_at = offset;
        return true;
    }
    void SkipBlanks()
    {
        while (m_at < m_bytes.size() && strings::IsWhiteSpace(m_bytes[m_at]))
            ++m_at;
    }
    // The next run of characters that are not white space; false at the end of the bytes.
    bool Word(std::string_view& word)
    {
        SkipBlanks();
        const std::size_t from = m_at;
        while (m_at < m_bytes.size() && !strings::IsWhiteSpace(m_bytes[m_at]))
            ++m_at;
        word = m_bytes.substr(from, m_at - from);
        return !word.empty();
    }
    bool Int(int32_t& value)
    {
        std::string_view word;
        return Word(word) && ParseInt(word, value);
    }
    bool Real(double& value)
    {
        std::string_view word;
        return Word(word) && ParseReal(word, value);
    }
    bool Real(float& value)
    {
        double v = 0.0;
        if (!Real(v))
            return false;
        value = static_cast<float>(v);
        return true;
    }
    // The byte at the position after white space, without taking it; -1 at the end.
    int Peek()
    {
        SkipBlanks();
        return m_at < m_bytes.size() ? static_cast<unsigned char>(m_bytes[m_at]) : -1;
    }
    // Everything up to the next byte delim, which is consumed; false when none follows.
    bool Until(char delim, std::string_view& text)
    {
        const std::size_t end = m_bytes.find(delim, m_at);
        if (end == std::string_view::npos)
            return false;
        text = m_bytes.substr(m_at, end - m_at);
        m_at = end + 1;
        return true;
    }
    void Skip(std::size_t n) { m_at = n > Remaining() ? m_bytes.size() : m_at + n; }

private:
    std::string_view m_bytes;
    std::size_t m_at = 0;
};

} // namespace textscan
