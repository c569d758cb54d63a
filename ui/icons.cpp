/*
 * Builds the main icon from four embedded PNG sizes; other ids give an empty icon.
 */
#include "ui/icons.h"

#include "ui/resource.h"

QIcon LoadIcon(int id)
{
    QIcon icon;
    if (id == IDR_MAINFRAME) {
        for (int size : {16, 24, 32, 48})
            icon.addFile(QStringLiteral(":/icons/korvello-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}
