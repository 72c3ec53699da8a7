/*
 * Evaluates an arithmetic text in one left-to-right pass by recursive descent, computing in double
 * as it reads and building no tree. Sums call products, products call signed or parenthesised
 * factors, and a parenthesis calls back into sums, so the call depth carries the precedence. All
 * levels share one read position and a failure flag, and the entry point turns these into a
 * status, a value and the last operator applied.
 */
#include <Geometry/ArithmeticParser.h>

#include <Services/StringHelpers.h>

#include <charconv>
#include <limits>

namespace
{
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

class Parser
{
public:
    explicit Parser(std::string_view text) : m_text(text) {}

    ArithmeticResult Run()
    {
        ArithmeticResult result;
        SkipBlanks();
        if (m_pos == m_text.size())
            return result;
        const double value = Expression();
        SkipBlanks();
        // Both tests are needed: a failure moves the position to the end, while a text such as "2
        // 3" reads well but stops at the 3.
        if (m_failed || m_pos != m_text.size())
        {
            result.status = ArithmeticStatus::Unreadable;
            result.lastOperator = 0;
            return result;
        }
        result.value = value;
        result.lastOperator = m_lastOperator;
        // A division by zero does not stop the parse, so a syntax error further on still makes the
        // text Unreadable.
        result.status = m_divisionByZero ? ArithmeticStatus::DivisionByZero : ArithmeticStatus::Ok;
        return result;
    }

private:
    void SkipBlanks()
    {
        while (m_pos < m_text.size() && strings::IsWhiteSpace(m_text[m_pos]))
            ++m_pos;
    }

    // The next character after blanks, or 0 at the end.
    char Peek()
    {
        SkipBlanks();
        return m_pos < m_text.size() ? m_text[m_pos] : '\0';
    }

    // Jumping to the end makes each later Peek return 0, so the operator loops of all callers
    // stop; the 0.0 is only a filler that Run discards.
    double Fail()
    {
        m_failed = true;
        m_pos = m_text.size();
        return 0.0;
    }

    // Folding into value as it goes makes equal operators group to the left: "8-3-2" is (8-3)-2 =
    // 3.
    double Expression()
    {
        double value = Term();
        for (char c = Peek(); !m_failed && (c == '+' || c == '-'); c = Peek())
        {
            ++m_pos;
            const double right = Term();
            value = c == '+' ? value + right : value - right;
            // Set after the right side is read, so "1+2*3" ends with '+', the operation applied
            // last, and not '*'.
            m_lastOperator = c;
        }
        return value;
    }

    double Term()
    {
        double value = Factor();
        for (char c = Peek(); !m_failed && (c == '*' || c == '/'); c = Peek())
        {
            ++m_pos;
            const double right = Factor();
            // Negative zero compares equal to 0.0 and is caught too.
            if (c == '/' && right == 0.0)
                m_divisionByZero = true;
            value = c == '*' ? value * right : value / right;
            m_lastOperator = c;
        }
        return value;
    }

    double Factor()
    {
        const char c = Peek();
        if (c == '+' || c == '-')
        {
            // A chain of signs is as long as the text at most, and each costs no stack.
            bool negative = false;
            for (char s = Peek(); s == '+' || s == '-'; s = Peek())
            {
                negative ^= s == '-';
                ++m_pos;
            }
            // The loop has used up the signs, so this call goes one level deep at most before a
            // number or a parenthesis. "2*--3" gives 6.
            const double value = Factor();
            return negative ? -value : value;
        }
        if (c == '(')
        {
            // Bounds the recursion, since each open parenthesis adds several stack frames; closing
            // one gives its level back, so "(1)+(2)" never exceeds 1.
            if (++m_depth > MaxArithmeticNesting)
                return Fail();
            ++m_pos;
            const double value = Expression();
            if (m_failed || Peek() != ')')
                return Fail();
            ++m_pos;
            --m_depth;
            return value;
        }
        return Number();
    }

    double Number()
    {
        const std::size_t start = m_pos;
        std::size_t p = m_pos;
        std::size_t digits = 0;
        while (p < m_text.size() && IsDigit(m_text[p]))
            ++p, ++digits;
        if (p < m_text.size() && m_text[p] == '.')
        {
            ++p;
            while (p < m_text.size() && IsDigit(m_text[p]))
                ++p, ++digits;
        }
        // Counted on both sides of the point: "5." and ".5" are numbers, a lone "." is not.
        if (digits == 0)
            return Fail();
        // An exponent counts only when digits follow it, as atof reads it.
        if (p < m_text.size() && (m_text[p] == 'e' || m_text[p] == 'E'))
        {
            std::size_t q = p + 1;
            if (q < m_text.size() && (m_text[q] == '+' || m_text[q] == '-'))
                ++q;
            // In "2e+" the number ends at 2 and the "e" stays unread, which Run then reports as
            // Unreadable.
            if (q < m_text.size() && IsDigit(m_text[q]))
            {
                while (q < m_text.size() && IsDigit(m_text[q]))
                    ++q;
                p = q;
            }
        }
        m_pos = p;
        double value = 0.0;
        const char* first = m_text.data() + start;
        const auto [end, error] = std::from_chars(first, m_text.data() + p, value);
        if (error == std::errc::result_out_of_range)
        {
            // As atof: a huge number is infinite, a tiny one (negative exponent) 0.
            const std::string_view token(first, p - start);
            const std::size_t e = token.find_first_of("eE");
            const bool tiny = e != std::string_view::npos && e + 1 < token.size() && token[e + 1] == '-';
            value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
        }
        else if (error != std::errc() || end != m_text.data() + p)
            return Fail();
        return value;
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    int m_depth = 0;
    bool m_failed = false;
    bool m_divisionByZero = false;
    char m_lastOperator = 0;
};
} // namespace

ArithmeticResult ParseArithmetic(std::string_view text) { return Parser(text).Run(); }
