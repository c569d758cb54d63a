#pragma once

#include "platform/linux/guimoduleabi.h"

// The GUI module: a shared library with the windows and boxes, loaded on
// first need so that a command-line comparison never loads a GUI library.

// True when a graphical session is there to show windows in: DISPLAY or
// WAYLAND_DISPLAY is set, or a Qt platform was chosen explicitly.
bool HaveGraphicalSession();

// The started module's calls, or null when there is no graphical session, or
// the module can't be loaded or can't reach the display. Loads at most once.
const KorvelloGuiCalls* GetGuiModule();
