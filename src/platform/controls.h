#pragma once
// The screens' widgets, both families: the base Control (control.h), the widgets the forms
// runtime draws itself (painted_controls.h) and Qt's own widgets wrapped (qt_controls.h).

#include "platform/control.h"
#include "platform/painted_controls.h"
#include "platform/qt_controls.h"
