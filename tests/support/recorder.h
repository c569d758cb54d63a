#pragma once

#include "platform/messagebox.h"

#include <functional>
#include <vector>

// Puts `presenter` in place of the boxes' presenter for a scope, and the one
// it replaced back on the way out.
class ScopedPresenter
{
public:
    explicit ScopedPresenter(MessageBoxPresenter& presenter)
        : m_replaced(SetMessageBoxPresenter(&presenter))
    {
    }
    ~ScopedPresenter() { SetMessageBoxPresenter(m_replaced); }
    ScopedPresenter(const ScopedPresenter&) = delete;
    ScopedPresenter& operator=(const ScopedPresenter&) = delete;

private:
    MessageBoxPresenter* const m_replaced;
};

// Records every box instead of showing it, for its scope.
// `onShow` runs while a box is "open", as a user's look at the screen would.
class RecordingPresenter : public MessageBoxPresenter
{
public:
    int Show(const MessageBoxRequest& request) override
    {
        boxes.push_back(request);
        if (onShow)
            onShow(request);
        return answer ? answer(request) : IDOK;
    }

    std::vector<MessageBoxRequest> boxes;
    std::function<void(const MessageBoxRequest&)> onShow;
    // The user's answer to each box; OK where not set.
    std::function<int(const MessageBoxRequest&)> answer;

private:
    const ScopedPresenter m_inPlace{*this};
};
