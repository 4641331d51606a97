/*
 * Builds small process trees, drives them frame by frame, and compares logged events, states and
 * layer lists with exact expectations. A Tree supplies the started root, which passes frame events
 * down; heap children belong to the tree once they are linked. Hooks let a test act from inside a
 * handler, for example to kill a sibling in mid-frame. A new process starts running at the next
 * post-frame pass, and a killed one needs two passes to go away, so the number of Frame calls
 * between steps matters.
 */
#include "Vrek/Kernel/SProc.h"

#include "Platform/PlatDebug.h"
#include "Vrek/Kernel/SDebug.h"
#include "tests/Host/KernelHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testhost::EventLog;
using testhost::LoggingProc;
using Lines = std::vector<std::string>;

namespace {
// A root that forwards the frame's events to its layers, as every real process does.
struct Tree {
    // Declared before root so that it is destroyed after it: the processes hold a pointer to the
    // log and write a line even from their destructors.
    EventLog log;
    LoggingProc root{&log, "Root"};

    Tree() {
        root.SetHook([](LoggingProc& self, int32_t e, int32_t a) {
            // Only events numbered below EVENT_INIT go down from here. A child gets its INIT from
            // its own creation instead.
            if (e < SProc::EVENT_INIT) self.SendToChildren(e, a);
        });
        EXPECT_EQ(root.StartRoot(0), 0);
        EXPECT_EQ(root.ReserveLayers(3), 0);
    }
    ~Tree() {
        // Disposing here, in the destructor body, ends the remaining children while both root and
        // log still exist.
        if (root.GetState() != SProc::STATE_NONE) root.Dispose();
    }
    // The tree owns the new process afterwards, so callers do not delete it. The return value of
    // CreateChild is dropped; result is what the process reports from its INIT. Layer 0 works on a
    // fresh parent, but a higher layer has to be reserved first.
    LoggingProc* Add(SProc* parent, uint32_t layer, const char* name, int32_t result = 0) {
        auto* p = new LoggingProc(&log, name, result);
        parent->CreateChild(layer, p, 0);
        return p;
    }
    void Frame() { root.StepRoot(); }
    // What the processes under the root saw.
    Lines Seen() const {
        return log.Lines([](const testhost::EventRecord& r) { return r.proc != "Root"; });
    }
};

// Puts a fresh process into one of the five states.
void Reach(Tree& t, SProc* p, int32_t state) {
    // A process in STATE_NONE is left unlinked, so the caller still owns it.
    if (state == SProc::STATE_NONE) return;
    t.root.CreateChild(0, p, 0);
    // Each pass advances the process by one state. KILLED is reached straight from CREATED,
    // without this pass; DYING takes the whole way: created, running, killed, dying.
    if (state >= SProc::STATE_RUNNING && state != SProc::STATE_KILLED) t.root.PostFrame();
    if (state >= SProc::STATE_KILLED) p->Kill(0);
    if (state == SProc::STATE_DYING) t.root.PostFrame();
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(p->GetState(), state);
}
} // namespace

TEST(SProcDelivery, FrameEventsReachRunningProcessesOnlyOthersAlways) {
    for (int32_t state = 0; state <= 4; ++state) {
        for (int32_t event = 0; event <= 9; ++event) {
            // A new tree for each pair, because the event just dispatched may itself change the
            // state.
            Tree t;
            LoggingProc* p = new LoggingProc(&t.log, "P");
            Reach(t, p, state);
            // Drops the INIT and KILL lines that Reach produced, so that only the dispatch below
            // is counted.
            t.log.Clear();
            p->DispatchEvent(event, 42);
            bool delivered = state == SProc::STATE_RUNNING || event >= SProc::EVENT_INIT;
            ASSERT_EQ(t.log.Entries().size(), delivered ? 1u : 0u)
                << "state " << state << " event " << event;
            if (delivered) {
                EXPECT_EQ(t.log.Entries()[0].event, event);
                EXPECT_EQ(t.log.Entries()[0].arg, 42);
            }
            // In the other states the process is linked and the tree deletes it.
            if (state == SProc::STATE_NONE) delete p;
        }
    }
}

TEST(SProcDelivery, BaseInitRunsMainAndBaseKillKillsChildren) {
    struct Counting : SProc {
        int mains = 0, lastArg = 0;
        void HandleMain(int32_t a) override { ++mains, lastArg = a; }
    };
    Tree t;
    Counting c;
    // Counting overrides only HandleMain, so the one call with argument 5 must come from the base
    // INIT handler.
    EXPECT_EQ(t.root.AddStaticChild(0, &c, 5), 0);
    EXPECT_EQ(c.mains, 1);
    EXPECT_EQ(c.lastArg, 5);
    LoggingProc* child = t.Add(&c, 0, "Child");
    // The kill argument travels down with the event: the child logs the same 3.
    c.Kill(3);
    EXPECT_EQ(child->GetState(), SProc::STATE_KILLED);
    EXPECT_EQ(t.log.LinesOf(SProc::EVENT_KILL), Lines{"Child:KILL"});
    EXPECT_EQ(t.log.Entries().back().arg, 3);
    // c lives on the stack and goes out of scope before t, so it has to leave the tree here.
    c.Dispose();
}

TEST(SProcLife, ChildCreatedDuringFrameRunsFromTheNextFrame) {
    Tree t;
    LoggingProc* a = t.Add(&t.root, 0, "A");
    LoggingProc* b = nullptr;
    t.Frame(); // A becomes running
    a->SetHook([&](LoggingProc& self, int32_t e, int32_t) {
        // The check on b keeps A from creating another child in every later frame.
        if (e == SProc::EVENT_MAIN && !b) b = t.Add(self.GetParent(), 0, "B", 7);
    });
    t.log.Clear();
    t.Frame();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetResult(), 7);
    // INIT runs at once, inside A's MAIN. B is not running yet, so the END of the same frame
    // passes it by.
    EXPECT_EQ(t.log.LinesFor("B"), Lines{"B:INIT"});
    // The creating frame already counts, although B received no frame event in it.
    EXPECT_EQ(b->GetFrameCount(), 1u);
    EXPECT_EQ(b->GetState(), SProc::STATE_RUNNING);
    t.log.Clear();
    t.Frame();
    EXPECT_EQ(t.log.LinesFor("B"), (Lines{"B:DRAW", "B:BEGIN", "B:MAIN", "B:END"}));
    EXPECT_EQ(b->GetFrameCount(), 2u);
}

TEST(SProcLife, InitThatCreatesChildrenRunsTheirInitFirst) {
    Tree t;
    auto* p = new LoggingProc(&t.log, "P");
    LoggingProc* kids[2] = {};
    p->SetHook([&](LoggingProc& self, int32_t e, int32_t) {
        if (e != SProc::EVENT_INIT) return;
        kids[0] = t.Add(&self, 0, "K1");
        kids[1] = t.Add(&self, 0, "K2");
        t.log.Add("P", 100, 0, self.GetState()); // marks the end of P's INIT
    });
    t.root.CreateChild(0, p, 0);
    // CreateChild returns only after the child's INIT has run, so both children are initialised
    // before P's own INIT ends with the USER100 marker.
    EXPECT_EQ(t.Seen(), (Lines{"P:INIT", "K1:INIT", "K2:INIT", "P:USER100"}));
    EXPECT_EQ(p->LayerChildCount(0), 2);
    // One pass is enough for the whole subtree, not one per level.
    t.Frame();
    for (SProc* s :
         {static_cast<SProc*>(p), static_cast<SProc*>(kids[0]), static_cast<SProc*>(kids[1])})
        EXPECT_EQ(s->GetState(), SProc::STATE_RUNNING);
}

TEST(SProcLife, KillDuringFrameStopsFrameEventsAndDisposesAFrameLater) {
    Tree t;
    LoggingProc* a = t.Add(&t.root, 0, "A");
    LoggingProc* b = t.Add(&t.root, 0, "B");
    t.Frame();
    a->SetHook([&](LoggingProc&, int32_t e, int32_t) {
        // An event visits all children before the next event starts. A comes first in the layer,
        // so B has had DRAW and BEGIN but not yet MAIN when it is killed.
        if (e == SProc::EVENT_MAIN) b->Kill(9);
    });
    t.log.Clear();
    t.Frame(); // frame N
    EXPECT_EQ(t.log.LinesFor("B"), (Lines{"B:DRAW", "B:BEGIN", "B:KILL"}));
    // The pass at the end of frame N has already moved B from KILLED to DYING, yet B stays linked
    // until the next pass.
    EXPECT_EQ(b->GetState(), SProc::STATE_DYING);
    EXPECT_EQ(b->GetParent(), &t.root);
    a->SetHook({});
    b->Kill(0); // already dying: no second KILL
    b->DispatchEvent(8, 1);
    t.log.Clear();
    t.Frame(); // frame N + 1
    // B is deleted in this pass, so the pointer must not be used below.
    EXPECT_EQ(t.log.LinesFor("B"), (Lines{"B:DISPOSE", "B:~"}));
    EXPECT_EQ(t.root.LayerChildCount(0), 1);
}

TEST(SProcLife, SiblingKilledByEarlierHandlerGetsNothingOfThatEvent) {
    Tree t;
    LoggingProc* a = t.Add(&t.root, 0, "A");
    LoggingProc* b = t.Add(&t.root, 0, "B");
    t.Frame();
    a->SetHook([&](LoggingProc&, int32_t e, int32_t) {
        // The kill falls in the first event of the frame, before the walk reaches B, so B does not
        // even get the DRAW being delivered.
        if (e == SProc::EVENT_DRAW) b->Kill(0);
    });
    t.log.Clear();
    t.Frame();
    EXPECT_EQ(t.log.LinesFor("B"), Lines{"B:KILL"});
}

TEST(SProcDispose, PostFramePassDisposesChildrenBeforeParents) {
    Tree t;
    LoggingProc* p = t.Add(&t.root, 0, "P");
    // C goes to layer 1, which must exist before it is added.
    p->ReserveLayers(2);
    LoggingProc* a = t.Add(p, 0, "A");
    t.Add(a, 0, "A1");
    t.Add(p, 0, "B");
    t.Add(p, 1, "C");
    t.Frame();
    t.log.Clear();
    p->Kill(0);
    // KILL spreads at once and parent first, the reverse of the disposal order below.
    EXPECT_EQ(t.log.LinesOf(SProc::EVENT_KILL),
              (Lines{"P:KILL", "A:KILL", "A1:KILL", "B:KILL", "C:KILL"}));
    // This pass only turns the killed processes into dying ones; the next one disposes them.
    t.Frame();
    t.log.Clear();
    t.Frame();
    EXPECT_EQ(t.Seen(), (Lines{"A1:DISPOSE", "A1:~", "A:DISPOSE", "A:~", "B:DISPOSE", "B:~",
                               "C:DISPOSE", "C:~", "P:DISPOSE", "P:~"}));
    EXPECT_EQ(t.root.CountChildren(), 0);
}

TEST(SProcDispose, ImmediateDisposeTakesLayersInOrderHeadToTail) {
    Tree t;
    LoggingProc* p = t.Add(&t.root, 0, "P");
    p->ReserveLayers(2);
    // C is added first but sits in layer 1, so the result shows that layer order counts, not
    // creation order.
    t.Add(p, 1, "C");
    LoggingProc* a = t.Add(p, 0, "A");
    t.Add(a, 0, "A1");
    t.Add(p, 0, "B");
    t.log.Clear();
    // Works without a Kill and without waiting for a frame: no KILL line appears, and everything
    // is deleted before the call returns, p included.
    p->Dispose();
    EXPECT_EQ(t.Seen(), (Lines{"A1:DISPOSE", "A1:~", "A:DISPOSE", "A:~", "B:DISPOSE", "B:~",
                               "C:DISPOSE", "C:~", "P:DISPOSE", "P:~"}));
}

TEST(SProcDispose, StaticProcessIsUnlinkedAndCanBeAddedAgain) {
    Tree t;
    LoggingProc s(&t.log, "S");
    s.SetHook([](LoggingProc& self, int32_t e, int32_t) {
        if (e == SProc::EVENT_INIT) self.ReserveLayers(1);
    });
    ASSERT_EQ(t.root.AddStaticChild(1, &s, 0), 0);
    EXPECT_EQ(s.IsStatic(), 1);
    t.Add(&s, 0, "Kid");
    t.Frame();
    s.Kill(0);
    t.Frame();
    t.log.Clear();
    t.Frame();
    // The child on the heap is deleted, while S has no "S:~" line: it is only unlinked and reset.
    EXPECT_EQ(t.Seen(), (Lines{"Kid:DISPOSE", "Kid:~", "S:DISPOSE"}));
    EXPECT_EQ(s.GetState(), SProc::STATE_NONE);
    EXPECT_EQ(s.GetParent(), nullptr);
    EXPECT_EQ(s.GetLayerCount(), 0);
    EXPECT_EQ(t.root.LayerChildCount(1), 0);
    // Added again, it reserves its layers again in its INIT.
    ASSERT_EQ(t.root.CreateChild(2, &s, 0), 0);
    EXPECT_EQ(s.GetLayerCount(), 1);
    EXPECT_EQ(t.root.LayerChildCount(2), 1);
    // s is a stack object, so Dispose has to unlink it without deleting it, even though it was
    // added through CreateChild this time.
    s.Dispose();
    EXPECT_EQ(t.root.LayerChildCount(2), 0);
}

TEST(SProcTree, CreateChildRefusals) {
    EventLog log;
    LoggingProc idle(&log, "Idle"); // state 0: refuses children
    LoggingProc c(&log, "C");
    // A refusal comes before anything is changed: c gets no parent and no INIT, so the same object
    // can be tried again below.
    EXPECT_EQ(idle.CreateChild(0, &c, 0), -1);
    EXPECT_EQ(c.GetParent(), nullptr);
    EXPECT_EQ(c.GetState(), SProc::STATE_NONE);
    EXPECT_TRUE(log.Entries().empty());

    Tree t;
    LoggingProc* p = t.Add(&t.root, 0, "P"); // no layers yet
    EXPECT_EQ(p->CreateChild(1, &c, 0), -1);
    EXPECT_EQ(p->GetLayerCount(), 0);
    EXPECT_EQ(p->AddChildLayer0(new LoggingProc(&t.log, "L0"), 0), 0); // reserves layer 0
    EXPECT_EQ(p->GetLayerCount(), 1);
    EXPECT_EQ(p->CreateChild(5, &c, 0), -1); // beyond the reserved layers
    EXPECT_EQ(c.GetParent(), nullptr);
    // The number is added to the layers already there: 1 + 2 gives 3, with valid indexes 0 to 2.
    EXPECT_EQ(p->ReserveLayers(2), 0);
    EXPECT_EQ(p->GetLayerCount(), 3);
    EXPECT_EQ(p->ReserveLayers(-1), -1);
    EXPECT_EQ(p->GetLayerCount(), 3);
    EXPECT_EQ(p->GetLayerList(3), nullptr);
}

TEST(SProcTree, FailedInitResultIsReturnedAndChildStaysLinked) {
    Tree t;
    auto* f = new LoggingProc(&t.log, "F", -5);
    // A negative INIT result does not undo the creation. The child stays in the tree, which still
    // has to dispose it.
    EXPECT_EQ(t.root.CreateChild(1, f, 0), -5);
    EXPECT_EQ(f->GetParent(), &t.root);
    EXPECT_EQ(f->GetLayer(), 1u);
    EXPECT_EQ(f->GetState(), SProc::STATE_CREATED);
    EXPECT_EQ(std::string(f->GetName()), "F");
}

TEST(SProcTree, MoveToLayerFollowsTheProcess) {
    Tree t;
    LoggingProc* a = t.Add(&t.root, 0, "A");
    LoggingProc* b = t.Add(&t.root, 2, "B");
    LoggingProc* m = t.Add(&t.root, 0, "M");
    // The second argument chooses the end of the target layer: 1 puts the process at the head, 0
    // at the tail. Layer 2 goes from {B} to {M, B}.
    EXPECT_EQ(m->MoveToLayer(2, 1), 0);
    EXPECT_EQ(m->GetLayer(), 2u);
    EXPECT_EQ(t.root.GetLayerList(2)->GetHead(), m);
    EXPECT_EQ(m->GetNext(), b);
    EXPECT_EQ(t.root.LayerChildCount(0), 1);
    EXPECT_EQ(a->MoveToLayer(2, 0), 0);
    EXPECT_EQ(t.root.GetLayerList(2)->GetTail(), a);
    EXPECT_EQ(m->MoveToLayer(1, 0), 0); // a second move starts from the new layer
    // Layer 2 held M, B and A; B and A are left after M moved on.
    EXPECT_EQ(t.root.LayerChildCount(2), 2);
    EXPECT_EQ(t.root.LayerChildCount(1), 1);
    m->Dispose();
    EXPECT_EQ(t.root.LayerChildCount(1), 0);
    EXPECT_EQ(t.root.CountChildren(), 2);
    LoggingProc loose(&t.log, "Loose");
    // Without a parent there is no layer to move within.
    EXPECT_EQ(loose.MoveToLayer(0, 0), -1);
}

namespace {
// A process whose KILL does not spread to its children.
struct KeepsChildren : SProc {
    void HandleInit(int32_t) override { SetName("x"); }
    // Replaces the base handler, which would pass the kill on. B can thus be killed while B1 below
    // it keeps running.
    void HandleKill(int32_t) override {}
};

// R "x" | layer 0: A "x" {A1 "x", A2 "y"}, B "x" killed {B1 "x"} | layer 1: C "x" {C1 "x"}
//       | layer 2: D "x"
struct SearchTree : Tree {
    LoggingProc *a, *a1, *b1, *c, *c1, *d;
    KeepsChildren* b = new KeepsChildren;
    SearchTree() {
        root.SetName("x");
        a = Add(&root, 0, "x");
        a1 = Add(a, 0, "x");
        Add(a, 0, "y");
        root.CreateChild(0, b, 0);
        b1 = Add(b, 0, "x");
        c = Add(&root, 1, "x");
        c1 = Add(c, 0, "x");
        d = Add(&root, 2, "x");
        // Makes the whole tree running without sending frame events. The kill comes after it, so B
        // stays KILLED and is not yet on its way to disposal.
        root.PostFrame();
        b->Kill(0);
    }
    // FindNext takes only a name, so the position is kept between calls. searchRoot must be the
    // process that returned first, and name the one searched for then.
    static std::vector<SProc*> Collect(SProc* first, SProc* searchRoot, const char* name = "x") {
        std::vector<SProc*> out;
        for (SProc* p = first; p; p = searchRoot->FindNext(name))
            out.push_back(p);
        return out;
    }
};
} // namespace

TEST(SProcSearch, OrderAcrossLayersSkipsKilledAndNeverTheRoot) {
    SearchTree s;
    ASSERT_EQ(s.b1->GetState(), SProc::STATE_RUNNING);
    EXPECT_EQ(s.root.FindProc("x"), s.a1);
    EXPECT_EQ(s.b->FindProc("x"), s.b1);
    std::vector<SProc*> all = s.Collect(s.root.FindFirst("x"), &s.root);
    // Children come before their parent, and layers in rising order. The killed B is left out but
    // its subtree is still searched, and the root is missing although it is named "x" too.
    EXPECT_EQ(all, (std::vector<SProc*>{s.a1, s.a, s.b1, s.c1, s.c, s.d}));
    EXPECT_EQ(s.root.FindNext("x"), nullptr); // stays at the end
    // FindNext stays within the layer given here and ends after B1 instead of going on to layer 1.
    std::vector<SProc*> layer0 = s.Collect(s.root.FindFirstInLayer("x", 0), &s.root);
    EXPECT_EQ(layer0, (std::vector<SProc*>{s.a1, s.a, s.b1}));
    std::vector<SProc*> layer1 = s.Collect(s.root.FindFirstInLayer("x", 1), &s.root);
    EXPECT_EQ(layer1, (std::vector<SProc*>{s.c1, s.c}));
    EXPECT_EQ(s.root.FindFirstInLayer("x", 7), nullptr);
    // A search started on a subtree stays inside it.
    EXPECT_EQ(s.Collect(s.a->FindFirst("x"), s.a), std::vector<SProc*>{s.a1});
    EXPECT_EQ(s.Collect(s.root.FindFirst("y"), &s.root, "y").size(), 1u);
}

TEST(SProcSearch, OnlyTheRootCarriesTheName) {
    Tree t;
    t.root.SetName("Only");
    t.Add(&t.root, 0, "Other");
    // FindProc falls back to the process it is called on when nothing below matches; FindFirst and
    // FindNext do not.
    EXPECT_EQ(t.root.FindProc("Only"), &t.root);
    EXPECT_EQ(t.root.FindFirst("Only"), nullptr);
    EXPECT_EQ(t.root.FindNext("Only"), nullptr);
    EXPECT_EQ(t.root.FindFirst("other"), nullptr); // case matters
}

namespace {
// The sinks are lambdas without captures, so what they collect has to live outside the test.
std::vector<std::string> g_debugOut;
std::vector<std::string> g_printfOut;
} // namespace

TEST(SProcTrace, DispatchNamesProcessAndEventAndRestoresOnReturn) {
    Tree t;
    LoggingProc* boss = t.Add(&t.root, 0, "Boss");
    LoggingProc* anon = new LoggingProc(&t.log, "");
    t.root.CreateChild(0, anon, 0);
    g_debugOut.clear();
    g_printfOut.clear();
    plat::DebugSink previous = plat::SetDebugSink([](const char* s) { g_debugOut.push_back(s); });
    SetDebugPrintfSink([](const char* s) { g_printfOut.push_back(s); });
    SProc* seenInner = nullptr;
    int32_t seenEvent = -1;
    SProc* afterNested = nullptr;
    boss->SetHook([&](LoggingProc&, int32_t e, int32_t) {
        if (e == 9) {
            DebugTrace("%s(%d) : %s\n", "b.cpp", 3, "boss error");
            // Dispatches from inside Boss's handler, so the current process and event must be
            // saved and put back when the inner call returns.
            anon->DispatchEvent(SProc::EVENT_KILL, 0);
            afterNested = GetCurrentProc();
        }
    });
    anon->SetHook([&](LoggingProc&, int32_t e, int32_t) {
        seenInner = GetCurrentProc();
        seenEvent = GetCurrentEvent();
        if (e == SProc::EVENT_KILL) DebugTrace("inner");
    });
    boss->DispatchEvent(9, 0);
    EXPECT_EQ(GetCurrentProc(), nullptr);
    EXPECT_EQ(GetCurrentEvent(), 0);
    EXPECT_EQ(seenInner, anon);
    EXPECT_EQ(seenEvent, SProc::EVENT_KILL);
    EXPECT_EQ(afterNested, boss);
    // Each trace: a line break, the process and its event on one line, the message on
    // the next.
    EXPECT_EQ(g_debugOut,
              (Lines{"\n", "Boss", " : SProc::EVENT_USER(9)\n", "b.cpp(3) : boss error\n", "\n",
                     "no name", " : SProc::EVENT_KILL\n", "inner", "\n"}));
    // This sink receives only the event part of each trace, which the debug output gets as well.
    EXPECT_EQ(g_printfOut, (Lines{" : SProc::EVENT_USER(9)\n", " : SProc::EVENT_KILL\n"}));
    g_debugOut.clear();
    DebugTrace("outside"); // outside any dispatch: the line break, then the message
    EXPECT_EQ(g_debugOut, (Lines{"\n", "outside", "\n"}));
    plat::SetDebugSink(previous);
    SetDebugPrintfSink(nullptr);
}
