#pragma once

#include <Database/CListSelect.h>
#include <Framework/CObject.h>

#include <array>
#include <cstdint>
#include <vector>

class CBdd;

// The current selection and the settings new selection criteria are made from. An entity is
// selected exactly when the list holds an unmarked entry for it; its marked flag mirrors that
// and is what the drawing shows. The list holds plain pointers: an entity leaves the selection
// before it is deleted.
class CCurrentSelect : public CObject
{
public:
    // The most candidates a point pick may propose (the settings dialog's limit).
    static constexpr int32_t MaxListOption = 32627;

    CCurrentSelect(int32_t space, int32_t mode, int32_t option, int32_t autoValidate);
    CCurrentSelect(const CCurrentSelect&) = delete;
    CCurrentSelect& operator=(const CCurrentSelect&) = delete;
    // The entries go; entities and their flags stay as they are.
    ~CCurrentSelect() override = default;

    // Withdraws the entity when it is selected, else adds it with the value; the marked flag
    // follows. Withdrawn entries stay (counted, readable) until Compact.
    void Toggle(CBdd* entity, int32_t value);
    // Toggle(entity, value) of each entity in turn, for entities none of which is selected, each
    // given once (select all), without looking for them.
    void AddUnselected(const std::vector<CBdd*>& entities, int32_t value);
    void Compact() { m_selection.Compact(); }
    int32_t GetCount() const { return m_selection.GetCount(); }
    // The entity of entry i (1-based).
    CBdd* GetAt(int32_t i) { return m_selection.GetAt(i); }
    // The value the entity's pick gave entry i (0 when there is no such entry).
    int32_t GetValueAt(int32_t i) { return m_selection.GetValueAt(i); }
    // Unmarks every listed entity (withdrawn ones too), forgets the last window and empties the
    // list; nothing is redrawn.
    void Clear();

    void SetLastWindow(const float window[4]);
    // 0 when no rectangle is stored; else copies it (world units, order entered) and 1.
    int32_t GetLastWindow(float window[4]) const;

    // reload not 0: one candidate when the flag is on, else "NBPROP" of the profile.
    void SetAutoValidate(int32_t flag, int32_t reload);
    int32_t GetAutoValidate() const { return m_autoValidate; }
    void SaveSettings();

    int32_t GetCoordinateSpace() const { return m_space; }
    void SetCoordinateSpace(int32_t space) { m_space = space; }
    int32_t GetSelectionMode() const { return m_mode; }
    // A mode outside 10 to 19 would make criteria that cannot exist: refused, traced.
    void SetSelectionMode(int32_t mode);
    int32_t GetListOption() const { return m_listOption; }
    void SetListOption(int32_t option) { m_listOption = option; }
    int32_t GetPixelAperture() const { return m_pixelAperture; }
    void SetPixelAperture(int32_t aperture) { m_pixelAperture = aperture; }
    float GetWorldAperture() const { return m_worldAperture; }
    void SetWorldAperture(float aperture) { m_worldAperture = aperture; }
    int32_t GetAssist() const { return m_assist; }
    void SetAssist(int32_t assist) { m_assist = assist; }

private:
    int32_t m_space;
    int32_t m_mode;
    int32_t m_listOption;
    int32_t m_pixelAperture;
    float m_worldAperture;
    int32_t m_autoValidate = 1;
    CListSelect m_selection;
    std::array<float, 4> m_lastWindow{};
    bool m_lastWindowValid = false;
    int32_t m_assist = 1;
};

// The program's current selection: pixels, point pick, one candidate, automatic validation.
extern CCurrentSelect CurSel;

// Profile section "SELECTION" into CurSel; "NBPROP" and "SEL" out of range keep their defaults
// (traced). Automatic validation always starts on.
void LoadSelectionSettings();
void SaveSelectionSettings();
