#pragma once

#include <QMainWindow>
#include <QRect>

#include <string>

// The base of the main frame: at its first activation it takes its normal rectangle and its
// minimized or maximized state from the profile's "Windows Size" section, and it writes them
// back when it is destroyed. "Rect" holds left, top, right and bottom ("%04d" each, one blank
// between), "Icon" 1 for a minimized frame and "Max" 1 for a maximized one (also for a frame
// minimized from the maximized state). "Layout" keeps where the bars and panels were.
class CPersistentFrame : public QMainWindow
{
public:
    static constexpr const char* kSection = "Windows Size";
    static constexpr const char* kRectKey = "Rect";
    static constexpr const char* kIconKey = "Icon";
    static constexpr const char* kMaxKey = "Max";
    // The bars' and panels' layout (the toolkit's state, in hexadecimal).
    static constexpr const char* kLayoutKey = "Layout";
    // Coordinates outside -9999 .. 9999 would not fit the fields; they are stored as these.
    static constexpr int kLimit = 9999;
    static constexpr int kDefaultRight = 640;
    static constexpr int kDefaultBottom = 480;

    explicit CPersistentFrame(QWidget* parent = nullptr);
    // Stores the placement when the frame was ever activated.
    ~CPersistentFrame() override;

    // The first call shows the frame as the profile says (the state asked for is replaced); later
    // calls show it in the state it is in and bring it to the front.
    virtual void ActivateFrame();
    // Writes "Rect", "Icon" and "Max" from the frame's current placement.
    void StorePlacement();

    // The four numbers of "Rect" (blanks between them, any width); an empty rectangle when the
    // text does not hold four numbers.
    static QRect ParseRect(const std::string& text);
    // "%04d %04d %04d %04d" of the rectangle, each coordinate brought into range first.
    static std::string FormatRect(const QRect& rect);
    // The normal rectangle of a first start: nine tenths of the primary screen's free area,
    // centred.
    static std::string FirstStartRect();

private:
    bool m_firstActivation = true;
};
