#pragma once
// Fixed-capacity pool of objects of one class. Elements live in slots of one buffer that
// the pool sizes up front; ObjPool::Alloc constructs an element in a free slot and the
// element gives its slot back from its own destructor, so deleting it is the one way to
// release it. The pool keeps no list of live elements: owners that walk them keep a
// LiveList or LivePool (LivePool.h) beside it.
//
// Slot layout: the element first (at a 32-byte boundary), the slot's last word names the
// owner pool (null: the slot is free). Slot sizes come from sizeof, so they follow the
// build's real record sizes.
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <vector>

// The slot storage of a pool. Sizing makes one buffer of (n + 1) slots whose base is
// aligned up to 32 bytes; growing adds further blocks, so slots in use never move.
class ObjPoolSlots {
public:
    static constexpr size_t kAlign = 32;

    explicit ObjPoolSlots(size_t slotSize) : m_slotSize(slotSize) {}
    ObjPoolSlots(const ObjPoolSlots&) = delete;
    ObjPoolSlots& operator=(const ObjPoolSlots&) = delete;
    virtual ~ObjPoolSlots();

    // Remakes the storage as one buffer for n slots; the bytes kept keep their values,
    // added bytes are 0, and the buffer may move. -1 (count and base unchanged) when the
    // memory cannot be had or n is negative.
    virtual int32_t Resize(int32_t n);
    virtual int32_t Count() const { return m_count; }

    // Adds slots up to n in a further block; the slots held so far stay where they are.
    // -1 (nothing changed) when the memory cannot be had; n at or below the count is a
    // no-op.
    int32_t Extend(int32_t n);

    // Slot i, 0 <= i < Count(); not checked.
    uint8_t* At(int32_t i) const {
        if (i < m_firstCount) return m_base + size_t(i) * m_slotSize;
        return AtExtension(i);
    }

private:
    struct Block {
        uint8_t* memory; // as allocated
        uint8_t* base;   // first slot, 32-byte aligned
        int32_t first;   // index of its first slot
        int32_t count;
    };
    uint8_t* AtExtension(int32_t i) const;
    void FreeExtensions();
    static uint8_t* AlignUp(uint8_t* p);

    size_t m_slotSize;
    uint8_t* m_buffer = nullptr; // the sized buffer
    size_t m_bufferBytes = 0;
    uint8_t* m_base = nullptr;
    int32_t m_firstCount = 0; // slots in the sized buffer
    int32_t m_count = 0;      // all slots
    std::vector<Block> m_extensions;
};

template <class T> class ObjPool;

// A T living in a pool slot. Placed by ObjPool::Alloc, released by deletion through any
// base pointer: its destructor returns the slot, and its class-level release frees
// nothing (the memory belongs to the pool; never release it through the global heap).
template <class T> class ObjPoolElem final : public T {
public:
    ObjPoolElem() = default;
    ~ObjPoolElem() override {
        ObjPool<T>*& owner = OwnerWord(this);
        if (owner) {
            ++owner->m_freeCount;
            owner = nullptr;
        }
    }

    static void* operator new(size_t, void* slot) noexcept { return slot; }
    static void operator delete(void*) noexcept {}
    static void operator delete(void*, void*) noexcept {}

    // The owner word of a slot, whether or not an element lives there.
    static ObjPool<T>*& OwnerWord(void* slot) {
        return *std::launder(
            reinterpret_cast<ObjPool<T>**>(static_cast<uint8_t*>(slot) + kOwnerOffset));
    }

    static constexpr size_t kSlotSize =
        (sizeof(T) + sizeof(void*) + ObjPoolSlots::kAlign - 1) & ~(ObjPoolSlots::kAlign - 1);
    static constexpr size_t kOwnerOffset = kSlotSize - sizeof(void*);
};

template <class T> class ObjPool {
    static_assert(std::has_virtual_destructor_v<T>, "pooled classes need a virtual destructor");
    static_assert(alignof(T) <= ObjPoolSlots::kAlign, "slots are 32-byte aligned");

public:
    using Elem = ObjPoolElem<T>;
    static constexpr size_t kSlotSize = Elem::kSlotSize;

    ObjPool() : m_slots(kSlotSize) {}
    explicit ObjPool(int32_t n) : m_slots(kSlotSize) { Resize(n); }
    ObjPool(const ObjPool&) = delete;
    ObjPool& operator=(const ObjPool&) = delete;
    virtual ~ObjPool() { ReleaseAll(); }

    // Destroys every live element and makes the pool n free slots; -1 when the storage
    // cannot be had (the old capacity stays, every slot free).
    virtual int32_t Resize(int32_t n) {
        if (m_slots.Count() > 0) ReleaseAll();
        if (m_slots.Resize(n) < 0) return -1;
        m_freeCount = n;
        for (int32_t i = n - 1; i >= 0; --i)
            Elem::OwnerWord(m_slots.At(i)) = nullptr;
        return 0;
    }

    // Raises the capacity to n while live elements stay at their addresses; an empty
    // pool, or n below the capacity, is resized instead.
    virtual int32_t Grow(int32_t n) {
        int32_t c = m_slots.Count();
        if (c == 0 || n < c) return Resize(n);
        if (n == c) return 0;
        if (m_slots.Extend(n) < 0) return -1;
        for (int32_t i = c; i < n; ++i)
            Elem::OwnerWord(m_slots.At(i)) = nullptr;
        m_freeCount += n - c;
        return 0;
    }

    // Destroys the live elements from the highest slot to the lowest.
    virtual void ReleaseAll() {
        for (int32_t i = m_slots.Count() - 1; i >= 0; --i) {
            uint8_t* slot = m_slots.At(i);
            if (Elem::OwnerWord(slot)) delete std::launder(reinterpret_cast<Elem*>(slot));
        }
        m_freeCount = m_slots.Count();
        m_cursor = 0;
    }

    // A new element in the first free slot from the cursor on (wrapping to slot 0), or
    // null when none is free. The slot's bytes are not cleared first.
    virtual T* Alloc() {
        if (m_freeCount <= 0) return nullptr;
        int32_t cap = m_slots.Count();
        int32_t found = FindFree(m_cursor, cap);
        if (found < 0) found = FindFree(0, m_cursor);
        if (found < 0) return nullptr;
        m_cursor = found + 1 < cap ? found + 1 : 0;
        uint8_t* slot = m_slots.At(found);
        Elem::OwnerWord(slot) = this;
        --m_freeCount;
        return new (slot) Elem();
    }

    virtual int32_t Capacity() { return m_slots.Count(); }
    virtual int32_t FreeCount() { return m_freeCount; }

private:
    friend class ObjPoolElem<T>;
    template <class> friend class ObjPoolProbe;

    int32_t FindFree(int32_t from, int32_t to) const {
        for (int32_t i = from; i < to; ++i) {
            if (!Elem::OwnerWord(m_slots.At(i))) return i;
        }
        return -1;
    }

    int32_t m_freeCount = 0;
    int32_t m_cursor = 0;
    ObjPoolSlots m_slots;
};
