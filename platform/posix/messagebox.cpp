#include "platform/messagebox.h"

#include "platform/posix/guimodule.h"
#include "platform/process.h"

#include <cstdio>

namespace {

// Shows the box in the GUI module when there is one, else writes the text to
// standard error after the application's title, and returns as if OK was pressed.
class DefaultPresenter : public MessageBoxPresenter
{
public:
    int Show(const MessageBoxRequest& request) override
    {
        if (const GuiModule* gui = GetGuiModule())
            return gui->messageBox(request.text.c_str(), request.caption.c_str(), request.type,
                                   request.owned ? 1 : 0, request.details.c_str());
        const bool toOutput = request.headless == HeadlessOutput::StandardOutput;
        std::FILE* stream = toOutput ? stdout : stderr;
        // One line feed after the text always, so that a text that itself ends
        // in a line feed (a name can) keeps it visible.
        const std::string line =
            (toOutput ? std::string() : ApplicationTitle() + ": ") + request.text + '\n';
        std::fwrite(line.data(), 1, line.size(), stream);
        std::fflush(stream);
        return IDOK;
    }
};

} // namespace

MessageBoxPresenter& HostMessageBoxPresenter()
{
    static DefaultPresenter presenter;
    return presenter;
}
