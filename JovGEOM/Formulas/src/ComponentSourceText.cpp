/*
 * Reads the parameters and formulas back out of component source text and writes changed ones into
 * it, leaving the other lines in place. ReadComponentSource and RewriteComponentSource both split
 * the text with Lines and recognise the same headings and the same parameter statement, so a
 * change to one of these constants affects both. String values pass through EscapeStringLiteral on
 * the way out and UnescapeStringLiteral on the way in. Numbers use to_chars and from_chars, which
 * do not depend on the locale.
 */
#include <Formulas/ComponentSourceText.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace
{
// Matched against the start of a line, tab and inner blank included, and also used by
// ParameterLine to write the statement.
constexpr std::string_view kParameterStatement = "\tparamUpdater.CreateDoubleParameter( \"";
constexpr std::string_view kFreeVariables = "\t// free variables";
constexpr std::string_view kFormulas = "\t// formulas";

// The code point at text[i] (advancing i); 0xFFFD for a byte that starts no valid sequence.
uint32_t NextCodePoint(const std::string& text, std::size_t& i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    // The number of bytes that follow the lead byte. Continuation bytes 0x80 to 0xBF and the leads
    // 0xC0 and 0xC1 give -1.
    int32_t extra = c >= 0xF0 && c <= 0xF4 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 && c < 0xE0 ? 1 : -1;
    if (c < 0x80)
    {
        ++i;
        return c;
    }
    // A sequence cut off by the end of the text uses up one byte only, so the bytes after it are
    // looked at again by the next call.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size())
    {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the payload bits of the lead byte. For C3 A9, extra is 1 and the mask 0x1F,
    // so the lead gives 3 and the loop makes (3 << 6) | 0x29 = 0xE9.
    uint32_t code = c & (0x3F >> extra);
    for (int32_t k = 1; k <= extra; ++k)
    {
        const unsigned char next = byte(i + static_cast<std::size_t>(k));
        if ((next & 0xC0) != 0x80)
        {
            ++i;
            return 0xFFFD;
        }
        code = (code << 6) | (next & 0x3F);
    }
    static const uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    i += static_cast<std::size_t>(extra) + 1;
    // Refuses a code written in more bytes than it needs, such as E0 80 80 for 0, and the
    // surrogate range. The whole sequence has been stepped over by now, so it yields a single
    // 0xFFFD.
    if (code < smallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0xFFFD;
    return code;
}

// Expects a code of at most 0x10FFFF, which UnescapeStringLiteral checks before the call. For
// example, 0xE9 becomes the bytes C3 A9.
void AppendUtf8(std::string& out, uint32_t code)
{
    if (code < 0x80)
        out += static_cast<char>(code);
    else if (code < 0x800)
    {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    else if (code < 0x10000)
    {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string Number(double value)
{
    // Six digits of a value near the smallest double would read back below it.
    if (std::fabs(value) < 1e-300)
        value = 0.0;
    char buffer[32];
    // Six significant digits, so larger or finer values are rounded: 1234567 is written as
    // 1.23457e+06 and 12.5 as 12.5.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

// The literal's contents from at (just after its opening quote) to its closing quote, which at
// is left after; false when the line ends first.
bool ReadLiteral(std::string_view line, std::size_t& at, std::string& text)
{
    std::size_t end = at;
    // A backslash takes the next character with it, so an escaped quote does not end the literal.
    // If the line ends in a backslash, end passes the size by one, which the test below allows
    // for.
    while (end < line.size() && line[end] != '"')
        end += line[end] == '\\' ? 2 : 1;
    if (end >= line.size())
        return false;
    const bool read = UnescapeStringLiteral(std::string(line.substr(at, end - at)), text);
    at = end + 1;
    return read;
}

bool Expect(std::string_view line, std::size_t& at, std::string_view what)
{
    // substr throws when at lies beyond the end. After a successful ReadLiteral, at is at most the
    // line's size, which substr accepts.
    if (line.substr(at, what.size()) != what)
        return false;
    at += what.size();
    return true;
}

// Expects a line that already starts with kParameterStatement. With L", "width", 12.5, 0); after
// it, the name is L, the text width and the value 12.5.
bool ReadParameter(std::string_view line, ComponentParameter& parameter)
{
    std::size_t at = kParameterStatement.size();
    if (!ReadLiteral(line, at, parameter.name) || !Expect(line, at, ", \"") || !ReadLiteral(line, at, parameter.text) ||
        !Expect(line, at, ", "))
        return false;
    const std::size_t comma = line.find(',', at);
    if (comma == std::string_view::npos)
        return false;
    // Not strtod: the program's locale may take another decimal sign.
    const char* first = line.data() + at;
    const char* last = line.data() + comma;
    const auto parsed = std::from_chars(first, last, parameter.value);
    // The number must fill everything up to the comma, so 12.5x is refused, as are infinities and
    // NaN. The name must be an identifier because a rewrite declares a variable with it.
    return parsed.ec == std::errc() && parsed.ptr == last && std::isfinite(parameter.value) &&
           IsSourceIdentifier(parameter.name);
}

// The text's lines without their ends. The first line end sets them all: after a "\r\n" each line
// loses one "\r" before its "\n" and eol is "\r\n"; else only "\n" ends a line.
std::vector<std::string> Lines(const std::string& text, std::string& eol)
{
    const std::size_t firstEnd = text.find('\n');
    const bool crlf = firstEnd != std::string::npos && firstEnd > 0 && text[firstEnd - 1] == '\r';
    eol = crlf ? "\r\n" : "\n";
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A line end at the very end of the text adds no empty line after it, and a last line without
    // an end still counts.
    while (start < text.size())
    {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (crlf && !line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

bool StartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

// A formula statement of the source as the design writes it.
std::string FormulaOfLine(std::string_view line)
{
    if (!line.empty() && line.front() == '\t')
        line.remove_prefix(1);
    if (!line.empty() && line.back() == ';')
        line.remove_suffix(1);
    if (StartsWith(line, "double "))
        line.remove_prefix(7);
    return std::string(line);
}

std::string ParameterLine(const ComponentParameter& p)
{
    return std::string(kParameterStatement) + EscapeStringLiteral(p.name) + "\", \"" + EscapeStringLiteral(p.text) +
           "\", " + Number(p.value) + ", 0);";
}
} // namespace

std::string EscapeStringLiteral(const std::string& text)
{
    std::string out;
    char hex[16];
    for (std::size_t i = 0; i < text.size();)
    {
        const uint32_t code = NextCodePoint(text, i);
        if (code == '\\' || code == '"')
        {
            out += '\\';
            out += static_cast<char>(code);
        }
        else if (code >= 0x20 && code < 0x7F)
            out += static_cast<char>(code);
        else if (code == '\n')
            out += "\\n";
        else if (code == '\r')
            out += "\\r";
        else if (code == '\t')
            out += "\\t";
        else
        {
            std::snprintf(hex, sizeof hex, code > 0xFFFF ? "\\U%08X" : "\\u%04X", static_cast<unsigned>(code));
            out += hex;
        }
    }
    return out;
}

bool IsSourceIdentifier(std::string_view text)
{
    // Compares plain ASCII ranges, so accented letters are refused under every locale.
    const auto start = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (text.empty() || !start(text.front()))
        return false;
    return std::all_of(text.begin(), text.end(), [&start](char c) { return start(c) || (c >= '0' && c <= '9'); });
}

// On false, text holds what was decoded before the bad escape and should not be used.
bool UnescapeStringLiteral(const std::string& literal, std::string& text)
{
    text.clear();
    for (std::size_t i = 0; i < literal.size(); ++i)
    {
        if (literal[i] != '\\')
        {
            text += literal[i];
            continue;
        }
        if (++i >= literal.size())
            return false;
        const char escape = literal[i];
        if (escape == '\\' || escape == '"')
            text += escape;
        else if (escape == 'n')
            text += '\n';
        else if (escape == 'r')
            text += '\r';
        else if (escape == 't')
            text += '\t';
        else if (escape == 'u' || escape == 'U')
        {
            const std::size_t digits = escape == 'u' ? 4 : 8;
            // i stands on the u, so the last digit is at i + digits and must still lie inside the
            // literal.
            if (i + digits >= literal.size())
                return false;
            uint32_t code = 0;
            const char* first = literal.data() + i + 1;
            const auto parsed = std::from_chars(first, first + digits, code, 16);
            // from_chars stops at the first character that is no hex digit, so the end pointer
            // shows whether all digits were there.
            if (parsed.ec != std::errc() || parsed.ptr != first + digits || code > 0x10FFFF)
                return false;
            AppendUtf8(text, code);
            i += digits;
        }
        else
            return false;
    }
    return true;
}

// False when a parameter statement outside the sections cannot be read or when no line starts the
// BuildParameterStack method. On false, out may already hold part of the contents.
bool ReadComponentSource(const std::string& text, ComponentContents& out)
{
    out = ComponentContents();
    std::string eol;
    const std::vector<std::string> lines = Lines(text, eol);
    bool stack = false;
    bool freeVariablesRead = false;
    bool formulasRead = false;
    for (std::size_t k = 0; k < lines.size(); ++k)
    {
        // The first section of each kind is the one a rewrite replaces: what stands in it is
        // no parameter and no declaration.
        if ((lines[k] == kFreeVariables && !freeVariablesRead) || (lines[k] == kFormulas && !formulasRead))
        {
            const bool formulas = lines[k] == kFormulas;
            (formulas ? formulasRead : freeVariablesRead) = true;
            // Runs on to the section's empty line. Free variables are skipped without being kept,
            // since a rewrite derives them from the parameters.
            for (++k; k < lines.size() && !lines[k].empty(); ++k)
                if (formulas)
                    out.formulas.push_back(FormulaOfLine(lines[k]));
            continue;
        }
        if (StartsWith(lines[k], kParameterStatement))
        {
            ComponentParameter parameter;
            if (!ReadParameter(lines[k], parameter))
                return false;
            out.parameters.push_back(parameter);
        }
        else if (StartsWith(lines[k], "public ParameterStack BuildParameterStack("))
            stack = true;
    }
    return stack;
}

std::string RewriteComponentSource(const std::string& text, const ComponentContents& source)
{
    std::string eol;
    const std::vector<std::string> lines = Lines(text, eol);
    std::string out;
    // Each line goes out with the text's own line end, so a last line that had none gains one.
    const auto line = [&](const std::string& l) { out += l + eol; };
    bool parametersWritten = false;
    bool freeVariablesWritten = false;
    bool formulasWritten = false;
    for (std::size_t k = 0; k < lines.size(); ++k)
    {
        const std::string& current = lines[k];
        const bool freeVariables = current == kFreeVariables && !freeVariablesWritten;
        const bool formulas = current == kFormulas && !formulasWritten;
        if (freeVariables || formulas)
        {
            line(current);
            // The section's statements, up to its empty line, give way to the new ones.
            while (k + 1 < lines.size() && !lines[k + 1].empty())
                ++k;
            if (freeVariables)
                for (const ComponentParameter& p : source.parameters)
                    line("\tdouble " + p.name + " = stack.GetDoubleParameterValue(\"" + EscapeStringLiteral(p.name) +
                         "\");");
            else
                for (const std::string& formula : source.formulas)
                    line((StartsWith(formula, "if ") ? "\t" : "\tdouble ") + formula + ";");
            (freeVariables ? freeVariablesWritten : formulasWritten) = true;
            continue;
        }
        if (StartsWith(current, kParameterStatement))
        {
            // All new parameters take the place of the first old statement, and the later old ones
            // are dropped. The text must therefore hold at least one such statement for them to
            // appear.
            if (!parametersWritten)
                for (const ComponentParameter& p : source.parameters)
                    line(ParameterLine(p));
            parametersWritten = true;
            continue;
        }
        line(current);
    }
    return out;
}

std::string ComponentFormulaText(const ComponentContents& source)
{
    std::string text;
    // Joined with a plain "\n" whatever line end the source uses, and with none after the last
    // formula.
    for (const std::string& formula : source.formulas)
        text += (text.empty() ? "" : "\n") + formula;
    return text;
}
