#pragma once

#include <JovBasics/JovKernel.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace JovTools
{
// The exact planar subdivision behind the topology builder and the cutting of crossing lines. Every edge remembers the
// input segments covering it as (index, kind) pairs, kind 0 for a cut and 1 for a fold line.
class TopologyArrangement
{
public:
    struct Input
    {
        Segment_2 segment;
        int index;
        int kind;
    };
    // One halfedge of a boundary, from its source to its target, in doubles.
    struct Edge
    {
        Segment_2 segment;
        std::vector<std::pair<int, int>> ids;
    };
    struct Face
    {
        std::vector<Edge> outer;
        std::vector<std::vector<Edge>> holes;
    };
    // After each input is taken in, progress hears its position and answers whether to go on.
    typedef std::function<bool(const int&)> Progress;
    typedef std::function<void(const Input&, const std::string&)> Failure;

    TopologyArrangement();
    TopologyArrangement(const TopologyArrangement&) = delete;
    TopologyArrangement& operator=(const TopologyArrangement&) = delete;
    ~TopologyArrangement();

    // Inserts every input in one sweep; should the sweep fail, they go in one by one so that
    // only the refused ones stay out. A refused input (also a degenerate or non-finite one,
    // which the arrangement's own checks would let through in release builds) is reported to
    // failure, retried once after the others, and reported again if refused again. False, with
    // the arrangement emptied, when progress asked to stop.
    bool Insert(const std::vector<Input>& inputs, const Progress& progress, const Failure& failure);
    // The box of the inputs taken in.
    Bbox_2 Extent() const { return _extent; }
    // The bounded faces in the arrangement's order, each boundary counter-clockwise from where
    // the arrangement starts it.
    void ForEachBoundedFace(const std::function<void(const Face&)>& visit) const;
    std::size_t GetNoFaces() const;
    // Every vertex where an edge ends, with the inputs whose segments pass through it or end
    // there, each (index, kind) pair once, sorted.
    void ForEachVertex(const std::function<void(const Point_2&, const std::vector<std::pair<int, int>>&)>& visit) const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    Bbox_2 _extent;
};
} // namespace JovTools
