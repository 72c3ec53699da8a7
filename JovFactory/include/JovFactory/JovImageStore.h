#pragma once

namespace JovEntities
{
// The design's images keyed by GUID. Only its destruction is needed by the factory so far.
class JovImageStore
{
public:
    virtual ~JovImageStore() = default;
};
} // namespace JovEntities
