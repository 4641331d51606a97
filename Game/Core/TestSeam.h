#pragma once
// A call whose body is always built (the layer below, or the core's own HUD and talk
// player) and that a test may redirect to watch or stub it. Unlike a LinkSlot no install
// fills it and it is never empty: the program always runs the body it is declared with.
#include "Game/Core/LinkSlot.h"

template <class Sig> class TestSeam;

template <class R, class... A> class TestSeam<R(A...)> {
public:
    using Fn = R (*)(A...);

    constexpr explicit TestSeam(Fn body) : m_body(body), m_fn(body) {}

    R operator()(A... args) const { return m_fn(args...); }
    // A test's stand-in; null puts the body back.
    TestSeam& operator=(Fn fn) {
        m_fn = fn ? fn : m_body;
        return *this;
    }

private:
    template <class> friend class TestSeamProbe;

    Fn m_body;
    Fn m_fn;
};

// A table of seams has one instance, kept as a link table's is; its reset puts every body
// back (tests, and the program's shutdown).
template <class Table> Table& Seams() {
    return Links<Table>();
}
template <class Table> void ResetSeams() {
    ResetLinks<Table>();
}
