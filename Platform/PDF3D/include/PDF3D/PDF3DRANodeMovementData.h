#pragma once

#include <PDF3D/PDF3DRAKeyFrame.h>

#include <string>
#include <vector>

// The key frames, in time order, that move one model, named after it.
class PDF3DRANodeMovementData
{
public:
    PDF3DRANodeMovementData(const std::string& name, int setting) : m_name(name), m_setting(setting) {}

    const std::string& GetName() const { return m_name; }
    int GetSetting() const { return m_setting; }
    void AddKeyFrame(const PDF3DRAKeyFrame& frame) { m_frames.push_back(frame); }
    const std::vector<PDF3DRAKeyFrame>& GetKeyFrames() const { return m_frames; }

private:
    std::string m_name;
    int m_setting;
    std::vector<PDF3DRAKeyFrame> m_frames;
};
