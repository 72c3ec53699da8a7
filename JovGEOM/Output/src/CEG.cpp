/*
 * Converts between world coordinates and device units, and keeps the zoom history, a 3D view
 * matrix and the current drawing attributes. A device rectangle must come first: SetWindow,
 * ZoomCentered and Pan do nothing until a setter has marked the mapping valid. SetWindow and
 * SetViewport go through FitWindowToDevice, which gives the window the device's proportions, then
 * ComputeMapping, which derives the one scale and two offsets the conversions read.
 * SetFixedMapping takes another path, with a scale per axis and no offsets, after which those
 * three calls are ignored.
 */
#include <Output/CEG.h>

#include <Geometry/Matrix4.h>
#include <Output/SaturatingInt.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace
{
constexpr float kScreenEpsilon = 1e-7f;
constexpr float kViewportEpsilon = 0.001f;

// Toward zero like the device's integer coordinates; far-away points saturate instead of
// overflowing the integer.
int32_t Truncate(float value) { return OutputText::TruncToInt(value); }
} // namespace

CEG::CEG(CSuperBase* owner) : m_degToRad(std::atan(1.0) * 4.0 / 180.0), m_owner(owner)
{
    Mat4Identity(m_view);
    Mat4Identity(m_inverseView);
    SetLastPoint(0.0f, 0.0f);
    SetGrid(0, 10.0f, 10.0f);
    SetShowOrigin(1);
    SetRawTextMode(0);
}

// ----- device and window -----

bool CEG::HasDeviceArea(float left, float top, float right, float bottom) const
{
    // Both sides must be strictly positive, which also refuses a reversed rectangle; the callers
    // go on to divide by them.
    return right - left > 0.0f && bottom - top > 0.0f;
}

void CEG::SetDevice(float left, float top, float right, float bottom)
{
    m_devLeft = left;
    m_devTop = top;
    m_devRight = right;
    m_devBottom = bottom;
}

void CEG::SetDeviceSize(int32_t width, int32_t height, float worldWidth)
{
    if (!HasDeviceArea(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)))
        return;
    SetDevice(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
    m_xMin = 0.0f;
    m_yMin = 0.0f;
    m_xMax = worldWidth;
    // The height follows the device's proportions so that one scale serves both axes: 800 x 600
    // pixels with worldWidth 400 give a height of 300 and a scale of 2.
    m_yMax = static_cast<float>(height) * worldWidth / static_cast<float>(width);
    // The mapping is computed with the epsilon in force before it is reset.
    ComputeMapping();
    m_mappingValid = 1;
    m_epsilon = kScreenEpsilon;
}

void CEG::SetViewport(int32_t left, int32_t top, int32_t right, int32_t bottom, float xMin, float yMin, float xMax,
                      float yMax)
{
    const auto l = static_cast<float>(left);
    const auto t = static_cast<float>(top);
    const auto r = static_cast<float>(right);
    const auto b = static_cast<float>(bottom);
    if (!HasDeviceArea(l, t, r, b))
        return;
    SetDevice(l, t, r, b);
    m_xMin = xMin;
    m_yMin = yMin;
    m_xMax = xMax;
    m_yMax = yMax;
    m_epsilon = kViewportEpsilon;
    FitWindowToDevice();
    m_mappingValid = 1;
}

void CEG::SetWindow(float xMin, float yMin, float xMax, float yMax)
{
    if (m_fixedMapping || !m_mappingValid)
        return;
    m_xMin = xMin;
    m_yMin = yMin;
    m_xMax = xMax;
    m_yMax = yMax;
    FitWindowToDevice();
}

void CEG::ResizeKeepScale(int32_t width, int32_t height)
{
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    if (!m_mappingValid || m_fixedMapping || !HasDeviceArea(0.0f, 0.0f, w, h))
        return;
    // The ratios need the old device size, so they are taken before SetDevice overwrites it. The
    // corner (xMin, yMin) stays and the window grows with the device: going from 800 to 1200
    // pixels, a width of 200 becomes 300, still 4 pixels per unit.
    const float rx = w / (m_devRight - m_devLeft);
    const float ry = h / (m_devBottom - m_devTop);
    SetDevice(0.0f, 0.0f, w, h);
    m_xMax = m_xMin + (m_xMax - m_xMin) * rx;
    m_yMax = m_yMin + (m_yMax - m_yMin) * ry;
    ComputeMapping();
}

void CEG::ResizeKeepWidth(int32_t width, int32_t height)
{
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    if (!m_mappingValid || !HasDeviceArea(0.0f, 0.0f, w, h))
        return;
    const float ratio = (m_devBottom - m_devTop) / (m_devRight - m_devLeft);
    SetDevice(0.0f, 0.0f, w, h);
    m_yMax = m_yMin + (m_xMax - m_xMin) * ratio;
    ComputeMapping();
}

void CEG::SetFixedMapping(int32_t deviceWidth, int32_t deviceHeight, float worldWidth, float worldHeight)
{
    const auto w = static_cast<float>(deviceWidth);
    const auto h = static_cast<float>(deviceHeight);
    if (!HasDeviceArea(0.0f, 0.0f, w, h))
        return;
    SetDevice(0.0f, 0.0f, w, h);
    m_xMin = 0.0f;
    m_yMin = 0.0f;
    m_xMax = worldWidth;
    m_yMax = worldHeight;
    m_fixedMapping = 1;
    // The axes may differ in scale here. A world side within the epsilon gets 1 instead, so the
    // conversions never divide by 0 because of it.
    m_scale = std::fabs(worldWidth) > m_epsilon ? w / worldWidth : 1.0f;
    m_fixedScaleY = std::fabs(worldHeight) > m_epsilon ? h / worldHeight : 1.0f;
    m_mappingValid = 1;
}

void CEG::FitWindowToDevice()
{
    const float devW = m_devRight - m_devLeft;
    const float devH = m_devBottom - m_devTop;
    const float w = m_xMax - m_xMin;
    const float h = m_yMax - m_yMin;
    if (std::fabs(h) > m_epsilon && std::fabs(devH) > m_epsilon)
    {
        // With positive sides the window grows around its centre, so the requested area stays
        // visible. A window of 100 x 100 on a device of 800 x 400 is too narrow (2 > 1): half is
        // (100 * 2 - 100) / 2 = 50, and x from 0 to 100 becomes -50 to 150.
        if (devW / devH > w / h)
        {
            const float half = (h * devW / devH - w) / 2.0f;
            m_xMin -= half;
            m_xMax += half;
        }
        else
        {
            const float half = (w * devH / devW - h) / 2.0f;
            m_yMin -= half;
            m_yMax += half;
        }
    }
    else
    {
        m_yMax = m_yMin + w * devH / devW;
    }
    ComputeMapping();
}

void CEG::ComputeMapping()
{
    const float w = m_xMax - m_xMin;
    const float h = m_yMax - m_yMin;
    if (std::fabs(w) > m_epsilon && std::fabs(h) > m_epsilon)
    {
        m_scale = (m_devRight - m_devLeft) / w;
        // The offsets put xMin on the left edge and, with the mirroring in DeviceToWorldY, yMin on
        // the bottom edge. The scale comes from the width alone, so the window must already have
        // the device's proportions.
        m_offsetX = (m_devLeft * m_xMax - m_devRight * m_xMin) / w;
        m_offsetY = (m_devTop * m_yMax - m_devBottom * m_yMin) / h;
    }
    else
    {
        m_scale = 1.0f;
        m_offsetX = 0.0f;
        m_offsetY = 0.0f;
    }
}

// ----- mapping -----

int32_t CEG::HeldDeviceUnits(float value) { return Truncate(value); }

int32_t CEG::WorldToDeviceLength(float length) const { return m_mappingValid ? Truncate(m_scale * length) : 0; }

float CEG::DeviceToWorldX(float d) const
{
    if (!m_mappingValid)
        return 0.0f;
    if (m_fixedMapping)
        return d / m_scale;
    return (d - m_offsetX) / m_scale;
}

float CEG::DeviceToWorldY(float d) const
{
    if (!m_mappingValid)
        return 0.0f;
    if (m_fixedMapping)
        return (m_devBottom - d) / m_fixedScaleY;
    // Device y grows downward and world y upward, hence the mirrored term. With a device from 0 to
    // 600, scale 4 and offset 0, d = 600 gives 0 and d = 0 gives 150.
    return (m_devBottom + m_devTop - d - m_offsetY) / m_scale;
}

float CEG::DeviceToWorldLength(float d) const { return m_mappingValid ? d / m_scale : 0.0f; }

// ----- zoom history -----

void CEG::SetPreviousWindow(float xMin, float yMin, float xMax, float yMax, int32_t mode)
{
    m_previous = {xMin, yMin, xMax, yMax, mode, m_previous.valid};
}

void CEG::SetHomeWindow(float xMin, float yMin, float xMax, float yMax, int32_t mode)
{
    // The window is stored without recomputing scale and offsets; the conversions keep the old
    // mapping until a call that computes it.
    m_home = {xMin, yMin, xMax, yMax, mode, m_home.valid};
    m_xMin = xMin;
    m_yMin = yMin;
    m_xMax = xMax;
    m_yMax = yMax;
}

void CEG::ZoomTo(const ZoomWindow& target)
{
    // target may be m_previous itself, which the last call overwrites, so its values are copied
    // first. The window being left is saved before SetWindow replaces it; two ZoomPrevious in a
    // row therefore swap between two windows.
    const ZoomWindow shown = target;
    const ZoomWindow left{m_xMin, m_yMin, m_xMax, m_yMax, m_windowMode, 0};
    SetWindow(shown.xMin, shown.yMin, shown.xMax, shown.yMax);
    m_windowMode = shown.mode;
    SetPreviousWindow(left.xMin, left.yMin, left.xMax, left.yMax, left.mode);
}

void CEG::ZoomPrevious() { ZoomTo(m_previous); }

void CEG::ZoomHome() { ZoomTo(m_home); }

void CEG::ZoomCentered(float x, float y, float factor)
{
    if (m_fixedMapping || !m_mappingValid)
        return;
    // factor multiplies the window, so values below 1 zoom in: 0.5 on a window 200 wide, centred
    // at x = 100, shows 50 to 150.
    const float halfWidth = GetWindowWidth() * factor / 2.0f;
    const float halfHeight = GetWindowHeight() * factor / 2.0f;
    SetWindow(x - halfWidth, y - halfHeight, x + halfWidth, y + halfHeight);
}

void CEG::Pan(float dx, float dy)
{
    if (m_fixedMapping || !m_mappingValid)
        return;
    m_xMin -= dx;
    m_xMax -= dx;
    m_yMin -= dy;
    m_yMax -= dy;
    ComputeMapping();
}

// ----- 3D view -----

void CEG::RotateAbout(void (*rotation)(double, double*, double*), float degrees)
{
    double r[16];
    double unused[16];
    rotation(degrees * m_degToRad, r, unused);
    Mat4PreMultiply(r, m_view);
}

void CEG::RotateX(float degrees) { RotateAbout(Mat4RotationX, degrees); }
void CEG::RotateY(float degrees) { RotateAbout(Mat4RotationY, degrees); }
void CEG::RotateZ(float degrees) { RotateAbout(Mat4RotationZ, degrees); }

void CEG::SetRotation(float ax, float ay, float az)
{
    // Starting from identity makes the angles absolute, whereas RotateX, RotateY and RotateZ build
    // on the present view. Their order matters, since rotations about different axes do not
    // commute.
    Mat4Identity(m_view);
    RotateX(ax);
    RotateY(ay);
    RotateZ(az);
}

void CEG::SetViewMatrices(const double view[16], const double inverse[16])
{
    std::copy(view, view + 16, m_view);
    std::copy(inverse, inverse + 16, m_inverseView);
}

void CEG::TransformPoint3D(float& x, float& y, float& z) const
{
    const double px = x, py = y, pz = z;
    double out[3];
    // Translation sits in elements 12 to 14. Elements 3, 7, 11 and 15 are not read, so there is no
    // perspective division.
    for (int i = 0; i < 3; ++i)
        out[i] = m_view[12 + i] + px * m_view[i] + py * m_view[4 + i] + pz * m_view[8 + i];
    x = static_cast<float>(out[0]);
    y = static_cast<float>(out[1]);
    z = static_cast<float>(out[2]);
}

// ----- current attributes and switches -----

CEG::OwnerQueries& CEG::GetOwnerQueries()
{
    // One table shared by all engines; where an entry is unset, the getters below return the
    // engine's own value.
    static OwnerQueries queries;
    return queries;
}

int32_t CEG::GetCurrentLayer() const
{
    if (m_owner && GetOwnerQueries().currentLayer)
        return GetOwnerQueries().currentLayer(*m_owner, m_currentLayer);
    return m_currentLayer;
}

int32_t CEG::GetCurrentGroup() const
{
    if (m_owner && GetOwnerQueries().currentGroup)
        return GetOwnerQueries().currentGroup(*m_owner, m_currentGroup);
    return m_currentGroup;
}

void CEG::SetGrid(int32_t on, float stepX, float stepY)
{
    m_gridOn = on;
    m_gridStepX = stepX;
    m_gridStepY = stepY;
}

void CEG::SetLastPoint(float x, float y)
{
    m_lastPointX = x;
    m_lastPointY = y;
}
