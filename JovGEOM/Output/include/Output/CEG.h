#pragma once

#include <Framework/CObject.h>

#include <cstdint>

class CSuperBase;

// The graphic engine of one view: it maps world coordinates (millimetres, y upward) to device
// pixels (y downward) and back, keeps the zoom history and the 3D view matrix, and holds the
// attributes that new entities take and the view's display switches. It draws nothing itself.
//
// One scale serves both axes: every window given is widened or heightened to the device's
// proportions. A device rectangle without area (a minimised view) is ignored. The mapping
// answers 0 until a device rectangle is known; device results are truncated toward zero.
class CEG : public CObject
{
public:
    // A window of the zoom history, with the window mode to restore and whether it may be used.
    struct ZoomWindow
    {
        float xMin = 0.0f;
        float yMin = 0.0f;
        float xMax = 0.0f;
        float yMax = 0.0f;
        int32_t mode = 0;
        int32_t valid = 0;
    };

    // owner (not owned, may be null): the database whose layer and group tables decide the
    // current layer and group.
    explicit CEG(CSuperBase* owner = nullptr);

    // How the engine asks its owner for the current layer and group: the database sits above
    // the device and installs these (Database/src/CSuperBase.cpp). Each answers the id of the
    // owner's current layer or group, or fallback when the owner has none.
    struct OwnerQueries
    {
        int32_t (*currentLayer)(const CSuperBase& owner, int32_t fallback) = nullptr;
        int32_t (*currentGroup)(const CSuperBase& owner, int32_t fallback) = nullptr;
    };
    static OwnerQueries& GetOwnerQueries();

    // ----- device and window -----

    // Device (0, 0, width, height) showing the world window (0, 0, worldWidth, height x
    // worldWidth / width); the mapping becomes valid and epsilon 1e-7.
    void SetDeviceSize(int32_t width, int32_t height, float worldWidth);
    // Device rectangle and window together, for printing and plotting: epsilon becomes 0.001
    // (until the next SetDeviceSize), the window is fitted to the device, the mapping is valid.
    void SetViewport(int32_t left, int32_t top, int32_t right, int32_t bottom, float xMin, float yMin, float xMax,
                     float yMax);
    // Shows the window, fitted to the device; ignored under the fixed mapping or before the
    // mapping is valid.
    void SetWindow(float xMin, float yMin, float xMax, float yMax);
    // A new device size at the same scale, the window's lower-left corner kept; ignored when
    // the mapping is not valid or is fixed.
    void ResizeKeepScale(int32_t width, int32_t height);
    // A new device size, the window's width kept and its height following the old device's
    // proportions; ignored when the mapping is not valid.
    void ResizeKeepWidth(int32_t width, int32_t height);
    // An anisotropic mapping of the device (0, 0, deviceWidth, deviceHeight) onto the world
    // window (0, 0, worldWidth, worldHeight), kept until ClearFixedMapping.
    void SetFixedMapping(int32_t deviceWidth, int32_t deviceHeight, float worldWidth, float worldHeight);
    void ClearFixedMapping() { m_fixedMapping = 0; }
    int32_t IsFixedMapping() const { return m_fixedMapping; }
    int32_t IsMappingValid() const { return m_mappingValid; }
    float GetEpsilon() const { return m_epsilon; }

    // ----- mapping -----

    // Inline: a frame of a whole sheet maps millions of ends.
    int32_t WorldToDeviceX(float x) const
    {
        if (!m_mappingValid)
            return 0;
        return DeviceUnits(m_fixedMapping ? m_scale * x : m_scale * x + m_offsetX);
    }
    int32_t WorldToDeviceY(float y) const
    {
        if (!m_mappingValid)
            return 0;
        return DeviceUnits(m_fixedMapping ? m_devBottom - m_fixedScaleY * y
                                          : m_devBottom + m_devTop - (m_scale * y + m_offsetY));
    }
    int32_t WorldToDeviceLength(float length) const;
    float DeviceToWorldX(float d) const;
    float DeviceToWorldY(float d) const;
    float DeviceToWorldLength(float d) const;

    float GetWindowXMin() const { return m_xMin; }
    float GetWindowXMax() const { return m_xMax; }
    float GetWindowYMin() const { return m_yMin; }
    float GetWindowYMax() const { return m_yMax; }
    float GetWindowWidth() const { return m_xMax - m_xMin; }
    float GetWindowHeight() const { return m_yMax - m_yMin; }
    int32_t GetDeviceWidth() const { return static_cast<int32_t>(m_devRight - m_devLeft); }
    int32_t GetDeviceRight() const { return static_cast<int32_t>(m_devRight); }
    int32_t GetDeviceBottom() const { return static_cast<int32_t>(m_devBottom); }

    // Physical size and resolution of the current screen or printer page.
    int32_t GetPageWidthMm() const { return m_pageWidthMm; }
    int32_t GetPageWidthPixels() const { return m_pageWidthPixels; }
    int32_t GetPageHeightMm() const { return m_pageHeightMm; }
    int32_t GetPageHeightPixels() const { return m_pageHeightPixels; }
    void SetPageWidthMm(int32_t value) { m_pageWidthMm = value; }
    void SetPageWidthPixels(int32_t value) { m_pageWidthPixels = value; }
    void SetPageHeightMm(int32_t value) { m_pageHeightMm = value; }
    void SetPageHeightPixels(int32_t value) { m_pageHeightPixels = value; }

    // ----- zoom history -----

    // Stores the previous window (its valid word is left as it is).
    void SetPreviousWindow(float xMin, float yMin, float xMax, float yMax, int32_t mode);
    void SetPreviousWindowValid(int32_t valid) { m_previous.valid = valid; }
    const ZoomWindow& GetPreviousWindow() const { return m_previous; }
    // Stores the home window and also puts it in the current window as it is, without fitting
    // or a new mapping (the next window or device change computes it).
    void SetHomeWindow(float xMin, float yMin, float xMax, float yMax, int32_t mode);
    void SetHomeWindowValid(int32_t valid) { m_home.valid = valid; }
    const ZoomWindow& GetHomeWindow() const { return m_home; }
    // Shows the previous window and its mode; the window left becomes the previous one, so a
    // second call comes back.
    void ZoomPrevious();
    // Shows the home window and its mode; the window left becomes the previous one.
    void ZoomHome();
    // The window centred on (x, y), its extents times factor; ignored while fixed or not valid.
    void ZoomCentered(float x, float y, float factor);
    // Moves the window by (-dx, -dy); ignored while fixed or not valid.
    void Pan(float dx, float dy);
    void SetWindowMode(int32_t mode) { m_windowMode = mode; }
    // 0 plan view; otherwise a 3D view through the view matrix.
    int32_t GetWindowMode() const { return m_windowMode; }

    // ----- 3D view -----

    // The view matrix becomes R x M, R the rotation by the angle in degrees about the axis.
    void RotateX(float degrees);
    void RotateY(float degrees);
    void RotateZ(float degrees);
    // The identity, then RotateX(ax), RotateY(ay) and RotateZ(az).
    void SetRotation(float ax, float ay, float az);
    // Copies both 4x4 matrices (row by row) in; only this sets the inverse.
    void SetViewMatrices(const double view[16], const double inverse[16]);
    // Row by row, points as row vectors, the translation in the fourth row.
    const double* GetViewMatrix() const { return m_view; }
    const double* GetInverseViewMatrix() const { return m_inverseView; }
    // Projects the point in place through the view matrix (computed in double precision).
    void TransformPoint3D(float& x, float& y, float& z) const;
    int32_t GetDepthClip() const { return m_depthClip; }
    float GetDepthLimit() const { return m_depthLimit; }

    // ----- current attributes and switches -----

    // The owner's current layer (its first when its current index is invalid) when the owner
    // has a layer, else the engine's own value. GetCurrentGroup likewise with the groups.
    int32_t GetCurrentLayer() const;
    void SetCurrentLayer(int32_t layer) { m_currentLayer = layer; }
    int32_t GetCurrentGroup() const;
    void SetCurrentGroup(int32_t group) { m_currentGroup = group; }
    int32_t GetCurrentLineType() const { return m_currentLineType; }
    void SetCurrentLineType(int32_t lineType) { m_currentLineType = lineType; }
    // 1: new arcs run counter-clockwise from the first point given to the second; otherwise from
    // the second to the first.
    int32_t GetArcSense() const { return m_arcSense; }
    void SetArcSense(int32_t sense) { m_arcSense = sense; }
    CSuperBase* GetOwner() const { return m_owner; }

    void SetGrid(int32_t on, float stepX, float stepY);
    int32_t IsGridOn() const { return m_gridOn; }
    float GetGridStepX() const { return m_gridStepX; }
    float GetGridStepY() const { return m_gridStepY; }
    void SetShowOrigin(int32_t show) { m_showOrigin = show; }
    int32_t GetShowOrigin() const { return m_showOrigin; }
    // Non-zero: texts are drawn as typed, without their variables replaced.
    void SetRawTextMode(int32_t raw) { m_rawTextMode = raw; }
    int32_t IsRawTextMode() const { return m_rawTextMode; }
    void SetShortDimensionLines(int32_t shortLines) { m_shortDimensionLines = shortLines ? 1 : 0; }
    int32_t GetShortDimensionLines() const { return m_shortDimensionLines; }
    void SetLastPoint(float x, float y);
    float GetLastPointX() const { return m_lastPointX; }
    float GetLastPointY() const { return m_lastPointY; }
    void SetImposedDirection(float degrees) { m_imposedDirection = degrees; }
    float GetImposedDirection() const { return m_imposedDirection; }
    // 0 means none.
    void SetImposedDimension(float length) { m_imposedDimension = length; }
    float GetImposedDimension() const { return m_imposedDimension; }
    // The output device's width in pixels as the view reads it from the device (0 until set).
    void SetDeviceHorzRes(int32_t pixels) { m_deviceHorzRes = pixels; }
    int32_t GetDeviceHorzRes() const { return m_deviceHorzRes; }

private:
    // Truncated toward zero: at once well inside the int range, else held to it (0 for a NaN).
    static int32_t DeviceUnits(float value)
    {
        return value > -2147483648.0f && value < 2147483648.0f ? static_cast<int32_t>(value) : HeldDeviceUnits(value);
    }
    static int32_t HeldDeviceUnits(float value);

    bool HasDeviceArea(float left, float top, float right, float bottom) const;
    void SetDevice(float left, float top, float right, float bottom);
    void FitWindowToDevice();
    // Shows the target's window and mode; the window left becomes the previous one.
    void ZoomTo(const ZoomWindow& target);
    void ComputeMapping();
    void RotateAbout(void (*rotation)(double, double*, double*), float degrees);

    float m_devLeft = 0.0f;
    float m_devTop = 0.0f;
    float m_devRight = 0.0f;
    float m_devBottom = 0.0f;
    float m_xMin = 0.0f;
    float m_yMin = 0.0f;
    float m_xMax = 0.0f;
    float m_yMax = 0.0f;
    int32_t m_fixedMapping = 0;
    float m_scale = 1.0f;   // device units per world unit; the x scale of the fixed mapping
    float m_offsetX = 0.0f; // device x of world x 0
    float m_offsetY = 0.0f;
    float m_fixedScaleY = 1.0f;
    float m_epsilon = 1e-7f;
    int32_t m_mappingValid = 0;
    int32_t m_depthClip = 0;
    int32_t m_windowMode = 0;
    float m_depthLimit = 1e20f;
    double m_degToRad;
    int32_t m_pageWidthMm = 0;
    int32_t m_pageWidthPixels = 0;
    int32_t m_pageHeightMm = 0;
    int32_t m_pageHeightPixels = 0;
    float m_imposedDirection = 0.0f;
    float m_imposedDimension = 0.0f;
    int32_t m_deviceHorzRes = 0;
    float m_lastPointX = 0.0f;
    float m_lastPointY = 0.0f;
    int32_t m_currentLayer = 1;
    int32_t m_currentGroup = 0;
    int32_t m_currentLineType = 1;
    int32_t m_arcSense = 1;
    int32_t m_gridOn = 0;
    float m_gridStepX = 10.0f;
    float m_gridStepY = 10.0f;
    int32_t m_rawTextMode = 0;
    ZoomWindow m_previous;
    ZoomWindow m_home;
    uint8_t m_shortDimensionLines = 0;
    CSuperBase* m_owner; // not owned
    double m_view[16];
    double m_inverseView[16];
    int32_t m_showOrigin = 1;
};
