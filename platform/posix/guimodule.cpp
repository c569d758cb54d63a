/*
 * Finds the GUI library at run time and hands out its entry points as a table of function
 * pointers. The first GetGuiModule call runs the whole chain: session check, library search,
 * symbol lookup, start. Its result is kept in a static, so a failed attempt is remembered as null
 * and not tried again.
 */
#include "platform/posix/guimodule.h"

#include "platform/process.h"

#include <cstdlib>
#include <dlfcn.h>
#include <string>

namespace {

bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

void* OpenModule()
{
    // Beside the executable in the build tree; in the library folder once installed.
    std::string folder = GetModuleFileNameA();
    // Keeps the trailing slash: "/opt/app/tool" becomes "/opt/app/".
    folder.erase(folder.rfind('/') + 1);
    for (const char* relative : {"", KORVELLO_GUI_INSTALL_RELDIR "/"}) {
        const std::string path = folder + relative + KORVELLO_GUI_MODULE_NAME;
        // RTLD_NOW makes a library with unresolved functions fail here, not at a later call into
        // it.
        if (void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))
            return handle;
    }
    return nullptr;
}

const GuiModule* Load()
{
    if (!HaveGraphicalSession())
        return nullptr;
    void* handle = OpenModule();
    if (handle == nullptr)
        return nullptr;
    using StartFunction = int (*)();
    const auto start = reinterpret_cast<StartFunction>(dlsym(handle, "korvello_gui_start"));
    static GuiModule module;
    module.messageBox =
        reinterpret_cast<decltype(module.messageBox)>(dlsym(handle, "korvello_gui_message_box"));
    module.runMainDialog = reinterpret_cast<decltype(module.runMainDialog)>(
        dlsym(handle, "korvello_gui_run_main_dialog"));
    // The start function is tested last, so it runs only once all three symbols are found.
    if (start == nullptr || module.messageBox == nullptr || module.runMainDialog == nullptr ||
        start() != 0)
        return nullptr;
    return &module;
}

} // namespace

bool HaveGraphicalSession()
{
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM");
}

const GuiModule* GetGuiModule()
{
    static const GuiModule* const module = Load();
    return module;
}
