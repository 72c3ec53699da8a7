/*
 * Keeps default materials in the application settings as text, one key for each colour and one for
 * the shininess. Loading reports failure when a key is missing, and DefaultMaterialOr then falls
 * back to a predefined material and stores it, so the next call finds it.
 */
#include <Jov3D/DefaultMaterial.h>
#include <Jov3D/NumberText.h>

#include <QSettings>
#include <QString>

#include <charconv>

namespace
{
const char* const kSection = "Default colors";

// "%f" in the C locale: six decimals.
std::string FixedText(const float value)
{
    // Large enough for any finite float: the longest has a sign, 39 digits, the point and six
    // decimals, 47 characters in all. The result is not terminated, so its end comes from
    // result.ptr.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof(buffer), static_cast<double>(value), std::chars_format::fixed, 6);
    return std::string(buffer, result.ptr);
}

// As sscanf with "%f" repeated: the read stops at the first text that is no number; the values
// read so far are kept.
void ParseFloats(const std::string& text, float* values, const int count)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    // A null p means that no number was found. "0.5 1 x 1" sets the first two values and leaves
    // the other two as they were.
    for (int i = 0; i < count && p != nullptr; ++i)
        p = NumberText::ScanNumber(p, end, values[i]);
}

// The prefix and the name are joined without a separator: "Front" and "Ambient" give "Default
// colors/FrontAmbient".
QString Key(const std::string& prefix, const char* name)
{
    return QString::fromUtf8(kSection) + '/' + QString::fromStdString(prefix) + QLatin1String(name);
}

// A key that does not exist gives an empty string, which the loader takes as missing.
std::string Value(QSettings& settings, const std::string& prefix, const char* name)
{
    return settings.value(Key(prefix, name)).toString().toStdString();
}
} // namespace

// Four numbers, each followed by a space, also the last: "0.200000 0.200000 0.200000 1.000000 ".
// ParseFloats reads this form back.
std::string DefaultColourText(const float* rgba)
{
    std::string text;
    for (int i = 0; i < 4; ++i)
        text += FixedText(rgba[i]) + ' ';
    return text;
}

bool LoadDefaultMaterial(const std::string& prefix, JovEntities::JovMaterial& material)
{
    // Fills in every value first, so that a text with too few numbers leaves defaults and not
    // leftovers.
    material.SetDefaultMaterial(JovEntities::JovMaterial::DEFAULT);
    QSettings settings;
    const std::pair<const char*, float*> colours[] = {{"Ambient", material.ambiMat},
                                                      {"Specular", material.specMat},
                                                      {"Diffuse", material.diffMat},
                                                      {"Emissive", material.emisMat}};
    for (const auto& [name, rgba] : colours)
    {
        const std::string text = Value(settings, prefix, name);
        // Colours read before the missing one are already in the material, so after false the
        // caller has to set it anew, as DefaultMaterialOr does.
        if (text.empty())
            return false;
        ParseFloats(text, rgba, 4);
    }
    const std::string shine = Value(settings, prefix, "Shine");
    if (shine.empty())
        return false;
    ParseFloats(shine, &material.shininess, 1);
    return true;
}

// The key names must match those in LoadDefaultMaterial, which needs all five.
void SaveDefaultMaterial(const std::string& prefix, const JovEntities::JovMaterial& material)
{
    QSettings settings;
    settings.setValue(Key(prefix, "Ambient"), QString::fromStdString(DefaultColourText(material.ambiMat)));
    settings.setValue(Key(prefix, "Specular"), QString::fromStdString(DefaultColourText(material.specMat)));
    settings.setValue(Key(prefix, "Diffuse"), QString::fromStdString(DefaultColourText(material.diffMat)));
    settings.setValue(Key(prefix, "Emissive"), QString::fromStdString(DefaultColourText(material.emisMat)));
    settings.setValue(Key(prefix, "Shine"), QString::fromStdString(FixedText(material.shininess)));
}

JovEntities::JovMaterial DefaultMaterialOr(const std::string& prefix,
                                           const JovEntities::JovMaterial::DefaultMaterial& predefined)
{
    JovEntities::JovMaterial material;
    if (!LoadDefaultMaterial(prefix, material))
    {
        // Replaces whatever a failed load has left in the material, so that no mixture is saved.
        material.SetDefaultMaterial(predefined);
        SaveDefaultMaterial(prefix, material);
    }
    return material;
}
