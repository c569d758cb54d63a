#pragma once

// Whether the window system Qt would start on can be reached now: found out
// before the application object exists, since Qt ends the process when it
// can't reach its display. True for platforms that need no display server
// (offscreen, minimal, a frame buffer).
bool DisplayReachable();
