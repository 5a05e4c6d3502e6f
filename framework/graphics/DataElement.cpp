/*
 * Copying and destruction for list elements: a copy duplicates every child, assignment builds a
 * copy then swaps so the old children die with the temporary, and destruction deletes each owned
 * child.
 */
#include "framework/graphics/DataElement.h"

namespace Vexa {

ListDataElement::ListDataElement(const ListDataElement& other) : DataElement() {
    for (DataElement* e : other.mElements) mElements.push_back(e->Duplicate());
}

ListDataElement& ListDataElement::operator=(const ListDataElement& other) {
    if (this == &other) return *this;
    ListDataElement copy(other);
    std::swap(mElements, copy.mElements);
    return *this;
}

ListDataElement::~ListDataElement() {
    for (DataElement* e : mElements) delete e;
}

} // namespace Vexa
