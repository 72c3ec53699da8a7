/*
 * Keeps the abort flag that a job polls; copying loads its current value, since an atomic cannot
 * itself be copied.
 */
#include <JovBasics/JovJobListener.h>

namespace JovBasics
{
JovJobListener::JovJobListener(const JovJobListener& other) : m_abort(other.m_abort.load()) {}

JovJobListener& JovJobListener::operator=(const JovJobListener& other)
{
    m_abort = other.m_abort.load();
    return *this;
}

void JovJobListener::AbortJob() { m_abort = true; }

bool JovJobListener::IsAbortRequested() const { return m_abort; }
} // namespace JovBasics
