#pragma once

#include "hostplatform.h"

#include <string>

// What screen readers call the controls of a dialog.

// Names each field of `dialog` by the text that labels it (ui/fieldlabel.h):
// Windows would name it by the text before it in the tab order, which here
// is another control.
void NameFieldsByTheirLabels(HWND dialog);

// Gives `control` the name a screen reader says, its text on screen
// unchanged.
void SetAccessibleNameOf(HWND control, const std::string& name);
// And what it says of it beyond its name.
void SetAccessibleDescriptionOf(HWND control, const std::string& description);
