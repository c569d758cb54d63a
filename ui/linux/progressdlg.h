#pragma once

#include "ui/sizetext.h"

#include <QDialog>

class QLabel;
class QProgressBar;

// How far a long comparison has got: the two names, a bar by the bytes read of
// the larger file (a busy bar while a size is unknown), the amount, the rate,
// the time left, and Cancel. Cancel, Esc and the close box all ask to stop;
// whoever runs the comparison closes the window.
class CProgressDlg : public QDialog
{
    Q_OBJECT

public:
    CProgressDlg(const QString& file1, const QString& file2, QWidget* owner);

    void SetFigures(const ProgressFigures& figures);

    QProgressBar* Bar() const { return m_bar; }
    QString AmountShown() const;

signals:
    void cancelRequested();

public slots:
    void reject() override;

private:
    QLabel* m_amount;
    QLabel* m_rate;
    QLabel* m_timeLeft;
    QProgressBar* m_bar;
};
