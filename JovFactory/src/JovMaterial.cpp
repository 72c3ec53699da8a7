/*
 * Holds the surface values of a material and fills them from a table of presets. A table row has
 * 13 floats: four ambient, four diffuse, four specular, then the shininess. Both value
 * constructors go through SetDefaultMaterial, which also resets the derived and emissive values.
 * Copying goes through the assignment operator, so a new field has to be added there to be copied
 * at all.
 */
#include <JovFactory/JovMaterial.h>

#include <algorithm>
#include <cstring>
#include <locale>
#include <sstream>

namespace JovEntities
{
// Each value is the shortest decimal of the stored float (25.800003f is not 25.8f).
const float JovMaterial::MaterialColors[MATERIAL_COUNT][13] = {
    {0.4f, 0.4f, 0.4f, 1.0f, 0.4f, 0.4f, 0.4f, 1.0f, 0.8f, 0.8f, 0.8f, 0.8f, 64.0f},
    {0.25f, 0.25f, 0.25f, 1.0f, 0.4f, 0.4f, 0.4f, 1.0f, 0.5774597f, 0.5774597f, 0.5774597f, 1.0f, 25.800003f},
    {0.329412f, 0.223529f, 0.027451f, 1.0f, 0.780392f, 0.568627f, 0.113725f, 1.0f, 0.992157f, 0.941176f, 0.807843f,
     1.0f, 27.8974f},
    {0.2125f, 0.1275f, 0.054f, 1.0f, 0.714f, 0.4284f, 0.18144f, 1.0f, 0.393548f, 0.271906f, 0.166721f, 1.0f, 25.6f},
    {0.25f, 0.148f, 0.06475f, 1.0f, 0.4f, 0.2368f, 0.1036f, 1.0f, 0.774597f, 0.458561f, 0.200621f, 1.0f, 76.8f},
    {0.25f, 0.25f, 0.25f, 1.0f, 0.4f, 0.4f, 0.4f, 1.0f, 0.774597f, 0.774597f, 0.774597f, 1.0f, 76.8f},
    {0.19125f, 0.0735f, 0.0225f, 1.0f, 0.7038f, 0.27048f, 0.0828f, 1.0f, 0.256777f, 0.137622f, 0.086014f, 1.0f, 12.8f},
    {0.2295f, 0.08825f, 0.0275f, 1.0f, 0.5508f, 0.2118f, 0.066f, 1.0f, 0.580594f, 0.223257f, 0.06957f, 1.0f, 51.2f},
    {0.24725f, 0.1995f, 0.0745f, 1.0f, 0.75164f, 0.60648f, 0.22648f, 1.0f, 0.628281f, 0.555802f, 0.366065f, 1.0f,
     51.2f},
    {0.24725f, 0.2245f, 0.0645f, 1.0f, 0.34615f, 0.3143f, 0.0903f, 1.0f, 0.797357f, 0.723991f, 0.208006f, 1.0f, 83.2f},
    {0.105882f, 0.058824f, 0.113725f, 1.0f, 0.427451f, 0.470588f, 0.541176f, 1.0f, 0.333333f, 0.333333f, 0.521569f,
     1.0f, 9.84615f},
    {0.19225f, 0.19225f, 0.19225f, 1.0f, 0.50754f, 0.50754f, 0.50754f, 1.0f, 0.508273f, 0.508273f, 0.508273f, 1.0f,
     51.2f},
    {0.23125f, 0.23125f, 0.23125f, 1.0f, 0.2775f, 0.2775f, 0.2775f, 1.0f, 0.773911f, 0.773911f, 0.773911f, 1.0f, 89.6f},
    {0.23125f, 0.23125f, 0.23125f, 1.0f, 0.2775f, 0.2775f, 0.2775f, 1.0f, 0.973911f, 0.973911f, 0.973911f, 1.0f, 40.6f},
    {0.0215f, 0.1745f, 0.0215f, 0.55f, 0.07568f, 0.61424f, 0.07568f, 0.55f, 0.633f, 0.727811f, 0.633f, 0.55f, 76.8f},
    {0.135f, 0.2225f, 0.1575f, 0.95f, 0.54f, 0.89f, 0.63f, 0.95f, 0.316228f, 0.316228f, 0.316228f, 0.95f, 12.8f},
    {0.05375f, 0.05f, 0.06625f, 0.82f, 0.18275f, 0.17f, 0.22525f, 0.82f, 0.332741f, 0.328634f, 0.346435f, 0.82f, 38.4f},
    {0.25f, 0.20725f, 0.20725f, 0.922f, 1.0f, 0.829f, 0.829f, 0.922f, 0.296648f, 0.296648f, 0.296648f, 0.922f, 11.264f},
    {0.1745f, 0.01175f, 0.01175f, 0.55f, 0.61424f, 0.04136f, 0.04136f, 0.55f, 0.727811f, 0.626959f, 0.626959f, 0.55f,
     76.8f},
    {0.1f, 0.18725f, 0.1745f, 0.8f, 0.396f, 0.74151f, 0.69102f, 0.8f, 0.297254f, 0.30829f, 0.306678f, 0.8f, 12.8f},
    {0.5f, 0.5f, 0.5f, 1.0f, 0.01f, 0.01f, 0.01f, 1.0f, 0.5f, 0.5f, 0.5f, 1.0f, 32.0f},
    {0.52f, 0.52f, 0.52f, 1.0f, 0.01f, 0.01f, 0.01f, 1.0f, 0.4f, 0.4f, 0.4f, 1.0f, 10.0f},
    {0.5f, 0.5f, 0.5f, 1.0f, 0.6f, 0.6f, 0.6f, 1.0f, 0.4f, 0.4f, 0.4f, 1.0f, 80.0f},
};

// The delegated constructor finishes before this body runs, so the bytes set here replace those it
// left.
JovMaterial::JovMaterial() : JovMaterial(DEFAULT)
{
    const unsigned char bytes[COLOR_BYTE_COUNT] = {155, 155, 155, 255, 255, 255};
    std::copy(bytes, bytes + COLOR_BYTE_COUNT, colorBytes);
}

// Everything is zeroed first because SetDefaultMaterial does not touch extraValues or the first
// three colour bytes. A material built from a preset therefore starts with the bytes 0, 0, 0, 255,
// 255, 255.
JovMaterial::JovMaterial(const DefaultMaterial& m)
    : ambiMat{}, diffMat{}, specMat{}, emisMat{}, ambiMatBright{}, transpMat{}, shininess(0.0f), transparency(0.0f),
      reflectivity(0.0f), extraValues{}, colorBytes{}
{
    SetDefaultMaterial(m);
}

// The members have no initialisers here, so the assignment must write every one of them.
JovMaterial::JovMaterial(const JovMaterial& other) { *this = other; }

JovMaterial& JovMaterial::operator=(const JovMaterial& other)
{
    // Self-assignment has to leave early: std::copy does not allow its destination to start inside
    // the source range.
    if (this == &other)
        return *this;
    std::copy(other.ambiMat, other.ambiMat + 4, ambiMat);
    std::copy(other.diffMat, other.diffMat + 4, diffMat);
    std::copy(other.specMat, other.specMat + 4, specMat);
    std::copy(other.emisMat, other.emisMat + 4, emisMat);
    std::copy(other.ambiMatBright, other.ambiMatBright + 4, ambiMatBright);
    std::copy(other.transpMat, other.transpMat + 4, transpMat);
    shininess = other.shininess;
    transparency = other.transparency;
    reflectivity = other.reflectivity;
    std::copy(other.extraValues, other.extraValues + EXTRA_VALUE_COUNT, extraValues);
    std::copy(other.colorBytes, other.colorBytes + COLOR_BYTE_COUNT, colorBytes);
    return *this;
}

JovMaterial::~JovMaterial() = default;

// Switches an existing material to a preset. extraValues and the first three colour bytes keep
// what they held before, so a caller that changes the preset has to update those separately.
void JovMaterial::SetDefaultMaterial(const DefaultMaterial& m)
{
    // An index read from outside the table would run past it.
    const int index = (static_cast<int>(m) >= 0 && static_cast<int>(m) < MATERIAL_COUNT) ? static_cast<int>(m) : 0;
    // An index outside the table selects row 0: both -1 and MATERIAL_COUNT end up there.
    const float* row = MaterialColors[index];
    colorBytes[3] = colorBytes[4] = colorBytes[5] = 255;
    for (int i = 0; i < 4; ++i)
    {
        ambiMat[i] = row[i];
        // The offsets follow the row layout: for i = 2 the ambient, diffuse and specular values
        // come from columns 2, 6 and 10.
        diffMat[i] = row[4 + i];
        specMat[i] = row[8 + i];
        emisMat[i] = 0.0f;
        // The factor applies to all four components without a clamp, so 0.4 becomes 0.48 and a
        // fourth value of 1.0 becomes 1.2.
        ambiMatBright[i] = ambiMat[i] * 1.2f;
        transpMat[i] = 1.0f;
    }
    shininess = row[12];
    transparency = 0.0f;
    reflectivity = 0.0f;
}

// Writes four floats, so rgba needs room for them. The colour is the diffuse one, and the alpha is
// 1 whatever the transparency or the diffuse alpha.
void JovMaterial::GetColor(float* rgba) const
{
    const float r = diffMat[0];
    const float g = diffMat[1];
    const float b = diffMat[2];
    const float m = std::max(r, std::max(g, b));
    // Dividing by the largest component keeps the hue, where clamping each one would shift it: (2,
    // 1, 0.5) becomes (1, 0.5, 0.25). Since m is above 1 here, the division cannot be by zero.
    if (m > 1.0f)
    {
        rgba[0] = r / m;
        rgba[1] = g / m;
        rgba[2] = b / m;
    }
    else
    {
        rgba[0] = r;
        rgba[1] = g;
        rgba[2] = b;
    }
    rgba[3] = 1.0f;
}

std::string JovMaterial::toString() const
{
    std::ostringstream os;
    // The classic locale keeps the decimal point and omits digit grouping, whatever global locale
    // the program has set.
    os.imbue(std::locale::classic());
    const auto colour = [&os](const char* name, const float* c) {
        os << "    " << name << " = " << c[0] << " " << c[1] << " " << c[2] << " " << c[3] << "\n";
    };
    os << "*** Material : beg ***\n";
    colour("ambiMat", ambiMat);
    colour("diffMat", diffMat);
    colour("specMat", specMat);
    colour("emisMat", emisMat);
    // The stream's default precision is six significant digits, so a stored 25.800003 prints as
    // 25.8. The text is therefore not an exact copy of the values.
    os << "    shininess = " << shininess << "\n";
    // The brightened ambient, transpMat, extraValues and colour bytes are not printed, so two
    // materials with equal text can still differ.
    os << "    transparency = " << transparency << "\n";
    os << "    reflectivity = " << reflectivity << "\n";
    os << "*** Material : end ***\n";
    return os.str();
}
} // namespace JovEntities
