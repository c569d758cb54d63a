#pragma once

#include <QCursor>
#include <QObject>
#include <QPointer>

#include <vector>

class QWidget;

// A window at work for the length of a scope: the wait cursor over it (and
// over no other window), and its controls, menus and shortcuts take no input.
// It still repaints and can be moved. Lower() gives the cursor back early, for
// a box that asks the user; Release() gives the window back altogether.
class CBusyWindow : public QObject
{
public:
    explicit CBusyWindow(QWidget* window);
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
    std::vector<SavedCursor> m_saved;
};
