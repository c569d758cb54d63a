#pragma once

// What crosses between the executable and its GUI module: plain C data and C
// functions, the same to the executable's linked-in C++ runtime and the
// module's shared one. The module exports one function, korvello_gui_start;
// everything else it takes or gives passes through the two tables below.

#ifdef __cplusplus
extern "C" {
#endif

struct ResourceModule;

// What the executable hands its module when it starts it.
struct KorvelloGuiStart
{
    // The size of this table, as the executable knows it.
    unsigned size;
    // The executable's own resources: its version block.
    const struct ResourceModule* resources;
};

// What the main window is started with.
struct KorvelloMainWindow
{
    // The size of this table, as the executable knows it.
    unsigned size;
    // The command line after the program's name, as the application holds it.
    const char* command_line;
    // The same as separate arguments (argument_count of them), or -1 when
    // the line came as one text.
    int argument_count;
    const char* const* arguments;
    // Opens the help page, or says in a box why it can't; called with
    // `context`, off the window's thread.
    void (*open_documentation)(const void* context);
    const void* context;
};

// What the module hands back once it has started.
struct KorvelloGuiCalls
{
    // Shows a box and returns when it is closed: IDOK, or 0 when it could
    // not be shown. An owned box is modal to the active window; an ownerless
    // one leaves every window usable meanwhile. `details` (empty for none)
    // is more text the user can open in the box.
    int (*message_box)(const char* text, const char* caption, unsigned type, int owned,
                       const char* details);
    // Runs the main window modally; returns when it closes.
    void (*run_main_window)(const struct KorvelloMainWindow* window);
};

// Starts the module: 0 when its windows can be shown (a display answers),
// with `calls` filled in; else nonzero, and nothing may be called.
int korvello_gui_start(const struct KorvelloGuiStart* start, struct KorvelloGuiCalls* calls);
typedef int (*KorvelloGuiStartFunction)(const struct KorvelloGuiStart* start,
                                        struct KorvelloGuiCalls* calls);
#define KORVELLO_GUI_START "korvello_gui_start"

#ifdef __cplusplus
}
#endif
