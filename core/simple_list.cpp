/*
 * Links and unlinks nodes by changing the neighbour pointers inside them, so nothing is allocated
 * and only Count walks the list. The head has no previous link, the tail has no next link, and
 * both are null in an empty list; each change must keep this true.
 */
#include "core/simple_list.h"

namespace nv7 {

std::size_t CSimpleList::Count() const {
    std::size_t count = 0;
    for (const CSimpleLink* link = head_; link != nullptr; link = link->next_)
        ++count;
    return count;
}

bool CSimpleList::IsFree(const CSimpleLink* link) const {
    // A list's only link has no neighbours either, so the head test is what tells it from a free
    // one.
    return link != nullptr && link->prev_ == nullptr && link->next_ == nullptr && link != head_;
}

bool CSimpleList::AddHead(CSimpleLink* link) {
    if (!IsFree(link)) return false;
    link->next_ = head_;
    if (head_ != nullptr) {
        head_->prev_ = link;
    } else {
        tail_ = link;
    }
    head_ = link;
    return true;
}

bool CSimpleList::AddTail(CSimpleLink* link) {
    if (!IsFree(link)) return false;
    link->prev_ = tail_;
    if (tail_ != nullptr) {
        tail_->next_ = link;
    } else {
        head_ = link;
    }
    tail_ = link;
    return true;
}

bool CSimpleList::InsertAfter(CSimpleLink* link, CSimpleLink* after) {
    if (after == nullptr || !IsFree(link)) return false;
    // A link without a next one can only be in this list as its tail.
    if (after->next_ == nullptr && after != tail_) return false;
    link->prev_ = after;
    link->next_ = after->next_;
    if (after->next_ != nullptr) {
        after->next_->prev_ = link;
    } else {
        tail_ = link;
    }
    after->next_ = link;
    return true;
}

bool CSimpleList::Remove(CSimpleLink* link) {
    if (link == nullptr) return false;
    if ((link->prev_ == nullptr && link != head_) || (link->next_ == nullptr && link != tail_)) {
        return false;
    }
    if (link->prev_ != nullptr) {
        link->prev_->next_ = link->next_;
    } else {
        head_ = link->next_;
    }
    if (link->next_ != nullptr) {
        link->next_->prev_ = link->prev_;
    } else {
        tail_ = link->prev_;
    }
    // Cleared so that IsFree accepts the link when it is added again.
    link->prev_ = nullptr;
    link->next_ = nullptr;
    return true;
}

}  // namespace nv7
