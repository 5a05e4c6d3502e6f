#pragma once

class ElementList;

// An element that carries its own links, so it can sit in one list at a time without any
// allocation. Deleting an element takes it out of whatever list it is in.
class ListElement_ {
public:
    ListElement_() = default;
    ListElement_(const ListElement_&) = delete;
    ListElement_& operator=(const ListElement_&) = delete;
    virtual ~ListElement_();

    // Unlinks the element and returns the one that followed it (null when none, or when the
    // element was in no list).
    virtual ListElement_* Remove();

    ListElement_* mPrev = nullptr;
    ListElement_* mNext = nullptr;
    ElementList* mList = nullptr;
};

// Typed element: each element class derives ListElement<itself>, so the links read back as T.
template <class T>
class ListElement : public ListElement_ {
public:
    T* Next() const { return static_cast<T*>(mNext); }
    T* Prev() const { return static_cast<T*>(mPrev); }
};

// A head and a tail. It owns its elements only where an operation says so (DeleteAll).
class ElementList {
public:
    ElementList() = default;
    ElementList(const ElementList&) = delete;
    ElementList& operator=(const ElementList&) = delete;

    // Appends the element, first taking it out of any list it is in.
    ListElement_* AddTail(ListElement_* element);
    // Links the element just before `before`, which must be in this list.
    ListElement_* InsertBefore(ListElement_* element, ListElement_* before);
    // Empties the list without deleting anything; every element ends up in no list.
    void DetachAll();
    // Deletes every element, head first.
    void DeleteAll();
    ListElement_* GetAt(int index) const;
    int Count() const;
    bool IsEmpty() const { return mHead == nullptr; }

    ListElement_* mHead = nullptr;
    ListElement_* mTail = nullptr;
};

// The same list, reading its elements back as T.
template <class T>
class IntrusiveList : public ElementList {
public:
    T* Head() const { return static_cast<T*>(mHead); }
    T* Tail() const { return static_cast<T*>(mTail); }
    T* GetAt(int index) const { return static_cast<T*>(ElementList::GetAt(index)); }
};
