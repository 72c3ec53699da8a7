/*
 * Turns the engine's view from sliders, typed angles, presets, stored viewpoints or a picked axis,
 * and keeps the form's controls in step. Turns about X, Y and Z are relative: the panel remembers
 * the last angle and sends the engine the difference. Turns about a picked axis are absolute,
 * rebuilt from identity matrices at each change. The two ways exclude each other on the form, so
 * using one clears the other's controls. A slider position is the negative of its angle
 * throughout.
 */
#include <Dialogs/ViewRotationPanel.h>

#include <Dialogs/DialogNumbers.h>

#include <Compound/StructureEntities.h>
#include <Database/CBdd.h>
#include <Database/CListNoeud.h>
#include <Geometry/Matrix4.h>
#include <Output/CEG.h>

#include <cstdio>

namespace
{
constexpr double DegreesToRadians = 0.01745329251;

bool InSliderRange(int32_t value)
{
    return value >= -ViewRotationPanel::SliderLimit && value <= ViewRotationPanel::SliderLimit;
}

// The turns of the engine after the zero orientation, by preset index.
struct PresetTurns
{
    float aboutX;
    float aboutZ;
};
// Index 0 is refused by OnPreset, so its row only keeps the indexes aligned; index 1 is the plain
// zero orientation.
constexpr PresetTurns Presets[] = {{0.0f, 0.0f},     {0.0f, 0.0f},     {-90.0f, 0.0f},
                                   {-90.0f, -90.0f}, {-60.0f, -45.0f}, {-60.0f, -135.0f}};
} // namespace

// Pads on the left to at least three characters, so 7 becomes two spaces and "7"; longer values
// are not cut.
std::string ThreeDigits(int32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%3d", value);
    return text;
}

// The targets are taken as a pair or not at all. The panel keeps the pointers and writes through
// them later, so both floats must outlive their use here.
void ViewRotationPanel::SetAngleTargets(float* x, float* y)
{
    if (x == nullptr || y == nullptr)
        return;
    m_targetX = x;
    m_targetY = y;
}

void ViewRotationPanel::Initialise()
{
    m_angles = {};
    m_axisAngle = 0.0f;
    m_form.sliders = {};
    m_form.texts = {"0", "0", "0", "0"};
    m_form.preset = 0;
    m_axisKnown = false;
    // Comes last because it overwrites the zeros just set for X and Y with the target angles, when
    // targets are set.
    SyncFromView();
}

// Fills the controls only; the remembered angles and the engine are left alone. A stored "30" puts
// the slider at -30 and keeps the text as it was stored.
void ViewRotationPanel::LoadStoredAngles(const std::array<std::string, 3>& stored)
{
    m_form.preset = 0;
    for (size_t i = 0; i < stored.size(); ++i)
    {
        m_form.sliders[i] = -LeadingInteger(stored[i]);
        m_form.texts[i] = stored[i];
    }
}

void ViewRotationPanel::SyncFromView()
{
    if (m_targetX == nullptr || m_targetY == nullptr)
        return;
    m_angles[AboutX] = *m_targetX;
    m_angles[AboutY] = *m_targetY;
    for (Control c : {AboutX, AboutY})
    {
        // The cast drops the fraction for display only. With 30.7 the text shows 30 and the slider
        // -30, while m_angles keeps 30.7 as the base for the next difference.
        const int32_t whole = static_cast<int32_t>(m_angles[c]);
        m_form.sliders[c] = -whole;
        m_form.texts[c] = ThreeDigits(whole);
    }
    m_form.preset = 0;
    ForgetAxis();
}

float ViewRotationPanel::GetAngle(Control control) const
{
    return control == AboutAxis ? m_axisAngle : m_angles[static_cast<size_t>(control)];
}

void ViewRotationPanel::ForgetAxis()
{
    ClearAxisControls();
    m_axisKnown = false;
}

void ViewRotationPanel::ClearAxisControls()
{
    m_form.sliders[AboutAxis] = 0;
    m_form.texts[AboutAxis] = "0";
}

void ViewRotationPanel::ClearAngleControls()
{
    for (Control c : {AboutX, AboutY, AboutZ})
    {
        m_form.sliders[c] = 0;
        m_form.texts[c] = "0";
    }
}

// The degrees are added to the present orientation, so callers pass a change and not the new
// angle.
void ViewRotationPanel::TurnEngine(CEG& engine, Control about, float degrees) const
{
    if (about == AboutX)
        engine.RotateX(degrees);
    else if (about == AboutY)
        engine.RotateY(degrees);
    else
        engine.RotateZ(degrees);
}

void ViewRotationPanel::ViewAboutAxis(CEG& engine, float degrees) const
{
    double point[3] = {m_axisPoint[0], m_axisPoint[1], m_axisPoint[2]};
    double direction[3] = {m_axisDirection[0], m_axisDirection[1], m_axisDirection[2]};
    double view[16];
    double inverse[16];
    // Starting from identity makes the result depend on the axis and the angle alone, not on
    // earlier turns.
    Mat4Identity(view);
    Mat4Identity(inverse);
    // A degenerate axis leaves both matrices as they are: the view keeps its orientation.
    if (Mat4RotationAboutAxis(point, direction, degrees * DegreesToRadians, view, inverse))
        engine.SetViewMatrices(view, inverse);
}

// Returns whether the angle changed. With a remembered angle of 20, position -50 means 50 degrees,
// so the engine turns by 30 more.
bool ViewRotationPanel::OnSlider(CEG& engine, Control slider, int32_t position)
{
    const float angle = static_cast<float>(-position);
    if (slider == AboutAxis)
    {
        if (!m_axisKnown)
            return false;
        const float change = angle - m_axisAngle;
        m_axisAngle = angle;
        // Takes the whole angle, not the change, because the view about an axis is rebuilt each
        // time.
        ViewAboutAxis(engine, angle);
        m_form.sliders[AboutAxis] = position;
        m_form.texts[AboutAxis] = ThreeDigits(-position);
        m_form.preset = 0;
        ClearAngleControls();
        return change != 0.0f;
    }
    const size_t i = static_cast<size_t>(slider);
    const float change = angle - m_angles[i];
    // The new angle must be stored after the difference is taken, or the change would be zero.
    m_angles[i] = angle;
    if (slider == AboutX && m_targetX)
        *m_targetX = angle;
    if (slider == AboutY && m_targetY)
        *m_targetY = angle;
    TurnEngine(engine, slider, change);
    m_form.sliders[i] = position;
    m_form.texts[i] = ThreeDigits(-position);
    m_form.preset = 0;
    ForgetAxis();
    return change != 0.0f;
}

// Reads the field's number as an angle. For X, Y and Z a value beyond the slider limit turns
// nothing and gives false; for the axis it still turns the view, and only the slider stays where
// it was.
bool ViewRotationPanel::OnAngleText(CEG& engine, Control field)
{
    const int32_t v = LeadingInteger(m_form.texts[static_cast<size_t>(field)]);
    if (field == AboutAxis)
    {
        if (!m_axisKnown)
            return false;
        if (InSliderRange(v))
            m_form.sliders[AboutAxis] = -v;
        ViewAboutAxis(engine, static_cast<float>(v));
        m_form.preset = 0;
        ClearAngleControls();
        return true;
    }
    float change = 0.0f;
    if (InSliderRange(v))
    {
        const size_t i = static_cast<size_t>(field);
        const float angle = static_cast<float>(v);
        m_form.sliders[i] = -v;
        change = angle - m_angles[i];
        m_angles[i] = angle;
        if (field == AboutX && m_targetX)
            *m_targetX = angle;
        if (field == AboutY && m_targetY)
            *m_targetY = angle;
        TurnEngine(engine, field, change);
    }
    m_form.preset = 0;
    ForgetAxis();
    return change != 0.0f;
}

// Clears the controls and remembered angles even when the index is refused. The preset index
// itself is not cleared, so it can still be read afterwards.
bool ViewRotationPanel::OnPreset(CEG& engine)
{
    m_form.sliders = {};
    m_form.texts = {"0", "0", "0", "0"};
    m_angles = {};
    m_axisAngle = 0.0f;
    m_axisKnown = false;
    const int32_t index = m_form.preset;
    if (index <= 0 || index >= static_cast<int32_t>(std::size(Presets)))
        return false;
    // The preset turns are relative, so the engine must be at zero first. Preset 3 then turns -90
    // about X, followed by -90 about Z.
    engine.SetRotation(0.0f, 0.0f, 0.0f);
    const PresetTurns& turns = Presets[index];
    if (turns.aboutX != 0.0f)
        engine.RotateX(turns.aboutX);
    if (turns.aboutZ != 0.0f)
        engine.RotateZ(turns.aboutZ);
    return true;
}

// Returns whether the entity is of a kind that can give an axis. A chain without nodes also gives
// true, but leaves the axis and the view untouched.
bool ViewRotationPanel::OnAxisPicked(CEG& engine, const CBdd& entity)
{
    const auto* chain = dynamic_cast<const CBddStructureChain*>(&entity);
    const int32_t type = entity.GetType();
    if (chain == nullptr ||
        (type != CBddIACBrise::kType && type != CBddIACMember::kType && type != CBddIACELFacet::kType))
        return false;
    CListNoeud nodes = chain->GetNodes();
    if (nodes.GetCount() < 1)
        return true;
    // Node positions count from 1, so the last node is at GetCount().
    const CNoeud first = nodes[1];
    const CNoeud last = nodes[nodes.GetCount()];
    m_axisPoint = {first.GetX(), first.GetY(), first.GetZ()};
    // The axis runs from the first node to the last. Nodes in between are ignored, and a chain
    // that ends where it began gives a zero direction.
    m_axisDirection = {static_cast<double>(last.GetX()) - m_axisPoint[0],
                       static_cast<double>(last.GetY()) - m_axisPoint[1],
                       static_cast<double>(last.GetZ()) - m_axisPoint[2]};
    m_axisAngle = 0.0f;
    ViewAboutAxis(engine, 0.0f);
    ClearAxisControls();
    m_axisKnown = true;
    return true;
}

void ViewRotationPanel::OnViewpoint(CEG& engine, const std::array<std::string, 3>& stored)
{
    // Must come first, since the angles are read back from the texts it fills.
    LoadStoredAngles(stored);
    const int32_t x = LeadingInteger(m_form.texts[AboutX]);
    const int32_t y = LeadingInteger(m_form.texts[AboutY]);
    const int32_t z = LeadingInteger(m_form.texts[AboutZ]);
    engine.SetRotation(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    // Remembering the same whole degrees that the engine received keeps later slider differences
    // right.
    m_angles = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}
