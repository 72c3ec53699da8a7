/*
 * Registers a command that opens a modal questionnaire on the view's drawing database and reports
 * 1 when it is confirmed.
 */
#include <App/ViewQuestionnaireCommand.h>

#include "ViewCommandRows.h"

#include <App/CJovGEOMView.h>

#include <DialogWidgets/QuestionnaireDialog.h>
#include <Services/MessageBox.h>

using namespace ViewRows;

namespace
{
constexpr int32_t kQuestionnaire = 33091;

int32_t AskQuestionnaire(ViewCommandContext& c)
{
    if (!c.database)
        return 0;
    CQuest dialog(&c.view, c.database);
    // Any answer other than IDOK gives 0, as a null database does.
    return dialog.DoModal() == IDOK ? 1 : 0;
}
} // namespace

void AddQuestionnaireViewCommands(ViewCommandTable& t)
{
    t.Add(Row(kQuestionnaire, -1, true, ViewUndo::Label, &AskQuestionnaire));
}
