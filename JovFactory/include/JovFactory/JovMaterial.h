#pragma once

#include <cstdint>
#include <string>

namespace JovEntities
{
// The surface material of a shape or of one side of a board. Every field is carried by the
// native design file, so copies keep all of them.
class JovMaterial
{
public:
    enum DefaultMaterial : int
    {
        DEFAULT = 0,
        ALUMINIUM = 1,
        BRASS = 2,
        BRONZE = 3,
        POLISHED_BRONZE = 4,
        CHROME = 5,
        COPPER = 6,
        POLISHED_COPPER = 7,
        GOLD = 8,
        POLISHED_GOLD = 9,
        PEWTER = 10,
        SILVER = 11,
        POLISHED_SILVER = 12,
        STEEL = 13,
        EMERALD = 14,
        JADE = 15,
        OBSIDIAN = 16,
        PEARL = 17,
        RUBY = 18,
        TURQUOISE = 19,
        PLASTIC = 20,
        RUBBER = 21,
        LIGHT_GREY = 22
    };
    static constexpr int MATERIAL_COUNT = 23;
    static constexpr int EXTRA_VALUE_COUNT = 13;
    static constexpr int COLOR_BYTE_COUNT = 6;

    // Per row: ambient RGBA, diffuse RGBA, specular RGBA, shininess.
    static const float MaterialColors[MATERIAL_COUNT][13];

    // colorBytes (155, 155, 155, 255, 255, 255), extra values 0, then the DEFAULT row.
    JovMaterial();
    // Every field 0, then SetDefaultMaterial(m).
    explicit JovMaterial(const DefaultMaterial& m);
    JovMaterial(const JovMaterial& other);
    JovMaterial& operator=(const JovMaterial& other);
    virtual ~JovMaterial();

    // Loads a row of MaterialColors; a value outside the table loads DEFAULT. Leaves
    // colorBytes[0..2] and the extra values as they are.
    void SetDefaultMaterial(const DefaultMaterial& m);
    // The diffuse colour, scaled down when a component exceeds 1, with alpha 1.
    void GetColor(float* rgba) const;
    // Nine lines of text: the four colours, shininess, transparency and reflectivity.
    std::string toString() const;

    float ambiMat[4];
    float diffMat[4];
    float specMat[4];
    float emisMat[4];
    float ambiMatBright[4];
    float transpMat[4];
    float shininess;
    float transparency;
    float reflectivity;
    int32_t extraValues[EXTRA_VALUE_COUNT];
    unsigned char colorBytes[COLOR_BYTE_COUNT];
};
} // namespace JovEntities
