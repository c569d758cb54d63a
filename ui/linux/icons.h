#pragma once

#include "ui/icon.h"

#include <QIcon>

// An icon of the resource script, with all the sizes it holds. The
// application's icon is drawn from its SVG where Qt can render one, so that it
// stays sharp at any scale; else it is the pictures of its four sizes.
QIcon LoadResourceIconPicture(int id);

// The picture behind an icon handle of LoadResourceIcon.
const QIcon& QtIcon(CIcon icon);
