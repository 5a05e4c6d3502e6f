#pragma once

namespace Vexa {

// Told by a list when an entry is chosen with a single or a double click (or Enter).
class ListListener {
public:
    virtual ~ListListener() = default;
    virtual void OnListSelected(int /*id*/, int /*index*/) {}
    virtual void OnListDoubleClicked(int /*id*/, int /*index*/) {}
};

} // namespace Vexa
