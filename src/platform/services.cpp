/*
 * Holds the single Services value in force and resets it, with the test clock, to defaults.
 */
#include "platform/services.h"

#include "platform/timer.h"

namespace platform {

Services& services()
{
    static Services inForce;
    return inForce;
}

void restoreDefaultServices()
{
    services() = Services{};
    if (TestClock::active())
        TestClock::uninstall();
}

} // namespace platform
