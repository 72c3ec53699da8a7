#pragma once

#include <Output/LineType.h>

#include <cstdint>
#include <string>

class CDC;
class CEG;
class CSuperBase;

// The settings new texts take, kept in the profile section "TEXTES": zero, with an empty face
// name, until the view loads them.
struct CTextSettings
{
    // Position of a new text relative to its insertion point (the text stores it plus 1).
    int32_t labelOrigin = 0;
    // Not 0: new texts are slanted by -15.
    int32_t style = 0;
    // Degrees and height proposed when the text command starts.
    float orientation = 0.0f;
    float size = 0.0f;
    // Not 0: the text command places the text along a picked line, at the distance below.
    int32_t alignOnLine = 0;
    float lineDistance = 0.0f;
    // Not 0: new texts take the face name; 0: the stroke font.
    int32_t useWindowsFont = 0;
    // Kept as named even where the system lacks the face: the font engine substitutes one.
    std::string faceName;
    int32_t underline = 0;
    // 0 leaves the weight to the font engine.
    int32_t fontWeight = 0;

    // A new text (type code 34) of these settings at (x, y), along the engine's imposed direction
    // and of its imposed dimension as height; layer, group and line type 0 take the engine's
    // current ones. The face name only when the settings ask for an outline font and the program
    // does not write the older drawing format ("Preferences" / "FichiersForcerV8"). Added at the
    // end of base, drawn in mode 0 and counted as created: 1; 0 without engine or base.
    int32_t CreateTextEntity(float x, float y, const std::string& text, CDC* dc, CEG* engine, CSuperBase* base,
                             uint8_t layer, uint8_t group, LineType lineType) const;
};

extern CTextSettings TextSettings;

// The run-long text record the text tools and dialogs share, empty at start-up (no tool reads it
// yet).
std::string& SharedTextRecord();

// Every key of "TEXTES" with its default (face "Courier New", height 3, distance 1, the rest 0,
// Windows font on).
void LoadTextSettings();
// Every field back: integers as "%d", the three reals as "%.1f", the face name as it is.
void SaveTextSettings();
