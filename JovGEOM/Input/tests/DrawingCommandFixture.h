#pragma once

// A view of 400 x 300 pixels, one pixel to a unit, showing the world from (-200, -150) to
// (200, 150) over an attached drawing, with the current selection's pick settings of
// PickSettingsScope and a settings file of its own: what the tests of the view's commands run on.

#include "InputLoopFixture.h"
#include "PickSettingsScope.h"

#include <DatabaseFixtures.h>

#include <Database/CSuperBase.h>
#include <Compound/CUndoRedo.h>

#include <vector>

class DrawingViewTest : public ProgramProfileTest, public InputLoopFixture
{
public:
    DrawingViewTest() : InputLoopFixture(400, 300, -200.0f, -150.0f, 1.0f) {}
    template <class T>
    T* Add(T* entity)
    {
        drawing.AddEntity(entity);
        return entity;
    }
    void ClickWorld(float x, float y) { Click(engine.WorldToDeviceX(x), engine.WorldToDeviceY(y)); }
    void Escape() { Key(Qt::Key_Escape); }
    // The entities from key first on.
    std::vector<CBdd*> From(int32_t first)
    {
        std::vector<CBdd*> out;
        for (int32_t key = first; key <= drawing.GetCount(); ++key)
            out.push_back(drawing.GetEntityAt(key));
        return out;
    }

    CSuperBase drawing;
    PickSettingsScope pickSettings{&drawing};
};

// The same view with an undo stack: what the tests of the drawing commands run on.
class DrawingCommandTest : public DrawingViewTest
{
public:
    CUndoRedo undo;
};
