#pragma once
// Octree colour quantizer used to choose the 236- and 16-colour tables of 8- and 4-bit images.
// Every colour walks down from the root by one bit of red, green and blue per level; leaves lie
// seven levels below the root (the lowest bit of each component is not told apart). While colours
// are added the tree is kept at no more than 65536 nodes by folding rarely used leaves into their
// siblings or into their parent.
#include <cstdint>
#include <span>
#include <vector>

#include "base/color.h"

namespace gs {

class Octree {
public:
    static constexpr uint32_t kMaxNodes = 65536;
    // Once the bound is passed the tree is reduced to this many nodes, not just below the bound:
    // reducing by a handful of nodes per colour would walk the whole tree for nearly every pixel
    // of a many-coloured picture.
    static constexpr uint32_t kNodesAfterReduce = kMaxNodes - kMaxNodes / 4;
    static constexpr int32_t kNone = -1;

    struct Node {
        bool leaf = false;
        uint32_t count = 0;
        // Sums over every colour that reached the node. Wider than a pixel count needs, so that a
        // picture of many millions of bright pixels cannot wrap them.
        uint64_t sumRed = 0;
        uint64_t sumGreen = 0;
        uint64_t sumBlue = 0;
        int32_t children[8] = {kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone};
    };

    Octree();

    void AddColor(uint8_t red, uint8_t green, uint8_t blue);
    // Folds leaves whose count is at most the threshold into a sibling, or a node whose
    // children are all leaves into a leaf of its own.
    void ReduceTree(int32_t node, uint32_t threshold);
    // Reduces the tree to at most `maximum` leaves and writes one entry per leaf (depth first,
    // children in slot order) with its rounded average colour and its pixel count. Returns the
    // number of entries written (never more than maximum or the spans' sizes).
    int GetPaletteColors(std::span<RGBQuad> entries, std::span<uint32_t> counts, int maximum);

    int32_t root() const { return 0; }
    uint32_t nodeCount() const { return m_nodeCount; }
    uint32_t leafCount() const { return m_leafCount; }
    const Node& node(int32_t index) const { return m_nodes[size_t(index)]; }

private:
    int32_t newNode(bool leaf);
    // Out of line: kept away from the per-pixel path of AddColor.
    [[gnu::noinline, gnu::cold]] void keepWithinBound();
    void freeNode(int32_t index);
    // Reduces with thresholds 1, 2, 3 ... until `done` holds.
    template <typename Done>
    void reduceUntil(Done done);
    // The smallest threshold at which ReduceTree can change anything: the least count of a leaf
    // or of a node left without children.
    uint32_t smallestReducibleCount(int32_t node) const;
    // ReduceTree, returning the smallest count of a leaf or childless node left in the subtree
    // (never above the truth).
    uint32_t reduce(int32_t node, uint32_t threshold);
    void addAlongFirstChildren(int32_t node, const Node& from);
    void collect(int32_t node, std::span<RGBQuad> entries, std::span<uint32_t> counts, int maximum, int& written) const;

    std::vector<Node> m_nodes;
    std::vector<int32_t> m_free;
    uint32_t m_nodeCount = 1;
    uint32_t m_leafCount = 0;
};

}  // namespace gs
