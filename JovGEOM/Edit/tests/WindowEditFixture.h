#pragma once

// A view one pixel to a unit over a base attached as the current one, the current selection
// empty before and after, for the window edit tests.

#include "InputLoopFixture.h"

#include <Database/CSuperBase.h>
#include <Database/CCurrentSelect.h>
#include <Database/CurrentBase.h>

#include <gtest/gtest.h>

class WindowEditFixture : public ::testing::Test, public InputLoopFixture
{
protected:
    WindowEditFixture()
    {
        CurSel.Clear();
        GestBddAttachBase(&base);
    }
    ~WindowEditFixture() override
    {
        CurSel.Clear();
        GestBddDetachBase();
        DocBase = nullptr;
        bBaseAttache = 0;
    }
    CBdd* Add(CBdd* e)
    {
        base.AddEntity(e);
        return e;
    }
    void ClickWorld(float x, float y) { Click(engine.WorldToDeviceX(x), engine.WorldToDeviceY(y)); }

    CSuperBase base;
};
