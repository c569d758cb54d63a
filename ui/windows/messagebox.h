#pragma once

// Makes the program's own box (IDD_MESSAGEBOX) show every box from here on:
// its text wraps and scrolls within the screen, it has details the user can
// open, and it is shown by the main window's thread, above the main window,
// while there is one.
void UseTheProgramsBoxes();
