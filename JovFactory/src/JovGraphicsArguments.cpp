/*
 * Stores a filter together with a sub-entity value, both taken unchecked.
 */
#include <JovFactory/JovGraphicsArguments.h>

namespace JovEntities
{
JovGraphicsArguments::JovGraphicsArguments(const JovFilter& filter, const int& subEntities)
    : _filter(filter), _subEntities(subEntities)
{
}
} // namespace JovEntities
