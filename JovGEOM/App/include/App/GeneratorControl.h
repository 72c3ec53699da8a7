#pragma once

// The component generator control: a plug-in library of the plug-in folders (Pathes::FindPlugin)
// named after its class id, GeneratorControlClassId + ".so". Its one C entry point,
// JovCreateGeneratorControl, makes the control on a parent widget; the control then takes the
// five calls of one string each, by dispatch id, and edits the component itself. Plain C types
// only: the program and the plug-in share no C++ object but the widget the control shows, which
// both build with the system's Qt.

#include <stdint.h>

#ifdef __cplusplus
extern "C"
{
#endif

#define JOV_GENERATOR_CONTROL_CLASS_ID "9A6FA780-C745-41E9-ACA7-E558F09A5CD4"
#define JOV_GENERATOR_CONTROL_ENTRY "JovCreateGeneratorControl"

    // The dispatch ids of the five calls.
    enum JovGeneratorCall
    {
        JovGeneratorInvokeText0 = 1610743808, // a new component's formulas
        JovGeneratorInvokeText1 = 1610743809, // a new component's parameter definitions
        JovGeneratorInvokeText2 = 1610743810, // the file a new component is saved to
        JovGeneratorSetPluginFolder = 1610743811,
        JovGeneratorOpenComponent = 1610743812 // the path of an existing component
    };

    // What the program lends the control: its formula checking. 1 when the formula text reads with
    // the parameters of the definition text; else 0 with the reason, zero-terminated, in message.
    struct JovGeneratorHost
    {
        int32_t (*checkFormulas)(const char* definitions, const char* formulas, char* message, int32_t messageSize);
    };

    struct JovGeneratorControl
    {
        // The control's QWidget, a child of the parent given.
        void* widget;
        void (*call)(struct JovGeneratorControl* control, int32_t dispatchId, const char* argument);
        // Deletes the control and its widget when the widget still exists.
        void (*destroy)(struct JovGeneratorControl* control);
    };

    // Null when the class id is not the plug-in's.
    typedef struct JovGeneratorControl* (*JovCreateGeneratorControlFunction)(const char* classId, void* parentWidget,
                                                                             const struct JovGeneratorHost* host);

#ifdef __cplusplus
}
#endif
