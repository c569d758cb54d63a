#pragma once

#include "platform/messagebox.h"

// The executable's boxes: shown by its GUI module where there is a display to
// show them on, else their text written to the terminal.
MessageBoxPresenter& BoxesOrTerminal();
