#pragma once

#include <QString>

#include <functional>

class QWidget;

// A box with the icon of `type` (error, warning or information) and one OK
// button; returns IDOK when it is closed. An owned box belongs to the active
// window (else the main window) and disables it meanwhile; an ownerless one
// disables nothing. `details`, when not empty, are there under "Show
// Details...". Callable from any thread: the box is shown by the windows'
// thread, and the call returns when it is closed.
int ShowMessageBox(const QString& text, const QString& caption, unsigned type, bool owned,
                   const QString& details = {});

// Asked on the windows' thread just before a box is shown: false shows none
// (and the call answers IDOK). Returns the gate it replaces, to be put back.
std::function<bool()> SetBoxGate(std::function<bool()> gate);
