#pragma once
// How the game core and its subsystems call a module that is built after them. Each
// providing module has one table of slots (StageLinks, HudLinks, ...), declared in
// Game/Core so that callers below the provider see it; the provider fills its slots in its
// install function. An empty slot has one behaviour everywhere: the call does nothing,
// answers zero or false, and traces the slot's name the first time, so call sites carry no
// guard of their own.
#include "Vrek/Kernel/SDebug.h"

template <class Sig> class LinkSlot;

template <class R, class... A> class LinkSlot<R(A...)> {
public:
    using Fn = R (*)(A...);

    constexpr explicit LinkSlot(const char* name, Fn fn = nullptr) : m_name(name), m_fn(fn) {}

    R operator()(A... args) const {
        if (m_fn) return m_fn(args...);
        if (!m_traced) {
            m_traced = true;
            DebugTrace("%s(%d) : %s: not part of this build\n", __FILE__, __LINE__, m_name);
        }
        return R();
    }
    LinkSlot& operator=(Fn fn) {
        m_fn = fn;
        return *this;
    }
    Fn Get() const { return m_fn; }

private:
    template <class> friend class LinkSlotProbe;

    const char* m_name;
    Fn m_fn;
    mutable bool m_traced = false;
};

// The one instance of a link table; its slots start as the table's member initialisers.
template <class Table> Table& Links() {
    static constinit Table table{};
    return table;
}
// Every slot of a table back to its start value (tests, and the program's shutdown).
template <class Table> void ResetLinks() {
    Links<Table>() = Table{};
}
