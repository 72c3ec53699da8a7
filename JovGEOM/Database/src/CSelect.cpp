/*
 * Describes a selection: the mode, the point or window in device or world units, the apertures and
 * the list of entities found. The mode comes first, as it decides how many coordinates count,
 * whether an aperture is kept and which kind of result list is made. A point pick gets a bounded
 * list sorted by key, the other modes an unbounded one. AddEntity and InsertEntity fill the list,
 * and the cursor calls read it.
 */
#include <Database/CSelect.h>

#include <Database/CListSelect.h>
#include <Output/CEG.h>
#include <Services/TraceLog.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace
{
// The buffers have this size in each mode, so a change of mode never needs a new allocation.
constexpr int32_t MostValues = 4;
}

int32_t CSelect::ValueCount(int32_t mode)
{
    if (mode == PointPick)
        return 2;
    return IsWindowMode(mode) ? 4 : 1;
}

bool CSelect::IsWindowMode(int32_t mode) { return (mode >= 11 && mode <= 14) || mode == WindowOwnCursor; }

// The list option is the capacity of a point pick's result list, raised to 1 if smaller. The other
// modes ignore it at this point.
CSelect::CSelect(InSpace space, int32_t mode, int32_t option, int32_t cursor)
    : m_mode(mode), m_listOption(option), m_space(space.space), m_cursor(cursor)
{
    // Without a valid mode there is no telling what to store nor how to keep the results.
    if (!IsValidMode(mode))
        throw std::invalid_argument("CSelect: selection mode " + std::to_string(mode) + " is not one of 10 to 19");
    AllocateCoordinates();
    m_result = mode == PointPick ? std::make_unique<CListSelect>(std::max(option, 1)) : std::make_unique<CListSelect>();
}

CSelect::CSelect(int32_t mode, float worldAperture, int32_t option, const int32_t& cursor)
    : CSelect(InSpace{2}, mode, option, cursor)
{
    // Set in the body, after the delegated constructor has stored the mode: the setter keeps an
    // aperture for a point pick only.
    SetWorldAperture(worldAperture);
}

CSelect::CSelect(int32_t mode, int32_t pixelAperture, int32_t option, const int32_t& cursor)
    : CSelect(InSpace{1}, mode, option, cursor)
{
    SetPixelAperture(pixelAperture);
}

CSelect::~CSelect() = default;

// Only the buffer of the current space is filled, the other stays empty, and coordinates set
// before are lost.
void CSelect::AllocateCoordinates()
{
    m_device.clear();
    m_world.clear();
    if (m_space == 1)
        m_device.assign(MostValues, 0);
    else
        m_world.assign(MostValues, 0.0f);
}

CSelect& CSelect::Assign(const CSelect& other)
{
    if (&other == this)
        return *this;
    SetPixelAperture(other.m_pixelAperture);
    SetWorldAperture(other.m_worldAperture);
    m_space = other.m_space;
    m_mode = other.m_mode;
    SetListOption(other.m_listOption);
    m_count = other.m_count;
    m_window = other.m_window;
    m_engine = other.m_engine;
    // The buffers are made anew for the copied space before values go in. Beyond the values the
    // mode uses, they stay zero.
    AllocateCoordinates();
    const int32_t n = ValueCount(m_mode);
    std::copy_n(other.m_device.begin(), other.m_device.empty() ? 0 : n, m_device.begin());
    std::copy_n(other.m_world.begin(), other.m_world.empty() ? 0 : n, m_world.begin());
    return *this;
}

// A value other than 1 counts as 2. A real change of space drops the coordinates instead of
// converting them, so set the space before the coordinates.
void CSelect::SetCoordinateSpace(int32_t space)
{
    const int32_t normalised = space == 1 ? 1 : 2;
    if (normalised == m_space)
        return;
    m_space = normalised;
    AllocateCoordinates();
}

void CSelect::SetListOption(int32_t option)
{
    m_listOption = option;
    m_result->SetCapacity(std::max(option, 1));
}

// An invalid mode is traced and the former one stays in force. A list that already holds entities
// keeps its shape, so call Clear before going between a point pick and another mode.
void CSelect::SetSelectionMode(int32_t mode)
{
    if (!IsValidMode(mode))
    {
        TraceLog("Dans CSelect::SetSelectionMode mode " + std::to_string(mode) + " refuse");
        return;
    }
    // Only a point pick keeps a bounded list sorted by distance; an empty list takes the shape of
    // the new mode, so that a criterion made for a pick collects every entity of a window.
    if ((mode == PointPick) != (m_mode == PointPick) && m_result->GetCount() == 0)
        m_result = mode == PointPick ? std::make_unique<CListSelect>(std::max(m_listOption, 1))
                                     : std::make_unique<CListSelect>();
    m_mode = mode;
}

void CSelect::SetPixelAperture(int32_t aperture) { m_pixelAperture = m_mode == PointPick ? aperture : 0; }

void CSelect::SetWorldAperture(float aperture) { m_worldAperture = m_mode == PointPick ? aperture : 0.0f; }

// Gives the two corners in world units in the order they were stored, not sorted into least and
// greatest. On 0 nothing is written to out.
int32_t CSelect::GetWindowRect(float out[4]) const
{
    if (!IsWindowMode(m_mode) || !m_engine || !out)
        return 0;
    if (m_space == 1)
    {
        out[0] = m_engine->DeviceToWorldX(static_cast<float>(m_device[0]));
        out[1] = m_engine->DeviceToWorldY(static_cast<float>(m_device[1]));
        out[2] = m_engine->DeviceToWorldX(static_cast<float>(m_device[2]));
        out[3] = m_engine->DeviceToWorldY(static_cast<float>(m_device[3]));
    }
    else
        std::copy_n(m_world.begin(), 4, out);
    return 1;
}

void CSelect::AddEntity(CBdd* entity, int32_t key)
{
    m_result->Insert(entity, key);
    // Read back from the list rather than incremented, because a full bounded list may refuse the
    // entity or drop another for it.
    m_count = m_result->GetCount();
}

void CSelect::InsertEntity(CBdd* entity, int32_t key, int32_t value)
{
    m_result->Insert(entity, key, value);
    m_count = m_result->GetCount();
}

// Needed after a point pick before entities are asked for by rank, since its list numbers them in
// order of arrival.
void CSelect::RenumberList() { m_result->Renumber(); }

void CSelect::Clear()
{
    m_result->RemoveAll();
    m_count = 0;
}

CBdd* CSelect::GetAt(int32_t number) { return m_result->GetAt(number); }

// The result is the value stored with the entry, and the cursor moves to that entry.
int32_t CSelect::SeekEntity(int32_t number) { return m_result->GetValueAt(number); }
