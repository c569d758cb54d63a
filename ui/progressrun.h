#pragma once

#include "ui/progressobserver.h"
#include "ui/sizetext.h"

#include <functional>
#include <memory>
#include <string>

struct ComparisonVerdict;

class CDialog;

// What a window toolkit does for one comparison of the main window. Every
// call but RunOnWindowThread and QuitEvents comes on the window's thread.
class ProgressRunHost
{
public:
    virtual ~ProgressRunHost() = default;

    // The main window at work: it repaints, but takes neither input nor the
    // focus, under the wait cursor; Esc still asks to stop, through `cancel`.
    // False: the window is free again.
    virtual void SetBusy(bool busy, const std::function<void()>& cancel) = 0;
    // The progress window over the main window; its Cancel, Esc and close
    // box ask to stop, through `cancel`.
    virtual void ShowProgress(const std::string& file1, const std::string& file2,
                              const std::function<void()>& cancel) = 0;
    virtual void UpdateProgress(const ProgressFigures& figures) = 0;
    virtual void HideProgress() = 0;
    // Gives the main window the activation back.
    virtual void ActivateWindow() = 0;

    // Runs `job` on the window's thread, from another thread, and returns
    // once it has run.
    virtual void RunOnWindowThread(const std::function<void()>& job) = 0;
    // Runs the window's events, calling `tick` every `interval` seconds,
    // until QuitEvents is called (from any thread).
    virtual void RunEvents(const std::function<void()>& tick, double interval) = 0;
    virtual void QuitEvents() = 0;
    // Seconds on a steady clock.
    virtual double Now() = 0;
};

// The host of the main window `window`, for one comparison.
std::unique_ptr<ProgressRunHost> CreateProgressRunHost(CDialog& window);

// One comparison of the main window, run on a worker thread while the
// window's thread keeps the window alive: busy at once, a progress window
// after half a second, updated ten times a second, until the comparison
// ends. The worker hands the verdict (or the failure) to the window's
// thread, which shows it over the main window, free of the progress window
// and the wait cursor, while the engine still holds both files. A stop asked
// for ends the comparison as soon as it can; then nothing more is shown.
class CProgressRun
{
public:
    // Hands a verdict from the worker to the window's thread, which shows it
    // there; returns once the user has closed its box.
    using VerdictHandOver = std::function<void(const ComparisonVerdict& verdict)>;
    // What runs on the worker: the comparison, told of through `observer`
    // and stopped through its token. It hands its verdict over while it
    // still holds both files, and returns the result code.
    using Comparison =
        std::function<int(CompareObserver& observer, const VerdictHandOver& handOver)>;

    static constexpr double kProgressDelay = 0.5;
    static constexpr double kProgressInterval = 0.1;

    // The engine's comparison of the two files.
    CProgressRun(ProgressRunHost& host, std::string file1, std::string file2);
    // Another comparison in the engine's place.
    CProgressRun(ProgressRunHost& host, std::string file1, std::string file2,
                 Comparison comparison);

    // Runs it; the result code, or kCompareCancelled after a stop.
    int Run();

private:
    void Tick();
    void Cancel();
    // On the window's thread: the window set free, the verdict shown over
    // it; nothing after a stop.
    void ShowVerdictOverTheWindow(const ComparisonVerdict& verdict);

    ProgressRunHost& m_host;
    const std::string m_file1;
    const std::string m_file2;
    const Comparison m_comparison;
    double m_start = 0;
    bool m_progressShown = false;
    bool m_cancelled = false;
    bool m_asking = false; // a box asks the user: the work is done
    ProgressObserver m_observer;
};
