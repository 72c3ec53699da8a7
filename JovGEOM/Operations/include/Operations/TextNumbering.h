#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The numbers of a numbered series of texts and how they are written.
enum class NumberFormat : int32_t
{
    Decimal = 0,
    Letters = 1,
    Hexadecimal = 2
};

// The numbering and repetition of the texts one OK of the text dialog places.
struct TextNumbering
{
    int32_t leaderLine = 0;
    int32_t repetition = 0;
    int32_t repetitionCount = 0;
    int32_t numbering = 0;
    int32_t firstNumber = 0;
    int32_t lastNumber = 0;
    int32_t step = 0;
    NumberFormat format = NumberFormat::Decimal;
};

// Base 26 with the digits A (0) to Z (25), most significant first: 0 is A, 26 is BA. A negative
// number is written after a minus sign (which no parse accepts).
std::string NumberToLetters(int32_t number);
// The digits read from the last character on, lower case as upper case; an empty text is 0.
// False for any other character or a value beyond 32-bit range (result then unchanged).
bool LettersToNumber(const std::string& text, int32_t& result);
// The same in base 16 (0-9, A-F, a-f).
bool HexToNumber(const std::string& text, int32_t& result);
// text followed by c.
std::string AppendChar(const std::string& text, char c);
// "%d", letters or "%X" (a negative hexadecimal number after a minus sign).
std::string FormatTextNumber(int32_t number, NumberFormat format);
// The number of a text in the format: decimal takes the leading integer (0 when there is none)
// and always succeeds.
bool ParseTextNumber(const std::string& text, NumberFormat format, int32_t& result);

// The numbers of the series, first to last inclusive by |step| towards last (a step of 0 counts
// as 1): 1 to 9 by 2 gives 1, 3, 5, 7, 9 and 10 to 1 gives 10 down to 1.
std::vector<int32_t> NumberedSeries(int32_t first, int32_t last, int32_t step);

// The texts one OK places, in order, given to place until it answers false: the series for each
// repetition (once without repetition or with a count below 1), each text followed by its
// number when numbering is on. The number of texts placed.
int32_t ForEachNumberedText(const std::string& text, const TextNumbering& numbering,
                            const std::function<bool(const std::string&)>& place);

// The check of the numbering dialog's OK: with repetition on the count lies from 0 to 32767; with
// numbering on both numbers are parsed from their texts in the format (0 before). False when
// either fails.
bool ValidateTextNumbering(TextNumbering& values, const std::string& firstText, const std::string& lastText);
