#pragma once

#include <JovFactory/JovAssemblyVisitor.h>

namespace JovEntities
{
// Applies one step edit to every solid of an assembly and counts the steps afterwards.
class JovAVisitorSolidPositionStep : public JovAssemblyVisitor
{
public:
    enum enuMode : int
    {
        ModeAdd = 0,
        ModeInsertBefore = 1,
        ModeInsertAfter = 2,
        ModeRemove = 3,
        ModeReverse = 4,
        ModeInsertSymetric = 5
    };

    explicit JovAVisitorSolidPositionStep(const enuMode& mode = ModeAdd, int step = -1);

    bool Initialize(JovAssembly* assembly) override;
    // A mode outside the enumerators edits nothing; the positions are counted all the same.
    void ProcessSolid(JovSolid* solid) override;

    // The largest number of step positions of a solid after the edit.
    const unsigned int& GetNoSteps() const { return _noSteps; }

private:
    enuMode _mode;
    int _step;
    unsigned int _noSteps;
};
} // namespace JovEntities
