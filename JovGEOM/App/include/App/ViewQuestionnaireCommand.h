#pragma once

class ViewCommandTable;

// The view's row of the questionnaire dialog (33091) on the document's drawing: OK marks the
// document modified and saves an undo state named by the command.
void AddQuestionnaireViewCommands(ViewCommandTable& table);
