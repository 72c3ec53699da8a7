#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Message boxes of the 2D program. Every box goes through AskMessageBox, so that the program
// shows them with QMessageBox (the answerer the main window installs) while tests and the XML
// batch mode answer them in its place. Styles and answers keep the classic box values, which
// the callers combine as they always did.
constexpr uint32_t MB_OK = 0x0;
constexpr uint32_t MB_OKCANCEL = 0x1;
constexpr uint32_t MB_YESNOCANCEL = 0x3;
constexpr uint32_t MB_YESNO = 0x4;
constexpr uint32_t MB_TYPEMASK = 0xF;
constexpr uint32_t MB_ICONSTOP = 0x10;
constexpr uint32_t MB_ICONQUESTION = 0x20;
constexpr uint32_t MB_ICONEXCLAMATION = 0x30;
constexpr uint32_t MB_ICONINFORMATION = 0x40;
constexpr uint32_t MB_ICONMASK = 0xF0;
constexpr uint32_t MB_DEFBUTTON2 = 0x100;
constexpr uint32_t MB_DEFBUTTON3 = 0x200;
constexpr uint32_t MB_DEFMASK = 0xF00;

constexpr int32_t IDOK = 1;
constexpr int32_t IDCANCEL = 2;
constexpr int32_t IDYES = 6;
constexpr int32_t IDNO = 7;

struct MessageBoxRequest
{
    std::string text;
    std::string caption;
    uint32_t style = MB_OK;
};

// Who answers the boxes: the QMessageBox answerer of the program, or a test's or the batch
// mode's own.
class MessageBoxAnswerer
{
public:
    virtual ~MessageBoxAnswerer() = default;
    // One of the answers the style's buttons allow.
    virtual int32_t Answer(const MessageBoxRequest& request) = 0;
};

// Installs the answerer (not owned; null removes it).
void SetMessageBoxAnswerer(MessageBoxAnswerer* answerer);
// The installed answerer; null when there is none.
MessageBoxAnswerer* GetMessageBoxAnswerer();

// The answer of the installed answerer; without one, the style's default button, as pressing
// Enter would give.
int32_t AskMessageBox(const MessageBoxRequest& request);
// The default button of a style: the first button, or the second or third one that
// MB_DEFBUTTON2 or MB_DEFBUTTON3 names when the style has it.
int32_t DefaultAnswer(uint32_t style);

// The numbered text of the language in use with its "%1" filled by argument (FillTextArguments),
// asked with style.
int32_t AskNumberedMessage(int number, std::string_view argument, uint32_t style);

// A plain box: the caption "Message" and a single OK button.
int32_t ShowMessageBox(std::string_view text);
