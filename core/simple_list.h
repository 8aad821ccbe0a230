#pragma once
// An intrusive doubly linked list. Views, sprites, surfaces, dirty rectangles and sprite screens
// derive from CSimpleLink, so the object itself is the node; the list owns nothing. Owners take
// an object out of its list before destroying it or adding it to another one.

#include <cstddef>

namespace nv7 {

class CSimpleList;

class CSimpleLink {
public:
    CSimpleLink() = default;
    virtual ~CSimpleLink() = default;
    // A copy is a new object: it starts outside every list.
    CSimpleLink(const CSimpleLink&) {}
    CSimpleLink& operator=(const CSimpleLink&) { return *this; }

    CSimpleLink* Prev() const { return prev_; }
    CSimpleLink* Next() const { return next_; }

private:
    friend class CSimpleList;
    CSimpleLink* prev_ = nullptr;
    CSimpleLink* next_ = nullptr;
};

class CSimpleList {
public:
    CSimpleList() = default;
    // Neither unlinks nor deletes the links: they belong to their owners.
    virtual ~CSimpleList() = default;
    CSimpleList(const CSimpleList&) = delete;
    CSimpleList& operator=(const CSimpleList&) = delete;

    CSimpleLink* Head() const { return head_; }
    CSimpleLink* Tail() const { return tail_; }
    bool IsEmpty() const { return head_ == nullptr; }
    std::size_t Count() const;

    // Each returns false and changes nothing for a null link, and for a link that is visibly
    // in a list already (it has a neighbour, or it is this list's head); a link must leave one
    // list before it joins another.
    bool AddHead(CSimpleLink* link);
    bool AddTail(CSimpleLink* link);
    // Puts `link` right behind `after`, which must be in this list.
    bool InsertAfter(CSimpleLink* link, CSimpleLink* after);
    // Unlinks `link` from this list and clears its neighbours. False for null and for a link
    // that plainly is not in this list (no previous link but not the head, or no next link but
    // not the tail).
    bool Remove(CSimpleLink* link);

private:
    bool IsFree(const CSimpleLink* link) const;

    CSimpleLink* head_ = nullptr;
    CSimpleLink* tail_ = nullptr;
};

}  // namespace nv7
