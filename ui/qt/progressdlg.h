#pragma once

#include <QDialog>

#include <cstdint>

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

    // Sizes are -1 when unknown; `seconds` is the time since the files opened.
    void SetProgress(std::int64_t size1, std::int64_t size2, std::uint64_t read1,
                     std::uint64_t read2, double seconds);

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
