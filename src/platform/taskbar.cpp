/*
 * Keeps only a flag that hideTaskbar and showTaskbar set and taskbarHidden reads.
 */
#include "platform/taskbar.h"

namespace platform {

namespace {
bool g_taskbarHidden = false;
}

void hideTaskbar() { g_taskbarHidden = true; }
void showTaskbar() { g_taskbarHidden = false; }
bool taskbarHidden() { return g_taskbarHidden; }

} // namespace platform
