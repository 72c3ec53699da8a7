#pragma once

#include <Jov3DViews/JovStateDefault2D.h>

namespace JovEntities
{
class JovSegment;
}

// The base of the states that act on two entities clicked one after the other: the first click
// on an entity it takes selects it (phase 1), a click on another one it takes selects that one
// too and runs the action (phase 0 again). A click on nothing or on the first entity again does
// nothing. The view is refreshed after every click.
class JovStatePickPair2D : public JovStateDefault2D
{
public:
    struct Style
    {
        // Selection marking modes over an entity taken and elsewhere.
        int hoverMode;
        int idleMode;
        // A move in phase 0 unselects the drawing.
        bool deselectInPhase0;
        // Only segments are taken.
        bool segmentsOnly;
        // Status texts of the two phases.
        int firstText;
        int secondText;
    };

    JovStatePickPair2D(const int& stateId, const Style& style);

    void OnMouseMove(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x, unsigned int y) override;
    void OnLButtonDown(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x, unsigned int y) override;
    std::string GetStatusText() const override;

    int GetPhase() const { return _phase; }
    JovEntities::JovEntity2D* GetFirst() const { return _pFirst; }

protected:
    virtual void OnPair(JovTools::JovStateManager* manager, JovEntities::JovEntity2D* first,
                        JovEntities::JovEntity2D* second) = 0;
    bool Takes(const JovEntities::JovEntity2D* entity) const;

    Style _style;
    int _phase = 0;
    JovEntities::JovEntity2D* _pFirst = nullptr;
    JovEntities::JovEntity2D* _pSecond = nullptr;
};

// Cuts the two entities clicked: two segments at their crossing, a segment and an arc or two arcs
// as a step that changes nothing.
class JovStateCutEntities2D : public JovStatePickPair2D
{
public:
    static constexpr int kStateId = 32944;
    explicit JovStateCutEntities2D(const int& stateId = kStateId);

protected:
    void OnPair(JovTools::JovStateManager* manager, JovEntities::JovEntity2D* first,
                JovEntities::JovEntity2D* second) override;
};

// Moves ends so that two entities meet: two segments both to the crossing of their lines, a
// segment's end nearest to an arc end onto that arc end.
class JovStateConnectEntities2D : public JovStatePickPair2D
{
public:
    static constexpr int kStateId = 32945;
    explicit JovStateConnectEntities2D(const int& stateId = kStateId);

protected:
    void OnPair(JovTools::JovStateManager* manager, JovEntities::JovEntity2D* first,
                JovEntities::JovEntity2D* second) override;
};

// Joins two clicked segments by a chamfer or a rounding of the value asked in "Define value"
// (kept in the settings); a value not above 0 is refused and not kept.
class JovStateCorner2D : public JovStatePickPair2D
{
public:
    struct Texts
    {
        int title;
        int label;
        const char* setting;
    };
    JovStateCorner2D(const int& stateId, const Style& style, const Texts& texts);

protected:
    void OnPair(JovTools::JovStateManager* manager, JovEntities::JovEntity2D* first,
                JovEntities::JovEntity2D* second) override;
    virtual UNDO::Command* MakeCommand(JovTools::JovStateManager* manager, JovEntities::JovSegment* first,
                                       JovEntities::JovSegment* second, const double& value) const = 0;

private:
    Texts _texts;
};

class JovStateCreateChamfer2D : public JovStateCorner2D
{
public:
    static constexpr int kStateId = 32942;
    explicit JovStateCreateChamfer2D(const int& stateId = kStateId);

protected:
    UNDO::Command* MakeCommand(JovTools::JovStateManager* manager, JovEntities::JovSegment* first,
                               JovEntities::JovSegment* second, const double& value) const override;
};

class JovStateCreateRounding2D : public JovStateCorner2D
{
public:
    static constexpr int kStateId = 32943;
    explicit JovStateCreateRounding2D(const int& stateId = kStateId);

protected:
    UNDO::Command* MakeCommand(JovTools::JovStateManager* manager, JovEntities::JovSegment* first,
                               JovEntities::JovSegment* second, const double& value) const override;
};
