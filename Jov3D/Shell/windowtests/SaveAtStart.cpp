// Loaded into the real program by the tests that end it in the middle of a save (LD_PRELOAD):
// once the main window shows a design, it triggers the program's own Save action, as the File
// menu does. A program started with no display input has no other user.
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace
{
constexpr int kSave = 57603;

// The program's Save action, when a design is shown and the action may run.
QAction* SaveOfAShownDesign()
{
    for (QWidget* window : QApplication::topLevelWidgets())
    {
        const auto* area = window->findChild<QMdiArea*>();
        if (area == nullptr || area->activeSubWindow() == nullptr)
            continue;
        for (QAction* action : window->findChildren<QAction*>())
            if (action->data().toInt() == kSave && action->isEnabled())
                return action;
    }
    return nullptr;
}

void SaveOnceADesignIsShown()
{
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        if (QAction* save = SaveOfAShownDesign())
        {
            timer->stop();
            save->trigger();
        }
    });
    timer->start(50);
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(SaveOnceADesignIsShown)
