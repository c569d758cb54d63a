#pragma once

// The GUI module: a shared library with the Qt windows and boxes, loaded on
// first need so that a command-line comparison never loads a GUI library.
struct GuiModule
{
    // Shows a box and returns when it is closed. An owned box is modal to the
    // active window; an ownerless one leaves every window usable meanwhile.
    // `details` (empty for none) is more text the user can open in the box.
    int (*messageBox)(const char* text, const char* caption, unsigned type, int owned,
                      const char* details);
    // Runs the main window modally; returns when it closes.
    int (*runMainDialog)();
};

// True when a graphical session is there to show windows in: DISPLAY or
// WAYLAND_DISPLAY is set, or a Qt platform was chosen explicitly.
bool HaveGraphicalSession();

// The loaded and started module, or null when there is no graphical session or
// the module can't be loaded or started. Loads at most once.
const GuiModule* GetGuiModule();
