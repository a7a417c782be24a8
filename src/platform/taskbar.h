#pragma once
// The desktop's taskbar.  Here a screen hides the panels by covering the whole display, so
// these only keep the state that tests and the menu read.

namespace platform {

void hideTaskbar();
void showTaskbar();
bool taskbarHidden();

} // namespace platform
