/*
 * Turns IDR_MAINFRAME into an icon from the embedded resources; other ids give an empty icon.
 */
#include "ui/qt/icons.h"

#include "ui/resource.h"

QIcon LoadResourceIcon(int id)
{
    if (id != IDR_MAINFRAME)
        return {};
    const QIcon scalable(QStringLiteral(":/icons/korvello.svg"));
    // A trial render at 16 by 16 comes out null when Qt can't draw the SVG.
    if (!scalable.pixmap(16, 16).isNull())
        return scalable;
    QIcon icon;
    for (int size : {16, 24, 32, 48})
        icon.addFile(QStringLiteral(":/icons/korvello-%1.png").arg(size), QSize(size, size));
    return icon;
}
