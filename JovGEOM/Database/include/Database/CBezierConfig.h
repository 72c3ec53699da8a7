#pragma once

#include <Framework/CObject.h>

#include <cstdint>
#include <functional>

// How Bezier chains and NURBS curves are drawn, picked, edited and turned into arcs: one object
// for the process (GetBezierConfig), kept in the profile section "Bezier". Its users read and
// write the fields directly; whoever enters a flattening depth passes it through
// ClampDefinition, and so does whoever flattens.
class CBezierConfig : public CObject
{
public:
    // Flattening makes 2^(Definition - 1) chords per cubic segment: the settings' own range,
    // beyond which memory and the chord count blow up.
    static constexpr int32_t MinDefinition = 1;
    static constexpr int32_t MaxDefinition = 20;
    static int32_t ClampDefinition(int32_t definition);

    // The values before the first load.
    CBezierConfig() = default;

    // The nine keys of section "Bezier"; an empty profile gives both switches off, Courbure
    // 25 and Definition 6, and keeps the other values. The two lengths are read as unsigned
    // 32-bit whole numbers; Definition is clamped to its range (traced).
    void LoadProfile();
    // The nine keys; the two lengths truncated toward zero to whole millimetres.
    void SaveProfile() const;

    bool AfficheControles = false;
    bool ControlesSymetriques = true;
    int32_t Courbure = 2;
    int32_t Definition = 7;
    double LengthStep = 50.0;
    double RadiusMax = 1000.0;
    bool UseArcOfCircles = true;
    int32_t NoStepMin = 4;
    int32_t RadiusError = 5;
};

// The process's one settings object, created on first use with the values before any load.
CBezierConfig& GetBezierConfig();

// View command ids of the two switches.
constexpr int32_t ToggleBezierControlsCommand = 33404;
constexpr int32_t ToggleSymmetricControlsCommand = 33405;
// Shows or hides the control handles and polygons, then has the whole view redrawn (the view
// passes its redraw; may be empty).
void ToggleBezierControls(const std::function<void()>& redrawView);
// Switches symmetric handles; nothing needs redrawing.
void ToggleSymmetricControls();
