/*
 * Converts numbers to and from decimal, hexadecimal and base 26 letters, and uses this to produce
 * numbered texts. ValidateTextNumbering parses the typed bounds into the settings, NumberedSeries
 * expands such bounds into a list, and ForEachNumberedText appends each formatted number to the
 * text and hands it to a callback that can stop the run. Intermediate values are 64 bits wide, so
 * the extremes of int32_t can be negated and subtracted without overflow.
 */
#include <Operations/TextNumbering.h>

#include <cstdlib>
#include <limits>

namespace
{
// Reads from the last character to the first: hexadecimal "1F" gives 15 * 1 + 1 * 16 = 31. An
// empty text succeeds with 0. A sign is not a digit and fails, and on failure result keeps its old
// value.
bool ParseDigits(const std::string& text, int32_t base, int32_t (*digit)(char), int32_t& result)
{
    int64_t value = 0;
    int64_t weight = 1;
    for (auto it = text.rbegin(); it != text.rend(); ++it)
    {
        const int32_t d = digit(*it);
        if (d < 0)
            return false;
        value += d * weight;
        // Checked after each digit, so value never gets near the 64-bit limit.
        if (value > std::numeric_limits<int32_t>::max())
            return false;
        // A leading zero digit beyond the range still adds nothing; stop the weight growing.
        if (weight <= std::numeric_limits<int32_t>::max())
            weight *= base;
    }
    result = static_cast<int32_t>(value);
    return true;
}

// A is the digit 0, so leading A's add nothing: "AB" and "B" both give 1.
int32_t LetterDigit(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a';
    return -1;
}

int32_t HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}
} // namespace

std::string NumberToLetters(int32_t number)
{
    int64_t n = number;
    std::string sign;
    if (n < 0)
    {
        sign = "-";
        n = -n;
    }
    std::string digits;
    // The loop runs at least once so that 0 gives "A". For 27, the remainder 1 gives B and the
    // quotient 1 another B, so the result is "BB"; 26 gives "BA".
    do
    {
        digits.insert(digits.begin(), static_cast<char>('A' + n % 26));
        n /= 26;
    } while (n > 0);
    return sign + digits;
}

bool LettersToNumber(const std::string& text, int32_t& result) { return ParseDigits(text, 26, &LetterDigit, result); }

bool HexToNumber(const std::string& text, int32_t& result) { return ParseDigits(text, 16, &HexDigit, result); }

std::string AppendChar(const std::string& text, char c) { return text + c; }

std::string FormatTextNumber(int32_t number, NumberFormat format)
{
    switch (format)
    {
    case NumberFormat::Letters:
        return NumberToLetters(number);
    case NumberFormat::Hexadecimal:
    {
        static const char digits[] = "0123456789ABCDEF";
        int64_t n = number;
        // Negative numbers are written as a sign and a magnitude: -255 gives "-FF".
        const bool negative = n < 0;
        if (negative)
            n = -n;
        std::string out;
        do
        {
            out.insert(out.begin(), digits[n % 16]);
            n /= 16;
        } while (n > 0);
        return negative ? "-" + out : out;
    }
    case NumberFormat::Decimal:
    default:
        return std::to_string(number);
    }
}

bool ParseTextNumber(const std::string& text, NumberFormat format, int32_t& result)
{
    switch (format)
    {
    case NumberFormat::Letters:
        return LettersToNumber(text, result);
    case NumberFormat::Hexadecimal:
        return HexToNumber(text, result);
    case NumberFormat::Decimal:
    default:
    {
        // Decimal parsing never fails, unlike the other formats: "12ab" gives 12, "abc" gives 0,
        // and values out of range are clamped to the nearest int32_t limit.
        const long long value = std::strtoll(text.c_str(), nullptr, 10);
        result = value > std::numeric_limits<int32_t>::max()   ? std::numeric_limits<int32_t>::max()
                 : value < std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::min()
                                                               : static_cast<int32_t>(value);
        return true;
    }
    }
}

std::vector<int32_t> NumberedSeries(int32_t first, int32_t last, int32_t step)
{
    // Only the size of the step counts, and 0 is taken as 1; the direction comes from the bounds.
    // From 10 to 1 with step 4, the count is 9 / 4 + 1 = 3 and the series 10, 6, 2, so the last
    // bound appears only when a step lands on it.
    const int64_t size = step == 0 ? 1 : std::llabs(static_cast<int64_t>(step));
    const int64_t direction = last < first ? -1 : 1;
    const int64_t count = std::llabs(static_cast<int64_t>(last) - first) / size + 1;
    std::vector<int32_t> numbers;
    numbers.reserve(static_cast<std::size_t>(count));
    // Every value lies between first and last, so the cast back to 32 bits loses nothing.
    for (int64_t i = 0; i < count; ++i)
        numbers.push_back(static_cast<int32_t>(first + direction * size * i));
    return numbers;
}

int32_t ForEachNumberedText(const std::string& text, const TextNumbering& numbering,
                            const std::function<bool(const std::string&)>& place)
{
    const std::vector<int32_t> numbers =
        numbering.numbering != 0 ? NumberedSeries(numbering.firstNumber, numbering.lastNumber, numbering.step)
                                 : std::vector<int32_t>();
    const int32_t rounds = numbering.repetition != 0 && numbering.repetitionCount > 1 ? numbering.repetitionCount : 1;
    int32_t placed = 0;
    // Each round starts the series again: 1 to 2 in two rounds gives 1, 2, 1, 2. A text the
    // callback refuses is not counted.
    for (int32_t r = 0; r < rounds; ++r)
    {
        if (numbering.numbering == 0)
        {
            if (!place(text))
                return placed;
            ++placed;
            continue;
        }
        for (const int32_t n : numbers)
        {
            if (!place(text + FormatTextNumber(n, numbering.format)))
                return placed;
            ++placed;
        }
    }
    return placed;
}

bool ValidateTextNumbering(TextNumbering& values, const std::string& firstText, const std::string& lastText)
{
    // The repetition count is checked only when repetition is on.
    if (values.repetition != 0 && (values.repetitionCount < 0 || values.repetitionCount > 32767))
        return false;
    if (values.numbering == 0)
        return true;
    // Both bounds are cleared first, so one that fails to parse, or is not reached after the first
    // failed, is left at 0.
    values.firstNumber = 0;
    values.lastNumber = 0;
    return ParseTextNumber(firstText, values.format, values.firstNumber) &&
           ParseTextNumber(lastText, values.format, values.lastNumber);
}
