/*
 * Clones a break rule for the given loop and master, as a new heap object.
 */
#include <JovFactory/JovFoldRuleBreak.h>

namespace JovEntities
{
JovFoldRule* JovFoldRuleBreak::Clone(const JovFaceLoop& loop, JovFold* master) const
{
    return new JovFoldRuleBreak(loop, master);
}
} // namespace JovEntities
