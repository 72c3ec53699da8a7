#pragma once

// Helpers of the 3D document tests: the process-wide services, a scripted message answerer
// installed for one test, and the flat drawing as the DXF peer reads it.
#include <Jov3D/Jov3DMessages.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace JovEntities
{
class JovFactory;
}

namespace Jov3DTest
{
// Installs a fresh scripted answerer for its lifetime, then the default again. Header-only, so that
// the tests of the 3D program's lower folders use it without the rest of these helpers.
class ScriptedMessagesScope
{
public:
    ScriptedMessagesScope()
    {
        auto messages = std::make_unique<CJov3DScriptedMessages>();
        _messages = messages.get();
        CJov3DMessages::Install(std::move(messages));
    }
    ~ScriptedMessagesScope() { CJov3DMessages::Install(nullptr); }
    ScriptedMessagesScope(const ScriptedMessagesScope&) = delete;
    ScriptedMessagesScope& operator=(const ScriptedMessagesScope&) = delete;

    CJov3DScriptedMessages& operator*() const { return *_messages; }
    CJov3DScriptedMessages* operator->() const { return _messages; }

private:
    CJov3DScriptedMessages* _messages;
};

// Collects snapshots of a flat drawing, each written by the DXF serializer once per group and
// layer of the factory, and has ezdxf read them all back in one run.
class PeerDrawing
{
public:
    // full: numbers with all their digits and each entity's colour number after its DXF layer
    // ("<group>/<layer> LINE <dxf layer> <colour> x0 ...").
    explicit PeerDrawing(bool full = false);
    ~PeerDrawing();
    PeerDrawing(const PeerDrawing&) = delete;
    PeerDrawing& operator=(const PeerDrawing&) = delete;

    // Writes the drawing as it is now under the step's name.
    void Snapshot(const std::string& step, const JovEntities::JovFactory& factory);
    // Runs the peer (a failure of the run fails the test); for each snapshot, in order, its
    // sorted lines "<group>/<layer> LINE <dxf layer> x0 y0 x1 y1" or "... ARC <dxf layer> cx cy r a0 a1".
    std::vector<std::vector<std::string>> Read();

private:
    struct Impl;
    Impl* _impl;
};

// Lines of the peer compared word by word, numbers within tolerance; the first difference is
// the failure message.
::testing::AssertionResult SameLines(const std::vector<std::string>& actual, const std::vector<std::string>& expected,
                                     double tolerance = 1e-9);

std::string Bytes(const std::string& path);
} // namespace Jov3DTest
