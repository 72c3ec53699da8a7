#pragma once

#include "InputLoopFixture.h"

#include <Database/CCurrentSelect.h>
#include <Database/CurrentBase.h>

// The current selection emptied and set for the pick tests for the life of this object: automatic
// validation, a 4-pixel aperture, up to 5 candidates, point picks in device space; the given base,
// if any, attached. Its settings are put back, it is emptied again and the base detached afterwards.
class PickSettingsScope : SavedSelectionSettings
{
public:
    explicit PickSettingsScope(CSuperBase* attach = nullptr) : m_attached(attach != nullptr)
    {
        CurSel.Clear();
        CurSel.SetAutoValidate(1, 0);
        CurSel.SetPixelAperture(4);
        CurSel.SetListOption(5);
        CurSel.SetSelectionMode(10);
        CurSel.SetCoordinateSpace(1);
        if (m_attached)
            GestBddAttachBase(attach);
    }
    ~PickSettingsScope()
    {
        CurSel.Clear();
        if (m_attached)
        {
            GestBddDetachBase();
            DocBase = nullptr;
            bBaseAttache = 0;
        }
    }
    PickSettingsScope(const PickSettingsScope&) = delete;
    PickSettingsScope& operator=(const PickSettingsScope&) = delete;

private:
    bool m_attached;
};
