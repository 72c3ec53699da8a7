#pragma once

#include <ProgramShell/SplashWnd.h>

#include <cstdint>

// The 2D program's splash: picture 526, whose ground (251, 176, 76) is see-through.
class CMySplashWnd : public CSplashWnd
{
public:
    static constexpr const char* kPicture = ":/JovGEOMApp/bitmaps/526.png";
    // 0x00BBGGRR, as every colour of the program.
    static constexpr uint32_t kGroundColour = 0x4CB0FB;

    explicit CMySplashWnd(QWidget* parent = nullptr);
};
