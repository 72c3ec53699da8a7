#pragma once

#include <cstdint>
#include <string>

// What the text variables of a drawn text show besides the drawing itself. The program keeps one
// (GetTextVariableContext): the view fills the names when it is created, the scale and the path
// at every paint; each caller passes a copy with hasValue and value set for its text.
struct TextVariableContext
{
    float displayScale = 0.0f; // device pixels per world unit over the device's pixels per mm
    std::string filePath;      // the drawing file, as the document names it
    std::string userName;      // "Preferences" / "utilisateur"
    std::string companyName;   // "Preferences" / "societe"
    std::string applicationName;
    int32_t hasValue = 0; // 1: the text belongs to a dimension whose measured value follows
    float value = 0.0f;
};

// The program's context (ResetProgramContext clears it).
TextVariableContext& GetTextVariableContext();
// Replacing a text's variables walks the whole drawing and reads its dimensions, above the
// entities that show texts: Compound/TextVariables.h installs SubstituteTextVariables here when it
// is linked. Without one, a text shows unchanged.
using TextVariableSubstitution = void (*)(std::string& text, const TextVariableContext& context);
void SetTextVariableSubstitution(TextVariableSubstitution substitution);
// The installed substitution on text.
void ApplyTextVariables(std::string& text, const TextVariableContext& context);
