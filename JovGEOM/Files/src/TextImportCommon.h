#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

// What the text importers share: a byte stream over the file's content and safe conversions.
namespace textimport
{
constexpr int kEnd = -1;

// The input of one conversion, read whole: the readers go back by one character, as the
// standard streams allow.
class ByteStream
{
public:
    explicit ByteStream(std::string_view bytes) : m_bytes(bytes) {}
    int Get() { return m_at < m_bytes.size() ? static_cast<unsigned char>(m_bytes[m_at++]) : kEnd; }
    void Unget()
    {
        if (m_at > 0)
            --m_at;
    }
    std::size_t Position() const { return m_at; }
    void Restore(std::size_t at) { m_at = at; }
    bool AtEnd() const { return m_at >= m_bytes.size(); }
    // The rest of the line (its line end consumed, not returned); false at the end of the bytes.
    bool ReadLine(std::string& line)
    {
        if (AtEnd())
            return false;
        const std::size_t end = m_bytes.find('\n', m_at);
        const std::size_t stop = end == std::string_view::npos ? m_bytes.size() : end;
        line.assign(m_bytes.substr(m_at, stop - m_at));
        m_at = end == std::string_view::npos ? m_bytes.size() : end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return true;
    }

private:
    std::string_view m_bytes;
    std::size_t m_at = 0;
};

// A value of the file as a float: 0 for one a float cannot hold, so that no damaged number
// reaches the drawing as an infinity.
inline float ToFloat(double value)
{
    return std::isfinite(value) && std::fabs(value) <= FLT_MAX ? static_cast<float>(value) : 0.0f;
}

// The integer part; 0 for a value an int32 cannot hold.
inline int32_t TruncateToInt(double value)
{
    return std::isfinite(value) && value < 2147483647.0 && value > -2147483648.0 ? static_cast<int32_t>(value) : 0;
}

// One HPGL number: separators (line ends, blanks, ',' and one ']') skipped before it and
// consumed after it, ';' ends it (or, before it, answers 0); another character is left for the
// caller. 0 at the end of the bytes, even after digits, and for a number of more than 79
// characters or one a float cannot hold.
int HpglReadNumber(ByteStream& in, float& value);
// Both outputs 0, then x and y; 1 only when both were read (x is kept once read).
int HpglReadPair(ByteStream& in, float& x, float& y);

// The whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& bytes);
} // namespace textimport
