/*
 * Supplies default hooks that do nothing and let the visit continue.
 */
#include <JovTools/JovVisitorPeeking.h>

namespace JovTools
{
void JovVisitorPeeking::Finish() {}
void JovVisitorPeeking::Peek() {}
bool JovVisitorPeeking::CanContinue() { return true; }
} // namespace JovTools
