#pragma once

#include <array>
#include <cstdint>
#include <string>

class CBdd;
class CEG;

// The rules of the 3D view panel, without its widgets: the angles the panel knows, what each
// slider, field, preset and axis pick turns on the engine, and the values its controls show.
// Sliders show the negated angle (the top of a vertical slider is the positive end).
class ViewRotationPanel
{
public:
    enum Control : int32_t
    {
        AboutX = 0,
        AboutY = 1,
        AboutZ = 2,
        AboutAxis = 3
    };
    static constexpr int32_t SliderLimit = 180;

    // What the controls show: the four slider positions and texts (x, y, z, axis), the preset.
    struct Form
    {
        std::array<int32_t, 4> sliders{};
        std::array<std::string, 4> texts{"0", "0", "0", "0"};
        int32_t preset = -1;
    };

    // The view's own x and y angles, kept equal to the panel's (not owned); both or nothing.
    void SetAngleTargets(float* x, float* y);
    // The opening state: all angles 0, texts "0", no axis, then the view's angles.
    void Initialise();
    // The stored x, y and z texts into the sliders and texts; the angles stay.
    void LoadStoredAngles(const std::array<std::string, 3>& stored);
    // The view turned by the mouse: its x and y angles into the panel.
    void SyncFromView();

    // A slider moved to position: true when the view changed (the caller re-frames and redraws).
    bool OnSlider(CEG& engine, Control slider, int32_t position);
    // The text of field changed (form.texts holds the new text): true when the caller redraws.
    bool OnAngleText(CEG& engine, Control field);
    // The preset form.preset chosen: true when the engine was given a new orientation.
    bool OnPreset(CEG& engine);
    // The entity picked for the axis: false, nothing changed, for an entity that is not a
    // structure-analysis entity. An entity without nodes keeps the axis as it was (and whether
    // one is known); one with nodes gives the axis through its first and last node and the view
    // its identity orientation about it.
    bool OnAxisPicked(CEG& engine, const CBdd& entity);
    // The viewpoint dialog ended: the stored texts shown again, the engine given their angles.
    void OnViewpoint(CEG& engine, const std::array<std::string, 3>& stored);

    const Form& GetForm() const { return m_form; }
    Form& EditForm() { return m_form; }
    float GetAngle(Control control) const;
    bool IsAxisKnown() const { return m_axisKnown; }
    // The x, y and z texts, as the panel stores them when it closes.
    std::array<std::string, 3> StoredTexts() const { return {m_form.texts[0], m_form.texts[1], m_form.texts[2]}; }

private:
    void ForgetAxis();
    void ClearAxisControls();
    void ClearAngleControls();
    void TurnEngine(CEG& engine, Control about, float degrees) const;
    // The rotation by degrees about the axis, from the identity, as the engine's view.
    void ViewAboutAxis(CEG& engine, float degrees) const;

    Form m_form;
    std::array<float, 3> m_angles{};
    float m_axisAngle = 0.0f;
    float* m_targetX = nullptr;
    float* m_targetY = nullptr;
    bool m_axisKnown = false;
    std::array<double, 3> m_axisPoint{};
    std::array<double, 3> m_axisDirection{0.0, 0.0, 1.0};
};

// "%3d" of the value.
std::string ThreeDigits(int32_t value);
