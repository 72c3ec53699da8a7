#include <Services/ValuePrompt.h>

namespace
{
ValuePromptProvider*& Provider()
{
    static ValuePromptProvider* provider = nullptr;
    return provider;
}
} // namespace

void SetValuePromptProvider(ValuePromptProvider* provider) { Provider() = provider; }

ValuePromptProvider* GetValuePromptProvider() { return Provider(); }
