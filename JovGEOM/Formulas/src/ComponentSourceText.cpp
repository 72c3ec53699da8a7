#include <Formulas/ComponentSourceText.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace
{
constexpr std::string_view kParameterStatement = "\tparamUpdater.CreateDoubleParameter( \"";
constexpr std::string_view kFreeVariables = "\t// free variables";
constexpr std::string_view kFormulas = "\t// formulas";

// The code point at text[i] (advancing i); 0xFFFD for a byte that starts no valid sequence.
uint32_t NextCodePoint(const std::string& text, std::size_t& i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    int32_t extra = c >= 0xF0 && c <= 0xF4 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 && c < 0xE0 ? 1 : -1;
    if (c < 0x80)
    {
        ++i;
        return c;
    }
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size())
    {
        ++i;
        return 0xFFFD;
    }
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
    if (code < smallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0xFFFD;
    return code;
}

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
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

// The literal's contents from at (just after its opening quote) to its closing quote, which at
// is left after; false when the line ends first.
bool ReadLiteral(std::string_view line, std::size_t& at, std::string& text)
{
    std::size_t end = at;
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
    if (line.substr(at, what.size()) != what)
        return false;
    at += what.size();
    return true;
}

bool ReadParameter(std::string_view line, ComponentParameter& parameter)
{
    std::size_t at = kParameterStatement.size();
    if (!ReadLiteral(line, at, parameter.name) || !Expect(line, at, ", \"") || !ReadLiteral(line, at, parameter.text) ||
        !Expect(line, at, ", "))
        return false;
    const std::size_t comma = line.find(',', at);
    if (comma == std::string_view::npos)
        return false;
    const std::string number(line.substr(at, comma - at));
    char* end = nullptr;
    parameter.value = std::strtod(number.c_str(), &end);
    return end != number.c_str() && *end == '\0';
}

// The text's lines without their ends; eol takes the first line end met ("\n" without one).
std::vector<std::string> Lines(const std::string& text, std::string& eol)
{
    std::vector<std::string> lines;
    eol = "\n";
    bool seen = false;
    std::size_t start = 0;
    while (start < text.size())
    {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
        {
            line.pop_back();
            if (!seen)
                eol = "\r\n";
        }
        seen = seen || end < text.size();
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
            if (i + digits >= literal.size())
                return false;
            uint32_t code = 0;
            const char* first = literal.data() + i + 1;
            const auto parsed = std::from_chars(first, first + digits, code, 16);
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

bool ReadComponentSource(const std::string& text, ComponentContents& out)
{
    out = ComponentContents();
    std::string eol;
    const std::vector<std::string> lines = Lines(text, eol);
    bool stack = false;
    for (std::size_t k = 0; k < lines.size(); ++k)
    {
        if (StartsWith(lines[k], kParameterStatement))
        {
            ComponentParameter parameter;
            if (!ReadParameter(lines[k], parameter))
                return false;
            out.parameters.push_back(parameter);
        }
        else if (StartsWith(lines[k], "public ParameterStack BuildParameterStack("))
            stack = true;
        else if (lines[k] == kFormulas)
            for (++k; k < lines.size() && !lines[k].empty(); ++k)
                out.formulas.push_back(FormulaOfLine(lines[k]));
    }
    return stack;
}

std::string RewriteComponentSource(const std::string& text, const ComponentContents& source)
{
    std::string eol;
    const std::vector<std::string> lines = Lines(text, eol);
    std::string out;
    const auto line = [&](const std::string& l) { out += l + eol; };
    bool parametersWritten = false;
    for (std::size_t k = 0; k < lines.size(); ++k)
    {
        const std::string& current = lines[k];
        if (StartsWith(current, kParameterStatement))
        {
            if (!parametersWritten)
                for (const ComponentParameter& p : source.parameters)
                    line(ParameterLine(p));
            parametersWritten = true;
            continue;
        }
        line(current);
        if (current != kFreeVariables && current != kFormulas)
            continue;
        // The section's statements, up to its empty line, give way to the new ones.
        while (k + 1 < lines.size() && !lines[k + 1].empty())
            ++k;
        if (current == kFreeVariables)
            for (const ComponentParameter& p : source.parameters)
                line("\tdouble " + p.name + " = stack.GetDoubleParameterValue(\"" + EscapeStringLiteral(p.name) +
                     "\");");
        else
            for (const std::string& formula : source.formulas)
                line((StartsWith(formula, "if ") ? "\t" : "\tdouble ") + formula + ";");
    }
    return out;
}

std::string ComponentFormulaText(const ComponentContents& source)
{
    std::string text;
    for (const std::string& formula : source.formulas)
        text += (text.empty() ? "" : "\n") + formula;
    return text;
}
