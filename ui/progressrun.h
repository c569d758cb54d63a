#pragma once

#include "ui/progressobserver.h"
#include "ui/sizetext.h"

#include <functional>
#include <memory>
#include <string>

struct ComparisonVerdict;
class CDialog;
class CDifferencesReport;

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
    // Shows every difference of the two files in their window over the main
    // window, and returns once the user has closed it.
    virtual void ShowDifferences(const CDifferencesReport& report) = 0;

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
//
// A "Files are different." verdict offers, beside its details, to find
// every difference: the worker then reads the rest of both files, still
// held, shown as the comparison was (a stop of its own ends only that), and
// hands over what it found, which the window shows; then the verdict again,
// unless the search failed (a file changed, a read failed), which ends it.
class CProgressRun
{
public:
    // The run as the work on the worker thread has it.
    class Worker
    {
    public:
        virtual ~Worker() = default;
        // What follows the work: its progress shown, a stop asked for.
        virtual CompareObserver& Observer() = 0;
        // Hands the verdict to the window's thread, which shows it, with the
        // command that finds every difference where `offerAll`; returns the
        // user's answer: kBoxCommandChosen when they asked for it.
        virtual int HandOver(const ComparisonVerdict& verdict, bool offerAll) = 0;
        // Starts the search for every difference, shown as the comparison
        // was; its observer follows it.
        virtual CompareObserver& BeginSearch() = 0;
        // Hands what the search found over: shown in its window, or its
        // failure in a box; nothing after a stop.
        virtual void HandOverDifferences(const ComparisonVerdict& searched,
                                         const CDifferencesReport& report) = 0;
    };
    // What runs on the worker: the comparison, which hands its verdict over
    // while it still holds both files, and returns the result code.
    using Comparison = std::function<int(Worker& worker)>;

    static constexpr double kProgressDelay = 0.5;
    static constexpr double kProgressInterval = 0.1;

    // The engine's comparison of the two files.
    CProgressRun(ProgressRunHost& host, std::string file1, std::string file2);
    // Another comparison in the engine's place.
    CProgressRun(ProgressRunHost& host, std::string file1, std::string file2,
                 Comparison comparison);
    ~CProgressRun();

    // Runs it; the result code, or kCompareCancelled after a stop.
    int Run();

private:
    class Stages;
    // Work begins, or begins again: the window busy, progress anew.
    void BeginStage();
    void Tick();
    void Cancel();
    // On the window's thread: the window set free, the verdict shown over
    // it; nothing after a stop. The box's answer.
    int ShowVerdictOverTheWindow(const ComparisonVerdict& verdict, bool offerAll);
    void ShowDifferencesOverTheWindow(const ComparisonVerdict& searched,
                                      const CDifferencesReport& report);
    // The window free again, the progress window gone.
    void FreeTheWindow();

    ProgressRunHost& m_host;
    const std::string m_file1;
    const std::string m_file2;
    const Comparison m_comparison;
    // The stage of work going on: the comparison, then each search.
    std::unique_ptr<ProgressObserver> m_observer;
    bool m_searching = false;
    double m_start = 0;
    bool m_progressShown = false;
    bool m_cancelled = false;
    bool m_comparisonCancelled = false;
    bool m_asking = false; // a box asks the user: the work is done
    // The verdict's text as first shown: shown again, the box says the same,
    // with its details open.
    std::string m_verdictText;
};
