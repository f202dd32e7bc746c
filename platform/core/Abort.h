#pragma once

#include <exception>

namespace korva {

// Thrown by a handler that has already told the user why it stops; the handler binding swallows
// it silently, and a dataset event that throws it cancels the action it guards.
class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

} // namespace korva
