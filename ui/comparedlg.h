#pragma once

#include "ui/dialog.h"

#include <QIcon>
#include <QStringList>

class QLineEdit;

// The main window: two file fields, browse buttons, Compare and Clear, the
// menu bar, and files dropped onto it.
class CCompareDlg : public CDialog
{
    Q_OBJECT

public:
    explicit CCompareDlg(QWidget* parent = nullptr);

    void OnBrowseFile1();
    void OnBrowseFile2();
    void OnCompare();
    void OnClear();
    // Fills the fields from the local files of a drop, in the order dropped.
    void OnDropFiles(const QStringList& paths);

    void OnFileSelectFile1();
    void OnFileSelectFile2();
    void OnFileExit();
    void OnViewAlwaysOnTop();
    void OnViewCenterToScreen();
    void OnHelpDocumentation();
    void OnHelpAbout();

    void FillFileFieldsFromCommandLine();

    QIcon m_hIcon;
    QLineEdit* m_editFile1 = nullptr;
    QLineEdit* m_editFile2 = nullptr;

protected:
    void DoDataExchange();
    bool OnInitDialog() override;
    void OnOK() override {}
    bool OnCommand(int id) override;

    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void Browse(QLineEdit* field);
};

// The local files among dropped URLs, as paths.
QStringList LocalFilePaths(const QList<QUrl>& urls);
