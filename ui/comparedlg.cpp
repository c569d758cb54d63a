#include "ui/comparedlg.h"

#include "app/compareapp.h"
#include "platform/messagebox.h"
#include "platform/process.h"
#include "platform/text.h"
#include "ui/aboutdlg.h"
#include "ui/backgroundjob.h"
#include "ui/comparerun.h"
#include "ui/fieldscanner.h"
#include "ui/filedialog.h"
#include "ui/icons.h"
#include "ui/resource.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QKeySequence>
#include <QLineEdit>
#include <QMimeData>
#include <QShortcut>
#include <QUrl>
#include <QWindow>

namespace {

std::string FieldText(const QLineEdit* field)
{
    return QFile::encodeName(field->text()).toStdString();
}

void SetFieldText(QLineEdit* field, const std::string& text)
{
    field->setText(QFile::decodeName(QByteArray::fromStdString(text)));
}

// The action a drop is accepted with: a copy, else a link. The files are only
// named, never moved; a drop that offers neither is refused.
bool AcceptFileDrop(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (!data->hasUrls() || LocalFilePaths(data->urls()).isEmpty())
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

QStringList LocalFilePaths(const QList<QUrl>& urls)
{
    QStringList paths;
    for (const QUrl& url : urls) {
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    return paths;
}

CCompareDlg::CCompareDlg(QWidget* parent)
    : CDialog(IDD_COMPARE_DIALOG, parent), m_hIcon(LoadIcon(IDR_MAINFRAME))
{
    // F1 opens the help page, as the standard help command does.
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, &CCompareDlg::OnHelpDocumentation);
}

void CCompareDlg::DoDataExchange()
{
    m_editFile1 = qobject_cast<QLineEdit*>(GetDlgItem(IDC_FILE1));
    m_editFile2 = qobject_cast<QLineEdit*>(GetDlgItem(IDC_FILE2));
}

bool CCompareDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    DoDataExchange();
    // A drop onto a field is the window's drop, not text for the field.
    m_editFile1->setAcceptDrops(false);
    m_editFile2->setAcceptDrops(false);
    // "..." says nothing to a screen reader: name what each button does.
    GetDlgItem(IDC_BROWSE1)->setAccessibleName(tr("Browse for File 1"));
    GetDlgItem(IDC_BROWSE2)->setAccessibleName(tr("Browse for File 2"));
    setWindowIcon(m_hIcon);
    FillFileFieldsFromCommandLine();
    return true;
}

bool CCompareDlg::OnCommand(int id)
{
    switch (id) {
    case ID_FILE_SELECT1:
        OnFileSelectFile1();
        return true;
    case ID_FILE_SELECT2:
        OnFileSelectFile2();
        return true;
    case ID_FILE_EXIT:
        OnFileExit();
        return true;
    case ID_VIEW_ALWAYSONTOP:
        OnViewAlwaysOnTop();
        return true;
    case ID_VIEW_CENTER:
        OnViewCenterToScreen();
        return true;
    case ID_HELP_DOCUMENTATION:
        OnHelpDocumentation();
        return true;
    case ID_HELP_ABOUT:
        OnHelpAbout();
        return true;
    case IDC_BROWSE1:
        OnBrowseFile1();
        return true;
    case IDC_BROWSE2:
        OnBrowseFile2();
        return true;
    case IDC_COMPARE:
        OnCompare();
        return true;
    case IDC_CLEAR:
        OnClear();
        return true;
    default:
        return CDialog::OnCommand(id);
    }
}

void CCompareDlg::OnCompare()
{
    std::string file1 = FieldText(m_editFile1);
    std::string file2 = FieldText(m_editFile2);
    Trim(file1);
    if (file1.empty()) {
        AfxMessageBox("Please select the first file to compare.", MB_OK, 0);
        m_editFile1->setFocus(Qt::OtherFocusReason);
        return;
    }
    Trim(file2);
    if (file2.empty()) {
        AfxMessageBox("Please select the second file to compare.", MB_OK, 0);
        m_editFile2->setFocus(Qt::OtherFocusReason);
        return;
    }
    RunComparison(this, file1, file2);
}

void CCompareDlg::OnClear()
{
    m_editFile1->setText(QString());
    m_editFile2->setText(QString());
}

void CCompareDlg::Browse(QLineEdit* field)
{
    // No wait cursor: the dialog waits for the user, not the user for it.
    CFileDialog dialog(this);
    if (dialog.DoModal() == IDOK)
        field->setText(dialog.GetPathName());
}

void CCompareDlg::OnBrowseFile1()
{
    Browse(m_editFile1);
}

void CCompareDlg::OnBrowseFile2()
{
    Browse(m_editFile2);
}

void CCompareDlg::OnDropFiles(const QStringList& paths)
{
    const QString file1 = m_editFile1->text();
    if (paths.size() == 1) {
        (file1.isEmpty() ? m_editFile1 : m_editFile2)->setText(paths[0]);
    } else if (paths.size() >= 2) {
        m_editFile1->setText(paths[0]);
        m_editFile2->setText(paths[1]);
    }
    // Whoever dropped them is answered by a window that comes to the front.
    activateWindow();
    raise();
}

void CCompareDlg::dragEnterEvent(QDragEnterEvent* event)
{
    if (!AcceptFileDrop(event))
        event->ignore();
}

void CCompareDlg::dragMoveEvent(QDragMoveEvent* event)
{
    if (!AcceptFileDrop(event))
        event->ignore();
}

void CCompareDlg::dropEvent(QDropEvent* event)
{
    if (!AcceptFileDrop(event)) {
        event->ignore();
        return;
    }
    OnDropFiles(LocalFilePaths(event->mimeData()->urls()));
}

void CCompareDlg::OnFileSelectFile1()
{
    OnBrowseFile1();
}

void CCompareDlg::OnFileSelectFile2()
{
    OnBrowseFile2();
}

void CCompareDlg::OnFileExit()
{
    ExitProcess(0);
}

void CCompareDlg::OnViewAlwaysOnTop()
{
    // The check mark is the only record of the setting.
    bool checked = false;
    if (!GetMenuItemChecked(ID_VIEW_ALWAYSONTOP, checked))
        return;
    // Changed on the window itself: hiding the widget to change its flags
    // would end the modal loop.
    if (QWindow* window = windowHandle())
        window->setFlag(Qt::WindowStaysOnTopHint, !checked);
    CheckMenuItem(ID_VIEW_ALWAYSONTOP, !checked);
}

void CCompareDlg::OnViewCenterToScreen()
{
    CenterWindow();
}

void CCompareDlg::OnHelpDocumentation()
{
    // The opener may take seconds to say whether it could open the page: the
    // window keeps repainting meanwhile.
    RunInBackground(this, [] { theApp.OpenDocumentation(); });
}

void CCompareDlg::OnHelpAbout()
{
    CAboutDlg about;
    about.DoModal();
}

void CCompareDlg::FillFileFieldsFromCommandLine()
{
    // Names that came as separate arguments are taken whole; a line is scanned.
    std::vector<std::string> tokens;
    if (theApp.m_arguments)
        tokens.assign(theApp.m_arguments->begin(),
                      theApp.m_arguments->begin() +
                          std::min<std::size_t>(2, theApp.m_arguments->size()));
    else
        tokens = ScanFileFields(theApp.m_lpCmdLine);
    if (tokens.size() >= 1)
        SetFieldText(m_editFile1, tokens[0]);
    if (tokens.size() >= 2)
        SetFieldText(m_editFile2, tokens[1]);
}
