#pragma once

#include "platform/messagebox.h"

#include <functional>
#include <vector>

// Records every box instead of showing it, and puts itself back on the way out.
// `onShow` runs while a box is "open", as a user's look at the screen would.
class RecordingPresenter : public MessageBoxPresenter
{
public:
    RecordingPresenter() { SetMessageBoxPresenter(this); }
    ~RecordingPresenter() override { SetMessageBoxPresenter(nullptr); }

    int Show(const MessageBoxRequest& request) override
    {
        boxes.push_back(request);
        if (onShow)
            onShow(request);
        return IDOK;
    }

    std::vector<MessageBoxRequest> boxes;
    std::function<void(const MessageBoxRequest&)> onShow;
};
