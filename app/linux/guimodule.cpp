/*
 * Loads the library with the windows and boxes and hands out its table of calls. Load checks for a
 * graphical session, finds the module file, looks up its start function and runs it, giving null
 * at the first step that fails.
 */
#include "app/linux/guimodule.h"

#include "platform/process.h"
#include "platform/resource.h"

#include <cstdlib>
#include <dlfcn.h>
#include <string>

namespace {

// A variable set to an empty text counts as unset, so `DISPLAY=` switches that display off.
bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

void* OpenModule()
{
    // Beside the executable in the build tree; in the library folder once installed.
    std::string folder = ModuleFileName();
    folder.erase(folder.rfind('/') + 1);
    for (const char* relative : {"", KORVELLO_GUI_INSTALL_RELDIR "/"}) {
        const std::string path = folder + relative + KORVELLO_GUI_MODULE_NAME;
        if (void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))
            return handle;
    }
    return nullptr;
}

const KorvelloGuiCalls* Load()
{
    if (!HaveGraphicalSession())
        return nullptr;
    void* handle = OpenModule();
    if (handle == nullptr)
        return nullptr;
    const auto start =
        reinterpret_cast<KorvelloGuiStartFunction>(dlsym(handle, KORVELLO_GUI_START));
    if (start == nullptr)
        return nullptr;
    KorvelloGuiStart begin = {};
    begin.size = sizeof begin;
    begin.resources = AfxGetResourceHandle();
    // Static, because the pointer returned below outlives this call.
    static KorvelloGuiCalls calls = {};
    if (start(&begin, &calls) != 0 || calls.message_box == nullptr ||
        calls.run_main_window == nullptr)
        return nullptr;
    return &calls;
}

} // namespace

bool HaveGraphicalSession()
{
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM");
}

const KorvelloGuiCalls* GetGuiModule()
{
    // The static's initializer runs once, and a null result is kept too, so a failed load is not
    // tried again.
    static const KorvelloGuiCalls* const module = Load();
    return module;
}
