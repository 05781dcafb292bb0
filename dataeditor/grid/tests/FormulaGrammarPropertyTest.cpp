// Generated formulas over the calculator's grammar: the parser either refuses a formula, or
// gives what a second, small evaluator of the same grammar gives (written here from the
// grammar's rules alone), with the same arithmetic note; both refuse at the same position.

#include "dataeditor/grid/CFormulaParser.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// Expression = Term {("+"|"-") Term}; Term = Power {("*"|"/") Power};
// Power = Signed {"^" Signed}; Signed = "-" Factor | Factor;
// Factor = number | "(" Expression ")" | variable | function Factor.
// Blanks are skipped between tokens; a number is digits with at most one "." or ",";
// a function's name is read without blanks inside it.
class GrammarEvaluator
{
public:
    // What one evaluation gives, in the same terms as the parser's value, error position and note.
    struct Result
    {
        double value = 0;
        int stop = 0; // 1-based position of the first character no rule takes; 0: read whole
        std::string note;
    };

    // Blanks at both ends are trimmed first, so a trailing blank never becomes a stop. Positions
    // count from the trimmed text.
    static Result Evaluate(std::string text, double x)
    {
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        while (!text.empty() && text.front() == ' ')
            text.erase(0, 1);
        GrammarEvaluator evaluator(text, x);
        Result result;
        try
        {
            evaluator.Skip();
            result.value = evaluator.Expression();
            // Text left after a whole Expression is a stop at its first character, but the value
            // read so far stays: "2)" gives 2 at position 2.
            if (evaluator.m_at < evaluator.m_text.size())
                result.stop = int(evaluator.m_at) + 1;
        }
        catch (const Stop& stop)
        {
            result.value = 0;
            // A refusal anywhere zeroes the value, while the note set before it is kept in the
            // result.
            result.stop = stop.position;
        }
        result.note = evaluator.m_note;
        return result;
    }

private:
    struct Stop
    {
        int position;
    };

    GrammarEvaluator(std::string text, double x) : m_text(std::move(text)), m_x(x) {}

    // Past the end this gives '\0', which no rule takes, so every loop ends there and a missing
    // operand is refused at length+1.
    char Current() const { return m_at < m_text.size() ? m_text[m_at] : '\0'; }
    void Skip()
    {
        while (Current() == ' ')
            ++m_at;
    }
    // Every token is followed by a Skip, so each rule finds its next token at m_at with no blanks
    // to step over.
    void Advance()
    {
        ++m_at;
        Skip();
    }
    // The stop is the 1-based position of the character being read: in "1+" the operand is missing
    // at index 2, so the stop is 3.
    [[noreturn]] void Refuse() const { throw Stop{int(m_at) + 1}; }

    // The loop makes + and - left-associative: "10-4-3" is (10-4)-3 = 3.
    double Expression()
    {
        double value = Term();
        for (char op = Current(); op == '+' || op == '-'; op = Current())
        {
            Advance();
            const double right = Term();
            value = op == '+' ? value + right : value - right;
        }
        return value;
    }

    // Division by zero keeps the left value, sets the note and goes on, so "1/0" gives 1 with the
    // note.
    double Term()
    {
        double value = Power();
        for (char op = Current(); op == '*' || op == '/'; op = Current())
        {
            Advance();
            const double right = Power();
            if (op == '*')
                value = value * right;
            else if (right == 0)
                m_note = " (Division durch Null)";
            else
                value = value / right;
        }
        return value;
    }

    // Powers also group to the left, (2^3)^2 = 64, and the sign is taken inside Signed before the
    // power, so "-2^2" is 4. A negative base with a non-whole exponent, or a zero base with a
    // negative exponent, keeps the base and sets a note. 0^0 is 1.
    double Power()
    {
        double base = Signed();
        while (Current() == '^')
        {
            Advance();
            const double p = Signed();
            const bool whole = std::isfinite(p) && std::floor(p) == p;
            if (base > 0 || (base < 0 && whole))
                base = std::pow(base, p);
            else if (base == 0 && p >= 0)
                base = p > 0 ? 0.0 : 1.0;
            else
                m_note = base == 0 ? " (Division durch Null)" : " (keine Wurzel aus neg. Zahl)";
        }
        return base;
    }

    // Only one leading minus is taken; a second one reaches Factor and is refused there.
    double Signed()
    {
        if (Current() != '-')
            return Factor();
        Advance();
        return -Factor();
    }

    // Letters are compared upper-cased, so 'x' and 'sin' are taken. X gives x, and the other
    // listed letters give 0.
    double Factor()
    {
        const char c = Current();
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == ',')
            return Number();
        if (c == '(')
        {
            Advance();
            const double value = Expression();
            if (Current() != ')')
                Refuse();
            Advance();
            return value;
        }
        const char upper = char(std::toupper(static_cast<unsigned char>(c)));
        if (upper == 'X' || std::string("BFGHJKMNUV").find(upper) != std::string::npos)
        {
            Advance();
            return upper == 'X' ? m_x : 0.0;
        }
        // SINH and COSH are tried before SIN and COS, which would otherwise take their first three
        // letters.
        for (const char* name : {"ABS", "SQR", "SINH", "COSH", "SIN", "COS", "LN", "EXP", "INT"})
        {
            const std::size_t length = std::string(name).size();
            std::string here = m_text.substr(m_at, length);
            for (char& h : here)
                h = char(std::toupper(static_cast<unsigned char>(h)));
            if (here != name)
                continue;
            // Advance moves past the name's last character and any blanks, so "SQR 16" works. The
            // function takes one Factor only, so "SIN 2*X" is sin(2)*X.
            m_at += length - 1;
            Advance();
            return Apply(name, Factor());
        }
        Refuse();
    }

    // Both '.' and ',' become '.', and the "0" put in front lets ".5" and ",25" read as 0.5 and
    // 0.25.
    double Number()
    {
        const std::size_t start = m_at;
        std::string digits;
        bool separator = false;
        bool digit = false;
        for (bool first = true;; first = false)
        {
            const char c = Current();
            if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != ',')
                break;
            // A blank between two number characters refuses at the second one. In "1 2" the '2' is
            // at index 2, so the stop is 3.
            if (!first && m_text[m_at - 1] == ' ')
                Refuse(); // blanks inside a number
            if (c == '.' || c == ',')
            {
                if (separator)
                    Refuse();
                separator = true;
                digits += '.';
            }
            else
            {
                digit = true;
                digits += c;
            }
            Advance();
        }
        // A lone separator has no digit and is refused at the number's start, not after it.
        if (!digit)
            throw Stop{int(start) + 1};
        return std::strtod(("0" + digits).c_str(), nullptr);
    }

    // A domain error returns the argument unchanged with the note, so SQR(-4) gives -4. EXP counts
    // as one when a finite argument overflows. INT truncates toward zero.
    double Apply(const std::string& name, double v)
    {
        const auto domain = [&] {
            m_note = " (Ein Error wurde abgefangen)";
            return v;
        };
        if (name == "ABS")
            return std::fabs(v);
        if (name == "SQR")
            return v < 0 ? domain() : std::sqrt(v);
        if (name == "SINH")
            return std::sinh(v);
        if (name == "COSH")
            return std::cosh(v);
        if (name == "SIN")
            return std::sin(v);
        if (name == "COS")
            return std::cos(v);
        if (name == "LN")
            return v <= 0 ? domain() : std::log(v);
        if (name == "EXP")
            return std::isinf(std::exp(v)) && std::isfinite(v) ? domain() : std::exp(v);
        return std::trunc(v);
    }

    std::string m_text;
    std::size_t m_at = 0;
    double m_x;
    std::string m_note;
};

rc::Gen<std::string> Operand()
{
    // "X" appears twice, so x is drawn more often than any other operand; "B" is a letter that
    // reads 0.
    return rc::gen::element<std::string>("0", "1", "2", "7", "0.5", ",25", "12,5", "100", "3.75", "X", "x", "B", "X");
}

rc::Gen<std::string> WellFormed(int depth)
{
    if (depth == 0)
        return Operand();
    const auto inner = [depth] { return WellFormed(depth - 1); };
    // Pieces at one depth are joined without further checks, so "-" before an operand that already
    // starts with "-" gives "--", which the grammar refuses. The property holds either way.
    return rc::gen::oneOf(
        Operand(),
        rc::gen::apply([](const std::string& a, const std::string& op, const std::string& b) { return a + op + b; },
                       inner(), rc::gen::element<std::string>("+", "-", "*", "/", "^", " + ", " * "), inner()),
        rc::gen::map(inner(), [](const std::string& a) { return "(" + a + ")"; }),
        rc::gen::map(inner(), [](const std::string& a) { return "-" + a; }),
        rc::gen::apply([](const std::string& f, const std::string& a) { return f + "(" + a + ")"; },
                       rc::gen::element<std::string>("ABS", "SQR", "SIN", "sinh", "COS", "LN", "EXP", "INT"), inner()),
        rc::gen::apply([](const std::string& f, const std::string& a) { return f + " " + a; },
                       rc::gen::element<std::string>("SQR", "ln", "COSH"), Operand()));
}

// Any sequence of the grammar's tokens and a few that no rule takes.
rc::Gen<std::string> TokenSequence()
{
    // The list includes tokens no rule takes ("O", "**", "Q", "()"), and an empty sequence gives
    // an empty formula.
    return rc::gen::map(rc::gen::container<std::vector<std::string>>(rc::gen::element<std::string>(
                            "1", "2", "0", ".", ",", "5", "X", "+", "-", "*", "/", "^", "(", ")", " ", "SIN", "SQR",
                            "LN", "EXP", "ABS", "INT", "B", "O", "**", "()", "Q")),
                        [](const std::vector<std::string>& tokens) {
                            std::string text;
                            for (const std::string& token : tokens)
                                text += token;
                            return text;
                        });
}

// A well-formed formula with one token put in, or one character taken out.
rc::Gen<std::string> Damaged()
{
    return rc::gen::apply(
        [](const std::string& formula, std::size_t at, const std::string& token, bool remove) {
            // The place runs over size+1 spots, so a token can also be put at the very end.
            // Removing at that spot cannot happen, so the token is added instead.
            const std::size_t place = formula.empty() ? 0 : at % (formula.size() + 1);
            if (remove && place < formula.size())
                return formula.substr(0, place) + formula.substr(place + 1);
            return formula.substr(0, place) + token + formula.substr(place);
        },
        WellFormed(3), rc::gen::inRange<std::size_t>(0, 64),
        rc::gen::element<std::string>("*", "/", "^", "+", "(", ")", "()", " ", "-", "SIN", "."), rc::gen::arbitrary<bool>());
}

bool SameNumber(double a, double b)
{
    // NaN never equals itself, so two NaNs count as the same result. Every other value must match
    // exactly.
    return a == b || (std::isnan(a) && std::isnan(b));
}
} // namespace

RC_GTEST_PROP(FormulaGrammar, ParserAndSecondEvaluatorAgree, ())
{
    const std::string formula = *rc::gen::oneOf(WellFormed(4), TokenSequence(), Damaged());
    // The x values include 0 for "1/X", negatives for roots and logarithms, and small and large
    // magnitudes.
    const double x = *rc::gen::element(0.0, 1.0, -2.5, 3.0, 0.001, 100.0, -1.0);
    CFormulaParser parser;
    unsigned short position = 0;
    CString errorText;
    const double value = parser.Evaluate(CString(formula.c_str()), x, position, errorText);
    const GrammarEvaluator::Result expected = GrammarEvaluator::Evaluate(formula, x);
    RC_LOG() << "formula \"" << formula << "\" x=" << x << " parser " << value << " at " << position << " \""
             << std::string(errorText) << "\"; evaluator " << expected.value << " at " << expected.stop << " \""
             << expected.note << "\"" << std::endl;
    // Positions must agree for every formula. Value and note are compared only when the formula
    // was read whole, since a refused parser text also carries the position message.
    RC_ASSERT(int(position) == expected.stop);
    if (expected.stop == 0)
    {
        RC_ASSERT(SameNumber(value, expected.value));
        RC_ASSERT(std::string(errorText) == expected.note);
    }
}
