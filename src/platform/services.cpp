#include "platform/services.h"

#include "platform/timer.h"

namespace platform {

Services& services()
{
    static Services in_force;
    return in_force;
}

void restoreDefaultServices()
{
    services() = Services{};
    if (TestClock::active())
        TestClock::uninstall();
}

} // namespace platform
