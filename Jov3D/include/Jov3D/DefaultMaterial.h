#pragma once

#include <JovFactory/JovMaterial.h>

#include <string>

// The default material of each kind of shape the program creates, kept in the settings section
// "Default colors" as five values named by the prefix followed by "Ambient", "Specular",
// "Diffuse", "Emissive" and "Shine". A colour is stored as its red, green, blue and alpha, each
// printed as "%f" followed by one blank; the shininess as "%f". Numbers are written and read
// in the C locale, whatever the user's.

// Fills material from the stored values, starting from the predefined material 0; true when all
// five were found. At the first missing colour the read stops: the colours read before it stay.
bool LoadDefaultMaterial(const std::string& prefix, JovEntities::JovMaterial& material);
void SaveDefaultMaterial(const std::string& prefix, const JovEntities::JovMaterial& material);

// The material stored under prefix; when none is, the predefined one, which is stored under prefix.
JovEntities::JovMaterial DefaultMaterialOr(const std::string& prefix,
                                           const JovEntities::JovMaterial::DefaultMaterial& predefined);

// The text of colour as it is stored: "%f %f %f %f " in the C locale.
std::string DefaultColourText(const float* rgba);
