/*
 * Keeps an undo history of raw bitmap bytes in a ring: each push writes at the current slot and
 * clears the two slots after it, so an empty gap always separates the newest state from the oldest
 * and stops both undo and redo at the ends.
 */
#include "editor/bitmap_undo_list.h"

namespace gs {

int CHBitmapUndoList::Push(std::span<const uint8_t> bits) { return store(State(bits.begin(), bits.end())); }

int CHBitmapUndoList::Push(State&& bits) { return store(std::move(bits)); }

int CHBitmapUndoList::store(State&& bits) {
    // After an undo the new state goes right after the state being shown; whatever followed it
    // is cleared below, so redo is no longer possible.
    if (m_bUndone) {
        m_nCurrent = Next(m_nCurrent);
        m_bUndone = false;
    }
    m_pStates[m_nCurrent] = std::move(bits);
    m_nCurrent = Next(m_nCurrent);
    // Clearing two slots keeps a gap even after Undo steps back one extra slot.
    m_pStates[m_nCurrent].reset();
    m_pStates[Next(m_nCurrent)].reset();
    return m_nCurrent;
}

const CHBitmapUndoList::State* CHBitmapUndoList::GetCurrent() const {
    const auto& slot = m_pStates[m_nCurrent];
    return slot ? &*slot : nullptr;
}

bool CHBitmapUndoList::CanUndo() const { return m_pStates[Prev(m_nCurrent)].has_value(); }

bool CHBitmapUndoList::CanRedo() const { return m_pStates[Next(m_nCurrent)].has_value(); }

int CHBitmapUndoList::Undo() {
    // The current slot is empty after a push, so the first undo steps back onto the newest state
    // and then onto the one before it. Example: A pushed at 0 and B at 1 leave current at 2; Undo
    // goes to 1, then to 0, and shows A.
    if (!m_bUndone) {
        m_nCurrent = Prev(m_nCurrent);
        m_bUndone = true;
    }
    if (m_pStates[Prev(m_nCurrent)]) m_nCurrent = Prev(m_nCurrent);
    return m_nCurrent;
}

int CHBitmapUndoList::Redo() {
    if (m_pStates[Next(m_nCurrent)]) m_nCurrent = Next(m_nCurrent);
    return m_nCurrent;
}

int CHBitmapUndoList::stateCount() const {
    int n = 0;
    for (const auto& s : m_pStates) n += s.has_value();
    return n;
}

}  // namespace gs
