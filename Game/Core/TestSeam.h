#pragma once
// A call whose body is always built (the layer below, or the core's own HUD and talk
// player) and that a test may redirect to watch or stub it. Unlike a LinkSlot no install
// fills it and it is never empty: the program always runs the body it is declared with.
// Each table of seams (SoundCalls, HudCalls, TalkCalls) has one instance.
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
    Fn Get() const { return m_fn; }
    Fn Body() const { return m_body; }

private:
    Fn m_body;
    Fn m_fn;
};

template <class Table> Table& Seams() {
    static constinit Table table{};
    return table;
}
// Every seam of a table back to its body (tests, and the program's shutdown).
template <class Table> void ResetSeams() {
    Seams<Table>() = Table{};
}
