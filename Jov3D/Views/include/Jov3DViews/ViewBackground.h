#pragma once

#include <string>

// One reading of the background settings; colours RGBA in the order upper left, upper right,
// lower left, lower right.
class SBACKGROUND_PARAMS
{
public:
    virtual ~SBACKGROUND_PARAMS() = default;
    int rows = 1;
    int columns = 1;
    float colours[4][4] = {};
    int mirrorMode = 0;
    std::string texturePath;
};

// What a 3D view paints behind its model: a four-corner gradient, one colour or a picture.
// Drawing and loading need the view's context current.
class CViewBackground
{
public:
    CViewBackground();
    ~CViewBackground();
    CViewBackground(const CViewBackground&) = delete;
    CViewBackground& operator=(const CViewBackground&) = delete;

    // Reads the "Settings" values of the program's profile.
    static SBACKGROUND_PARAMS ReadSettings();
    // Drops the current texture (context current) and takes the parameters.
    void SetParams(const SBACKGROUND_PARAMS& params);
    void Draw();
    // The picture as a square power-of-two texture within the driver's maximum; 0 when the file
    // cannot be read.
    static unsigned int LoadBackgroundTexture(const std::string& path, int& side);
    // Deletes the texture; the view's context must be current.
    void ReleaseGL();

    unsigned int GetTextureName() const { return _texture; }
    const SBACKGROUND_PARAMS& GetParams() const { return _params; }

private:
    int _depth = 2000;
    SBACKGROUND_PARAMS _params;
    unsigned int _texture = 0;
};
