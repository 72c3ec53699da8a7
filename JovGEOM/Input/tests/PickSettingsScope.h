#pragma once

#include <Input/CCurrentSelect.h>
#include <Operations/CurrentBase.h>

#include <cstdint>

// What the pick tests work on: base attached, the current selection empty, picking points within
// 4 pixels in device space with up to 5 candidates and automatic validation. The settings are
// restored and the base detached after.
class PickSettingsScope
{
public:
    explicit PickSettingsScope(CSuperBase* base)
        : m_saved{CurSel.GetAutoValidate(), CurSel.GetPixelAperture(), CurSel.GetListOption(),
                  CurSel.GetSelectionMode(), CurSel.GetCoordinateSpace()}
    {
        CurSel.Clear();
        CurSel.SetAutoValidate(1, 0);
        CurSel.SetPixelAperture(4);
        CurSel.SetListOption(5);
        CurSel.SetSelectionMode(10);
        CurSel.SetCoordinateSpace(1);
        GestBddAttachBase(base);
    }
    ~PickSettingsScope()
    {
        CurSel.Clear();
        GestBddDetachBase();
        DocBase = nullptr;
        bBaseAttache = 0;
        CurSel.SetAutoValidate(m_saved[0], 0);
        CurSel.SetPixelAperture(m_saved[1]);
        CurSel.SetListOption(m_saved[2]);
        CurSel.SetSelectionMode(m_saved[3]);
        CurSel.SetCoordinateSpace(m_saved[4]);
    }
    PickSettingsScope(const PickSettingsScope&) = delete;
    PickSettingsScope& operator=(const PickSettingsScope&) = delete;

private:
    int32_t m_saved[5];
};
