/*
 * Defines the tree of parsed descriptor elements: a leaf holds one text, a list holds owned child
 * pointers, and Duplicate returns a new heap copy of a whole subtree that the caller owns. IsList
 * is the only kind tag, so code checks it before casting.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Vexa {

// One element of a parsed descriptor command: a text, or a list of elements.
class DataElement {
public:
    virtual ~DataElement() = default;
    virtual DataElement* Duplicate() const = 0;
    virtual bool IsList() const = 0;
};

class SingleDataElement : public DataElement {
public:
    SingleDataElement() = default;
    explicit SingleDataElement(std::string value) : mString(std::move(value)) {}
    DataElement* Duplicate() const override { return new SingleDataElement(mString); }
    bool IsList() const override { return false; }
    std::string mString;
};

class ListDataElement : public DataElement {
public:
    ListDataElement() = default;
    ListDataElement(const ListDataElement& other);
    ListDataElement& operator=(const ListDataElement& other);
    ~ListDataElement() override;
    DataElement* Duplicate() const override { return new ListDataElement(*this); }
    bool IsList() const override { return true; }
    size_t Size() const { return mElements.size(); }
    // i must be below Size(); there is no bounds check.
    DataElement* operator[](size_t i) const { return mElements[i]; }
    // Takes ownership: the element is deleted with the list, so it must be heap-allocated and not
    // freed elsewhere.
    void Add(DataElement* element) { mElements.push_back(element); }

    std::vector<DataElement*> mElements;  // owned
};

} // namespace Vexa
