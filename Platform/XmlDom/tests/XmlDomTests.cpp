/*
 * Checks the document, node and list wrappers through their public calls. Most tests load a short
 * text into the fixture's document, change it through node wrappers and compare the outcome,
 * either with what the wrappers read back or with what xmllint finds in a saved file, so that a
 * mistake shared by reading and writing still shows. Load has to come before Root(), and a wrapper
 * fetched before another Load stays with the earlier tree. The tests of saving also look at the
 * bytes, the mode and the folder around the file.
 */
#include <XmlDom/CXmlDocumentWrapper.h>
#include <XmlDom/CXmlNodeListWrapper.h>
#include <XmlDom/CXmlNodeWrapper.h>

#include <TestSupport/ScopedTempDir.h>
#include <TestSupport/XmlLint.h>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// Opened as binary, so that a byte-order mark and line ends are compared as they are on disk. A
// file that cannot be opened gives an empty string.
std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Drops blanks inside tags and texts as well, so "<a b" becomes "<ab". The result is only good for
// comparing two texts that should differ in layout alone.
std::string WithoutWhitespace(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            out += c;
    return out;
}

// The ids of a node's children, in order ("#" for a text, which has no attributes).
std::string ChildIds(const CXmlNodeWrapper& node)
{
    std::string ids;
    for (int i = 0; i < node.GetChildCount(); ++i)
    {
        std::string id = "#";
        try
        {
            // On a text GetAttribute throws before the assignment takes place, so id keeps its
            // "#".
            id = CXmlNodeWrapper(node.GetChildAt(i)).GetAttribute("id");
        }
        catch (const std::runtime_error&)
        {
        }
        ids += (ids.empty() ? "" : " ") + id;
    }
    return ids;
}

// GoogleTest builds a new fixture for each test, so no test sees the files or the tree of another.
class XmlDocument : public ::testing::Test
{
protected:
    // An ASSERT returns only from the function it stands in: after a failed load the calling test
    // is marked as failed but runs on.
    void Load(const std::string& text) { ASSERT_TRUE(document.LoadFromText(text)) << text; }
    CXmlNodeWrapper Root() const { return CXmlNodeWrapper(document.GetRootElement()); }
    // EXPECT instead of ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    std::filesystem::path SavePlain(const char* name)
    {
        const std::filesystem::path path = dir.Path() / name;
        EXPECT_TRUE(document.Save(path.string()));
        return path;
    }

    // Declared before the document, so it is destroyed after it.
    TestSupport::ScopedTempDir dir;
    CXmlDocumentWrapper document;
};
} // namespace

// Positions count every child, texts included; at or past the count, or negative, appends.
TEST_F(XmlDocument, InsertsBeforeTheChildAtThePositionOrAppends)
{
    struct Case
    {
        int index;
        const char* expected;
    };
    // The children are a, the text and b, so the count is 3. Position 1 lies before the text and 2
    // before b; 3, 4, 1000 and -1 are outside 0 to 2 and append.
    const Case cases[] = {
        {0, "new a # b"}, {1, "a new # b"},    {2, "a # new b"},  {3, "a # b new"},
        {4, "a # b new"}, {1000, "a # b new"}, {-1, "a # b new"},
    };
    for (const Case& c : cases)
    {
        // Loaded anew for each case, or the elements added by earlier cases would shift the
        // positions.
        Load("<r><e id='a'/>text<e id='b'/></r>");
        CXmlNodeWrapper root = Root();
        CXmlNodeWrapper added(root.InsertElementAt(c.index, "e"));
        added.SetAttribute("id", "new");
        EXPECT_EQ(ChildIds(root), c.expected) << "at " << c.index;
        EXPECT_EQ(root.GetChildCount(), 4) << "at " << c.index;
    }
}

// Appending at the count and inserting at 0, mixed: every child lands where its position says.
TEST_F(XmlDocument, ChildCountFollowsEveryInsertion)
{
    Load("<r/>");
    CXmlNodeWrapper root = Root();
    for (int i = 0; i < 6; ++i)
    {
        // Even steps append and odd ones insert at the front: 0, then 1 0, then 1 0 2, up to 5 3 1
        // 0 2 4 after six steps.
        CXmlNodeWrapper child(root.InsertElementAt(i % 2 ? 0 : root.GetChildCount(), "e"));
        child.SetAttribute("id", i);
    }
    // Position 3 holds the child 0 at this point, so mid lands between 1 and 0.
    CXmlNodeWrapper(root.InsertElementAt(3, "e")).SetAttribute("id", "mid");
    CXmlNodeWrapper last(root.InsertElementAt(root.GetChildCount(), "e"));
    last.SetAttribute("id", "t");
    last.SetText("text");
    EXPECT_EQ(ChildIds(root), "5 3 1 mid 0 2 4 t");
    // The text went under the last element and not under r: r still has eight children, at 0 to 7,
    // and the eighth has one of its own.
    EXPECT_EQ(CXmlNodeWrapper(root.GetChildAt(7)).GetChildCount(), 1);
    EXPECT_FALSE(root.GetChildAt(8));
    EXPECT_FALSE(root.GetChildAt(-1));
}

// Insertions, reads and removals at scattered and clustered positions of a long parent, against
// a plain list: the places kept between searches never send a child elsewhere.
TEST_F(XmlDocument, LongParentsKeepEveryChildWhereItsPositionSays)
{
    Load("<r/>");
    CXmlNodeWrapper root = Root();
    // The model: the ids in the order the children should have. Each change to the tree is made
    // here too.
    std::vector<std::string> expected;
    uint32_t state = 7u;
    // A linear congruential generator with a fixed start, so each run makes the same steps and a
    // failure can be repeated. The unsigned product wraps by definition. The low eight bits are
    // dropped because they repeat after short periods. bound must not be 0.
    auto next = [&state](uint32_t bound) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % bound;
    };
    // Three regions filled in turn, as an animation's sources, samplers and channels are.
    int regions[3] = {0, 0, 0};
    for (int step = 0; step < 3000; ++step)
    {
        // Of ten actions, 0 to 5 insert at the end of a region, 6 and 7 insert anywhere including
        // the end, 8 reads one child, and 9 reads it and then removes it.
        const uint32_t action = next(10);
        const int size = static_cast<int>(expected.size());
        int index = 0;
        if (action < 6)
        {
            const int region = step % 3;
            // The regions lie one after the other: with 3 children in the first and 2 in the
            // second, the next ones go to 3 and 5, and the third region appends at size.
            index = region == 0 ? regions[0] : region == 1 ? regions[0] + regions[1] : size;
            ++regions[region];
        }
        else if (action < 8)
            index = static_cast<int>(next(static_cast<uint32_t>(size) + 1));
        else if (size > 0)
        {
            const int at = static_cast<int>(next(static_cast<uint32_t>(size)));
            // The read comes before a removal, so a search that starts from a wrongly kept place
            // is noticed at the step where it happens.
            ASSERT_EQ(CXmlNodeWrapper(root.GetChildAt(at)).GetAttribute("id"), expected[at]) << "step " << step;
            if (action == 9)
            {
                // The child is looked up a second time, now close to the place just found.
                ASSERT_TRUE(CXmlNodeWrapper(root.GetChildAt(at)).Remove());
                expected.erase(expected.begin() + at);
                // A removal at a random place may have hit any region, so their lengths no longer
                // hold. The first two start again at the front, with all that is left counted to
                // the third.
                regions[0] = regions[1] = 0;
                regions[2] = static_cast<int>(expected.size());
            }
            // Reads and removals insert nothing. While the list is empty, actions 8 and 9 do not
            // get here: they go on below and insert at 0.
            continue;
        }
        const std::string id = std::to_string(step);
        CXmlNodeWrapper(root.InsertElementAt(index, "e")).SetAttribute("id", id);
        expected.insert(expected.begin() + std::min(index, size), id);
        // A scattered insertion breaks up the regions just as a removal does.
        if (action >= 6)
        {
            regions[0] = regions[1] = 0;
            regions[2] = static_cast<int>(expected.size());
        }
    }
    // Checked before the ids, so that a wrong count is reported as such and not as a long
    // difference between two strings.
    ASSERT_EQ(root.GetChildCount(), static_cast<int>(expected.size()));
    std::string ids;
    for (const std::string& id : expected)
        ids += (ids.empty() ? "" : " ") + id;
    // Reads the children from first to last, so each position is compared once more after all the
    // changes.
    EXPECT_EQ(ChildIds(root), ids);
}

TEST_F(XmlDocument, AChildTakesItsParentsNamespaceWithoutADeclarationOfItsOwn)
{
    Load("<?xml version=\"1.0\" encoding=\"utf-8\"?><doc xmlns=\"urn:jov:test\" version=\"1\"><a/></doc>");
    CXmlNodeWrapper root = Root();
    // The new element is named without a prefix or namespace, and unit goes one level deeper, so
    // the namespace has to reach past the direct child.
    CXmlNodeWrapper child(root.InsertElementAt(root.GetChildCount(), "asset"));
    CXmlNodeWrapper(child.InsertElementAt(0, "unit")).SetAttribute("name", "mm");
    const std::filesystem::path path = SavePlain("ns.xml");

    const std::string text = ReadBytes(path);
    EXPECT_NE(text.find("<asset><unit name=\"mm\"/></asset>"), std::string::npos) << text;
    // The search starts at asset, since the declaration on doc itself is expected. A second one
    // further on would mean that a child repeated it.
    EXPECT_EQ(text.find("xmlns", text.find("<asset")), std::string::npos) << text;
    // The text alone does not prove the namespace, so another parser resolves it.
    const auto uri =
        TestSupport::XmlLintXPath(path, "namespace-uri(" + TestSupport::AnyNamespace("doc/asset/unit") + ")");
    EXPECT_EQ(uri.status, 0) << uri.output;
    EXPECT_EQ(uri.output, "urn:jov:test");

    // Under a prefixed parent the child is in the prefix's namespace.
    Load("<p:doc xmlns:p=\"urn:jov:p\"/>");
    // The document has no default namespace here: written as plain "part", the element would be in
    // none at all. The query goes by depth, so it finds the element whatever prefix it got.
    CXmlNodeWrapper(Root().InsertElementAt(0, "part"));
    const auto prefixed = TestSupport::XmlLintXPath(SavePlain("p.xml"), "namespace-uri(/*/*)");
    EXPECT_EQ(prefixed.output, "urn:jov:p");
}

TEST_F(XmlDocument, AttributesAreReplacedAndNumbersWrittenSigned)
{
    Load("<r/>");
    CXmlNodeWrapper root = Root();
    root.SetAttribute("size", "1");
    root.SetAttribute("name", -5);
    // Set a second time after name was added: the saved order below, size before name, shows that
    // the value was replaced in its place and not removed and appended.
    root.SetAttribute("size", "2");
    // The lowest 32-bit value has no positive counterpart in its type, so a conversion that
    // negates first would get it wrong.
    root.SetAttribute("big", INT32_MIN);
    EXPECT_EQ(root.GetAttribute("size"), "2");
    EXPECT_EQ(root.GetAttribute("name"), "-5");
    EXPECT_EQ(root.GetAttribute("missing"), "");
    const auto attributes = TestSupport::XmlLintXPath(SavePlain("a.xml"), "/r/@*");
    EXPECT_EQ(attributes.output, " size=\"2\"\n name=\"-5\"\n big=\"-2147483648\"");
}

// Texts that XML must escape, and UTF-8, read back unchanged by another parser.
TEST_F(XmlDocument, TextsAndAttributesSurviveEscaping)
{
    // Tab and newline matter most in the attribute: a parser turns them into blanks unless they
    // were written as character references.
    const std::string hostile = "a&b<c>d\"e'f\tg\nh Boîte €";
    Load("<r><t/></r>");
    CXmlNodeWrapper root = Root();
    root.SetAttribute("v", hostile);
    CXmlNodeWrapper(root.GetChildAt(0)).SetText(hostile);
    // Both ways of saving are checked, since the indented one must not add blanks to the text
    // inside t.
    for (const bool indented : {false, true})
    {
        const std::filesystem::path path = dir.Path() / (indented ? "i.xml" : "p.xml");
        ASSERT_TRUE(indented ? document.SaveIndented(path.string()) : document.Save(path.string()));
        EXPECT_EQ(TestSupport::XmlLintXPath(path, "string(/r/@v)").output, hostile) << indented;
        EXPECT_EQ(TestSupport::XmlLintXPath(path, "string(/r/t)").output, hostile) << indented;
    }
}

TEST_F(XmlDocument, SetTextReplacesOneTextAndRefusesToDropNodes)
{
    // One element for each case: a is empty, b holds one text, c an element, and d a text, a
    // comment and another text.
    Load("<r><a/><b>old</b><c><x/></c><d>1<!--c-->2</d></r>");
    CXmlNodeWrapper root = Root();
    CXmlNodeWrapper a(root.SelectNode("a"));
    a.SetText("new");
    // The second call must replace the text of the first; the count of 1 below would be 2 if it
    // were added.
    a.SetText("newer");
    CXmlNodeWrapper b(root.SelectNode("b"));
    b.SetText("replaced");
    EXPECT_EQ(a.GetChildCount(), 1);
    EXPECT_EQ(b.GetChildCount(), 1);
    // One text cannot stand for these children without losing x in c or the comment in d, so the
    // call throws.
    EXPECT_THROW(CXmlNodeWrapper(root.SelectNode("c")).SetText("t"), std::logic_error);
    EXPECT_THROW(CXmlNodeWrapper(root.SelectNode("d")).SetText("t"), std::logic_error);
    const std::filesystem::path path = SavePlain("t.xml");
    EXPECT_EQ(TestSupport::XmlLintXPath(path, "string(/r/a)").output, "newer");
    EXPECT_EQ(TestSupport::XmlLintXPath(path, "string(/r/b)").output, "replaced");
    // The refused call must have left c as it was, with x still in it.
    EXPECT_EQ(TestSupport::XmlLintXPath(path, "count(/r/c/x)").output, "1");
}

// The writers find their sections by bare names although the skeleton puts everything into a
// default namespace.
TEST_F(XmlDocument, BareNamesSelectChildrenInTheDefaultNamespace)
{
    // Three lib elements, of which two are children of doc and the third lies inside the second.
    Load("<doc xmlns=\"urn:jov:test\"><lib id=\"1\"/><other/><lib id=\"2\"><lib id=\"3\"/></lib></doc>");
    CXmlNodeWrapper root = Root();
    EXPECT_EQ(CXmlNodeWrapper(root.SelectNode("lib")).GetAttribute("id"), "1");
    // A bare name looks at direct children only, so the nested lib with id 3 is not counted.
    CXmlNodeListWrapper all(root.SelectNodes("lib"));
    ASSERT_EQ(all.GetCount(), 2);
    EXPECT_EQ(CXmlNodeWrapper(all.GetItem(1)).GetAttribute("id"), "2");
    EXPECT_FALSE(all.GetItem(2));
    EXPECT_FALSE(all.GetItem(-1));
    // The leading "//" searches the whole document and so finds the nested one too.
    EXPECT_EQ(CXmlNodeListWrapper(root.SelectNodes("//lib")).GetCount(), 3);
    EXPECT_FALSE(root.SelectNode("missing"));
    EXPECT_EQ(CXmlNodeListWrapper(root.SelectNodes("missing")).GetCount(), 0);
    // A query that does not compile is no error, only nothing found.
    EXPECT_FALSE(root.SelectNode("lib[@id="));
    // The result itself is empty, and a list made from it still answers with a count of 0.
    EXPECT_FALSE(root.SelectNodes("]"));
    EXPECT_EQ(CXmlNodeListWrapper(root.SelectNodes("]")).GetCount(), 0);
}

TEST_F(XmlDocument, NamesThatAreNoXmlNamesAreRefused)
{
    // The prefix is declared because xsi:type is used below, and the saved file is read by a
    // parser that knows namespaces.
    Load("<r xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"/>");
    CXmlNodeWrapper root = Root();
    // IsXmlName refuses each of these: nothing at all, a wrong first character, a character no
    // name may hold, or a colon at an end or used twice.
    for (const char* name : {"", "1st", "-a", ".a", "a b", "a<b", "a>", "a&b", ":a", "a:", "a:b:c", "a\"b", "a=b"})
    {
        EXPECT_THROW(root.InsertElementAt(0, name), std::invalid_argument) << name;
        EXPECT_THROW(root.SetAttribute(name, "v"), std::invalid_argument) << name;
    }
    for (const char* name : {"a", "_a", "a-b.c_1", "xsi:type", "Boîte", "n_Straße"})
    {
        EXPECT_TRUE(root.InsertElementAt(0, name)) << name;
        EXPECT_NO_THROW(root.SetAttribute(name, "v")) << name;
    }
    // One element for each of the six accepted names; a refused insertion that had left something
    // behind would raise the number.
    EXPECT_EQ(TestSupport::XmlLintXPath(SavePlain("names.xml"), "count(/r/*)").output, "6");
}

TEST_F(XmlDocument, EmptyWrappersAnswerNothingButRefuseToBeWritten)
{
    CXmlNodeWrapper empty;
    EXPECT_EQ(empty.GetChildCount(), 0);
    EXPECT_FALSE(empty.GetChildAt(0));
    EXPECT_EQ(empty.GetAttribute("a"), "");
    EXPECT_FALSE(empty.SelectNode("a"));
    EXPECT_FALSE(empty.SelectNodes("a"));
    // SetText is the exception among the writing calls here: on an empty wrapper it does nothing,
    // while insertions and attributes throw.
    EXPECT_NO_THROW(empty.SetText("t"));
    EXPECT_THROW(empty.InsertElementAt(0, "a"), std::invalid_argument);
    EXPECT_THROW(empty.SetAttribute("a", "v"), std::invalid_argument);
    // The overload for numbers is a separate function, so it is checked on its own.
    EXPECT_THROW(empty.SetAttribute("a", 1), std::invalid_argument);
    CXmlNodeListWrapper none;
    EXPECT_EQ(none.GetCount(), 0);
    EXPECT_FALSE(none.GetItem(0));

    // A text has no attributes and holds no element.
    Load("<r>text</r>");
    CXmlNodeWrapper text(Root().GetChildAt(0));
    // Setting an attribute on a text is passed over, but reading one throws. ChildIds relies on
    // that to tell texts from elements.
    EXPECT_NO_THROW(text.SetAttribute("a", "v"));
    EXPECT_THROW(text.GetAttribute("a"), std::runtime_error);
    EXPECT_THROW(text.InsertElementAt(0, "a"), std::runtime_error);
    // On a text node the call changes that text itself instead of adding a child.
    text.SetText("other");
    EXPECT_EQ(TestSupport::XmlLintXPath(SavePlain("text.xml"), "string(/r)").output, "other");
}

TEST_F(XmlDocument, TextThatIsNotOneDocumentLeavesAnEmptyDocument)
{
    // In turn: nothing, an element left open, a wrong end tag, two document elements, a text
    // without an element, and a tag that is cut off.
    for (const char* text : {"", "<r>", "<r></s>", "<a/><b/>", "just text", "<r a='1'"})
    {
        // A good document comes first each time, so that a failed load which kept the old tree
        // would show up as a root element.
        Load("<old/>");
        EXPECT_FALSE(document.LoadFromText(text)) << text;
        // A failed load empties the document but does not invalidate the wrapper, which can load
        // again.
        EXPECT_TRUE(document.IsValid());
        EXPECT_FALSE(document.GetRootElement()) << text;
    }
    // Whitespace between elements is no node.
    Load("<r>\n\t<a/>\n\t<b/>\n</r>");
    // With the blanks kept as texts the count would be 5: three runs of whitespace around a and b.
    EXPECT_EQ(Root().GetChildCount(), 2);
}

// A node keeps its tree: it outlives a reload and its document without dangling (ASan checks).
TEST(XmlNodeLifetime, NodesOutliveTheirDocument)
{
    // Declared outside the block, so it still exists after the document wrapper is gone.
    CXmlNodeWrapper kept;
    {
        CXmlDocumentWrapper document;
        ASSERT_TRUE(document.LoadFromText("<r><a/></r>"));
        kept = CXmlNodeWrapper(document.GetRootElement());
        // The reload gives the document a new tree; kept still sees the old one with its single
        // child.
        ASSERT_TRUE(document.LoadFromText("<other/>"));
        EXPECT_EQ(kept.GetChildCount(), 1);
    }
    CXmlNodeWrapper copy = kept;
    // Both wrappers stand for the same node: the element added through copy and the attribute set
    // through kept are each seen through the other.
    copy.InsertElementAt(0, "b");
    kept.SetAttribute("x", "1");
    EXPECT_EQ(kept.GetChildCount(), 2);
    EXPECT_EQ(copy.GetAttribute("x"), "1");
}

TEST_F(XmlDocument, IndentedSaveIsThePlainDocumentReindentedWithAByteOrderMark)
{
    // The text has no whitespace between elements, so any line break or tab in the saved file
    // comes from the save. The encoding is given in capitals here, and the save is expected to
    // write it in small letters.
    Load("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Job xmlns=\"urn:jov:test\" a=\"1\"><Pathes/><Tasks><Task id=\"T\">"
         "<Inputs><PathRef pathID=\"F\"/></Inputs><!--note--><Text>x &amp; y</Text></Task></Tasks></Job>");
    const std::filesystem::path plain = SavePlain("plain.xml");
    const std::filesystem::path indented = dir.Path() / "indented.xml";
    ASSERT_TRUE(document.SaveIndented(indented.string()));

    const std::string bytes = ReadBytes(indented);
    ASSERT_GE(bytes.size(), 3u);
    // These three bytes are the UTF-8 byte-order mark.
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(bytes.find("encoding=\"utf-8\""), std::string::npos);
    // One tab for each level: Job has none, Tasks one and Task two.
    EXPECT_NE(bytes.find("\n\t\t<Task id=\"T\">\n"), std::string::npos) << bytes;
    // The plain save has to start with the declaration itself, without the mark.
    EXPECT_NE(ReadBytes(plain).substr(0, 5), "\xEF\xBB\xBF<?");
    const auto formatted = TestSupport::XmlLintFormat(plain);
    ASSERT_EQ(formatted.status, 0) << formatted.output;
    // The byte-order mark is cut off first, as xmllint's formatted text has none. The layouts may
    // differ, but tags, values and order have to agree.
    EXPECT_EQ(WithoutWhitespace(bytes.substr(3)), WithoutWhitespace(formatted.output));
}

TEST_F(XmlDocument, SavesIntoAMissingFolderFail)
{
    Load("<r/>");
    // The folder in the path does not exist, so no file can be made there.
    const std::string path = (dir.Path() / "missing" / "r.xml").string();
    EXPECT_FALSE(document.SaveIndented(path));
    EXPECT_FALSE(document.Save(path));
    EXPECT_FALSE(document.Save(""));
    // A save that fails must not have created the folder on its way.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "missing"));
}

// The child may write at most 4 KiB per file, so the save fails part-way.
TEST_F(XmlDocument, AFailedWriteLeavesThePreviousFileByteIdentical)
{
    // Each item takes at least the 13 bytes of <item n="0"/>, so 2000 of them come to 26000 bytes
    // or more, well past the limit of 4096.
    Load("<r/>");
    CXmlNodeWrapper root = Root();
    for (int i = 0; i < 2000; ++i)
        CXmlNodeWrapper(root.InsertElementAt(root.GetChildCount(), "item")).SetAttribute("n", i);
    const std::filesystem::path path = dir.Path() / "doc.xml";
    // Short and recognisable, so a file that was overwritten or cut is told from one left alone.
    const std::string before = "<?xml version=\"1.0\"?><previous/>";
    std::ofstream(path, std::ios::binary) << before;
    for (const bool indented : {false, true})
    {
        // The limit counts for a whole process, and an ordinary user cannot raise the hard limit
        // again, so only a child process gets it. The child has its own copy of the document.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            // By default this signal ends the process when a file grows past the limit. Ignored,
            // it lets the write return an error, which is the case the save has to handle.
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{4096, 4096};
            setrlimit(RLIMIT_FSIZE, &limit);
            const bool saved = indented ? document.SaveIndented(path.string()) : document.Save(path.string());
            // _exit runs no destructors and no exit handlers, so the child does not touch the
            // fixture's folder or report test results. Code 0 stands for the wanted outcome, a
            // save that returned false.
            _exit(saved ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A child ended by a signal has no exit code, and would otherwise be taken for one that
        // handled the error.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the save claimed success; indented: " << indented;
        EXPECT_EQ(ReadBytes(path), before);
        // Only doc.xml may be in the folder; a second entry would be a temporary file left behind.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()),
                  1);
    }
    // Without the limit the same save replaces the file.
    ASSERT_TRUE(document.SaveIndented(path.string()));
    EXPECT_EQ(TestSupport::XmlLintXPath(path, "count(/r/item)").output, "2000");
}

TEST_F(XmlDocument, SavesKeepTheModeOfTheFileTheyReplaceOrMakeItOwnerOnly)
{
    Load("<r/>");
    const std::filesystem::path path = dir.Path() / "m.xml";
    namespace fs = std::filesystem;
    // Asks by path on each call: a save that renames puts another file there, so an earlier answer
    // would not count.
    const auto mode = [&] { return fs::status(path).permissions() & fs::perms::mask; };
    ASSERT_TRUE(document.Save(path.string()));
    // A new file gets exactly this mode, whatever umask the tests run under.
    EXPECT_EQ(mode(), fs::perms(0644));
    // Differs from both 0644 and 0600, so a mode that was kept cannot be mistaken for one of the
    // defaults.
    fs::permissions(path, fs::perms(0640));
    ASSERT_TRUE(document.SaveIndented(path.string()));
    EXPECT_EQ(mode(), fs::perms(0640));
    // The request for owner-only access wins over the mode of the file that is there.
    ASSERT_TRUE(document.SaveIndented(path.string(), EXmlFileAccess::OwnerOnly));
    EXPECT_EQ(mode(), fs::perms(0600));
}

// A removed node leaves the count, the saved text and the queries, and its wrappers stay usable.
TEST_F(XmlDocument, RemovedNodesLeaveTheDocumentButNotTheirWrappers)
{
    Load("<r><e id='a'><k/></e>text<e id='b'/></r>");
    CXmlNodeWrapper root = Root();
    // Taken before the removal, so that the same wrapper can be used after it.
    CXmlNodeWrapper a(root.GetChildAt(0));
    EXPECT_EQ(root.GetChildCount(), 3);
    EXPECT_TRUE(a.Remove());
    EXPECT_EQ(ChildIds(root), "# b");
    EXPECT_FALSE(root.SelectNode("e[@id='a']"));
    // Compares the whole text, so the element under which removed nodes are kept would be noticed
    // if a save wrote it.
    EXPECT_EQ(WithoutWhitespace(ReadBytes(SavePlain("plain.xml"))),
              WithoutWhitespace("<?xml version=\"1.0\" encoding=\"utf-8\"?><r>text<e id=\"b\"/></r>"));
    // The removed element still has its attribute and its child k, and can still be changed.
    EXPECT_EQ(a.GetAttribute("id"), "a");
    EXPECT_EQ(a.GetChildCount(), 1);
    a.SetAttribute("id", "still");
    // Inserting at 0 after a removal shows that positions are counted without the removed element.
    CXmlNodeWrapper(root.InsertElementAt(0, "e")).SetAttribute("id", "c");
    EXPECT_EQ(ChildIds(root), "c # b");
    // The document element and empty wrappers stay.
    EXPECT_FALSE(root.Remove());
    EXPECT_FALSE(CXmlNodeWrapper().Remove());
    // The three are c, the text and b: the refused removal of the document element changed
    // nothing.
    EXPECT_EQ(CXmlNodeWrapper(document.GetRootElement()).GetChildCount(), 3);
}

// The reading operations answer empty where the node, attribute or index is missing.
TEST_F(XmlDocument, ReadingAnswersEmptyWhereNothingIsThere)
{
    // The children of r are a, a text, a CDATA section and e, at 0 to 3.
    Load("<p:r xmlns:p='urn:p' a='1' p:b='2'><a>one<b>two</b><!--c--></a>three<![CDATA[<x>]]><e/></p:r>");
    const CXmlNodeWrapper root = Root();
    EXPECT_TRUE(root.IsValid());
    // An element gives its name without the prefix, while the attribute below keeps its own as
    // "p:b".
    EXPECT_EQ(root.GetName(), "r");
    // All texts below the node are joined in order, nested ones and CDATA included; the comment in
    // a adds nothing.
    EXPECT_EQ(root.GetText(), "onetwothree<x>");
    EXPECT_EQ(CXmlNodeWrapper(root.SelectNode("a")).GetXML(), "<a>one<b>two</b><!--c--></a>");
    // The namespace declaration counts as an attribute: xmlns:p, a and p:b, at 0 to 2.
    EXPECT_EQ(root.GetAttribCount(), 3);
    EXPECT_EQ(root.GetAttribName(2), "p:b");
    EXPECT_EQ(root.GetAttribValue(2), "2");
    // The index just past the last attribute, and one before the first.
    for (int index : {3, -1})
    {
        EXPECT_EQ(root.GetAttribName(index), "") << index;
        EXPECT_EQ(root.GetAttribValue(index), "") << index;
    }
    EXPECT_EQ(root.GetValue("a"), "1");
    EXPECT_EQ(root.GetValue("missing"), "");

    struct Case
    {
        int child;
        const char* name;
        const char* type;
        const char* text;
    };
    for (const Case& c : {Case{0, "a", "element", "onetwo"}, Case{1, "#text", "text", "three"},
                          Case{2, "#cdata-section", "cdatasection", "<x>"}, Case{3, "e", "element", ""}})
    {
        const CXmlNodeWrapper child(root.GetChildAt(c.child));
        EXPECT_EQ(child.GetName(), c.name) << c.child;
        EXPECT_EQ(child.GetTypeString(), c.type) << c.child;
        EXPECT_EQ(child.GetText(), c.text) << c.child;
        EXPECT_EQ(child.GetValue("a"), "") << c.child; // a text has no attributes: no throw
        EXPECT_EQ(child.GetAttribCount(), 0) << c.child;
    }
    EXPECT_FALSE(root.GetChildAt(root.GetChildCount()));

    // Relatives; the document element's parent is the document.
    const CXmlNodeWrapper a(root.GetChildAt(0));
    EXPECT_FALSE(a.GetPrevSibling());
    EXPECT_EQ(CXmlNodeWrapper(a.GetNextSibling()).GetText(), "three");
    EXPECT_EQ(CXmlNodeWrapper(CXmlNodeWrapper(root.GetChildAt(3)).GetPrevSibling()).GetText(), "<x>");
    EXPECT_FALSE(CXmlNodeWrapper(root.GetChildAt(3)).GetNextSibling());
    EXPECT_EQ(CXmlNodeWrapper(a.GetParent()).GetName(), "r");
    // The step above the document element gives a node of its own kind and not an empty result.
    EXPECT_EQ(CXmlNodeWrapper(root.GetParent()).GetTypeString(), "document");

    const CXmlNodeWrapper empty;
    EXPECT_FALSE(empty.IsValid());
    for (const std::string& text : {empty.GetName(), empty.GetTypeString(), empty.GetText(), empty.GetXML(),
                                    empty.GetValue("a"), empty.GetAttribName(0), empty.GetAttribValue(0)})
        EXPECT_EQ(text, "");
    EXPECT_EQ(empty.GetAttribCount(), 0);
    EXPECT_FALSE(empty.GetParent());
    EXPECT_FALSE(empty.GetNextSibling());
    EXPECT_FALSE(empty.GetPrevSibling());
    // Unlike the reads above, this one throws, since an empty wrapper has no document to give.
    EXPECT_THROW(empty.GetParentDocument(), std::invalid_argument);
}

TEST_F(XmlDocument, SetValueWritesEachKindInItsFormatAndReplacesTheAttribute)
{
    Load("<r/>");
    CXmlNodeWrapper root = Root();
    root.SetValue("bool", true);
    root.SetValue("no", false);
    root.SetValue("double", 1.5);
    root.SetValue("float", 0.25f);
    // The cast chooses the overload for 16 bits; a plain -2 would be an int.
    root.SetValue("short", static_cast<int16_t>(-2));
    // Written as a difference because 2147483648 does not fit into a 32-bit int, and the minus
    // sign would only be applied to it afterwards.
    root.SetValue("int", static_cast<int32_t>(-2147483647 - 1));
    // A string literal converts to bool more readily than to std::string, so the expected text
    // also shows that it did not end up in the overload for bool.
    root.SetValue("text", "a \"b\" <c>");
    root.SetValue("string", std::string("s"));
    root.SetValue("bool", false); // replaced, not added
    // Nine calls but eight attributes: the last call changed "bool" from its first value and left
    // it in first place. Fractions have six decimals.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"bool", "False"}, {"no", "False"},        {"double", "1.500000"},  {"float", "0.250000"},
        {"short", "-2"},   {"int", "-2147483648"}, {"text", "a \"b\" <c>"}, {"string", "s"}};
    ASSERT_EQ(root.GetAttribCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < root.GetAttribCount(); ++i)
    {
        EXPECT_EQ(root.GetAttribName(i), expected[static_cast<std::size_t>(i)].first);
        EXPECT_EQ(root.GetAttribValue(i), expected[static_cast<std::size_t>(i)].second);
    }
    EXPECT_EQ(TestSupport::XmlLintXPath(SavePlain("values.xml"), "string(/r/@double)").output, "1.500000");
    EXPECT_THROW(CXmlNodeWrapper().SetValue("a", true), std::invalid_argument);
}

// Elements and copies land where their reference says; a node from another document is copied.
TEST_F(XmlDocument, InsertionsBeforeAfterAndOfNodesLandInTheirPlace)
{
    Load("<r><a/><b/></r>");
    CXmlNodeWrapper root = Root();
    const CXmlNodeWrapper a(root.GetChildAt(0));
    const CXmlNodeWrapper b(root.GetChildAt(1));
    // From a b this gives a b c; the next two calls make it first a b c and then first a a2 b c.
    EXPECT_EQ(CXmlNodeWrapper(root.InsertAfter(b, "c")).GetName(), "c"); // after the last: appended
    root.InsertBefore(a, "first");
    root.InsertAfter(a, "a2");
    EXPECT_EQ(root.GetXML(), "<r><first/><a/><a2/><b/><c/></r>");
    // Without a valid reference there is no place to insert at, so the result is empty and nothing
    // is added.
    EXPECT_FALSE(root.InsertBefore(CXmlNodeWrapper(), "x"));
    EXPECT_FALSE(CXmlNodeWrapper(a).InsertAfter(b, "x")); // b is no child of a

    CXmlDocumentWrapper other;
    ASSERT_TRUE(other.LoadFromText("<o><n k='v'><m>t</m></n></o>"));
    const CXmlNodeWrapper n(CXmlNodeWrapper(other.GetRootElement()).GetChildAt(0));
    const CXmlNodeWrapper copy(root.InsertNode(0, n));
    // The same node goes in twice, at the front and at the end, so the five children become seven.
    const CXmlNodeWrapper appended(root.InsertNode(root.GetChildCount(), n));
    EXPECT_EQ(root.GetChildCount(), 7);
    EXPECT_EQ(root.GetXML(), "<r><n k=\"v\"><m>t</m></n><first/><a/><a2/><b/><c/><n k=\"v\"><m>t</m></n></r>");
    // Copies: the other document keeps its node, and changing the copy leaves it alone.
    CXmlNodeWrapper(copy).SetValue("k", "changed");
    EXPECT_EQ(n.GetValue("k"), "v");
    // The source still has n with its old value, which a move or a shared node would not leave.
    EXPECT_EQ(other.GetXML(), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<o><n k=\"v\"><m>t</m></n></o>");

    // InsertAfter with a node of this document moves it; an ancestor or the document element
    // cannot move under its own child.
    const CXmlNodeWrapper c(root.SelectNode("c"));
    // c already belongs to this tree, so it changes its place and the count stays at 7.
    EXPECT_TRUE(root.InsertAfter(a, c));
    EXPECT_EQ(root.GetChildCount(), 7);
    EXPECT_EQ(CXmlNodeWrapper(a.GetNextSibling()).GetName(), "c");
    CXmlNodeWrapper m(CXmlNodeWrapper(copy).GetChildAt(0));
    m.InsertElementAt(0, "deep");
    // m lies below both root and copy: moving either of them there would cut a loop off from the
    // tree, so both calls return an empty result.
    EXPECT_FALSE(CXmlNodeWrapper(copy).InsertAfter(m, root));
    EXPECT_FALSE(CXmlNodeWrapper(copy).InsertAfter(m, copy));
    // A copy of an ancestor into its own descendant is a copy of the tree as it was.
    ASSERT_TRUE(m.InsertNode(-1, copy));
    // The copy was taken before it was put in: the inner m has deep and the text, but no further n
    // inside it.
    EXPECT_EQ(m.GetXML(), "<m><deep/>t<n k=\"changed\"><m><deep/>t</m></n></m>");
    // The 14 are r, its five small children, six in the first n (n, m and deep, once outside and
    // once in the copy) and two in the last.
    EXPECT_EQ(TestSupport::XmlLintXPath(SavePlain("moved.xml"), "count(//*)").output, "14");
    EXPECT_THROW(CXmlNodeWrapper().InsertNode(0, n), std::invalid_argument);
}

TEST_F(XmlDocument, RemoveAndReplaceTakeOnlyChildrenOfTheirNode)
{
    Load("<r><a><x/></a><b/><c/><a><x/><x/></a></r>");
    CXmlNodeWrapper root = Root();
    const CXmlNodeWrapper b(root.SelectNode("b"));
    // The first a is a sibling of b and not its parent, so nothing is removed.
    EXPECT_FALSE(CXmlNodeWrapper(root.SelectNode("a")).RemoveNode(b));
    EXPECT_EQ(root.GetChildCount(), 4);
    const CXmlNodeWrapper removed(root.RemoveNode(b));
    ASSERT_TRUE(removed.IsValid());
    // The node is still held in the document, but its wrapper has to show it as standing alone,
    // without parent or sibling.
    EXPECT_FALSE(removed.GetParent());
    EXPECT_FALSE(removed.GetNextSibling());
    EXPECT_EQ(root.GetChildCount(), 3);

    const CXmlNodeWrapper c(root.SelectNode("c"));
    root.ReplaceNode(c, removed); // b, taken out before, comes back in c's place
    EXPECT_EQ(root.GetXML(), "<r><a><x/></a><b/><a><x/><x/></a></r>");
    // b is a child of r again, but the node to be replaced is not, so the call must leave b where
    // it is.
    root.ReplaceNode(c, b); // c is no child any more
    EXPECT_EQ(root.GetChildCount(), 3);

    root.RemoveNodes("nothing");
    root.RemoveNodes("[bad");
    EXPECT_EQ(root.GetChildCount(), 3);
    // Three x elements under two parents are found by one query.
    root.RemoveNodes("a/x"); // each from its own parent
    EXPECT_EQ(root.GetXML(), "<r><a/><b/><a/></r>");
    root.RemoveNodes("/r"); // the document element stays
    EXPECT_EQ(root.GetXML(), "<r><a/><b/><a/></r>");
    // r and its three children; removed elements that had slipped into the saved file would raise
    // the number.
    EXPECT_EQ(TestSupport::XmlLintXPath(SavePlain("removed.xml"), "count(//*)").output, "4");
}

TEST_F(XmlDocument, QueriesThatDoNotCompileGiveEmptyResults)
{
    Load("<r><a/><a/></r>");
    EXPECT_FALSE(Root().SelectNode("a[")); // no exception, no message
    CXmlNodeListWrapper none(Root().SelectNodes("a["));
    // This tells a query that does not compile from one that finds nothing, which gives a valid
    // list.
    EXPECT_FALSE(none.IsValid());
    EXPECT_EQ(none.GetCount(), 0);
    EXPECT_FALSE(none.Next());
    EXPECT_FALSE(none.AsDocument().IsValid());

    CXmlNodeListWrapper list(Root().SelectNodes("a"));
    ASSERT_TRUE(list.IsValid());
    int walked = 0;
    for (int pass = 0; pass < 2; ++pass)
    {
        // Start goes back to before the first node, and Next moves on to it. Two nodes in two
        // passes make 4; without going back, the second pass would add none.
        list.Start();
        while (list.Next())
            ++walked;
    }
    EXPECT_EQ(walked, 4);
}

TEST_F(XmlDocument, ANodeListBecomesADocumentOfCopies)
{
    Load("<r><a k='1'><b/></a><c/><a k='2'/></r>");
    // The temporary wrappers are gone after this statement, so the new document has to stand on
    // its own.
    const CXmlDocumentWrapper copies = CXmlNodeListWrapper(Root().SelectNodes("a")).AsDocument();
    ASSERT_TRUE(copies.IsValid());
    EXPECT_EQ(CXmlNodeWrapper(copies.GetRootElement()).GetXML(),
              "<NodeList><a k=\"1\"><b/></a><a k=\"2\"/></NodeList>");
    // All three children are still in place: the two selected elements were copied and not moved.
    EXPECT_EQ(Root().GetChildCount(), 3);
    const CXmlDocumentWrapper empty = CXmlNodeListWrapper(Root().SelectNodes("zzz")).AsDocument();
    // A query that finds nothing still gives a document, with an empty NodeList.
    EXPECT_EQ(CXmlNodeWrapper(empty.GetRootElement()).GetName(), "NodeList");
    EXPECT_EQ(CXmlNodeWrapper(empty.GetRootElement()).GetChildCount(), 0);
}

// A node's document is the same tree, and a clone a separate one.
TEST_F(XmlDocument, ParentDocumentSharesTheTreeAndACloneDoesNot)
{
    Load("<r><a/></r>");
    CXmlDocumentWrapper same = CXmlNodeWrapper(Root().GetChildAt(0)).GetParentDocument();
    // Cloned before b is added, so it keeps one child while the shared tree has two.
    CXmlDocumentWrapper clone = document.Clone();
    CXmlNodeWrapper(same.GetRootElement()).InsertElementAt(-1, "b");
    EXPECT_EQ(Root().GetChildCount(), 2);
    EXPECT_EQ(CXmlNodeWrapper(clone.GetRootElement()).GetChildCount(), 1);
    EXPECT_EQ(clone.GetUrl(), "");
    // Takes the tree over from clone, which then answers like an empty wrapper and cannot be
    // saved.
    CXmlDocumentWrapper moved(std::move(clone));
    EXPECT_TRUE(moved.IsValid());
    EXPECT_FALSE(clone.IsValid()); // NOLINT(bugprone-use-after-move): what a moved-from wrapper says
    EXPECT_EQ(clone.GetXML(), "");
    EXPECT_FALSE(clone.GetRootElement());
    EXPECT_FALSE(clone.SaveIndented((dir.Path() / "none.xml").string()));
}

// Files from outside: what cannot be read gives false and a reason, never a half document.
TEST_F(XmlDocument, LoadRefusesWhatIsNotOneReadableDocumentAndSaysWhy)
{
    // The stream is a temporary: it is closed at the end of its statement, so the bytes are in the
    // file before the path is returned.
    const auto write = [&](const char* name, const std::string& bytes) {
        const std::filesystem::path path = dir.Path() / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    };
    struct Case
    {
        std::string path;
        const char* reason;
    };
    const std::string big = write("big.xml", "<r/>");
    // Makes the file one byte larger than the limit without writing that much content.
    std::filesystem::resize_file(big, CXmlDocumentWrapper::MaxFileSize + 1);
    const std::vector<Case> cases = {
        {(dir.Path() / "missing.xml").string(), "not a file"},
        {dir.Path().string(), "not a file"},
        {big, "larger than 16 MB"},
        {write("cut.xml", "<r>\n  <a>\n  <b/>\n"), "line 3"},
        {write("empty.xml", ""), "line 1, column 1"},
        {write("two.xml", "<a/><b/>"), "not one XML document"},
        {write("bad.xml", "<r>\n<a x=1/></r>"), "line 2, column 6"},
    };
    for (const Case& c : cases)
    {
        // A tree and no error to begin with, so what is checked next comes from the failed load.
        Load("<old/>");
        EXPECT_FALSE(document.Load(c.path)) << c.path;
        EXPECT_NE(document.GetLoadError().find(c.reason), std::string::npos) << document.GetLoadError();
        EXPECT_NE(document.GetLoadError().find(c.path), std::string::npos) << document.GetLoadError();
        EXPECT_FALSE(document.GetRootElement()) << c.path;
        EXPECT_EQ(document.GetUrl(), "");
        // No load succeeded, so there is no path to write back to.
        EXPECT_FALSE(document.Save());
    }
    // UTF-16 with its byte-order mark is read too.
    const std::string utf16 = write("utf16.xml", std::string("\xFF\xFE<\0r\0/\0>\0", 10));
    EXPECT_TRUE(document.Load(utf16)) << document.GetLoadError();
    EXPECT_EQ(Root().GetName(), "r");
    // A load that succeeds clears the message of the one before.
    EXPECT_EQ(document.GetLoadError(), "");
}

// Save without a path writes back where the document came from; an indented file reads back.
TEST_F(XmlDocument, SaveWithoutAPathWritesBackToTheLoadedFile)
{
    Load("<r><a>é</a></r>");
    const std::filesystem::path path = dir.Path() / "doc.xml";
    ASSERT_TRUE(document.SaveIndented(path.string()));
    ASSERT_TRUE(document.Load(path.string())) << document.GetLoadError();
    EXPECT_EQ(document.GetUrl(), path.string());
    // Child 0 is a although the file is indented: the line break before it is not kept as a node.
    EXPECT_EQ(CXmlNodeWrapper(Root().GetChildAt(0)).GetText(), "é");
    Root().SetValue("v", static_cast<int32_t>(7));
    // A document reached through a node knows the path as well, so its save writes to the same
    // file, with the attribute just set.
    const CXmlDocumentWrapper ofTheNode = Root().GetParentDocument();
    EXPECT_EQ(ofTheNode.GetUrl(), path.string());
    ASSERT_TRUE(ofTheNode.Save());
    EXPECT_EQ(TestSupport::XmlLintXPath(path, "string(/r/@v)").output, "7");
    EXPECT_TRUE(TestSupport::XmlLintWellFormed(path).status == 0);
    ASSERT_TRUE(document.LoadFromText("<other/>"));
    EXPECT_EQ(document.GetUrl(), "");
    // The text did not come from a file, so the path of the earlier one is forgotten and that file
    // is not overwritten.
    EXPECT_FALSE(document.Save());
}
