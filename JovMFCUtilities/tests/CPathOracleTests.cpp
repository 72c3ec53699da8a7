// The path rules checked against Python's Windows path implementation on the same inputs, for the
// operations where both are meant to agree.
#include <JovMFCUtilities/CPath.h>
#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <vector>

using nsPath::CPath;

namespace
{
// The operation and arguments go to the Python script, while our own result is already worked out
// when the case is built.
struct OracleCase
{
    std::string operation;
    std::vector<std::string> args;
    std::string ours;
};

// GetRoot keeps the final backslash, as in C:\, where splitdrive gives C: alone. The empty check
// is needed because a\b has no root and back() on an empty string is undefined.
std::string StripRoot(std::string root)
{
    if (!root.empty() && root.back() == '\\')
        root.pop_back();
    return root;
}

std::string RelativeWithoutDotPrefix(const std::string& target, const std::string& start)
{
    std::string r = CPath::FromStoredText(start).RelativePathTo(target.c_str(), true).Text();
    return r.rfind(".\\", 0) == 0 ? r.substr(2) : r;
}

std::vector<OracleCase> BuildCases()
{
    std::vector<OracleCase> cases;
    // Both helpers call the given function at once and store its result, so the cases hold no
    // reference to the lambdas.
    const auto one = [&](const char* op, const std::vector<std::string>& inputs,
                         const std::function<std::string(const std::string&)>& ours) {
        for (const std::string& in : inputs)
            cases.push_back({op, {in}, ours(in)});
    };
    const auto two = [&](const char* op, const std::vector<std::pair<std::string, std::string>>& inputs,
                         const std::function<std::string(const std::string&, const std::string&)>& ours) {
        for (const auto& in : inputs)
            cases.push_back({op, {in.first, in.second}, ours(in.first, in.second)});
    };

    // Only canonicalising is switched on, so neither variables nor quotes can affect the
    // comparison.
    one("normpath",
        {"C:\\a\\.\\b", "C:\\a\\b\\..\\c", "C:\\a\\..\\..\\b", "a\\b\\..\\..\\..\\c", "\\\\srv\\share\\a\\..\\b",
         "\\\\srv\\share\\..\\..\\x", "\\a\\..\\b", "C:a\\..\\b", "a\\..", "C:\\a\\..", "C:\\a\\.", "x\\.\\y\\.\\z",
         "C:\\a\\b\\..\\.hidden", "..\\..\\a\\..\\b", "C:\\Data Files\\.\\x.des"},
        [](const std::string& s) { return CPath(s, nsPath::epcCanonicalize).Text(); });
    one("anchor", {"C:\\a", "C:a", "C:\\", "\\\\srv\\share\\a", "\\\\srv\\share\\", "\\a", "a\\b", "D:\\x\\y"},
        [](const std::string& s) { return CPath::FromStoredText(s).ShellGetRoot(); });
    one("splitdrive", {"C:\\a", "C:a", "\\\\srv\\share\\dir", "\\\\srv\\share", "a\\b", "z:\\"},
        [](const std::string& s) { return StripRoot(CPath::FromStoredText(s).GetRoot()); });

    // One list feeds name, suffix and stem. GetExtension returns "gz" without the dot, so the
    // script's suffix answer has to come in that form.
    const std::vector<std::string> names = {"C:\\a\\b.tar.gz",
                                            "C:\\a\\b",
                                            "b.des",
                                            "\\\\srv\\share\\d\\x.png",
                                            "C:\\a.b\\c",
                                            "C:x.des",
                                            "dir\\file.with.many.dots.txt"};
    one("name", names, [](const std::string& s) { return CPath::FromStoredText(s).GetName(); });
    one("suffix", names, [](const std::string& s) { return CPath::FromStoredText(s).GetExtension(); });
    one("stem", names, [](const std::string& s) { return CPath::FromStoredText(s).GetTitle(); });
    one("dirname", {"C:\\a\\b", "C:\\a", "a\\b\\c", "a", "\\\\srv\\share\\a", "\\a", "C:\\a\\b\\", "C:x"},
        [](const std::string& s) { return CPath::FromStoredText(s).RemoveFileSpec().Text(); });

    // Each pair is target first, then start folder. For C:\x\y.txt from C:\a\b the answer climbs
    // two folders: ..\..\x\y.txt.
    two("relpath",
        {{"C:\\a\\c.txt", "C:\\a"},
         {"C:\\a\\b\\c.txt", "C:\\a"},
         {"C:\\x\\y.txt", "C:\\a\\b"},
         {"c:\\a\\d.txt", "C:\\A\\B"},
         {"C:\\a\\b\\c\\d.txt", "C:\\a\\b\\x\\y"},
         {"\\\\srv\\share\\b\\c", "\\\\srv\\share\\a"}},
        RelativeWithoutDotPrefix);
    // Whole components count, so C:\a and C:\ab share only C:\. Case is ignored in comparing, and
    // the spelling comes from the first path.
    two("commonpath",
        {{"C:\\a\\b", "C:\\a\\c"},
         {"C:\\a", "C:\\a\\b"},
         {"C:\\a", "C:\\ab"},
         {"a\\b", "a\\c"},
         {"C:\\A\\b", "c:\\a\\c"},
         {"C:\\a\\b\\c", "C:\\a\\b\\c\\d"}},
        [](const std::string& a, const std::string& b) {
            return CPath::FromStoredText(a).GetCommonPrefix(b.c_str()).Text();
        });
    // No second part starts with a backslash: Python's join would then restart at the root, while
    // Append puts it below the first path.
    two("join", {{"C:\\a", "b"}, {"C:\\a\\", "b"}, {"C:\\", "b"}, {"", "b"}, {"a", "b\\c"}, {"\\\\srv\\share", "x"}},
        [](const std::string& a, const std::string& b) {
            CPath p = CPath::FromStoredText(a);
            return p.Append(b.c_str()).Text();
        });
    return cases;
}
} // namespace

TEST(CPathOracle, AgreesWithPythonWindowsPaths)
{
    const std::vector<OracleCase> cases = BuildCases();
    TestSupport::ScopedTempDir dir;
    const std::filesystem::path input = dir.Path() / "cases.txt";
    {
        // Each case is one line with tabs between the fields, so no argument may contain a tab or
        // line break. The enclosing block closes the stream, which flushes the file before the
        // script reads it.
        std::ofstream out(input);
        for (const OracleCase& c : cases)
        {
            out << c.operation;
            for (const std::string& a : c.args)
                out << '\t' << a;
            out << '\n';
        }
    }
    const std::filesystem::path output = dir.Path() / "answers.txt";
    // Failure here ends the test, as there would be no answers worth comparing. The script path is
    // joined from adjacent literals, so the macro must expand to a string literal.
    ASSERT_EQ(TestSupport::RunProcess(
                  {TestSupport::Python3(), JOV_TEST_DATA_DIR "/path_oracle.py", input.string(), output.string()}),
              0);

    std::ifstream answers(output);
    std::string answer;
    size_t n = 0;
    for (const OracleCase& c : cases)
    {
        // Answers are matched by position, one line per case. An empty result, such as the dirname
        // of "a", still needs its own line, or every later answer would shift.
        ASSERT_TRUE(std::getline(answers, answer)) << "oracle gave " << n << " answers for " << cases.size();
        EXPECT_EQ(c.ours, answer) << c.operation << " [" << c.args[0] << (c.args.size() > 1 ? "] [" + c.args[1] : "")
                                  << "]";
        ++n;
    }
}
