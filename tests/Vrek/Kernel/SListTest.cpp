/*
 * Checks an intrusive list, whose links and owner pointer live in the nodes themselves. Either
 * side can undo a link: the list by Remove or Clear, the node by its own Remove or its destructor,
 * and both must leave neighbours, ends and count in agreement. Values verifies these after a
 * change while it reads the order. The list does not own its nodes, so the tests let lists and
 * nodes die in either order.
 */
#include "Vrek/Kernel/SList.h"
#include "Vrek/Kernel/SNode.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {
// Lives on the stack in these tests, so a list that deleted its nodes would crash them.
struct Item : SNode {
    explicit Item(int v = 0) : value(v) {}
    int value;
};

// Walks head to tail checking every link and owner; returns the values in order.
std::vector<int> Values(const SList& list) {
    std::vector<int> out;
    const SNode* prev = nullptr;
    for (SNode* n = list.GetHead(); n; n = n->GetNext()) {
        EXPECT_EQ(n->GetList(), &list);
        EXPECT_EQ(n->GetPrev(), prev);
        out.push_back(static_cast<Item*>(n)->value);
        prev = n;
    }
    // After the walk prev is the last node reached, or null for an empty list, so one check covers
    // both cases.
    EXPECT_EQ(list.GetTail(), prev);
    EXPECT_EQ(list.GetCount(), static_cast<int32_t>(out.size()));
    EXPECT_EQ(list.Count(), list.GetCount());
    EXPECT_EQ(list.GetHead() == nullptr, list.GetTail() == nullptr);
    return out;
}

// All three pointers must be null: a leftover list pointer would make a later Remove or destructor
// touch a list the node has left.
void ExpectUnlinked(const SNode& n) {
    EXPECT_EQ(n.GetList(), nullptr);
    EXPECT_EQ(n.GetPrev(), nullptr);
    EXPECT_EQ(n.GetNext(), nullptr);
}
} // namespace

TEST(SList, FirstNodeOfEitherEndIsHeadAndTail) {
    // Both ends are tried because a push into an empty list must set head and tail alike.
    for (bool front : {false, true}) {
        SList list;
        Item a(1);
        front ? list.PushFront(&a) : list.PushBack(&a);
        EXPECT_EQ(list.GetHead(), &a);
        EXPECT_EQ(list.GetTail(), &a);
        EXPECT_EQ(a.GetPrev(), nullptr);
        EXPECT_EQ(a.GetNext(), nullptr);
        EXPECT_EQ(a.GetList(), &list);
        EXPECT_EQ(Values(list), std::vector<int>{1});
        list.Remove(&a);
        ExpectUnlinked(a);
        EXPECT_EQ(list.GetHead(), nullptr);
        EXPECT_EQ(list.GetTail(), nullptr);
        EXPECT_EQ(list.GetCount(), 0);
    }
}

TEST(SList, PushAndRemoveKeepLinksConsistent) {
    SList list;
    Item a(1), b(2), c(3), d(4);
    list.PushBack(&b);
    list.PushFront(&a);
    list.PushBack(&c);
    list.PushBack(&d);
    EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3, 4}));
    // Takes out a middle node, then the tail, then the head, as each repairs different pointers:
    // both neighbours, the list's tail, or its head.
    list.Remove(&b); // middle
    EXPECT_EQ(Values(list), (std::vector<int>{1, 3, 4}));
    ExpectUnlinked(b);
    d.Remove(); // tail, through the node
    EXPECT_EQ(Values(list), (std::vector<int>{1, 3}));
    list.Remove(&a); // head
    EXPECT_EQ(Values(list), (std::vector<int>{3}));
    b.Remove(); // in no list: nothing happens
    ExpectUnlinked(b);
    EXPECT_EQ(Values(list), (std::vector<int>{3}));
}

TEST(SList, ClearUnlinksEveryNodeAndKeepsThemAlive) {
    SList list;
    Item items[3] = {Item(1), Item(2), Item(3)};
    for (Item& i : items)
        list.PushBack(&i);
    list.Clear();
    EXPECT_EQ(Values(list), std::vector<int>{});
    for (Item& i : items)
        ExpectUnlinked(i);
}

TEST(SList, WalkRemovingTheCurrentNodeWithNextReadFirst) {
    SList list;
    Item items[5] = {Item(0), Item(1), Item(2), Item(3), Item(4)};
    for (Item& i : items)
        list.PushBack(&i);
    for (SNode* n = list.GetHead(); n;) {
        // Remove clears n's links, so reading the next node afterwards would give null and end the
        // walk after item 0.
        SNode* next = n->GetNext();
        if (static_cast<Item*>(n)->value % 2 == 0) n->Remove();
        n = next;
    }
    EXPECT_EQ(Values(list), (std::vector<int>{1, 3}));
}

TEST(SList, DestroyedNodeLeavesItsList) {
    SList list;
    Item a(1), c(3);
    list.PushBack(&a);
    {
        Item b(2);
        list.PushBack(&b);
        list.PushBack(&c);
        EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3}));
    }
    // The destructor of b joined a and c to each other; without it both would point at a dead
    // stack object.
    EXPECT_EQ(Values(list), (std::vector<int>{1, 3}));
}

TEST(SList, CopiedNodeDoesNotDisturbTheOriginalsList) {
    SList list;
    Item a(1), b(2), c(3);
    list.PushBack(&a);
    list.PushBack(&b);
    list.PushBack(&c);
    {
        // When copy dies, its destructor must notice that the neighbours point to b and not to it.
        // Unlinking by the copied pointers would join a to c and lose b.
        Item copy(b); // carries b's links but is not in the list
        EXPECT_EQ(copy.GetList(), &list);
    }
    EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3}));
}

TEST(SList, MovedListTakesItsNodesAlong) {
    std::vector<SList> lists(1);
    Item a(1), b(2);
    lists[0].PushBack(&a);
    lists[0].PushBack(&b);
    // The list object gets a new address, so its nodes' owner pointers must be updated; Values
    // compares them with that address.
    lists.resize(40); // reallocates
    EXPECT_EQ(Values(lists[0]), (std::vector<int>{1, 2}));
    // Goes through the node's owner pointer, so it works only if that pointer followed the move.
    b.Remove();
    EXPECT_EQ(Values(lists[0]), std::vector<int>{1});
}

TEST(SList, DestroyedListDetachesItsNodes) {
    // Declared outside the block, so the nodes outlive the list and their own destructors run
    // after it is gone.
    Item a(1), b(2);
    {
        SList list;
        list.PushBack(&a);
        list.PushBack(&b);
    }
    ExpectUnlinked(a);
    ExpectUnlinked(b);
    a.Remove(); // must not reach the destroyed list
    ExpectUnlinked(a);
}
