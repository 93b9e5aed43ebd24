#pragma once
// The recent states of one bitmap's pixel bits, kept in a ring of 20 slots so the editor can step
// back and forth. A state is the raw bits and nothing else: no size, depth or colour table.
// After a push the slot at the current index and the one after it are empty and the newest state
// sits just before the current index, so the ring holds at most 18 states.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace gs {

class CHBitmapUndoList {
public:
    static constexpr int kSlots = 20;
    using State = std::vector<uint8_t>;

    static constexpr int Next(int i) { return (i + 21) % kSlots; }
    static constexpr int Prev(int i) { return (i + 19) % kSlots; }

    // Stores a copy of the bytes; returns the new current index.
    int Push(std::span<const uint8_t> bits);
    // Takes the state over without copying.
    int Push(State&& bits);

    // The state in the current slot, or null for an empty slot.
    const State* GetCurrent() const;
    bool CanUndo() const;
    bool CanRedo() const;
    int Undo();
    int Redo();

    int current() const { return m_nCurrent; }
    // How many slots hold a state.
    int stateCount() const;

private:
    int store(State&& bits);

    bool m_bUndone = false;
    std::array<std::optional<State>, kSlots> m_pStates;
    int m_nCurrent = 0;
};

}  // namespace gs
