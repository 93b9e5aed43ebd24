#include "icon/octree.h"

#include <algorithm>
#include <limits>

namespace gs {

Octree::Octree() {
    m_nodes.reserve(kMaxNodes + 16);
    m_nodes.emplace_back();  // the root: no children, no counts, not a leaf
}

int32_t Octree::newNode(bool leaf) {
    int32_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
        m_nodes[size_t(index)] = Node{};
    } else {
        index = int32_t(m_nodes.size());
        m_nodes.emplace_back();
    }
    m_nodes[size_t(index)].leaf = leaf;
    ++m_nodeCount;
    if (leaf) ++m_leafCount;
    return index;
}

void Octree::freeNode(int32_t index) { m_free.push_back(index); }

void Octree::AddColor(uint8_t red, uint8_t green, uint8_t blue) {
    int32_t current = root();
    unsigned mask = 128;
    for (;;) {
        Node& n = m_nodes[size_t(current)];
        ++n.count;
        n.sumRed += red;
        n.sumGreen += green;
        n.sumBlue += blue;
        if (n.leaf) break;
        int slot = ((red & mask) ? 4 : 0) + ((green & mask) ? 2 : 0) + ((blue & mask) ? 1 : 0);
        int32_t child = n.children[slot];
        if (child == kNone) {
            child = newNode(mask <= 2);  // may move m_nodes: `n` is not used after this
            m_nodes[size_t(current)].children[slot] = child;
        }
        current = child;
        mask >>= 1;
    }
    if (m_nodeCount > kMaxNodes) keepWithinBound();
}

void Octree::keepWithinBound() {
    reduceUntil([this] { return m_nodeCount <= kNodesAfterReduce; });
}

template <typename Done>
void Octree::reduceUntil(Done done) {
    // Thresholds below the smallest count of a leaf (or of a node left without children) change
    // nothing, so they are skipped; each pass tells where the next one can start.
    uint32_t threshold = 1;
    uint32_t least = done() ? 0 : smallestReducibleCount(root());
    while (!done()) {
        threshold = std::max(threshold, least);
        least = reduce(root(), threshold);
        if (threshold == std::numeric_limits<uint32_t>::max()) break;
        ++threshold;
    }
}

uint32_t Octree::smallestReducibleCount(int32_t index) const {
    const Node& n = m_nodes[size_t(index)];
    if (n.leaf) return n.count;
    uint32_t least = std::numeric_limits<uint32_t>::max();
    bool anyChild = false;
    for (int32_t child : n.children) {
        if (child == kNone) continue;
        anyChild = true;
        least = std::min(least, smallestReducibleCount(child));
    }
    return anyChild ? least : n.count;
}

void Octree::addAlongFirstChildren(int32_t index, const Node& from) {
    while (index != kNone) {
        Node& n = m_nodes[size_t(index)];
        n.count += from.count;
        n.sumRed += from.sumRed;
        n.sumGreen += from.sumGreen;
        n.sumBlue += from.sumBlue;
        if (n.leaf) return;
        int32_t next = kNone;
        for (int32_t child : n.children)
            if (child != kNone) {
                next = child;
                break;
            }
        index = next;
    }
}

void Octree::ReduceTree(int32_t index, uint32_t threshold) { reduce(index, threshold); }

uint32_t Octree::reduce(int32_t index, uint32_t threshold) {
    if (m_nodes[size_t(index)].leaf) return m_nodes[size_t(index)].count;
    uint32_t least = std::numeric_limits<uint32_t>::max();
    for (int slot = 0; slot < 8; ++slot) {
        int32_t child = m_nodes[size_t(index)].children[slot];
        if (child != kNone && !m_nodes[size_t(child)].leaf) least = std::min(least, reduce(child, threshold));
    }
    Node& n = m_nodes[size_t(index)];
    bool someChildNotLeaf = false;
    for (int32_t child : n.children)
        if (child != kNone && !m_nodes[size_t(child)].leaf) someChildNotLeaf = true;

    if (someChildNotLeaf || n.count > threshold) {
        // Fold the rarely used leaves into the first sibling that is still there.
        for (int slot = 0; slot < 8; ++slot) {
            int32_t child = n.children[slot];
            if (child == kNone) continue;
            const Node removed = m_nodes[size_t(child)];
            if (!removed.leaf || removed.count > threshold) continue;
            n.children[slot] = kNone;
            --m_nodeCount;
            --m_leafCount;
            freeNode(child);
            for (int32_t sibling : n.children)
                if (sibling != kNone) {
                    addAlongFirstChildren(sibling, removed);
                    break;
                }
        }
        // What is left for the next threshold. Folding only raises counts, so a figure taken
        // from a subtree before a fold is never above the truth.
        bool anyChild = false;
        for (int32_t child : n.children) {
            if (child == kNone) continue;
            anyChild = true;
            if (m_nodes[size_t(child)].leaf) least = std::min(least, m_nodes[size_t(child)].count);
        }
        return anyChild ? least : n.count;
    }
    // Every child is a leaf and together they are rare: the node itself becomes the leaf. Its
    // count and sums already cover all of them.
    for (int32_t& child : n.children) {
        if (child == kNone) continue;
        freeNode(child);
        child = kNone;
        --m_nodeCount;
        --m_leafCount;
    }
    n.leaf = true;
    ++m_leafCount;
    return n.count;
}

int Octree::GetPaletteColors(std::span<RGBQuad> entries, std::span<uint32_t> counts, int maximum) {
    if (maximum < 1) return 0;
    reduceUntil([&] { return m_leafCount <= uint32_t(maximum); });
    int written = 0;
    collect(root(), entries, counts, maximum, written);
    return written;
}

void Octree::collect(int32_t index, std::span<RGBQuad> entries, std::span<uint32_t> counts, int maximum,
                     int& written) const {
    if (written >= maximum || size_t(written) >= entries.size()) return;
    const Node& n = m_nodes[size_t(index)];
    if (n.leaf) {
        if (n.count == 0) return;
        auto average = [&](uint64_t sum) { return uint8_t(std::min<uint64_t>((n.count / 2 + sum) / n.count, 255)); };
        entries[size_t(written)] = RGBQuad{average(n.sumBlue), average(n.sumGreen), average(n.sumRed), 0};
        if (size_t(written) < counts.size()) counts[size_t(written)] = n.count;
        ++written;
        return;
    }
    for (int32_t child : n.children)
        if (child != kNone) collect(child, entries, counts, maximum, written);
}

}  // namespace gs
