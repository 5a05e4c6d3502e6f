#pragma once

namespace Vexa {

// Placeholder shape until the widget tree lands: the application only deletes widgets through it.
class Widget {
public:
    virtual ~Widget() = default;
};

} // namespace Vexa
