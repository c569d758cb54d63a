// Files dropped onto a dialog: local files only, taken as a copy or a link,
// never moved, their names byte for byte.

#include "ui/linux/dialog.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace {

// The action a drop is accepted with: a copy, else a link. The files are only
// named, never moved; a drop that offers neither is refused.
bool AcceptFileDrop(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (!data->hasUrls() || LocalFilePaths(data->urls()).empty())
        return false;
    const Qt::DropActions offered = event->possibleActions();
    if (offered & Qt::CopyAction)
        event->setDropAction(Qt::CopyAction);
    else if (offered & Qt::LinkAction)
        event->setDropAction(Qt::LinkAction);
    else
        return false;
    event->accept();
    return true;
}

} // namespace

std::vector<std::string> LocalFilePaths(const QList<QUrl>& urls)
{
    // The path's bytes as the URL carries them, percent-encoded: a name that
    // is not UTF-8 arrives whole.
    std::vector<std::string> paths;
    for (const QUrl& url : urls) {
        if (url.isLocalFile())
            paths.push_back(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1())
                                .toStdString());
    }
    return paths;
}

void CDialog::OnDropFiles(const std::vector<std::string>& /*paths*/)
{
    m_window->activateWindow();
    m_window->raise();
}

void CDialog::Window::dragEnterEvent(QDragEnterEvent* event)
{
    if (!AcceptFileDrop(event))
        event->ignore();
}

void CDialog::Window::dragMoveEvent(QDragMoveEvent* event)
{
    if (!AcceptFileDrop(event))
        event->ignore();
}

void CDialog::Window::dropEvent(QDropEvent* event)
{
    if (!AcceptFileDrop(event)) {
        event->ignore();
        return;
    }
    m_dialog.OnDropFiles(LocalFilePaths(event->mimeData()->urls()));
}
