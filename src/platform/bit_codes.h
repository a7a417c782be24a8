#pragma once
// Codes whose values add up to a set: the mouse buttons held down (platform/control.h), the shift
// keys held down (platform/keys.h).  A code type opts in with kBitCode; | adds two sets up, &
// keeps what two sets share.

#include <type_traits>

namespace platform {

template <class Code>
inline constexpr bool kBitCode = false;

template <class Code>
    requires kBitCode<Code>
constexpr Code operator|(Code a, Code b)
{
    using Bits = std::underlying_type_t<Code>;
    return static_cast<Code>(static_cast<Bits>(a) | static_cast<Bits>(b));
}

template <class Code>
    requires kBitCode<Code>
constexpr Code operator&(Code a, Code b)
{
    using Bits = std::underlying_type_t<Code>;
    return static_cast<Code>(static_cast<Bits>(a) & static_cast<Bits>(b));
}

} // namespace platform
