#include "ui/filedialog.h"

#include "platform/translation.h"
#include "platform/windows/widetext.h"
#include "ui/windowing.h"
#include "ui/windows/dialog.h"

#include <commdlg.h>

#include <string>

namespace {

// The longest path the wide file calls take (under the \\?\ prefix), in
// wide characters.
constexpr std::size_t kLongestName = 32767;

// The open-file dialog makes the folders it goes into the working directory.
// OFN_NOCHANGEDIR asks it to put the first back, which Windows documents as
// ineffective for GetOpenFileName: the working directory is put back here
// too, so that a relative name in a field leads where it led before.
class KeptWorkingDirectory
{
public:
    KeptWorkingDirectory()
    {
        const DWORD length = GetCurrentDirectoryW(0, nullptr);
        m_folder.resize(length);
        m_folder.resize(GetCurrentDirectoryW(length, m_folder.data()));
    }
    ~KeptWorkingDirectory()
    {
        if (!m_folder.empty())
            SetCurrentDirectoryW(m_folder.c_str());
    }
    KeptWorkingDirectory(const KeptWorkingDirectory&) = delete;
    KeptWorkingDirectory& operator=(const KeptWorkingDirectory&) = delete;

private:
    std::wstring m_folder;
};

} // namespace

// The system's open-file dialog: one existing file, every file shown.
int CFileDialog::RunHostDialog()
{
    const KeptWorkingDirectory kept;
    // Room for the longest name the system takes, counted in the wide
    // characters the dialog gives it in: in the program's text (UTF-8) the
    // same name may take three times as many bytes.
    std::wstring name(kLongestName + 1, L'\0');
    OPENFILENAMEW open = {};
    open.lStructSize = OPENFILENAME_SIZE_VERSION_400W;
    CDialog* owner = m_owner != nullptr ? m_owner : AfxGetMainWnd();
    open.hwndOwner = owner != nullptr ? Win32Window(*owner).GetSafeHwnd() : nullptr;
    const std::wstring filter = WideText(Tr("All Files (*.*)")) + std::wstring(L"\0*.*\0", 6);
    open.lpstrFilter = filter.c_str();
    open.lpstrFile = name.data();
    open.nMaxFile = static_cast<DWORD>(name.size());
    open.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR;
    if (!GetOpenFileNameW(&open))
        return IDCANCEL;
    name.resize(wcsnlen(name.c_str(), name.size()));
    m_path = NarrowText(name);
    return IDOK;
}
