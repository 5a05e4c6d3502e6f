#pragma once

namespace Vexa {

// Told by a text entry field when Enter is typed in it.
class EditListener {
public:
    virtual ~EditListener() = default;
    virtual void OnEditEntered(int /*id*/) {}
};

} // namespace Vexa
