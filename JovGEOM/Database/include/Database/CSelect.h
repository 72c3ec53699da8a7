#pragma once

#include <Framework/CObject.h>

#include <cstdint>
#include <memory>
#include <vector>

class CBdd;
class CDC;
class CEG;
class CListSelect;
class CWnd;

// One selection criterion and what it found: how the user picks (a point within an aperture,
// a rectangle, a horizontal or vertical line), the coordinates entered, device pixels in space 1
// or world units in space 2, and the result list the entities add themselves to while the
// database draws in select mode. The result list is bounded to the list option and sorted by
// pick distance for a point pick, in order of addition otherwise.
//
// Modes: 10 point pick; 11 inside or crossing a rectangle; 12 wholly inside; 13 not wholly
// inside; 14 wholly outside; 15 at or above a horizontal line; 16 at or below; 17 at or left of
// a vertical line; 18 at or right; 19 as 11, entered with its own cursor. A criterion exists
// only for these modes.
class CSelect : public CObject
{
public:
    static constexpr int32_t FirstMode = 10;
    static constexpr int32_t LastMode = 19;
    static constexpr int32_t PointPick = 10;
    static constexpr int32_t WindowCrossing = 11;
    static constexpr int32_t WindowOwnCursor = 19;
    // The cursor resource of a point pick when the cursor argument is -1.
    static constexpr int32_t DefaultPickCursor = 124;

    static bool IsValidMode(int32_t mode) { return mode >= FirstMode && mode <= LastMode; }
    // Coordinates a mode stores: 2 for a point, 4 for a rectangle, 1 for a line.
    static int32_t ValueCount(int32_t mode);
    // A rectangle mode: 11 to 14 and 19.
    static bool IsWindowMode(int32_t mode);

    // World-space criterion. Throws std::invalid_argument for a mode outside 10 to 19.
    CSelect(int32_t mode, float worldAperture, int32_t option, const int32_t& cursor);
    // Device-space criterion. Throws std::invalid_argument for a mode outside 10 to 19.
    CSelect(int32_t mode, int32_t pixelAperture, int32_t option, const int32_t& cursor);
    CSelect(const CSelect&) = delete;
    CSelect& operator=(const CSelect&) = delete;
    ~CSelect() override;

    // Copies the criterion (apertures under this object's mode at the time, space, mode, list
    // option, count, window, engine, coordinates); the result list stays this object's.
    virtual CSelect& Assign(const CSelect& other);

    // 1 or 2 (anything but 1 is world units); a change drops the coordinates.
    void SetCoordinateSpace(int32_t space);
    int32_t GetCoordinateSpace() const { return m_space; }
    // The option becomes the result list's capacity (at least 1).
    void SetListOption(int32_t option);
    int32_t GetListOption() const { return m_listOption; }
    int32_t GetSelectionMode() const { return m_mode; }
    // A mode outside 10 to 19 is refused (traced); the criterion keeps its mode. An empty result
    // list takes the new mode's shape (bounded and sorted for a point pick only).
    void SetSelectionMode(int32_t mode);
    int32_t GetCount() const { return m_count; }
    void SetCount(int32_t count) { m_count = count; }
    // Kept only in mode 10; 0 in every other mode.
    void SetPixelAperture(int32_t aperture);
    int32_t GetPixelAperture() const { return m_pixelAperture; }
    void SetWorldAperture(float aperture);
    float GetWorldAperture() const { return m_worldAperture; }
    // The world coordinates (null in space 1) and the device ones (null in space 2), in the
    // order entered: x, y for a point; x1, y1, x2, y2 for a rectangle; the one value of a line.
    float* GetCoordinates() { return m_world.empty() ? nullptr : m_world.data(); }
    int32_t* GetPickBuffer() { return m_device.empty() ? nullptr : m_device.data(); }
    CEG* GetEG() const { return m_engine; }
    void SetEG(CEG* engine) { m_engine = engine; }
    CWnd* GetWnd() const { return m_window; }
    void SetWnd(CWnd* window) { m_window = window; }
    // A point pick that takes a profile for its members (the profile tools set it).
    bool GetProfilePick() const { return m_profilePick; }
    void SetProfilePick(bool on) { m_profilePick = on; }
    // The cursor resource of a point pick.
    int32_t GetPickCursor() const { return m_cursor == -1 ? DefaultPickCursor : m_cursor; }

    // A rectangle criterion: its corners in world units in the order entered (device values
    // converted with the engine) and 1; 0 for the other modes or without engine or out.
    int32_t GetWindowRect(float out[4]) const;

    // Lets the user enter the criterion on view (an input view) through the input loop: one
    // point for a point pick, two corners against a rectangle band, one point of which a line
    // takes its y (15, 16) or x (17, 18). Mode 19 becomes 11. promptId (0 none) is shown in the
    // status bar while the cursor moves. 1 entered; 0 cancelled, for a null view or engine, or
    // for a view that takes no input. The selection assistance is off meanwhile.
    int32_t DoSelect(CWnd* view, CEG* engine, int32_t promptId);
    // A point pick: offers the candidates nearest first through the confirmation prompt, each
    // highlighted meanwhile, and keeps the one accepted: 1, or 0 with the list emptied when all
    // are declined. Other modes: 1, nothing changes.
    int32_t ChooseCandidate();

    // What the entities' select-mode draws call when they pass the test.
    void AddEntity(CBdd* entity, int32_t key);
    void InsertEntity(CBdd* entity, int32_t key, int32_t value);
    void RenumberList();
    void Clear();
    CBdd* GetAt(int32_t number);
    // The value of the entry numbered so (0 when there is none).
    int32_t SeekEntity(int32_t number);

private:
    struct InSpace
    {
        int32_t space;
    };
    CSelect(InSpace space, int32_t mode, int32_t option, int32_t cursor);
    void AllocateCoordinates();

    int32_t m_mode;
    int32_t m_listOption;
    int32_t m_count = 0;
    int32_t m_space;
    // Room for the most values any mode stores, so that a change of mode never outgrows it.
    std::vector<int32_t> m_device;
    std::vector<float> m_world;
    int32_t m_pixelAperture = 0;
    float m_worldAperture = 0.0f;
    std::unique_ptr<CListSelect> m_result;
    CEG* m_engine = nullptr;  // not owned
    CWnd* m_window = nullptr; // not owned
    int32_t m_cursor;
    bool m_profilePick = false;
};

// The device context to draw entities on at once: an input view's drawing surface, else the
// window's own; null without either. Given back with the window's ReleaseDC.
CDC* GetViewDrawingDC(CWnd* window);

// Draws entity at once on the window (an input view draws on its drawing surface) in the draw
// mode given; nothing without a window, a device context or an entity.
void DrawOnView(CWnd* window, CBdd* entity, CEG* engine, int32_t mode);
