#pragma once

namespace JovEntities
{
// The design's images keyed by GUID. Only its destruction and emptying are needed by the
// factory so far.
class JovImageStore
{
public:
    virtual ~JovImageStore() = default;
    // Drops every image; the store stays usable.
    virtual void Clear() {}
};
} // namespace JovEntities
