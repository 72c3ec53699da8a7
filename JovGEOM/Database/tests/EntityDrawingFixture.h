#pragma once

#include "DatabaseFixtures.h"

#include <Services/ProgramContextReset.h>
#include <Database/CSelect.h>
#include <Output/CEG.h>
#include <Output/PenTables.h>
#include <TestSupport/RecordingDC.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// Entities drawn and picked on a fresh program context with the pens loaded: ten pixels per
// millimetre on a 1000-pixel square, device (x, y) being world (x / 10, 100 - y / 10).
class EntityDrawingTest : public ProgramProfileTest
{
protected:
    EntityDrawingTest()
    {
        ResetProgramContext();
        LoadParamPen();
        engine.SetDeviceSize(1000, 1000, 100.0f);
    }
    ~EntityDrawingTest() override { ResetProgramContext(); }

    // A window or line criterion of mode in world units.
    std::unique_ptr<CSelect> World(int32_t mode, std::initializer_list<float> values)
    {
        auto sel = std::make_unique<CSelect>(mode, 0.0f, 10, kCursor);
        sel->SetEG(&engine);
        std::copy(values.begin(), values.end(), sel->GetCoordinates());
        return sel;
    }
    static constexpr int32_t kCursor = -1;
    CEG engine;
};

// The calls of dc that start with name ("SetROP2", "Polyline"), in order.
inline std::vector<std::string> CallsNamed(const TestSupport::RecordingDC& dc, const std::string& name)
{
    std::vector<std::string> calls;
    for (const std::string& call : dc.Calls())
        if (call.rfind(name, 0) == 0)
            calls.push_back(call);
    return calls;
}
