/*
 * Tests a linked list, a string with a fixed capacity and a ring of text slots. The first list
 * test compares the walk from the head with the walk from the tail, since a wrong pointer may show
 * in one direction only. The ring tests show that a slot's text lasts only until the ring comes
 * round to it again.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/cstring.h"
#include "core/ring_string.h"
#include "core/simple_list.h"

namespace nv7 {
namespace {

struct Node : CSimpleLink {
    explicit Node(int v) : value(v) {}
    int value;
};

std::vector<int> Forward(const CSimpleList& list) {
    std::vector<int> values;
    for (CSimpleLink* link = list.Head(); link != nullptr; link = link->Next()) {
        values.push_back(static_cast<Node*>(link)->value);
    }
    return values;
}

std::vector<int> Backward(const CSimpleList& list) {
    std::vector<int> values;
    for (CSimpleLink* link = list.Tail(); link != nullptr; link = link->Prev()) {
        // Inserts at the front, so a walk from the tail still yields head-to-tail order and can be
        // compared with Forward directly.
        values.insert(values.begin(), static_cast<Node*>(link)->value);
    }
    return values;
}

TEST(SimpleList, KeepsHeadTailAndBothDirectionsInStep) {
    CSimpleList list;
    Node a(1), b(2), c(3), d(4);
    ASSERT_TRUE(list.AddHead(&b));
    EXPECT_EQ(list.Head(), &b);
    EXPECT_EQ(list.Tail(), &b);
    ASSERT_TRUE(list.AddHead(&a));
    ASSERT_TRUE(list.InsertAfter(&c, &b));  // behind the tail: becomes the tail
    EXPECT_EQ(list.Tail(), &c);
    // The new link comes first and its neighbour second: a, b, c becomes a, d, b, c.
    ASSERT_TRUE(list.InsertAfter(&d, &a));
    EXPECT_EQ(Forward(list), (std::vector<int>{1, 4, 2, 3}));
    EXPECT_EQ(Backward(list), Forward(list));

    ASSERT_TRUE(list.Remove(&d));
    // A removed link keeps no pointer into the list, so nothing can be reached through it any
    // more.
    EXPECT_EQ(d.Prev(), nullptr);
    EXPECT_EQ(d.Next(), nullptr);
    ASSERT_TRUE(list.Remove(&a));
    ASSERT_TRUE(list.Remove(&c));
    EXPECT_EQ(Forward(list), (std::vector<int>{2}));
    EXPECT_EQ(Backward(list), Forward(list));
    ASSERT_TRUE(list.Remove(&b));  // the only link: the list is empty again
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.Tail(), nullptr);
    EXPECT_EQ(b.Prev(), nullptr);
    EXPECT_EQ(b.Next(), nullptr);
}

TEST(SimpleList, RefusesNullAndLinksThatCannotBeMoved) {
    CSimpleList list, other;
    Node a(1), b(2), loose(3);
    EXPECT_FALSE(list.AddHead(nullptr));
    EXPECT_FALSE(list.AddTail(nullptr));
    EXPECT_FALSE(list.Remove(nullptr));
    EXPECT_FALSE(list.InsertAfter(&a, nullptr));
    ASSERT_TRUE(list.AddTail(&a));
    ASSERT_TRUE(list.AddTail(&b));
    EXPECT_FALSE(list.AddHead(&a));     // already the head here
    EXPECT_FALSE(other.AddTail(&b));    // still linked in the first list
    EXPECT_FALSE(list.Remove(&loose));  // never added
    // a has no previous link, as a head of the other list would, so an empty Prev is no proof of
    // membership.
    EXPECT_FALSE(other.Remove(&a));     // the head of another list
    EXPECT_FALSE(list.InsertAfter(&loose, &loose));
    EXPECT_EQ(Forward(list), (std::vector<int>{1, 2}));
    EXPECT_TRUE(other.IsEmpty());
    EXPECT_EQ(list.Count(), 2u);
}

TEST(CString, CapacityCutsAndCopies) {
    // The capacity counts the ending zero, so 4 leaves room for three characters.
    CString four(4, "abcdef");
    EXPECT_STREQ(four.GetText(), "abc");
    EXPECT_EQ(four.GetCapacity(), 4);

    CString copy(four);
    EXPECT_EQ(copy.GetCapacity(), 4);
    EXPECT_STREQ(copy.GetText(), "abc");
    EXPECT_TRUE(copy.Assign("xy"));
    EXPECT_STREQ(four.GetText(), "abc");

    CString exact("hello");
    EXPECT_EQ(exact.GetCapacity(), 6);
    EXPECT_STREQ(exact.GetText(), "hello");

    CString none;
    // Assign needs a buffer that is already there; with capacity 0 it refuses.
    EXPECT_FALSE(none.Assign("x"));
    EXPECT_FALSE(none.Allocate(0));
    EXPECT_FALSE(none.Allocate(-5));
    EXPECT_EQ(none.GetCapacity(), 0);
    EXPECT_STREQ(none.GetText(), "");
    EXPECT_FALSE(exact.SetText(nullptr));
    EXPECT_EQ(exact.GetCapacity(), 0);
    CString copyOfNone(none);
    EXPECT_EQ(copyOfNone.GetCapacity(), 0);
}

TEST(CString, TakesItsOwnTextSafely) {
    CString s("harbour");
    ASSERT_TRUE(s.SetText(s.GetText() + 3));  // the old buffer is freed only after the copy
    EXPECT_STREQ(s.GetText(), "bour");
    // The source overlaps the text being replaced, one byte further on.
    ASSERT_TRUE(s.Assign(s.GetText() + 1));
    EXPECT_STREQ(s.GetText(), "our");
    const CString& same = s;
    s = same;
    EXPECT_STREQ(s.GetText(), "our");
}

TEST(RingString, HandsOutEverySlotOnceBeforeWrapping) {
    CRingStringBuffer ring;
    std::set<char*> slots;
    char* first = ring.GetNext();
    slots.insert(first);
    // Starts at 1 because the first slot is already in the set: 1 + 127 makes 128.
    for (int i = 1; i < CRingStringBuffer::kSlotCount; ++i)
        slots.insert(ring.GetNext());
    EXPECT_EQ(slots.size(), 128u);
    EXPECT_EQ(ring.GetNext(), first);
}

TEST(RingString, FormatFitsTheSlot) {
    CRingStringBuffer ring;
    EXPECT_STREQ(ring.Format("%d/%s", 12, "ab"), "12/ab");
    std::string longText(1000, 'x');
    char* slot = ring.Format("%s%s", longText.c_str(), "tail");
    // A slot holds 255 characters and the ending zero, so the 1004 asked for are cut and the tail
    // is lost.
    EXPECT_EQ(std::string(slot), std::string(255, 'x'));
}

// A digit d becomes the two bytes A2 and AF + d, so 5 gives A2 B4, and a minus sign is A1 D0.
// INT32_MIN cannot simply be negated, since its positive value does not fit in 32 signed bits.
TEST(RingString, FullWidthNumbers) {
    const struct {
        std::int32_t n;
        std::string bytes;
    } cases[] = {
        {1205, "\xA2\xB0\xA2\xB1\xA2\xAF\xA2\xB4"},
        {0, "\xA2\xAF"},
        {9, "\xA2\xB8"},
        {-30, "\xA1\xD0\xA2\xB2\xA2\xAF"},
        {INT32_MAX,
         "\xA2\xB1\xA2\xB0\xA2\xB3\xA2\xB6\xA2\xB3\xA2\xB7\xA2\xB2\xA2\xB5\xA2\xB3\xA2\xB6"},
        {INT32_MIN,
         "\xA1\xD0\xA2\xB1\xA2\xB0\xA2\xB3\xA2\xB6\xA2\xB3\xA2\xB7\xA2\xB2\xA2\xB5\xA2\xB3\xA2"
         "\xB7"},
    };
    for (const auto& c : cases) {
        char* text = FullWidthNumber(c.n);
        EXPECT_EQ(std::string(text), c.bytes) << c.n;
    }
}

}  // namespace
}  // namespace nv7
