/*
 * Keeps objects in order through the neighbour pointers they inherit, so adding and removing need
 * no allocation. Each link has one pair of pointers and can therefore be in one list at a time;
 * the adding calls overwrite that pair without looking at it. A null prev_ marks the head and a
 * null next_ the tail, and every change keeps head_ and tail_ in step with them.
 */
#pragma once
// Intrusive doubly linked list: the objects are the nodes; the list owns none of them.

namespace nv7 {

class CSimpleLink {
public:
    virtual ~CSimpleLink() = default;
    CSimpleLink* GetNext() const { return next_; }
    CSimpleLink* GetPrev() const { return prev_; }

private:
    friend class CSimpleList;
    CSimpleLink* prev_ = nullptr;
    CSimpleLink* next_ = nullptr;
};

class CSimpleList {
public:
    virtual ~CSimpleList() = default;

    CSimpleLink* GetHead() const { return head_; }
    CSimpleLink* GetTail() const { return tail_; }
    bool IsEmpty() const { return head_ == nullptr; }

    int AddHead(CSimpleLink* link) {
        if (!link) return 0;
        link->prev_ = nullptr;
        link->next_ = head_;
        if (head_)
            head_->prev_ = link;
        else
            tail_ = link;
        head_ = link;
        return 1;
    }
    int AddTail(CSimpleLink* link) {
        if (!link) return 0;
        link->next_ = nullptr;
        link->prev_ = tail_;
        if (tail_)
            tail_->next_ = link;
        else
            head_ = link;
        tail_ = link;
        return 1;
    }
    int InsertAfter(CSimpleLink* link, CSimpleLink* after) {
        if (!link || !after) return 0;
        link->prev_ = after;
        link->next_ = after->next_;
        if (after->next_)
            after->next_->prev_ = link;
        else
            tail_ = link;
        after->next_ = link;
        return 1;
    }
    // The link must be in this list, since a missing neighbour is taken to mean that head_ or
    // tail_ has to move. Its pointers are cleared last, so read GetNext before removing while
    // walking.
    int Remove(CSimpleLink* link) {
        if (!link) return 0;
        if (link->prev_)
            link->prev_->next_ = link->next_;
        else
            head_ = link->next_;
        if (link->next_)
            link->next_->prev_ = link->prev_;
        else
            tail_ = link->prev_;
        link->prev_ = link->next_ = nullptr;
        return 1;
    }

private:
    CSimpleLink* head_ = nullptr;
    CSimpleLink* tail_ = nullptr;
};

}  // namespace nv7
