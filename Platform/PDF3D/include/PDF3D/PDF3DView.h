#pragma once

#include <array>
#include <string>

// The scene's camera: centre of orbit, camera-to-world matrix (12 numbers as a model's), the
// view angle and the second camera value in the writer's camera units, and the near/far planes,
// used only when the flag is set.
class PDF3DView
{
public:
    typedef std::array<double, 12> Matrix;

    void SetName(const std::string& name) { m_name = name; }
    const std::string& GetName() const { return m_name; }
    void SetCenterOfOrbit(double x, double y, double z) { m_center = {x, y, z}; }
    const std::array<double, 3>& GetCenterOfOrbit() const { return m_center; }
    void SetCameraMatrix(const Matrix& matrix) { m_camera = matrix; }
    const Matrix& GetCameraMatrix() const { return m_camera; }
    void SetViewAngle(double angle) { m_viewAngle = angle; }
    double GetViewAngle() const { return m_viewAngle; }
    void SetSecondCameraValue(double value) { m_secondValue = value; }
    double GetSecondCameraValue() const { return m_secondValue; }
    void SetUseNearFar(bool use) { m_useNearFar = use; }
    bool GetUseNearFar() const { return m_useNearFar; }
    void SetNearFar(double nearDistance, double farDistance)
    {
        m_near = nearDistance;
        m_far = farDistance;
    }
    double GetNear() const { return m_near; }
    double GetFar() const { return m_far; }

private:
    std::string m_name;
    std::array<double, 3> m_center{0, 0, 0};
    Matrix m_camera{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    double m_viewAngle = 0.0;
    double m_secondValue = 0.0;
    bool m_useNearFar = false;
    double m_near = -1.0;
    double m_far = -1.0;
};
