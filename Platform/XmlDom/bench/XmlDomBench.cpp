// The indented save of a 10^6-element document, ours against "xmllint --format" of the same
// document saved plain; xmllint's figure includes parsing it. And appending or prepending
// children by position, which the COLLADA writers do for every element: it must grow linearly.
#include <XmlDom/CXmlDocumentWrapper.h>
#include <XmlDom/CXmlNodeWrapper.h>

#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace
{
// A group and its 999 items come to 1000 elements, so 1000 groups make the million named in the
// labels, besides the root. Changing either count makes those labels untrue.
constexpr int kGroups = 1000;
constexpr int kItemsPerGroup = 999;

// 1 + 1000 + 999000 elements, each item with two attributes.
const CXmlDocumentWrapper& BigDocument()
{
    // Built on the first call and then shared, so both save benchmarks work on the same document.
    // Each calls this before its timed loop, which keeps the building out of the figures.
    static const std::unique_ptr<CXmlDocumentWrapper> document = [] {
        auto d = std::make_unique<CXmlDocumentWrapper>();
        d->LoadFromText("<?xml version=\"1.0\" encoding=\"utf-8\"?><Job xmlns=\"urn:jov:bench\"/>");
        CXmlNodeWrapper root(d->GetRootElement());
        for (int g = 0; g < kGroups; ++g)
        {
            // Inserting at the current child count appends, so the count has to be asked again for
            // every child.
            CXmlNodeWrapper group(root.InsertElementAt(root.GetChildCount(), "Group"));
            group.SetAttribute("id", g);
            for (int i = 0; i < kItemsPerGroup; ++i)
            {
                CXmlNodeWrapper item(group.InsertElementAt(group.GetChildCount(), "Item"));
                item.SetAttribute("pathID", i);
                // The ampersand has to be escaped in the saved text, so saving includes that work
                // for every item.
                item.SetAttribute("role", "input des3 & more");
            }
        }
        return d;
    }();
    return *document;
}

// One directory for the whole run, created on first use, so that the benchmarks and MegaBytes
// agree on where the files are.
TestSupport::ScopedTempDir& Dir()
{
    static TestSupport::ScopedTempDir dir;
    return dir;
}

// The size in units of 10^6 bytes. The file must exist, as file_size throws otherwise, so this is
// called after the loop that writes it.
double MegaBytes(const char* name) { return std::filesystem::file_size(Dir().Path() / name) / 1e6; }

void BM_OurIndentedSave(benchmark::State& state)
{
    const CXmlDocumentWrapper& document = BigDocument();
    const std::string path = (Dir().Path() / "ours.xml").string();
    for (auto _ : state)
        if (!document.SaveIndented(path))
            state.SkipWithError("SaveIndented failed");
    state.counters["MB"] = MegaBytes("ours.xml");
    state.SetLabel("row=XML indented save;size=10^6 elements;role=ours");
}

void BM_XmllintFormat(benchmark::State& state)
{
    const std::string plain = (Dir().Path() / "plain.xml").string();
    // The plain save is the input for xmllint and happens once, outside the timing.
    if (!BigDocument().Save(plain))
        state.SkipWithError("Save failed");
    const std::string out = (Dir().Path() / "xmllint.xml").string();
    for (auto _ : state)
        if (TestSupport::RunProcess({"xmllint", "--format", "--output", out, plain}) != 0)
            state.SkipWithError("xmllint --format failed");
    state.counters["MB"] = MegaBytes("xmllint.xml");
    state.SetLabel("row=XML indented save;size=10^6 elements;role=ref;name=xmllint --format, parse included");
}

// Times a whole run of insertions into a new document, so every iteration starts from an empty
// root. Creating the document, parsing its one element and destroying it are timed too, a fixed
// cost that weighs less as the count grows.
void InsertChildren(benchmark::State& state, bool append)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        CXmlDocumentWrapper document;
        document.LoadFromText("<r/>");
        CXmlNodeWrapper root(document.GetRootElement());
        for (int i = 0; i < count; ++i)
            CXmlNodeWrapper(root.InsertElementAt(append ? root.GetChildCount() : 0, "node"));
        benchmark::DoNotOptimize(root.GetChildCount());
    }
    state.SetComplexityN(count);
    // The rate counts children over all iterations and the inversion turns it into seconds per
    // child: 1000 children in 1 ms give 1e-6. If insertion is linear, this figure stays about
    // level across the sizes.
    state.counters["per child"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Linear: a hundred times the children, about a hundred times the time.
void ByPosition(benchmark::State& state, const bool& append)
{
    InsertChildren(state, append);
    const std::string row = std::string("row=XML children by position, ") + (append ? "append" : "prepend");
    std::string label = row + ";size=" + std::to_string(state.range(0)) + " children;role=base";
    // Only the largest size carries a second entry, after the "|", which sets it against the
    // 1000-children row with a goal of 100 times. Cutting four characters drops "row=", leaving
    // the bare row name to refer to.
    if (state.range(0) == 100000)
        label += "|" + row + " growth;size=100000 against 1000 children;role=ours;vs=" + row.substr(4) +
                 ";vssize=1000 children;goal=100";
    state.SetLabel(label);
}
void BM_AppendByPosition(benchmark::State& state) { ByPosition(state, true); }
void BM_PrependByPosition(benchmark::State& state) { ByPosition(state, false); }
} // namespace

// Wall-clock time throughout: xmllint runs in a child process.
BENCHMARK(BM_OurIndentedSave)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_XmllintFormat)->Unit(benchmark::kMillisecond)->UseRealTime();
// The multiplier of 10 gives the sizes 1000, 10000 and 100000. The first and last must stay,
// because the growth entry in the label names both.
BENCHMARK(BM_AppendByPosition)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN)
    ->UseRealTime();
BENCHMARK(BM_PrependByPosition)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN)
    ->UseRealTime();

BENCHMARK_MAIN();
