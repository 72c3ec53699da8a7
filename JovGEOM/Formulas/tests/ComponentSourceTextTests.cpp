// A component source as the component editor reads and rewrites it: the parameters and formulas
// it finds, what it keeps, the line ends it keeps, and texts that are no component source.
#include <Formulas/ComponentSourceText.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
// The sections of a generated source that the editor looks at, with the lines around them.
std::string Source(const std::string& eol)
{
    const char* lines[] = {
        "public ParameterStack BuildParameterStack(ParameterStack stackIn)",
        "{",
        "\tParameterStackUpdater paramUpdater = new ParameterStackUpdater(stackIn);",
        "\tparamUpdater.CreateDoubleParameter( \"L\", \"Length \\\"outer\\\" \\u00E9\", 100, 0);",
        "\tparamUpdater.CreateDoubleParameter( \"W\", \"Width\", 2.5e-05, 0);",
        "\treturn paramUpdater.UpdatedStack;",
        "}",
        "\t// free variables",
        "\tdouble L = stack.GetDoubleParameterValue(\"L\");",
        "\tdouble W = stack.GetDoubleParameterValue(\"W\");",
        "",
        "\t// formulas",
        "\tdouble half = L / 2;",
        "\tif (L > W) half = W;",
        "",
        "\tentities.Add(1, fTemp.AddSegment(ltCut, 0, 1, x0, y0, x1, y1 ) );",
    };
    std::string text;
    for (const char* line : lines)
        text += std::string(line) + eol;
    return text;
}
} // namespace

// Reads a source, writes it back unchanged, then edits a value, a description and the formulas and
// reads the result again, once for each kind of line end.
TEST(ComponentSourceText, ParametersAndFormulasAreReadAndWrittenBackInPlace)
{
    for (const std::string eol : {"\n", "\r\n"})
    {
        SCOPED_TRACE(eol.size());
        const std::string text = Source(eol);
        ComponentContents source;
        ASSERT_TRUE(ReadComponentSource(text, source));
        // Asserted rather than expected, because the lines below index both parameters.
        ASSERT_EQ(source.parameters.size(), 2u);
        EXPECT_EQ(source.parameters[0].name, "L");
        EXPECT_EQ(source.parameters[0].text, "Length \"outer\" \xC3\xA9");
        EXPECT_EQ(source.parameters[0].value, 100.0);
        EXPECT_EQ(source.parameters[1].value, 2.5e-05);
        // The tab, "double" and the final ";" are taken off, while a conditional line keeps its
        // words.
        EXPECT_EQ(source.formulas, (std::vector<std::string>{"half = L / 2", "if (L > W) half = W"}));
        // Formulas are joined with a bare '\n' whichever line end the source uses.
        EXPECT_EQ(ComponentFormulaText(source), "half = L / 2\nif (L > W) half = W");
        // Unchanged, the text is written as it was.
        EXPECT_EQ(RewriteComponentSource(text, source), text);

        source.parameters[0].value = 120.0;
        source.parameters[1].text = "Flap";
        // One formula takes the place of two, so the rewrite also has to remove a line.
        source.formulas = {"half = L / 3"};
        const std::string edited = RewriteComponentSource(text, source);
        ComponentContents again;
        ASSERT_TRUE(ReadComponentSource(edited, again));
        EXPECT_EQ(again.parameters[0].value, 120.0);
        EXPECT_EQ(again.parameters[1].text, "Flap");
        EXPECT_EQ(again.formulas, std::vector<std::string>{"half = L / 3"});
        // The tab, "double" and ";" are put back, and the empty line that ends the section follows
        // at once, so the old conditional line is gone.
        EXPECT_NE(edited.find("\tdouble half = L / 3;" + eol + eol), std::string::npos);
        EXPECT_NE(edited.find("AddSegment(ltCut"), std::string::npos);
        // The edited text has "\r\n" exactly when the text it came from had it.
        EXPECT_EQ(edited.find("\r\n") != std::string::npos, eol == "\r\n");
    }
}

TEST(ComponentSourceText, TextsThatAreNoComponentSourceAreRefused)
{
    // A valid beginning, so that the cases using it are refused for their parameter line and not
    // for a missing stack.
    const std::string stack = "public ParameterStack BuildParameterStack(ParameterStack stackIn)\n";
    const struct
    {
        const char* what;
        std::string text;
    } cases[] = {
        {"no parameter stack", "class Notes {}\n"},
        {"empty", ""},
        {"a literal without its end", stack + "\tparamUpdater.CreateDoubleParameter( \"L\", \"Len"},
        {"an escape it does not write", stack + "\tparamUpdater.CreateDoubleParameter( \"L\", \"a\\q\", 1, 0);\n"},
        {"a short unicode escape", stack + "\tparamUpdater.CreateDoubleParameter( \"L\", \"a\\u00\", 1, 0);\n"},
        {"a default that is no number", stack + "\tparamUpdater.CreateDoubleParameter( \"L\", \"a\", x, 0);\n"},
    };
    for (const auto& c : cases)
    {
        ComponentContents source;
        EXPECT_FALSE(ReadComponentSource(c.text, source)) << c.what;
    }
    // Escaping and unescaping must give the same bytes back. The first character takes four bytes
    // in UTF-8 and so lies above U+FFFF, more than a single four-digit escape can hold.
    std::string text;
    EXPECT_TRUE(UnescapeStringLiteral(EscapeStringLiteral("\xF0\x9F\x93\xA6 \t\\"), text));
    EXPECT_EQ(text, "\xF0\x9F\x93\xA6 \t\\");
}
