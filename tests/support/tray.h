#pragma once
// The tray of the running program: the status strip owns it.
#include "app/tray_menu.h"
#include "status_strip/status_strip.h"

inline TrayMenu* tray() { return statusStrip ? statusStrip->findChild<TrayMenu*>() : nullptr; }
