/*
 * Runs a text through one process-wide substitution function, kept in a function-local static.
 * While none is set, ApplyTextVariables leaves the text as it is, so a call before installation
 * changes nothing.
 */
#include <Database/TextVariableContext.h>

#include <Services/ProgramContextReset.h>

TextVariableContext& GetTextVariableContext() { return ProgramContextPart<GetTextVariableContext>(); }

namespace
{
TextVariableSubstitution& InstalledSubstitution()
{
    static TextVariableSubstitution substitution = nullptr;
    return substitution;
}
} // namespace

void SetTextVariableSubstitution(TextVariableSubstitution substitution) { InstalledSubstitution() = substitution; }

void ApplyTextVariables(std::string& text, const TextVariableContext& context)
{
    if (InstalledSubstitution())
        InstalledSubstitution()(text, context);
}
