/*
 * Checks the Qt message boxes in two stages. The first test inspects boxes from BuildBox without
 * running them. The second installs an answerer, asks through AskMessageBox and presses a button
 * from inside the modal loop, which covers the whole way from the style bits to the returned code.
 */
#include <ShellWidgets/QtMessageBoxAnswerer.h>

#include "WidgetApplication.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

TEST(QtMessageBoxAnswerer, BuildsTheBoxTheStyleAsksFor)
{
    WidgetApplication();
    struct Case
    {
        uint32_t style;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton;
        QMessageBox::Icon icon;
    };
    const Case cases[] = {
        {MB_OK, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::NoIcon},
        {MB_OK | MB_ICONSTOP, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Critical},
        {MB_OKCANCEL | MB_ICONEXCLAMATION, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok,
         QMessageBox::Warning},
        {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
         QMessageBox::Question},
        {MB_YESNOCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON3, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
         QMessageBox::Cancel, QMessageBox::Information},
    };
    for (const Case& c : cases)
    {
        // The markup, the accented letter and the percent sign must all reach the box as plain
        // characters.
        const auto box = QtMessageBoxAnswerer::BuildBox({"Texte <b>brut</b> à 100%", "Message", c.style});
        EXPECT_EQ(box->windowTitle(), "Message");
        EXPECT_EQ(box->text(), QString::fromUtf8("Texte <b>brut</b> à 100%"));
        EXPECT_EQ(box->textFormat(), Qt::PlainText) << c.style;
        EXPECT_EQ(box->standardButtons(), c.buttons) << c.style;
        ASSERT_NE(box->defaultButton(), nullptr) << c.style;
        EXPECT_EQ(box->standardButton(box->defaultButton()), c.defaultButton) << c.style;
        EXPECT_EQ(box->icon(), c.icon) << c.style;
        EXPECT_EQ(box->parent(), nullptr);
    }
}

// The box runs modally; pressing one of its buttons gives that button's answer.
TEST(QtMessageBoxAnswerer, AnswersWithThePressedButton)
{
    WidgetApplication();
    struct Case
    {
        uint32_t style;
        QMessageBox::StandardButton press;
        int32_t answer;
    };
    const Case cases[] = {
        {MB_OK, QMessageBox::Ok, IDOK},
        {MB_YESNO, QMessageBox::No, IDNO},
        {MB_YESNOCANCEL, QMessageBox::Yes, IDYES},
        {MB_OKCANCEL, QMessageBox::Cancel, IDCANCEL},
    };
    QtMessageBoxAnswerer answerer;
    SetMessageBoxAnswerer(&answerer);
    for (const Case& c : cases)
    {
        bool pressed = false;
        // Queued before the box exists and run by the event loop inside exec(), which would
        // otherwise wait for a user. The captured locals are still alive then, because
        // AskMessageBox has not returned.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            // Null when the style did not give the box this button.
            if (QAbstractButton* button = box->button(c.press))
            {
                pressed = true;
                button->click();
            }
        });
        EXPECT_EQ(AskMessageBox({"?", "JovGEOM", c.style}), c.answer) << c.style;
        // The answer alone is not enough proof: IDCANCEL is also what a box closed without any
        // button gives.
        EXPECT_TRUE(pressed) << c.style;
    }
    // The answerer is a local object, so it is taken out before it goes out of scope.
    SetMessageBoxAnswerer(nullptr);
}
