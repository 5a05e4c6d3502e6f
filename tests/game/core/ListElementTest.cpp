/*
 * Tests the intrusive doubly linked list. Item derives from ListElement, so each element carries
 * its own links and a pointer to the list that holds it, and IntrusiveList strings such elements
 * together. Values walks a list forward and then backward, so every check also confirms that the
 * prev links agree with the next links. The cases cover moving an element by adding it to another
 * list, inserting before the head, removing an element and getting its follower back, DeleteAll
 * against DetachAll, and deleting an element while it is still linked.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/core/ListElement.h"

namespace {

// Test element whose destructor adds one to a caller-supplied counter, which lets DeleteAll be
// checked for freeing each element exactly once.
class Item : public ListElement<Item> {
public:
    explicit Item(int v, int* deletions = nullptr) : mValue(v), mDeletions(deletions) {}
    ~Item() override {
        if (mDeletions) ++*mDeletions;
    }
    int mValue;
    int* mDeletions;
};

std::vector<int> Values(const IntrusiveList<Item>& list) {
    std::vector<int> v;
    for (Item* i = list.Head(); i; i = i->Next()) v.push_back(i->mValue);
    // The backward links must tell the same story.
    std::vector<int> back;
    // Inserting at the front builds the backward walk in head-to-tail order, so it can be compared
    // directly with v.
    for (Item* i = list.Tail(); i; i = i->Prev()) back.insert(back.begin(), i->mValue);
    EXPECT_EQ(v, back);
    return v;
}

TEST(ListElementTest, AddTailMovesAnElementBetweenLists) {
    IntrusiveList<Item> a, b;
    Item one(1), two(2), three(3);
    a.AddTail(&one);
    a.AddTail(&two);
    a.AddTail(&three);
    // Three is still in a, so adding it to b first takes it out of a, which leaves a as {1, 2}.
    b.AddTail(&three);
    EXPECT_EQ(Values(a), (std::vector<int>{1, 2}));
    EXPECT_EQ(Values(b), (std::vector<int>{3}));
    EXPECT_EQ(a.Tail(), &two);
    b.AddTail(&one);
    EXPECT_EQ(Values(a), (std::vector<int>{2}));
    EXPECT_EQ(a.Head(), &two);
    EXPECT_EQ(Values(b), (std::vector<int>{3, 1}));
    EXPECT_EQ(one.mList, &b);
}

TEST(ListElementTest, InsertBeforeTheHeadMakesANewHead) {
    IntrusiveList<Item> list;
    Item one(1), two(2), three(3);
    list.AddTail(&two);
    list.InsertBefore(&one, &two);
    list.InsertBefore(&three, &two);
    EXPECT_EQ(Values(list), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(list.GetAt(0), &one);
    EXPECT_EQ(list.GetAt(2), &two);
    EXPECT_EQ(list.GetAt(3), nullptr);
    // Out-of-range indices on either side give null rather than an element.
    EXPECT_EQ(list.GetAt(-1), nullptr);
    EXPECT_EQ(list.Count(), 3);
}

TEST(ListElementTest, RemoveReturnsTheFollowerAndClearsTheLinks) {
    IntrusiveList<Item> list;
    Item one(1), two(2), three(3), loose(4);
    list.AddTail(&one);
    list.AddTail(&two);
    list.AddTail(&three);
    EXPECT_EQ(two.Remove(), &three);
    EXPECT_EQ(two.mPrev, nullptr);
    EXPECT_EQ(two.mNext, nullptr);
    EXPECT_EQ(two.mList, nullptr);
    EXPECT_EQ(three.Remove(), nullptr);
    EXPECT_EQ(list.Tail(), &one);
    // An element that is in no list removes as a no-op and returns null.
    EXPECT_EQ(loose.Remove(), nullptr);
    EXPECT_EQ(Values(list), (std::vector<int>{1}));
}

TEST(ListElementTest, DeleteAllDeletesAndDetachAllOnlyUnlinks) {
    int deletions = 0;
    IntrusiveList<Item> owned;
    for (int i = 0; i < 3; ++i) owned.AddTail(new Item(i, &deletions));
    owned.DeleteAll();
    EXPECT_EQ(deletions, 3);
    EXPECT_TRUE(owned.IsEmpty());
    EXPECT_EQ(owned.Tail(), nullptr);

    IntrusiveList<Item> borrowed;
    Item a(1), b(2);
    borrowed.AddTail(&a);
    borrowed.AddTail(&b);
    borrowed.DetachAll();
    EXPECT_EQ(borrowed.Count(), 0);
    EXPECT_EQ(a.mList, nullptr);
    EXPECT_EQ(a.mNext, nullptr);
    EXPECT_EQ(b.mPrev, nullptr);
}

TEST(ListElementTest, DeletingAnElementUnlinksIt) {
    IntrusiveList<Item> list;
    Item first(1), last(3);
    list.AddTail(&first);
    // A heap item, so the delete below runs ListElement's destructor, which must unlink it from
    // the list.
    list.AddTail(new Item(2));
    list.AddTail(&last);
    delete list.GetAt(1);
    EXPECT_EQ(Values(list), (std::vector<int>{1, 3}));
}

} // namespace
