#pragma once

#include <array>
#include <string>

// A surface material of the scene: four colours (red, green, blue, alpha) and a shininess.
// Materials are made and owned by the scene; models refer to them.
class PDF3DMaterial
{
public:
    typedef std::array<double, 4> Colour;

    void SetName(const std::string& name) { m_name = name; }
    const std::string& GetName() const { return m_name; }
    void SetAmbient(double r, double g, double b, double a) { m_ambient = {r, g, b, a}; }
    void SetDiffuse(double r, double g, double b, double a) { m_diffuse = {r, g, b, a}; }
    void SetSpecular(double r, double g, double b, double a) { m_specular = {r, g, b, a}; }
    void SetEmissive(double r, double g, double b, double a) { m_emissive = {r, g, b, a}; }
    void SetShininess(double shininess) { m_shininess = shininess; }

    const Colour& GetAmbient() const { return m_ambient; }
    const Colour& GetDiffuse() const { return m_diffuse; }
    const Colour& GetSpecular() const { return m_specular; }
    const Colour& GetEmissive() const { return m_emissive; }
    double GetShininess() const { return m_shininess; }

private:
    std::string m_name;
    Colour m_ambient{0, 0, 0, 1};
    Colour m_diffuse{0, 0, 0, 1};
    Colour m_specular{0, 0, 0, 1};
    Colour m_emissive{0, 0, 0, 1};
    double m_shininess = 0.0;
};
