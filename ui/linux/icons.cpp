/*
 * Makes icons from the pictures built into the program and gives them out as handles, each a bare
 * pointer into a cache that lasts until exit.
 */
#include "ui/linux/icons.h"

#include "ui/resource.h"

#include <map>

QIcon LoadResourceIconPicture(int id)
{
    if (id != IDR_MAINFRAME)
        return {};
    const QIcon scalable(QStringLiteral(":/icons/korvello.svg"));
    if (!scalable.pixmap(16, 16).isNull())
        return scalable;
    QIcon icon;
    for (int size : {16, 24, 32, 48})
        icon.addFile(QStringLiteral(":/icons/korvello-%1.png").arg(size), QSize(size, size));
    return icon;
}

// Loaded once an id and kept, as the shared icons of the resources are.
CIcon LoadResourceIcon(int id)
{
    // Entries of a std::map stay at their address as others are added, and none is erased here, so
    // handles given out earlier keep working.
    static std::map<int, QIcon> loaded;
    const auto found = loaded.find(id);
    if (found != loaded.end())
        return CIcon(&found->second);
    return CIcon(&loaded.emplace(id, LoadResourceIconPicture(id)).first->second);
}

const QIcon& QtIcon(CIcon icon)
{
    static const QIcon none;
    return icon.Handle() != nullptr ? *static_cast<const QIcon*>(icon.Handle()) : none;
}
