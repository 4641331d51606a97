#pragma once
// One persistent global of the game: an object with program lifetime that the composition
// root (Game/Link/Residents.h) builds and destroys in a fixed order, never static
// initialisation. Its subsystem declares the accessor; the holder is null while the
// object is not built.
#include <new>
#include <utility>

template <class T> class ResidentSlot {
public:
    T* Get() const { return m_object; }
    // Builds the object unless it exists; false when memory runs out.
    template <class... A> bool Build(A&&... args) {
        if (!m_object) m_object = new (std::nothrow) T(std::forward<A>(args)...);
        return m_object != nullptr;
    }
    void Drop() {
        delete m_object;
        m_object = nullptr;
    }

private:
    T* m_object = nullptr;
};

// The holder of the one resident of type T; Tag tells two residents of one type apart.
template <class T, class Tag = T> ResidentSlot<T>& Resident() {
    static constinit ResidentSlot<T> slot;
    return slot;
}
