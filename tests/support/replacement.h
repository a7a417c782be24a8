#pragma once
// A replacement for a scope, for the tests, the screenshot tool and the benchmarks.

#include <type_traits>
#include <utility>

namespace testing_support {

// A replacement in one field of platform::services() for as long as the guard lives; the value
// the field had before comes back with its end:
//     testing_support::Replacement modal(platform::services().modal, [&](platform::Form& f) { ... });
// No test needs it to get the real service back (its fixture's end restores them all); it is
// for a replacement that uses what ends before the test does (a local of a loop, a helper
// object), and for a scripted state that the screenshot tool runs among others.
template <class T>
class Replacement {
public:
    Replacement(T& field, std::type_identity_t<T> replacement)
        : field_(field), previous_(std::exchange(field, std::move(replacement)))
    {
    }
    ~Replacement() { field_ = std::move(previous_); }
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

private:
    T& field_;
    T previous_;
};

} // namespace testing_support
