#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CBdd;

// Copies of the segments, arcs and Bezier chains a long command works on under its progress
// window, so that a Cancel leaves the drawing as it was: the copies belong to no drawing that
// holds them, so their changes reach neither the drawing nor its erase history until handed back.
class WorkingCopies
{
public:
    // originals: distinct entities (read and handed back to on threads).
    explicit WorkingCopies(const std::vector<CBdd*>& originals);
    ~WorkingCopies();
    WorkingCopies(const WorkingCopies&) = delete;
    WorkingCopies& operator=(const WorkingCopies&) = delete;

    // One copy for each original, in order; null for the entities of other kinds.
    const std::vector<CBdd*>& Copies() const { return m_copies; }

    // Gives every original what the command changed on its copy: the geometry (whatever the
    // locks say, the copy obeyed them), the hidden and selected flags, and an erasure, notified to
    // the drawing in the order the command erased the copies (its erase history and its undo of
    // erasures then follow the command as in place). The originals so changed, in order. A copy is judged against
    // itself as made, not against its original: copying writes the geometry through the setters, which may store it
    // otherwise (an arc's start angle brought into 0..360), and an entity the command left alone keeps its values bit
    // for bit.
    std::vector<CBdd*> HandBack();

private:
    struct State
    {
        float x, y, angle, radius, sweep;
        int32_t hidden, selected, erased;
    };
    static State StateOf(const CBdd& entity);

    class Erasures;
    // The copies, owned where not null: deleted in order when it goes.
    struct Owned : std::vector<CBdd*>
    {
        Owned() = default;
        ~Owned();
        Owned(const Owned&) = delete;
        Owned& operator=(const Owned&) = delete;
    };
    // Before the copies: they name its drawing as theirs until they go.
    std::unique_ptr<Erasures> m_erasures;
    std::vector<CBdd*> m_originals;
    // One for each original, as its copy was made (none where it has no copy).
    std::unique_ptr<State[]> m_made;
    Owned m_copies;
};
