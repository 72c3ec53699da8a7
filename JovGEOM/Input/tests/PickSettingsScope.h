#pragma once

#include <Input/CCurrentSelect.h>

#include <cstdint>

// The current selection emptied and set for the pick tests for the life of this object: automatic
// validation, a 4-pixel aperture, up to 5 candidates, point picks in world coordinates. Its
// settings are put back and it is emptied again afterwards.
class PickSettingsScope
{
public:
    PickSettingsScope()
        : m_autoValidate(CurSel.GetAutoValidate()), m_aperture(CurSel.GetPixelAperture()),
          m_listOption(CurSel.GetListOption()), m_mode(CurSel.GetSelectionMode()), m_space(CurSel.GetCoordinateSpace())
    {
        CurSel.Clear();
        CurSel.SetAutoValidate(1, 0);
        CurSel.SetPixelAperture(4);
        CurSel.SetListOption(5);
        CurSel.SetSelectionMode(10);
        CurSel.SetCoordinateSpace(1);
    }
    ~PickSettingsScope()
    {
        CurSel.Clear();
        CurSel.SetAutoValidate(m_autoValidate, 0);
        CurSel.SetPixelAperture(m_aperture);
        CurSel.SetListOption(m_listOption);
        CurSel.SetSelectionMode(m_mode);
        CurSel.SetCoordinateSpace(m_space);
    }
    PickSettingsScope(const PickSettingsScope&) = delete;
    PickSettingsScope& operator=(const PickSettingsScope&) = delete;

private:
    int32_t m_autoValidate;
    int32_t m_aperture;
    int32_t m_listOption;
    int32_t m_mode;
    int32_t m_space;
};
