#pragma once

#include "InputLoopFixture.h"

#include <Input/CCurrentSelect.h>

// The current selection emptied and set for the pick tests for the life of this object: automatic
// validation, a 4-pixel aperture, up to 5 candidates, point picks in world coordinates. Its
// settings are put back and it is emptied again afterwards.
class PickSettingsScope : SavedSelectionSettings
{
public:
    PickSettingsScope()
    {
        CurSel.Clear();
        CurSel.SetAutoValidate(1, 0);
        CurSel.SetPixelAperture(4);
        CurSel.SetListOption(5);
        CurSel.SetSelectionMode(10);
        CurSel.SetCoordinateSpace(1);
    }
    ~PickSettingsScope() { CurSel.Clear(); }
};
