#include "ui/linux/display.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QPluginLoader>
#include <QString>
#include <QStringList>

#include <cstdlib>
#include <dlfcn.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// What a platform plugin says it is, before the version of the interface.
constexpr char kPlatformPluginInterface[] =
    "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface";

QString Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? QString::fromLocal8Bit(value) : QString();
}

// An X server answers DISPLAY and takes us in: asked through the X client
// library that Qt's own X platform is built on, loaded only for the question.
bool X11Reachable()
{
    if (Variable("DISPLAY").isEmpty())
        return false;
    void* xcb = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
    if (xcb == nullptr)
        return false;
    using Connect = void* (*)(const char*, int*);
    using HasError = int (*)(void*);
    using Disconnect = void (*)(void*);
    const auto connect = reinterpret_cast<Connect>(dlsym(xcb, "xcb_connect"));
    const auto hasError = reinterpret_cast<HasError>(dlsym(xcb, "xcb_connection_has_error"));
    const auto disconnect = reinterpret_cast<Disconnect>(dlsym(xcb, "xcb_disconnect"));
    bool reached = false;
    if (connect != nullptr && hasError != nullptr && disconnect != nullptr) {
        void* connection = connect(nullptr, nullptr);
        reached = connection != nullptr && hasError(connection) == 0;
        if (connection != nullptr)
            disconnect(connection);
    }
    dlclose(xcb);
    return reached;
}

// A Wayland compositor listens on its socket: WAYLAND_DISPLAY (wayland-0 by
// default) in XDG_RUNTIME_DIR, or a path of its own.
bool WaylandReachable()
{
    if (!Variable("WAYLAND_SOCKET").isEmpty())
        return true; // handed over already connected
    QString name = Variable("WAYLAND_DISPLAY");
    if (name.isEmpty())
        name = QStringLiteral("wayland-0");
    if (!QDir::isAbsolutePath(name)) {
        const QString runtime = Variable("XDG_RUNTIME_DIR");
        if (runtime.isEmpty())
            return false;
        name = runtime + QLatin1Char('/') + name;
    }
    const std::string path = name.toStdString();
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return false;
    path.copy(address.sun_path, path.size());
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    const bool reached =
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return reached;
}

// The names of the platforms that Qt can load here, as its platform plugins
// give them in their own metadata (a plugin's file name says nothing: Debian's
// Wayland plugin is libqwayland-generic.so, named "wayland"), read without
// loading a plugin, from the folders Qt takes them from: the folder that
// QT_QPA_PLATFORM_PLUGIN_PATH names, and "platforms" in each library folder.
QStringList AvailablePlatforms()
{
    QStringList folders;
    if (const QString own = Variable("QT_QPA_PLATFORM_PLUGIN_PATH"); !own.isEmpty())
        folders << own;
    for (const QString& folder : QCoreApplication::libraryPaths())
        folders << folder + QStringLiteral("/platforms");
    QStringList names;
    for (const QString& folder : folders) {
        for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) {
            const QJsonObject metaData = QPluginLoader(file.absoluteFilePath()).metaData();
            if (!metaData.value(QLatin1String("IID"))
                     .toString()
                     .startsWith(QLatin1String(kPlatformPluginInterface)))
                continue;
            const QJsonArray keys = metaData.value(QLatin1String("MetaData"))
                                        .toObject()
                                        .value(QLatin1String("Keys"))
                                        .toArray();
            for (const QJsonValue& key : keys)
                names << key.toString().toLower();
        }
    }
    return names;
}

bool Reachable(const QString& platform)
{
    if (platform == QLatin1String("xcb"))
        return X11Reachable();
    if (platform.startsWith(QLatin1String("wayland")))
        return WaylandReachable();
    return true;
}

} // namespace

bool DisplayReachable()
{
    // The platforms Qt tries, in its order: the ones asked for, else Wayland
    // in a Wayland session and X. Qt takes their names in any case.
    QStringList platforms;
    for (const QString& entry : Variable("QT_QPA_PLATFORM").split(QLatin1Char(';'))) {
        const QString name = entry.section(QLatin1Char(':'), 0, 0).trimmed().toLower();
        if (!name.isEmpty())
            platforms << name;
    }
    if (platforms.isEmpty()) {
        if (Variable("XDG_SESSION_TYPE") == QLatin1String("wayland"))
            platforms << QStringLiteral("wayland");
        platforms << QStringLiteral("xcb");
    }
    const QStringList available = AvailablePlatforms();
    for (const QString& platform : platforms) {
        if (available.contains(platform) && Reachable(platform))
            return true;
    }
    return false;
}
