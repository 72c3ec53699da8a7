#pragma once

#include <string>
#include <vector>

// One parameter as the parameter dialogs show it: a name, a description, and a default and a
// current value in single precision.
class CParamItem
{
public:
    void SetName(const std::string& name) { m_name = name; }
    const std::string& GetName() const { return m_name; }
    void SetDescription(const std::string& description) { m_description = description; }
    const std::string& GetDescription() const { return m_description; }
    void SetDefaultValue(const float& value) { m_defaultValue = value; }
    float GetDefaultValue() const { return m_defaultValue; }
    void SetCurrentValue(const float& value) { m_currentValue = value; }
    // The value as edited in a dialog.
    float GetCurrentValue() const { return m_currentValue; }
    // The current value becomes the default, and the default the current value.
    CParamItem& SetCurrentAsDefault()
    {
        m_defaultValue = m_currentValue;
        return *this;
    }
    CParamItem& SetDefaultAsCurrent()
    {
        m_currentValue = m_defaultValue;
        return *this;
    }

    bool operator==(const CParamItem& other) const
    {
        return m_name == other.m_name && m_description == other.m_description &&
               m_defaultValue == other.m_defaultValue && m_currentValue == other.m_currentValue;
    }

private:
    std::string m_name;
    std::string m_description;
    float m_defaultValue = 0.0f;
    float m_currentValue = 0.0f;
};

using CParamItemArray = std::vector<CParamItem>;
