#pragma once

#include <Framework/CDC.h>
#include <Database/CBezierCurve.h>
#include <Database/CListe.h>
#include <Output/KernelState.h>
#include <Database/TextVariableContext.h>

#include <array>
#include <cstdint>
#include <string>

// The current hatch type, in the order of a hatch type entry's fields.
struct HatchValues
{
    float spacing = 5.0f;
    float angle = 45.0f;
    int32_t lineType = 1;
    int32_t kind = 8;
};

// The objects the 2D program keeps for its whole run, in their start-up state; the subsystems
// that own them fill them later. The globals that stood before it or belong to a layer below
// (DefaultPerfo(), the line-type names, the pen tables, the kernel state, OutputDeviceCode, WhiteBackgroundFlag,
// GetOutputSettings(), GetCoteMetrics(), GetBezierConfig(), DocBase, the current selection CurSel) keep their own
// accessors; ResetProgramContext sets them back too.
struct ProgramContext
{
    TextVariableContext textVariables;
    HatchValues hatch;
    CBezierCurve bezierUnderConstruction;
    std::array<std::string, 3> pointOfViewTexts;
    std::string nameUnderTest;
    std::string dimensionTextUnderTest;
    std::string fileWriterText;
    std::array<std::string, 20> parameterTexts;
    std::array<std::string, 20> dialogTexts;
    std::string textRecord;
    DeviceRect defaultWindow{10, 10, 600, 450};
    CListe geometricCommandList;
    CListe moveList;
    CListe copyList;
    // Entities the creation tools added (each adds 1 after adding its entity); the readers set it.
    int32_t createdEntityCount = 0;
};

ProgramContext& GetProgramContext();
// A fresh context, and the standing globals back at their start-up state (the pen tables keep
// what LoadParamPen gave them). For tests and for nothing else.
void ResetProgramContext();
