#include "app/linux/boxes.h"

#include "app/linux/guimodule.h"
#include "platform/linux/output.h"
#include "platform/process.h"

namespace {

// The executable's boxes. Shows the box in the GUI module when there is one,
// else writes the text to standard error after the application's title (text
// the user asked for: to standard output as it stands), and returns as if OK
// was pressed, or 0, as a box that could not be shown, when the text could not
// be written.
class BoxesOrTerminalPresenter : public MessageBoxPresenter
{
public:
    int Show(const MessageBoxRequest& request) override
    {
        if (const KorvelloGuiCalls* gui = GetGuiModule())
            return gui->message_box(request.text.c_str(), request.caption.c_str(), request.type,
                                    request.owned ? 1 : 0, request.details.c_str());
        // One line feed after the text always, so that a text that itself ends
        // in a line feed (a name can) keeps it visible.
        if (request.headless == HeadlessOutput::StandardOutput)
            return WriteToStandardOutput(request.text + '\n') ? IDOK : 0;
        return WriteWhole(stderr, ApplicationTitle() + ": " + request.text + '\n') ? IDOK : 0;
    }
};

} // namespace

MessageBoxPresenter& BoxesOrTerminal()
{
    static BoxesOrTerminalPresenter presenter;
    return presenter;
}
