#pragma once

// Driving the export dialog the way a user does, for the window tests of the 3D program: the
// "open the file afterwards" boxes, Generate, and what the runner wrote into the console.
#include <Jov3DExporterJobWidgets/CConsoleView.h>
#include <Jov3DImport/DlgExport.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPushButton>
#include <QString>

namespace Jov3DTest
{
// Ticks or clears every shown box that opens the written file in another program.
inline void SetOpenAfterwards(CDlgExport& dialog, bool open)
{
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
        if (box->isVisibleTo(&dialog) && box->text().contains(QStringLiteral("open"), Qt::CaseInsensitive))
            box->setChecked(open);
}

// Clicks Generate and lets the job run; true when it ended. The deadline only ends a runner
// that hangs, so that the test fails instead of hanging; no answer depends on it.
inline bool GenerateAndWait(CDlgExport& dialog, int limitMilliseconds)
{
    static_cast<QPushButton*>(dialog.Control(CDlgExport::ID_GENERATE))->click();
    const QDeadlineTimer limit(limitMilliseconds);
    while (dialog.IsRunning() && !limit.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QCoreApplication::processEvents();
    return !dialog.IsRunning();
}

// What the runner wrote into the dialog's console.
inline QString ConsoleOutput(CDlgExport& dialog)
{
    return static_cast<CConsoleView*>(dialog.Control(CDlgExport::ID_OUTPUT_TEXT))->toPlainText();
}
} // namespace Jov3DTest
