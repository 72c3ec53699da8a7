#pragma once

#include <PDF3D/PDF3DNodeTransform.h>

#include <string>

// One key frame of a node movement: how long it lasts (seconds to the next frame), the model it
// moves and where it puts it. The construction value and the setting are kept for the writer.
class PDF3DRAKeyFrame
{
public:
    explicit PDF3DRAKeyFrame(int value) : m_value(value) {}

    int GetValue() const { return m_value; }
    void SetDuration(double seconds) { m_duration = seconds; }
    double GetDuration() const { return m_duration; }
    void SetNodeName(const std::string& name) { m_nodeName = name; }
    const std::string& GetNodeName() const { return m_nodeName; }
    void SetSetting(int setting) { m_setting = setting; }
    int GetSetting() const { return m_setting; }
    void SetTransform(const PDF3DNodeTransform& transform) { m_transform = transform; }
    const PDF3DNodeTransform& GetTransform() const { return m_transform; }

private:
    int m_value;
    double m_duration = 0.0;
    std::string m_nodeName;
    int m_setting = 0;
    PDF3DNodeTransform m_transform;
};
