#pragma once

#include <QCursor>
#include <QObject>
#include <QPointer>

#include <functional>
#include <utility>

#include <vector>

class QWidget;

// A window at work for the length of a scope: the wait cursor over it (and
// over no other window), and its controls, menus and shortcuts take no input;
// Esc there calls `cancel` (when given). It still repaints and can be moved.
// Lower() gives the cursor back early, for a box that asks the user;
// Release() gives the window back altogether.
class CBusyWindow : public QObject
{
public:
    explicit CBusyWindow(QWidget* window, std::function<void()> cancel = {});
    ~CBusyWindow() override;
    CBusyWindow(const CBusyWindow&) = delete;
    CBusyWindow& operator=(const CBusyWindow&) = delete;

    void Lower();
    void Release();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct SavedCursor
    {
        QPointer<QWidget> widget;
        bool own;
        QCursor cursor;
    };

    bool InWindow(QObject* object) const;

    QWidget* m_window;
    std::function<void()> m_cancel;
    std::vector<SavedCursor> m_saved;
    std::vector<std::pair<QPointer<QWidget>, Qt::FocusPolicy>> m_focusPolicies;
};
