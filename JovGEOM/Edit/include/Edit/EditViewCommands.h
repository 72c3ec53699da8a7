#pragma once

#include <cstdint>

class CEG;
class CSuperBase;
class CUndoRedo;
class CWnd;

// What the view does for the change commands: 32978 change attributes (mode flags 78 and 134),
// 33066 change attributes in windows (79 and 134), 33073 change dimension attributes (134), 33267
// lock entities (145), 33268 modify entities (127; it records its own undo states) and 33458
// change perforations (it records its own): the command's mode flags set while it runs and, when
// it changed the drawing, an undo state labelled with the command id. The command's result; 0
// for another id.
int32_t RunEditChangeViewCommand(int32_t commandId, CWnd* view, CEG* engine, CSuperBase* database, CUndoRedo* undo);
