#pragma once

#include <QString>

class QWidget;

// A box with the icon of `type` (error, warning or information) and one OK
// button; returns IDOK when it is closed. An owned box belongs to the active
// window and disables it meanwhile; an ownerless one disables nothing.
int ShowMessageBox(const QString& text, const QString& caption, unsigned type, bool owned);
