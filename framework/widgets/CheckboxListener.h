#pragma once

namespace Vexa {

// Receives checkbox toggles by the id the checkbox's creator gave it.
class CheckboxListener {
public:
    virtual ~CheckboxListener() = default;
    virtual void OnCheckboxChanged(int /*id*/, bool /*checked*/) {}
};

} // namespace Vexa
