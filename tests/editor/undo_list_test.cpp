/*
 * Checks CHBitmapUndoList, which keeps byte-buffer states and a current position. Push adds a
 * state and drops any states past the current one. Undo and Redo move through the kept states, and
 * at either end they leave the shown state unchanged.
 */
#include <gtest/gtest.h>

#include "editor/bitmap_undo_list.h"

namespace gs {
namespace {

// Four bytes all equal to n, so the first byte tells which state is shown.
std::vector<uint8_t> state(int n) { return std::vector<uint8_t>(4, uint8_t(n)); }
// First byte of the current state, or -1 when there is none.
int shown(const CHBitmapUndoList& list) { return list.GetCurrent() ? (*list.GetCurrent())[0] : -1; }

TEST(UndoList, FirstPushGoesToSlotZero) {
    CHBitmapUndoList list;
    EXPECT_FALSE(list.CanUndo());
    EXPECT_FALSE(list.CanRedo());
    EXPECT_EQ(list.Push(state(1)), 1);
    EXPECT_EQ(list.current(), 1);
}

TEST(UndoList, SingleStateUndoShowsItAndThenStops) {
    CHBitmapUndoList list;
    std::vector<uint8_t> s = state(7);
    list.Push(std::move(s));
    EXPECT_TRUE(list.CanUndo());
    list.Undo();
    EXPECT_EQ(shown(list), 7);
    EXPECT_FALSE(list.CanUndo());
    EXPECT_FALSE(list.CanRedo());
    list.Undo();
    EXPECT_EQ(shown(list), 7);
}

// Only 18 of the 30 pushes survive. Seventeen undos walk from 30 down to 13, a further undo stays
// at 13, and seventeen redos climb back to 30.
TEST(UndoList, ThirtyPushesKeepEighteenStates) {
    CHBitmapUndoList list;
    for (int i = 1; i <= 30; ++i) list.Push(std::span<const uint8_t>(state(i)));
    EXPECT_EQ(list.stateCount(), 18);
    for (int k = 1; k <= 17; ++k) {
        ASSERT_TRUE(list.CanUndo()) << k;
        list.Undo();
        EXPECT_EQ(shown(list), 30 - k);
    }
    EXPECT_FALSE(list.CanUndo());
    list.Undo();
    EXPECT_EQ(shown(list), 13);
    for (int k = 1; k <= 17; ++k) {
        ASSERT_TRUE(list.CanRedo()) << k;
        list.Redo();
        EXPECT_EQ(shown(list), 13 + k);
    }
    EXPECT_FALSE(list.CanRedo());
    EXPECT_EQ(shown(list), 30);
}

TEST(UndoList, PushAfterUndoDropsTheRedoStates) {
    CHBitmapUndoList list;
    for (int i = 1; i <= 3; ++i) list.Push(std::span<const uint8_t>(state(i)));
    list.Undo();
    EXPECT_EQ(shown(list), 2);
    list.Undo();
    EXPECT_EQ(shown(list), 1);
    EXPECT_TRUE(list.CanRedo());
    // Pushing while state 1 is current discards states 2 and 3, which leaves 1 and 4.
    list.Push(std::span<const uint8_t>(state(4)));
    EXPECT_FALSE(list.CanRedo());
    EXPECT_EQ(list.stateCount(), 2);
    list.Undo();
    EXPECT_EQ(shown(list), 1);
    list.Redo();
    EXPECT_EQ(shown(list), 4);
    EXPECT_FALSE(list.CanRedo());
}

TEST(UndoList, PushCopiesOrTakesOver) {
    CHBitmapUndoList list;
    std::vector<uint8_t> s = state(5);
    list.Push(std::span<const uint8_t>(s));
    s[0] = 9;  // the list kept its own copy
    list.Undo();
    EXPECT_EQ(shown(list), 5);
}

}  // namespace
}  // namespace gs
