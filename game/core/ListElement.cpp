/*
 * Keeps an intrusive doubly linked list consistent. AddTail and InsertBefore first call Remove, so
 * an element is linked into at most one list and its mList always names that list.
 */
#include "game/core/ListElement.h"

// Unlinking on destruction keeps a list from holding a pointer to a deleted element.
ListElement_::~ListElement_() { ListElement_::Remove(); }

ListElement_* ListElement_::Remove() {
    // An element in no list is left unchanged.
    if (!mList) return nullptr;
    ListElement_* next = mNext;
    if (mPrev) mPrev->mNext = mNext;
    else mList->mHead = mNext;
    if (mNext) mNext->mPrev = mPrev;
    else mList->mTail = mPrev;
    mPrev = nullptr;
    mNext = nullptr;
    mList = nullptr;
    return next;
}

ListElement_* ElementList::AddTail(ListElement_* element) {
    element->Remove();
    element->mPrev = mTail;
    element->mNext = nullptr;
    if (mTail) mTail->mNext = element;
    else mHead = element;
    mTail = element;
    element->mList = this;
    return element;
}

ListElement_* ElementList::InsertBefore(ListElement_* element, ListElement_* before) {
    // Linking an element before itself would make it its own neighbour.
    if (element == before) return element;
    // Removing first matters when the element is already before's predecessor: before->mPrev is
    // then read after the unlink.
    element->Remove();
    element->mNext = before;
    element->mPrev = before->mPrev;
    if (before->mPrev) before->mPrev->mNext = element;
    else mHead = element;
    before->mPrev = element;
    element->mList = this;
    return element;
}

void ElementList::DetachAll() {
    ListElement_* e = mHead;
    while (e) {
        ListElement_* next = e->mNext;
        e->mPrev = nullptr;
        e->mNext = nullptr;
        e->mList = nullptr;
        e = next;
    }
    mHead = nullptr;
    mTail = nullptr;
}

// Each delete runs the destructor's Remove, which moves mHead on to the next element.
void ElementList::DeleteAll() {
    while (mHead) delete mHead;
}

ListElement_* ElementList::GetAt(int index) const {
    if (index < 0) return nullptr;
    ListElement_* e = mHead;
    while (e && index-- > 0) e = e->mNext;
    return e;
}

int ElementList::Count() const {
    int n = 0;
    for (ListElement_* e = mHead; e; e = e->mNext) ++n;
    return n;
}
