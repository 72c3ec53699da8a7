#pragma once

#include <Framework/CObject.h>

#include <cstdint>
#include <string>

// A named 3D point; a node named by a number holds the number in decimal.
class CNoeud : public CObject
{
public:
    CNoeud() = default;
    CNoeud(const std::string& name, float x, float y, float z);
    CNoeud(int32_t number, float x, float y, float z);
    CNoeud(const CNoeud& other) = default;
    CNoeud& operator=(const CNoeud& other) = default;

    const std::string& GetName() const { return m_name; }
    float GetX() const { return m_x; }
    float GetY() const { return m_y; }
    float GetZ() const { return m_z; }
    // The decimal number the name starts with (leading blanks skipped); 0 when it starts with
    // none, or with one outside the 32-bit range.
    int32_t GetNodeNumber() const;

    void SetNamed(const std::string& name, float x, float y, float z);
    void SetNumbered(int32_t number, float x, float y, float z);
    void SetNameNumber(int32_t number);
    void SetXYZ(float x, float y, float z);

    // Same name and exactly equal coordinates.
    bool operator==(const CNoeud& other) const;
    bool operator!=(const CNoeud& other) const { return !(*this == other); }

private:
    std::string m_name;
    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_z = 0.0f;
};
