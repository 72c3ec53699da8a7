#pragma once

#include <memory>
#include <vector>

class CBdd;

// Copies of the segments, arcs and Bezier chains a long command works on under its progress
// window, so that a Cancel leaves the drawing as it was: the copies belong to no drawing, so
// their changes reach neither the drawing nor its erase history until handed back.
class WorkingCopies
{
public:
    explicit WorkingCopies(const std::vector<CBdd*>& originals);
    ~WorkingCopies();
    WorkingCopies(const WorkingCopies&) = delete;
    WorkingCopies& operator=(const WorkingCopies&) = delete;

    // One copy for each original, in order; null for the entities of other kinds.
    const std::vector<CBdd*>& Copies() const { return m_copies; }

    // Gives every original what its copy got: the geometry (whatever the locks say, the copy
    // obeyed them), the hidden and selected flags, and an erasure, notified to the drawing. The
    // originals so changed, in order.
    std::vector<CBdd*> HandBack();

private:
    std::vector<CBdd*> m_originals;
    std::vector<CBdd*> m_copies;
    std::vector<std::unique_ptr<CBdd>> m_owned;
};
