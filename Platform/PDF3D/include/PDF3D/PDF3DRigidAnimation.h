#pragma once

#include <PDF3D/PDF3DRANodeMovementData.h>

#include <string>
#include <vector>

// The scene's animation of whole models: one node movement per animated model. Its mode, frame
// rate and flag are kept for the writer.
class PDF3DRigidAnimation
{
public:
    void SetName(const std::string& name) { m_name = name; }
    const std::string& GetName() const { return m_name; }
    void SetMode(int mode) { m_mode = mode; }
    int GetMode() const { return m_mode; }
    void SetFrameRate(double framesPerSecond) { m_frameRate = framesPerSecond; }
    double GetFrameRate() const { return m_frameRate; }
    void SetFlag(int flag) { m_flag = flag; }
    int GetFlag() const { return m_flag; }

    void AddNodeMovement(const PDF3DRANodeMovementData& movement) { m_movements.push_back(movement); }
    const std::vector<PDF3DRANodeMovementData>& GetNodeMovements() const { return m_movements; }

private:
    std::string m_name;
    int m_mode = 0;
    double m_frameRate = 0.0;
    int m_flag = 0;
    std::vector<PDF3DRANodeMovementData> m_movements;
};
