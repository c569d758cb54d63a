#pragma once

#include <QString>

class QWidget;

// A modal box with the icon of `type` (error, warning or information) and one
// OK button, owned by the active window when there is one. Returns IDOK.
int ShowMessageBox(const QString& text, const QString& caption, unsigned type);
