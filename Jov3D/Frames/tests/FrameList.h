#pragma once

#include <QMdiArea>
#include <QMdiSubWindow>

#include <vector>

// The windows of one kind open in an MDI area, in the area's order.
template <class Frame>
std::vector<Frame*> FramesOf(const QMdiArea* area)
{
    std::vector<Frame*> frames;
    for (QMdiSubWindow* frame : area->subWindowList())
        if (auto* kind = dynamic_cast<Frame*>(frame))
            frames.push_back(kind);
    return frames;
}
