#pragma once

// What the owner of a redirector hears when the program it started has ended.
class CRedirectorListener
{
public:
    virtual ~CRedirectorListener() = default;
    // Called once per run, after the program's last output was handed over and the redirector
    // was closed (so the listener may open it again). Not called when Open fails or Close ends
    // the program.
    virtual void OnProgramEnded() = 0;
};
