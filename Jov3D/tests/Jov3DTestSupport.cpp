/*
 * Turns a flat drawing into text lines that tests can compare. PeerDrawing writes one DXF file per
 * group and layer at each Snapshot, and Read hands all of them to a Python script in a single run,
 * then sorts the returned lines back to their snapshots by step name. SameLines compares such
 * lines regardless of their order and with a numeric tolerance. The file also registers the
 * process services that the tests of the binary share.
 */
#include "Jov3DTestSupport.h"

#include <Jov3D/Jov3DDoc.h>

#include <JovFactory/JovConditionGroupsAndLayers.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFilter.h>
#include <JovFactory/JovGroup.h>
#include <JovFactory/JovLayer.h>
#include <JovTools/JovVisitorDxfSerializer.h>
#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

namespace
{
// The GUID generator and texture wrappers, once for the whole binary, as the program does.
class ServicesEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { CJov3DDoc::InstallProcessServices(); }
};
// Registration happens during static initialization, while SetUp runs later, when googletest
// starts the tests. Googletest owns the object, so it must not be deleted here.
const ::testing::Environment* const kServices = ::testing::AddGlobalTestEnvironment(new ServicesEnvironment());
} // namespace

namespace Jov3DTest
{
struct PeerDrawing::Impl
{
    TestSupport::ScopedTempDir dir;
    bool full = false;
    // Per snapshot: the (tag, file) pairs written for it.
    std::vector<std::vector<std::pair<std::string, std::string>>> snapshots;
};

PeerDrawing::PeerDrawing(bool full) : _impl(new Impl()) { _impl->full = full; }
PeerDrawing::~PeerDrawing() { delete _impl; }

// Step names must differ between snapshots and hold no colon, because Read finds the snapshot
// again by the text before the first colon.
void PeerDrawing::Snapshot(const std::string& step, const JovEntities::JovFactory& factory)
{
    std::vector<std::pair<std::string, std::string>> files;
    // Each pair gets a file, even one without entities: two groups and three layers give six
    // files.
    for (const JovEntities::JovGroup* group : factory.GetGroups())
        for (const JovEntities::JovLayer* layer : factory.GetLayers())
        {
            const std::string tag = group->GetName() + "/" + layer->GetName();
            // The name is built from counters, so group and layer names need not be valid file
            // names. The first file of the third snapshot is "2_0.dxf", as the snapshot is
            // appended only after its files are written.
            const std::string path = (_impl->dir.Path() / (std::to_string(_impl->snapshots.size()) + "_" +
                                                           std::to_string(files.size()) + ".dxf"))
                                         .string();
            JovTools::JovVisitorDxfSerializer serializer(path);
            factory.ProcessVisitor(
                &serializer, JovEntities::JovFilter(new JovEntities::JovConditionGroupsAndLayers({group}, {layer})));
            files.emplace_back(step + ":" + tag, path);
        }
    _impl->snapshots.push_back(std::move(files));
}

std::vector<std::vector<std::string>> PeerDrawing::Read()
{
    const std::string out = (_impl->dir.Path() / "drawing.txt").string();
    std::vector<std::string> argv = {TestSupport::Python3(), std::string(JOV_TEST_DATA_DIR) + "/dxf_drawing.py"};
    if (_impl->full)
        argv.push_back("--full");
    argv.push_back(out);
    // The script receives the output file first, then tag and path alternating.
    for (const auto& files : _impl->snapshots)
        for (const auto& [tag, path] : files)
        {
            argv.push_back(tag);
            argv.push_back(path);
        }
    std::string output;
    const int status = TestSupport::RunProcess(argv, output);
    // A failed run is recorded but does not stop the function. Without an output file the loop
    // below reads nothing, and the caller gets one empty list per snapshot.
    EXPECT_EQ(status, 0) << output;
    // Lines come back as "<step>:<group>/<layer> ..."; each goes to its snapshot without the step.
    std::map<std::string, std::size_t> stepOf;
    // The tag "cut:G/L" of snapshot 1 gives the entry "cut" -> 1. A snapshot without files gets no
    // entry and keeps its empty list.
    for (std::size_t i = 0; i < _impl->snapshots.size(); ++i)
        for (const auto& file : _impl->snapshots[i])
            stepOf[file.first.substr(0, file.first.find(':'))] = i;
    std::vector<std::vector<std::string>> result(_impl->snapshots.size());
    std::ifstream in(out);
    std::string line;
    while (std::getline(in, line))
    {
        // Only the first colon splits the line, so group and layer names may contain colons.
        const std::size_t colon = line.find(':');
        const auto it = stepOf.find(line.substr(0, colon));
        if (it == stepOf.end())
        {
            ADD_FAILURE() << "unexpected line " << line;
            continue;
        }
        result[it->second].push_back(line.substr(colon + 1));
    }
    // Sorting makes the result independent of the order in which the entities were written.
    for (auto& lines : result)
        std::sort(lines.begin(), lines.end());
    return result;
}

::testing::AssertionResult SameLines(const std::vector<std::string>& actual, const std::vector<std::string>& expected,
                                     double tolerance)
{
    const auto words = [](const std::string& line) {
        std::istringstream in(line);
        return std::vector<std::string>(std::istream_iterator<std::string>(in), {});
    };
    const auto same = [&](const std::string& x, const std::string& y) {
        const auto a = words(x);
        const auto e = words(y);
        if (a.size() != e.size())
            return false;
        for (std::size_t k = 0; k < a.size(); ++k)
        {
            char* endA = nullptr;
            char* endE = nullptr;
            const double va = std::strtod(a[k].c_str(), &endA);
            const double ve = std::strtod(e[k].c_str(), &endE);
            // A word is a number only if strtod consumes all of it. "1.0" and "1" therefore match
            // as numbers, while "LINE" is compared as text, and so is a number facing a word.
            const bool numbers = !a[k].empty() && !e[k].empty() && *endA == '\0' && *endE == '\0';
            // The negated comparison makes NaN count as a difference; a plain "> tolerance" would
            // let it pass.
            if (numbers ? !(std::fabs(va - ve) <= tolerance) : a[k] != e[k])
                return false;
        }
        return true;
    };
    const auto all = [](const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines)
            text += "\n  " + line;
        return text;
    };
    std::vector<bool> used(actual.size(), false);
    // Each actual line can serve one expected line only, so a line expected twice must also occur
    // twice.
    for (const std::string& line : expected)
    {
        std::size_t i = 0;
        while (i < actual.size() && (used[i] || !same(actual[i], line)))
            ++i;
        if (i == actual.size())
            return ::testing::AssertionFailure()
                   << "missing " << line << "\nactual:" << all(actual) << "\nexpected:" << all(expected);
        used[i] = true;
    }
    // Every expected line has found its partner here, so a difference in size means surplus actual
    // lines.
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << actual.size() << " lines, expected " << expected.size() << ":"
                                             << all(actual) << "\nexpected:" << all(expected);
    return ::testing::AssertionSuccess();
}

// Binary mode keeps line ends untouched. A file that cannot be opened yields an empty string, so
// comparing two missing files would succeed.
std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
} // namespace Jov3DTest
