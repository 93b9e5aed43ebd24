#include <gtest/gtest.h>

#include <array>

#include "icon/octree.h"

namespace gs {

TEST(Octree, LeavesLieSevenLevelsDownAndIgnoreTheLowestBit) {
    Octree tree;
    tree.AddColor(0, 0, 0);
    EXPECT_EQ(tree.nodeCount(), 8u);  // the root and one node per level
    EXPECT_EQ(tree.leafCount(), 1u);
    tree.AddColor(1, 1, 1);  // differs only in bit 0: same leaf
    EXPECT_EQ(tree.nodeCount(), 8u);
    tree.AddColor(2, 0, 0);  // differs in bit 1: a sibling leaf
    EXPECT_EQ(tree.nodeCount(), 9u);
    EXPECT_EQ(tree.leafCount(), 2u);
    std::array<RGBQuad, 4> entries{};
    std::array<uint32_t, 4> counts{};
    ASSERT_EQ(tree.GetPaletteColors(entries, counts, 4), 2);
    // Rounded averages: (count / 2 + sum) / count, so (0 + 1) / 2 rounds up to 1.
    EXPECT_EQ(entries[0], (RGBQuad{1, 1, 1, 0}));
    EXPECT_EQ(counts[0], 2u);
    EXPECT_EQ(entries[1], (RGBQuad{0, 0, 2, 0}));  // slot 4 (red bit) comes after slot 0
}

TEST(Octree, ReduceFoldsRareLeavesIntoTheFirstRemainingSiblingOrCollapsesTheParent) {
    Octree tree;
    tree.AddColor(0, 0, 0);                         // slot 0 at the last level, count 1
    for (int i = 0; i < 5; ++i) tree.AddColor(0, 0, 2);  // slot 1, count 5
    tree.ReduceTree(tree.root(), 1);
    EXPECT_EQ(tree.leafCount(), 1u);
    EXPECT_EQ(tree.nodeCount(), 8u);
    std::array<RGBQuad, 2> entries{};
    std::array<uint32_t, 2> counts{};
    ASSERT_EQ(tree.GetPaletteColors(entries, counts, 2), 1);
    EXPECT_EQ(counts[0], 6u);
    EXPECT_EQ(entries[0].blue, (3u + 10u) / 6u);

    // Two rare leaves whose parent is rare too: the parent becomes the leaf, and so on upwards.
    Octree small;
    small.AddColor(0, 0, 0);
    small.AddColor(0, 0, 2);
    small.ReduceTree(small.root(), 2);
    EXPECT_EQ(small.leafCount(), 1u);
    EXPECT_EQ(small.nodeCount(), 1u);
    EXPECT_TRUE(small.node(small.root()).leaf);
}

TEST(Octree, StaysWithinTheNodeBoundAndKeepsEveryPixelCounted) {
    Octree tree;
    uint32_t added = 0;
    uint32_t most = 0;
    for (int r = 0; r < 256; r += 2)
        for (int g = 0; g < 256; g += 4)
            for (int b = 0; b < 256; b += 8) {
                tree.AddColor(uint8_t(r), uint8_t(g), uint8_t(b));
                ++added;
                most = std::max(most, tree.nodeCount());
            }
    EXPECT_LE(most, Octree::kMaxNodes);
    EXPECT_EQ(tree.node(tree.root()).count, added);
    std::array<RGBQuad, 256> entries{};
    std::array<uint32_t, 256> counts{};
    int n = tree.GetPaletteColors(entries, counts, 236);
    EXPECT_GE(n, 16);
    EXPECT_LE(n, 236);
    EXPECT_LE(tree.leafCount(), 236u);
    uint64_t total = 0;
    for (int i = 0; i < n; ++i) total += counts[size_t(i)];
    EXPECT_EQ(total, added);  // folding loses no pixel
}

}  // namespace gs
