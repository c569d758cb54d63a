// The real dialogs under the offscreen platform, driven as a user would:
// keys, clicks, drops and menu choices. Message boxes and the file dialog are
// answered by recorders.

#include "app/application.h"
#include "app/commandline.h"
#include "app/documentation.h"
#include "app/mainwindow.h"
#include "platform/linux/guimoduleabi.h"
#include "platform/process.h"
#include "platform/resource.h"
#include "platform/translation.h"
#include "tests/support/process.h"
#include "tests/support/recorder.h"
#include "tests/support/scopedenv.h"
#include "tests/support/tempdir.h"
#include "ui/aboutdlg.h"
#include "ui/differencesdlg.h"
#include "ui/differencesreport.h"
#include "ui/fieldlabel.h"
#include "ui/filedialog.h"
#include "ui/linux/dialog.h"
#include "ui/linux/messagebox.h"
#include "ui/linux/names.h"
#include "ui/linux/progressdlg.h"
#include "ui/linux/strip.h"
#include "ui/mainwindow.h"
#include "ui/resource.h"
#include "ui/windowing.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// Tests share one QApplication and one resource module, which main sets up before it starts the
// GUI module and hands over to GoogleTest. The MainWindow fixture builds a dialog from a command
// line and registers it as the main window; helpers then send Qt events straight to its widgets. A
// comparison, a message box or a modal dialog blocks the call that starts it, so such tests queue
// a timer first and act from inside the nested event loop. Remaining tests start the built
// program, or this one again, as a child with a controlled environment and check its output and
// exit status.
extern const ResourceModule kKorvelloResources;
extern const ResourceModule kFixture_sparse;
extern const ResourceModule kFixture_ampersand;

namespace {

// Lets the event loop run until `done` holds, for at most two seconds.
bool Eventually(const std::function<bool()>& done)
{
    // The condition is tried before the first wait, so one that holds already costs no time. At
    // most 200 waits of 10 ms follow.
    for (int waited = 0; waited < 2000; waited += 10) {
        if (done())
            return true;
        // qWait runs the event loop instead of blocking the thread, so timers, repaints and queued
        // signals that the condition depends on can happen. It also works from inside a timer
        // callback, where several tests call Eventually.
        QTest::qWait(10);
    }
    // One more try after the last wait, since the condition may have come true during those final
    // 10 ms.
    return done();
}

// A box as the program asks for one; ownerless unless `owned`.
MessageBoxRequest BoxRequest(const std::string& text, const std::string& caption, unsigned type,
                             const std::string& details = {}, bool owned = false)
{
    MessageBoxRequest request;
    request.text = text;
    request.caption = caption;
    request.type = type;
    request.owned = owned;
    request.details = details;
    return request;
}

// The main window as the interactive start-up opens it, with `args` as the
// command line; boxes are recorded.
class MainWindow : public testing::Test
{
protected:
    // May be called several times in one test; each call replaces the dialog of the call before.
    // The ASSERTs here return from Open and not from the calling test, which goes on with a
    // failure recorded.
    void Open(const std::vector<const char*>& args = {})
    {
        // The program's name takes index 0, as in a real argv, so the names under test begin at
        // index 1: Open({"a", "b"}) passes a count of 3.
        std::vector<const char*> argv{"korvello"};
        argv.insert(argv.end(), args.begin(), args.end());
        HostCommandLine command = CommandLineFromArgs(static_cast<int>(argv.size()), argv.data());
        MainWindowStart start;
        start.commandLine = std::move(command.line);
        start.arguments = std::move(command.arguments);
        start.openDocumentation = [] { theApp.OpenDocumentation(); };
        // The old window is unregistered before it is destroyed, so the global main window pointer
        // at no time refers to a dead dialog. The new one is registered before Create, so code
        // that runs during creation can already find it.
        SetMainWindow(nullptr);
        dialog.reset();
        dialog = std::make_unique<CCompareDlg>(std::move(start));
        SetMainWindow(dialog.get());
        ASSERT_TRUE(window().Create());
        window().activateWindow();
        // Key and focus checks depend on this wait: QApplication::focusWidget() is null while no
        // window of the application is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown before the fixture's members are destroyed, so the
        // registration is gone by the time the dialog is.
        SetMainWindow(nullptr);
        // The answer function is global state. Left in place, it would answer the file dialog in
        // whichever test runs next in this process.
        CFileDialog::SetAnswerForTesting(nullptr);
    }

    // Dereferences the dialog, so Open has to come before this and before the accessors built on
    // it.
    CDialog::Window& window() const { return QtWindow(*dialog); }
    // The cast gives null when the control is missing or of another class, so a template that
    // changed its control types shows up here rather than as a wrong reading.
    QLineEdit* field1() const { return qobject_cast<QLineEdit*>(window().GetDlgItem(IDC_FILE1)); }
    QLineEdit* field2() const { return qobject_cast<QLineEdit*>(window().GetDlgItem(IDC_FILE2)); }
    QPushButton* button(int id) const
    {
        return qobject_cast<QPushButton*>(window().GetDlgItem(id));
    }
    // trigger() runs the command's handler before it returns. For a command that opens a modal
    // window that means after the window has closed, so whatever is to act on that window must be
    // queued beforehand.
    void Choose(int commandId) { window().GetMenuItem(commandId)->trigger(); }
    // Drops the URLs onto `target` (the window when null) as a file manager
    // does: the URLs also as text, a move proposed among `offered`. Returns
    // the action the drop was accepted with, or IgnoreAction.
    Qt::DropAction Drop(const QList<QUrl>& urls, QWidget* target = nullptr,
                        Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction)
    {
        if (target == nullptr)
            target = &window();
        // The events keep a pointer to this data and do not copy it, so it has to outlive all
        // three. The text beside the URLs matters: a line edit that handled the drop itself would
        // insert it.
        QMimeData data;
        data.setUrls(urls);
        QStringList text;
        for (const QUrl& url : urls)
            text << url.toString();
        data.setText(text.join('\n'));
        const QPoint at = target->rect().center();
        // A move is proposed when it is on offer, which lets the tests see that the window turns
        // it into something else. With a link alone on offer the proposal is still a copy, so
        // getting LinkAction back means the window chose it.
        const Qt::DropAction proposed = offered & Qt::MoveAction ? Qt::MoveAction : Qt::CopyAction;
        QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
        enter.setDropAction(proposed);
        // The enter event has to go first, because Qt settles from it which widget takes the rest
        // of the drag. If it is refused the drag is over, and neither a move nor a drop is sent,
        // as with a real pointer.
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted())
            return Qt::IgnoreAction;
        QDragMoveEvent move(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
        move.setDropAction(proposed);
        QApplication::sendEvent(target, &move);
        QDropEvent drop(QPointF(at), offered, &data, Qt::LeftButton, Qt::NoModifier);
        drop.setDropAction(proposed);
        QApplication::sendEvent(target, &drop);
        // dropAction() alone would not do, since it holds the proposed action even when the drop
        // was refused.
        return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    }
    Qt::DropAction Drop(const QStringList& paths, QWidget* target = nullptr)
    {
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls << QUrl::fromLocalFile(path);
        return Drop(urls, target);
    }

    // Declared before the dialog, and members are destroyed in reverse order, so the recorder
    // still stands while the dialog goes.
    RecordingPresenter boxes;
    std::unique_ptr<CCompareDlg> dialog;
};

// Covers the way from argv to the two fields. Names past the second are dropped, as with "a", "b",
// "c"; an empty argument keeps its place, so "" and "b" leave File 1 empty. Without /cmd, "/err"
// is a name like another. A blank inside an argument does not split it, but a lone argument with
// quotes of its own is read as a whole line: "a"b gives a and b.
TEST_F(MainWindow, FieldsComeFromTheRebuiltCommandLine)
{
    struct
    {
        std::vector<const char*> args;
        const char* file1;
        const char* file2;
    } cases[] = {
        {{}, "", ""},
        {{"a"}, "a", ""},
        {{"a", "b", "c"}, "a", "b"},
        {{"x y", "z w"}, "x y", "z w"},
        {{"\"a\"b"}, "a", "b"},
        {{"/err", "a"}, "/err", "a"},
        {{"", "b"}, "", "b"},
        {{"a\tb"}, "a\tb", ""},
        {{"/home/me/caf\xC3\xA9.bin"}, "/home/me/caf\xC3\xA9.bin", ""},
    };
    for (const auto& c : cases) {
        // A new window for each row, because the fields are filled from the command line when the
        // dialog starts and not afterwards by the test.
        Open(c.args);
        EXPECT_EQ(field1()->text().toStdString(), c.file1);
        EXPECT_EQ(field2()->text().toStdString(), c.file2);
    }
}

// Positions are compared through MapDialogRect, which turns the template's dialog units into
// pixels for the font in use, so the numbers hold at whatever font size or DPI the run has.
TEST_F(MainWindow, OpensWithCompareFocusedAndTheTemplatesGeometry)
{
    Open();
    EXPECT_EQ(QApplication::focusWidget(), button(IDC_COMPARE));
    EXPECT_EQ(button(IDC_COMPARE)->geometry(), window().MapDialogRect(201, 57, 50, 16));
    EXPECT_EQ(field1()->geometry(), window().MapDialogRect(7, 14, 282, 12));
    EXPECT_EQ(button(IDC_BROWSE2)->geometry(), window().MapDialogRect(292, 38, 15, 12));
    // Equal minimum and maximum sizes are how a Qt window is kept from being resized. The maximize
    // button has to be off as well, while minimize stays.
    EXPECT_EQ(window().minimumSize(), window().maximumSize()) << "fixed size";
    EXPECT_FALSE(window().windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window().windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(window().windowTitle(), "Korvello");
    // QIcon::pixmap may return a smaller image than asked for but does not enlarge one, so an
    // equal width shows that the icon has an image at least that wide.
    for (int size : {16, 24, 32, 48})
        EXPECT_EQ(window().windowIcon().pixmap(size, size).width(), size);
    // A default button would take Enter pressed in a field and start its action. With none, Enter
    // there does nothing, which another test relies on.
    for (QPushButton* pushButton : window().findChildren<QPushButton*>())
        EXPECT_FALSE(pushButton->isDefault());

    // Tab walks the template's order, and comes round again.
    const std::vector<QWidget*> order = {
        field1(),           field2(), button(IDC_CLEAR), button(IDC_BROWSE1), button(IDC_BROWSE2),
        button(IDC_COMPARE)};
    // Focus starts on Compare, the last of the six stops. The first Tab therefore already tests
    // the wrap back to File 1, and the sixth lands on Compare again.
    for (QWidget* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
}

// File 1 is checked before File 2, so two empty fields give one box, about the first. Blanks and
// tabs alone count as empty.
TEST_F(MainWindow, CompareAsksForMissingNamesAndMovesTheFocus)
{
    struct
    {
        const char* file1;
        const char* file2;
        const char* message;
        int focused;
    } cases[] = {
        {"", "b", "Please select the first file to compare.", IDC_FILE1},
        {" \t ", "b", "Please select the first file to compare.", IDC_FILE1},
        {"", "", "Please select the first file to compare.", IDC_FILE1},
        {"a", "", "Please select the second file to compare.", IDC_FILE2},
        {"a", "   ", "Please select the second file to compare.", IDC_FILE2},
    };
    Open();
    for (const auto& c : cases) {
        // The recorder keeps adding to its list, so it is emptied for each row; otherwise the
        // count of one below would hold for the first row alone.
        boxes.boxes.clear();
        field1()->setText(c.file1);
        field2()->setText(c.file2);
        // Focus is put on Compare first, so finding it on the named field afterwards proves that
        // this row's warning moved it.
        button(IDC_COMPARE)->setFocus();
        QTest::mouseClick(button(IDC_COMPARE), Qt::LeftButton);
        // Fatal, because the lines below index the first box and would read past an empty list.
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, c.message);
        // The whole value is compared, so any further button or icon bits in the request would
        // fail the test.
        EXPECT_EQ(boxes.boxes[0].type, static_cast<unsigned>(MB_ICONWARNING));
        EXPECT_EQ(boxes.boxes[0].caption, ApplicationTitle());
        EXPECT_EQ(QApplication::focusWidget(), window().GetDlgItem(c.focused));
    }
}

// A field's text is the name as it stands where a file of that name exists,
// blanks at its ends too; else it is the name without them. The fields keep
// what they show.
TEST_F(MainWindow, CompareTakesANameAsItStandsWhereItNamesAFile)
{
    TempDir dir;
    const std::string a = dir.Write("a", "same"), b = dir.Write("b", "same");
    const std::string c = dir.Write("c", "else");
    dir.Write("tb", "else"); // beside "tb ", which is a's copy
    dir.Write("tb ", "same");
    dir.Write("lone ", "same"); // no "lone" beside it
    dir.Write(" lb", "same");   // a leading blank, named relatively
    dir.Write("lb", "else");
    dir.Write("sub", "same"); // beside a folder "sub "
    std::filesystem::create_directory(dir / "sub ");
    dir.Write("   ", "same"); // a field of blanks is empty all the same
    // Restores the working folder however the test ends, a failed ASSERT included. It is declared
    // after the temporary folder and so runs before that folder goes, which means the process has
    // left the folder by then.
    const struct Back
    {
        std::filesystem::path to;
        ~Back() { std::filesystem::current_path(to); }
    } back{std::filesystem::current_path()};
    // Relative names are needed for a leading blank to be part of the name: " lb" is looked up
    // here, whereas an absolute path begins with a slash.
    std::filesystem::current_path(dir.path());
    constexpr unsigned kInformation = MB_ICONINFORMATION, kWarning = MB_ICONWARNING;
    // Each row turns on which file a name resolves to. "lb " does not exist, so it becomes "lb",
    // whose "else" differs from b's "same". "sub " exists but is a folder, so the file "sub" is
    // read and matches. The temporary folder with a blank after it is trimmed to the folder
    // itself, and the error names it in that trimmed form.
    struct
    {
        std::string file1;
        std::string file2;
        std::string verdict;
        unsigned type;
    } cases[] = {
        {"  " + a + " \t", "\n" + b, "Files are identical.",
         kInformation}, // no such names: trimmed
        {dir / "tb ", b, "Files are identical.", kInformation},
        {dir / "lone ", " " + b, "Files are identical.", kInformation},
        {" lb", b, "Files are identical.", kInformation},
        {"lb ", b, "Files are different.", kWarning},            // no "lb ": trimmed
        {dir / "sub ", b, "Files are identical.", kInformation}, // a folder is no file: trimmed
        {a, "  " + c, "Files are different.", kWarning},
        {a, dir.path() + " ", "File not found:\n" + dir.path(), MB_ICONERROR},
        {"   ", b, "Please select the first file to compare.", kWarning},
        {a, "   ", "Please select the second file to compare.", kWarning},
    };
    Open();
    for (const auto& row : cases) {
        boxes.boxes.clear();
        const QString shown1 = QString::fromStdString(row.file1);
        const QString shown2 = QString::fromStdString(row.file2);
        field1()->setText(shown1);
        field2()->setText(shown2);
        // A mnemonic makes Qt animate the click: the button goes down at once and is released by a
        // timer about a tenth of a second later. The comparison has not begun when keyClick
        // returns, hence the wait for a box.
        QTest::keyClick(&window(), Qt::Key_C, Qt::AltModifier); // the mnemonic
        ASSERT_TRUE(Eventually([&] { return !boxes.boxes.empty(); })) << row.file1;
        ASSERT_EQ(boxes.boxes.size(), 1u) << row.file1;
        EXPECT_EQ(boxes.boxes[0].text, row.verdict)
            << "[" << row.file1 << "] [" << row.file2 << "]";
        EXPECT_EQ(boxes.boxes[0].type, row.type) << row.verdict;
        // Trimming applies to the name that is used, not to the field, so the text with its blanks
        // must still be there.
        EXPECT_EQ(field1()->text(), shown1);
        EXPECT_EQ(field2()->text(), shown2);
    }
    // Ten comparisons, verdicts, errors and warnings among them, and none has closed the window.
    EXPECT_TRUE(window().isVisible());
}

// The steps build on one another and depend on their order. A single file goes to File 1 while
// that is empty and otherwise replaces File 2, so /data/three pushes out /data/two and leaves
// /data/one. Two or more files replace both fields, and those after the second are ignored.
TEST_F(MainWindow, DropsFillTheFieldsByTheirRules)
{
    Open();
    Drop(QStringList{"/data/one"});
    EXPECT_EQ(field1()->text(), "/data/one");
    EXPECT_EQ(field2()->text(), "");
    Drop(QStringList{"/data/two"});
    EXPECT_EQ(field2()->text(), "/data/two");
    Drop(QStringList{"/data/three"});
    EXPECT_EQ(field1()->text(), "/data/one");
    EXPECT_EQ(field2()->text(), "/data/three");

    Drop(QStringList{"/x/1", "/x/2", "/x/3"});
    EXPECT_EQ(field1()->text(), "/x/1");
    EXPECT_EQ(field2()->text(), "/x/2");

    // A File 1 of blanks is not empty for a drop.
    field1()->setText("   ");
    Drop(QStringList{"/data/four"});
    EXPECT_EQ(field1()->text(), "   ");
    EXPECT_EQ(field2()->text(), "/data/four");

    // Only local files count: one file among web links is a single drop.
    field1()->clear();
    // The web link comes first in the list. Were it counted, this would be a drop of two and would
    // overwrite both fields; File 2 keeping /data/four shows that it was treated as one.
    Drop(QList<QUrl>{QUrl("https://example.org/a"), QUrl::fromLocalFile("/data/five")});
    EXPECT_EQ(field1()->text(), "/data/five");
    EXPECT_EQ(field2()->text(), "/data/four");

    // A long path arrives whole.
    const QString longPath = "/" + QString(400, u'p');
    // With the slash the path has 401 characters, so a cut at a smaller fixed length would show.
    Drop(QStringList{longPath});
    EXPECT_EQ(field2()->text(), longPath);
}

// Line edits accept drops of text by themselves, and Drop supplies the URLs as text too. Left to
// Qt, a drop on a field would insert that text into it; here it has to follow the window's rules,
// wherever it lands.
TEST_F(MainWindow, DropsOnTheFieldsAreTheWindowsDropsAndCopies)
{
    Open();
    // The widget that holds the fields, standing for the empty space between the controls.
    QWidget* body = field1()->parentWidget();
    struct
    {
        const char* where;
        QWidget* target;
    } targets[] = {{"File 1", field1()}, {"File 2", field2()}, {"body", body}};
    for (const auto& t : targets) {
        field1()->setText("");
        field2()->setText("/kept/two");
        // The drag proposes a move, and the answer has to be a copy: a source told that its move
        // was accepted may delete the original file.
        EXPECT_EQ(Drop(QStringList{"/data/one"}, t.target), Qt::CopyAction) << t.where;
        EXPECT_EQ(field1()->text(), "/data/one") << t.where;
        EXPECT_EQ(field2()->text(), "/kept/two") << t.where;
        EXPECT_EQ(Drop(QStringList{"/data/two"}, t.target), Qt::CopyAction) << t.where;
        EXPECT_EQ(field1()->text(), "/data/one") << t.where;
        EXPECT_EQ(field2()->text(), "/data/two") << t.where;
    }
    // Only a move offered: refused, nothing changes.
    EXPECT_EQ(Drop(QList<QUrl>{QUrl::fromLocalFile("/data/three")}, field2(), Qt::MoveAction),
              Qt::IgnoreAction);
    // A link leaves the source's file alone, so it is taken when nothing else is offered. File 1
    // is filled by now, so the name goes to File 2 although the drop is on File 1.
    EXPECT_EQ(Drop(QList<QUrl>{QUrl::fromLocalFile("/data/four")}, field1(), Qt::LinkAction),
              Qt::LinkAction);
    EXPECT_EQ(field2()->text(), "/data/four");
}

TEST_F(MainWindow, ClearEmptiesBothFieldsAndKeepsTheRest)
{
    Open({"a", "b"});
    Choose(ID_VIEW_ALWAYSONTOP);
    field1()->setFocus();
    // Alt+E is the Clear button's mnemonic, and its click comes a moment later through Qt's
    // animation, so the first check waits. The handler has run by the time File 1 is empty, and
    // File 2 can be read directly.
    QTest::keyClick(&window(), Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(Eventually([&] { return field1()->text().isEmpty(); }));
    EXPECT_EQ(field2()->text(), "");
    // Clear touches the fields and not the view settings, so the check mark set above has to
    // survive it.
    EXPECT_TRUE(window().GetMenuItem(ID_VIEW_ALWAYSONTOP)->isChecked());
}

TEST_F(MainWindow, AlwaysOnTopLivesInItsCheckMark)
{
    Open();
    QAction* item = window().GetMenuItem(ID_VIEW_ALWAYSONTOP);
    EXPECT_FALSE(item->isChecked());
    Choose(ID_VIEW_ALWAYSONTOP);
    EXPECT_TRUE(item->isChecked());
    // Read from the native window rather than the widget, which shows that the flag got as far as
    // the platform's window.
    EXPECT_TRUE(window().windowHandle()->flags() & Qt::WindowStaysOnTopHint);
    Choose(ID_VIEW_ALWAYSONTOP);
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(window().windowHandle()->flags() & Qt::WindowStaysOnTopHint);
    // Changing a QWidget's window flags hides it until it is shown again, so a toggle that left
    // this step out would make the main window vanish.
    EXPECT_TRUE(window().isVisible());
}

TEST_F(MainWindow, CenterToScreen)
{
    Open();
    const QRect area = window().screen()->availableGeometry();
    // Moved to the corner first, or a window that was already centred would pass without the
    // command doing anything. The tolerance of one pixel below covers the rounding of odd sizes.
    window().move(area.topLeft());
    Choose(ID_VIEW_CENTER);
    EXPECT_LE(std::abs(window().frameGeometry().center().x() - area.center().x()), 1);
    EXPECT_LE(std::abs(window().frameGeometry().center().y() - area.center().y()), 1);
}

// The answer function takes no arguments, so what it should return is passed through this global.
// An empty string stands for a cancelled dialog.
std::string g_chosen;
std::string ChosenFile()
{
    return g_chosen;
}

// Each choice must change its own field alone. File 2 still reads "keep2" after File 1 was chosen,
// and the cancelled choice at the end leaves the earlier name in File 1.
TEST_F(MainWindow, SelectFileMenuItemsBrowseLikeTheButtons)
{
    Open({"keep1", "keep2"});
    CFileDialog::SetAnswerForTesting(ChosenFile);
    g_chosen = "/chosen/by/menu";
    Choose(ID_FILE_SELECT1);
    EXPECT_EQ(field1()->text(), "/chosen/by/menu");
    EXPECT_EQ(field2()->text(), "keep2");
    g_chosen = "/chosen/by/button";
    QTest::mouseClick(button(IDC_BROWSE2), Qt::LeftButton);
    EXPECT_EQ(field2()->text(), "/chosen/by/button");
    g_chosen = "/chosen/by/menu2";
    Choose(ID_FILE_SELECT2);
    EXPECT_EQ(field2()->text(), "/chosen/by/menu2");
    g_chosen.clear(); // cancelled
    QTest::mouseClick(button(IDC_BROWSE1), Qt::LeftButton);
    EXPECT_EQ(field1()->text(), "/chosen/by/menu");
}

TEST_F(MainWindow, EnterInAFieldDoesNothingAndEscCloses)
{
    Open({"a", "b"});
    field1()->setFocus();
    // The key goes to the widget named, focused or not, so both fields are covered without moving
    // the focus. The keypad's Enter is a separate key code in Qt and is tried on its own.
    QTest::keyClick(field1(), Qt::Key_Return);
    QTest::keyClick(field2(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(window().isVisible());
    EXPECT_TRUE(boxes.boxes.empty());

    // Enter on a focused button presses it.
    button(IDC_CLEAR)->setFocus();
    QTest::keyClick(button(IDC_CLEAR), Qt::Key_Return);
    EXPECT_EQ(field1()->text(), "");

    // Comes last because it closes the window. IDCANCEL is what the dialog must report for a close
    // by Esc.
    QTest::keyClick(field1(), Qt::Key_Escape);
    EXPECT_FALSE(window().isVisible());
    EXPECT_EQ(window().result(), IDCANCEL);
}

TEST_F(MainWindow, TheHelpPageOpensWhileTheWindowGoesOn)
{
    // An opener that keeps running (a browser in a terminal): the window
    // takes the keys at once, and no box comes.
    TempDir dir;
    dir.Write("xdg-open", "#!/bin/sh\n: > \"$0.started\"\nexec sleep 30 >/dev/null 2>&1\n");
    // A help page beside the test program, as beside korvello.
    const std::string page = DocumentationPath(GetModulePath());
    {
        std::ofstream(page) << "<html></html>";
    }
    // The page is written outside the temporary folder and would outlast the test, so this guard
    // removes it on every way out, a failed ASSERT among them.
    const struct RemovePage
    {
        std::string path;
        ~RemovePage() { std::remove(path.c_str()); }
    } removePage{page};
    // Without the execute permission the search along PATH would pass the script over.
    chmod((dir / "xdg-open").c_str(), 0755);
    // Atomic, so that the flag may be set from whichever thread shows the box while the test's
    // thread polls it.
    std::atomic<bool> shown{false};
    boxes.onShow = [&](const MessageBoxRequest&) { shown = true; };
    {
        ScopedEnv path("PATH", dir.path() + ":/usr/bin:/bin");
        Open();
        field1()->setFocus();
        QTest::keyClick(&window(), Qt::Key_F1);
        // Typed right after F1, well within the opener's 30 seconds. Letters arriving in the field
        // show that the window was neither blocked nor left without focus.
        QTest::keyClicks(field1(), "typed");
        EXPECT_EQ(field1()->text(), "typed");
        EXPECT_TRUE(window().isVisible());
        ASSERT_TRUE(Eventually(
            [&] { return QFile::exists(QString::fromStdString(dir / "xdg-open.started")); }));
    }
    // None: its failure is shown, with the window left as it was.
    {
        // No opener can be found here, which brings about the failure case. It may be reported
        // after Choose has returned, hence the wait.
        ScopedEnv path("PATH", "/nonexistent");
        Choose(ID_HELP_DOCUMENTATION);
        ASSERT_TRUE(Eventually([&] { return shown.load(); }));
    }
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "Korvello Documentation");
    // rfind with position 0 tests for a beginning: it gives 0 when the text starts with this and
    // npos otherwise. What follows the prefix is left open.
    EXPECT_EQ(boxes.boxes[0].text.rfind("Error 31 opening document: ", 0), 0u);
    // An ownerless box leaves the main window usable, which suits a failure that may turn up while
    // the user is already doing something else.
    EXPECT_FALSE(boxes.boxes[0].owned);
    EXPECT_TRUE(window().isVisible());
}

TEST_F(MainWindow, BoxesDisableTheWindowOnlyWhenOwned)
{
    Open();
    // ProgramBoxes() is called directly, so these are real boxes and not the fixture's recorder.
    // The owned one must be modal and the ownerless one must not be.
    for (bool owned : {true, false}) {
        bool blocked = false;
        // Queued before Show, which blocks until the box is answered; the callback then runs in
        // the box's own event loop.
        QTimer::singleShot(0, [&] {
            blocked = QApplication::activeModalWidget() != nullptr;
            auto* box = dynamic_cast<CMessageBox::Window*>(QApplication::activeModalWidget());
            // An ownerless box is not modal, so activeModalWidget() does not find it. The search
            // through the visible top-level windows covers that case.
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* shown = dynamic_cast<CMessageBox::Window*>(w);
                    shown && shown->isVisible())
                    box = shown;
            }
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->Text(), "text");
            box->OkButton()->click();
        });
        EXPECT_EQ(ProgramBoxes().Show(BoxRequest("text", "caption", MB_ICONWARNING, {}, owned)),
                  IDOK);
        EXPECT_EQ(blocked, owned);
    }
}

TEST_F(MainWindow, ExitEndsTheProcessWithZero)
{
    // /proc/self/exe is the running test binary, and main sends --exit-child to ExitChild. A child
    // is needed because Exit ends the process, which would take the test run with it.
    const ProcessResult child =
        RunProgram("/proc/self/exe", {"--exit-child"}, {{"QT_QPA_PLATFORM", "offscreen"}});
    EXPECT_EQ(child.status, 0) << child.err;
    // An exact match: had the menu command returned, the child would also have printed "still
    // running".
    EXPECT_EQ(child.out, "window open\n");
}

// --- long comparisons, and who waits for whom ---

// --- what a screen reader is told ---

// Every named or editable thing under `widget` in the accessibility tree, as
// "role: name", in tree order; menus are walked into.
QStringList AccessibleTree(QObject* object)
{
    QStringList lines;
    // A std::function, because the lambda has to call itself for the children and a plain lambda
    // has no name for itself inside its body.
    const std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        if (node == nullptr)
            return;
        const QString name = node->text(QAccessible::Name);
        const QAccessible::Role role = node->role();
        // Nodes without a name are left out as mere containers, but editable ones are kept, so a
        // field that lost its name appears as a line ending in ": " for a test to find.
        if (!name.isEmpty() || role == QAccessible::EditableText)
            lines << QStringLiteral("%1: %2").arg(int(role)).arg(name);
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i));
    };
    // The query gives null for an object without accessibility support. walk returns at once for
    // null, and the list stays empty.
    walk(QAccessible::queryAccessibleInterface(object));
    return lines;
}

QString Line(QAccessible::Role role, const QString& name)
{
    // Must format exactly as AccessibleTree does, role number first, since the tests compare whole
    // lines.
    return QStringLiteral("%1: %2").arg(int(role)).arg(name);
}

// A FIFO whose writer sends a few bytes and then holds it open without a word,
// for ten seconds at most: a comparison of it waits in its read.
class SilentFifo
{
public:
    explicit SilentFifo(std::string path) : m_path(std::move(path))
    {
        // The FIFO is made before the thread starts, so the writer cannot find the path missing
        // and the test can name it as soon as the constructor returns.
        EXPECT_EQ(mkfifo(m_path.c_str(), 0600), 0);
        m_writer = std::thread([this] {
            int fd = -1;
            for (int i = 0; i < 1000 && fd < 0 && !m_release; ++i) {
                // With O_NONBLOCK, opening a FIFO for writing fails until a reader has it open. It
                // is retried every 10 ms, up to 1000 times, so the thread gives up after about ten
                // seconds. A blocking open could not be called off by m_release.
                fd = open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd < 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            if (fd < 0)
                return;
            // Three bytes fit into the pipe's buffer, so the write completes at once. The count is
            // kept merely because the compiler may warn about an ignored result.
            [[maybe_unused]] const ssize_t written = write(fd, "abc", 3);
            for (int i = 0; i < 1000 && !m_release; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // Closing the writer's end gives the reader its end of file, so a comparison that
            // nobody stopped still finishes.
            close(fd);
        });
    }
    ~SilentFifo()
    {
        // The flag goes up before the join. The other way round, the destructor would sit through
        // whatever is left of the ten seconds.
        m_release = true;
        m_writer.join();
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
    // Declared before the thread and so initialised before it. The thread itself starts in the
    // constructor's body, when all the members it uses exist.
    std::atomic<bool> m_release{false};
    std::thread m_writer;
};

// Counts the progress windows that show.
class ProgressWatch : public QObject
{
public:
    // A filter on the application object sees the events of the objects in its thread, so progress
    // windows are counted though the test has no pointer to them and they may be gone again by the
    // time it looks.
    ProgressWatch() { qApp->installEventFilter(this); }
    ~ProgressWatch() override { qApp->removeEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<CProgressDlg*>(watched) != nullptr)
            ++shown;
        // False lets the event go on to its receiver; true would swallow it and disturb the window
        // being watched.
        return false;
    }
};

bool WaitCursorOver(const QWidget* widget)
{
    // An override cursor applies to the whole application and comes before a widget's own, so both
    // are looked at. An override would show over the progress window too; a test that wants it on
    // the main window alone thus rules that way out.
    const QCursor* override = QApplication::overrideCursor();
    return (override != nullptr && override->shape() == Qt::WaitCursor) ||
           widget->cursor().shape() == Qt::WaitCursor;
}

TEST_F(MainWindow, ProgressShowsOnlyForASlowComparisonAndEachStopShowsNothing)
{
    TempDir dir;
    const std::string a = dir.Write("a", "abc"), b = dir.Write("b", "abc");
    Open();
    ProgressWatch watch;
    field1()->setText(QString::fromStdString(a));
    field2()->setText(QString::fromStdString(b));
    // The click returns when the comparison is over and its box has been recorded, so the results
    // can be read on the next line.
    QTest::mouseClick(button(IDC_COMPARE), Qt::LeftButton);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Files are identical.");
    EXPECT_EQ(watch.shown, 0) << "a quick comparison shows no progress";
    boxes.boxes.clear();

    // Three ways to stop: the Cancel button, Esc, and closing the window. Each is tried on a
    // comparison of its own.
    const std::function<void(CProgressDlg*)> stops[] = {
        [](CProgressDlg* p) {
            p->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        },
        [](CProgressDlg* p) { QTest::keyClick(p, Qt::Key_Escape); },
        [](CProgressDlg* p) { p->close(); },
    };
    for (std::size_t i = 0; i < std::size(stops); ++i) {
        // Both sides begin with "abc", so the FIFO's bytes settle nothing. The comparison has to
        // ask for more to learn whether the FIFO is longer, and there it waits.
        SilentFifo fifo(dir / ("fifo" + std::to_string(i)));
        // The blank in front names no file, so the trimmed name is used. The field is checked
        // afterwards to show that a stopped comparison leaves its text as it was.
        const QString name1 = QString::fromStdString(" " + fifo.path());
        field1()->setText(name1);
        // The starting values are those that fail the checks below, cursorOnProgress being true
        // for that reason, so a callback that did not get as far cannot pass unnoticed.
        bool seen = false, busyBar = false, above = false, cursorOnMain = false,
             cursorOnProgress = true;
        QStringList readOut;
        QString title;
        QElapsedTimer stopped;
        // Queued before the click because the click blocks until the comparison ends; the callback
        // runs in the event loop that turns while the comparison waits.
        QTimer::singleShot(0, [&] {
            // Runs while the comparison waits on the FIFO.
            CProgressDlg* progress = nullptr;
            seen = Eventually([&] {
                progress = window().findChild<CProgressDlg*>();
                return progress != nullptr && progress->isVisible();
            });
            if (!seen)
                return;
            title = progress->windowTitle();
            // A QProgressBar whose maximum is 0 shows a busy animation instead of a share done.
            busyBar = progress->Bar()->maximum() == 0; // a FIFO has no size
            above = progress->parentWidget() == &window();
            cursorOnMain = WaitCursorOver(&window());
            cursorOnProgress = WaitCursorOver(progress);
            readOut = AccessibleTree(progress);
            // Started just before the stop and read after the click returns, so it measures how
            // long the comparison took to end once it was told to.
            stopped.start();
            stops[i](progress);
        });
        QTest::mouseClick(button(IDC_COMPARE), Qt::LeftButton);
        ASSERT_TRUE(seen) << i;
        EXPECT_EQ(title, "Comparing Files");
        // The FIFO's writer would have kept the read waiting for ten seconds.
        EXPECT_LT(stopped.elapsed(), 5000) << i;
        EXPECT_TRUE(busyBar) << i;
        EXPECT_TRUE(above) << i;
        EXPECT_TRUE(cursorOnMain) << i;
        EXPECT_FALSE(cursorOnProgress) << i;
        // A screen reader hears the bar, what has been read so far, and Cancel.
        EXPECT_TRUE(readOut.filter(Line(QAccessible::ProgressBar, "Comparison progress")).size() ==
                        1 &&
                    readOut.filter(QRegularExpression("read$")).size() >= 1 &&
                    readOut.contains(Line(QAccessible::Button, "Cancel")))
            << qPrintable(readOut.join('\n'));
        // The streamed part is evaluated when the check fails, which is when there is a first box
        // to print.
        EXPECT_TRUE(boxes.boxes.empty()) << i << ": " << boxes.boxes[0].text;
        EXPECT_EQ(field1()->text(), name1);
        EXPECT_EQ(field2()->text(), QString::fromStdString(b));
        EXPECT_EQ(window().findChild<CProgressDlg*>(), nullptr) << "closed with the comparison";
        EXPECT_FALSE(WaitCursorOver(&window()));
    }
    // The window takes input again.
    QTest::mouseClick(button(IDC_CLEAR), Qt::LeftButton);
    EXPECT_EQ(field1()->text(), "");
}

// File names on Linux are bytes and need not be UTF-8, so the way into a QString and back has to
// lose nothing. Among the samples are a lone Latin-1 byte, a sequence cut after two of its three
// bytes, ED B2 80, which would decode to the surrogate U+DC80, and C0 AF, an overlong form of the
// slash.
TEST(Names, EveryByteComesBackAndValidTextReadsAsItIs)
{
    const std::string names[] = {
        "plain.bin",
        "caf\xC3\xA9 \xE2\x9C\x93.bin",
        "caf\xE9.bin",
        "\xFF\xFE\x80",
        "\xED\xB2\x80 looks like a surrogate",
        "\xF0\x9F\x98\x80 four bytes",
        "cut \xE2\x9C",
        "overlong \xC0\xAF",
    };
    for (const std::string& name : names)
        EXPECT_EQ(EncodeName(DecodeName(name)), name) << testing::PrintToString(name);
    EXPECT_EQ(DecodeName("caf\xC3\xA9"), QStringLiteral(u"caf\u00E9"));
    // Three letters and one invalid byte give four code units: the byte takes one place of its own
    // and does not swallow its neighbours.
    EXPECT_EQ(DecodeName("caf\xE9").size(), 4);
}

// The same Latin-1 name comes in by the command line, after an edit, and by a drop. If a byte
// changed on the way, the engine would not find the file and the verdict would be an error. Boxes
// are not cleared between, so their count runs from 1 to 3.
TEST_F(MainWindow, NamesThatAreNotUtf8ReachTheEngineByteForByte)
{
    TempDir dir;
    const std::string latin1 = dir.Write("caf\xE9.bin", "same");
    const std::string other = dir.Write("b.bin", "same");
    // From the command line.
    Open({latin1.c_str(), other.c_str()});
    QTest::mouseClick(button(IDC_COMPARE), Qt::LeftButton);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Files are identical.");
    // Edited where the name is valid: the rest stays.
    field1()->setCursorPosition(0);
    // Typing a blank and deleting it leaves the text equal but sends it through the line edit's
    // own editing, where a character it does not take for valid might be altered or dropped.
    field1()->insert(QStringLiteral(" "));
    field1()->setCursorPosition(0);
    field1()->del();
    QTest::mouseClick(button(IDC_COMPARE), Qt::LeftButton);
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[1].text, "Files are identical.");
    // Dropped, as a file manager names it.
    field1()->clear();
    // Percent-encoding works on the bytes, so E9 becomes %E9 and the URL is plain ASCII. Slashes
    // are left out of it because they separate the path's parts.
    const QString url = QStringLiteral("file://") +
                        QString::fromLatin1(QByteArray(latin1.c_str()).toPercentEncoding("/"));
    EXPECT_EQ(Drop(QList<QUrl>{QUrl(url)}), Qt::CopyAction);
    QTest::mouseClick(button(IDC_COMPARE), Qt::LeftButton);
    ASSERT_EQ(boxes.boxes.size(), 3u);
    EXPECT_EQ(boxes.boxes[2].text, "Files are identical.");
}

// Declared early for the tests that stand before its definition.
CMessageBox::Window* VisibleBox();

TEST_F(MainWindow, AComparisonWaitingForAWriterStopsAndTheWindowIsBack)
{
    // A FIFO nobody writes to: the open and the first read would wait for
    // ever. Esc on the busy main window stops it before the progress window
    // shows (a click there first moves no focus); then Cancel on the
    // progress window; then a comparison of two files runs as ever.
    TempDir dir;
    const std::string fifo = dir / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string a = dir.Write("a", "same"), b = dir.Write("b", "same");
    Open();
    ProgressWatch watch;
    field1()->setText(QString::fromStdString(a));
    field2()->setText(QString::fromStdString(fifo));
    bool focusStayed = false;
    // After 100 ms the comparison is under way and the progress window has not come up yet; the
    // count of 0 below checks the latter. The Esc therefore has to be taken by the busy main
    // window itself.
    QTimer::singleShot(100, [&] {
        // The focus before and after is compared inside the callback, while the window is busy.
        // After the comparison it could have moved for other reasons.
        QWidget* before = QApplication::focusWidget();
        QTest::mouseClick(field1(), Qt::LeftButton);
        focusStayed = QApplication::focusWidget() == before;
        QTest::keyClick(&window(), Qt::Key_Escape);
    });
    QTest::mouseClick(button(IDC_COMPARE), Qt::LeftButton);
    EXPECT_TRUE(focusStayed) << "a click on the busy window moved the focus";
    EXPECT_EQ(watch.shown, 0);
    EXPECT_TRUE(boxes.boxes.empty());

    bool seen = false;
    // The same two names again. This time the callback waits for the progress window, so the stop
    // comes by the other way.
    QTimer::singleShot(0, [&] {
        CProgressDlg* progress = nullptr;
        seen = Eventually([&] {
            progress = window().findChild<CProgressDlg*>();
            return progress != nullptr && progress->isVisible();
        });
        if (seen)
            QTest::keyClick(progress, Qt::Key_Escape);
    });
    QTest::mouseClick(button(IDC_COMPARE), Qt::LeftButton);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(boxes.boxes.empty());

    // An ordinary comparison at the end shows that neither of the two stopped ones is still
    // holding anything up.
    field2()->setText(QString::fromStdString(b));
    QTest::mouseClick(button(IDC_COMPARE), Qt::LeftButton);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Files are identical.");
}

// A long run without blanks gives a label no place to break, and unaided it would ask for a window
// as wide as its text. One name is a path of 301 characters, the other is 31,902 long, so the
// height has to be held within the screen as well.
TEST(Boxes, LongNamesWrapWithinTheScreenAndKeepTheirText)
{
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    const std::string longPath = "/" + std::string(300, 'p');
    const std::string hugeName = std::string(31902, 'n');
    for (const std::string& name : {longPath, hugeName}) {
        const QString text = QString::fromStdString("File not found:\n" + name);
        const CMessageBox message(BoxRequest(text.toStdString(), "korvello", MB_ICONERROR));
        CMessageBox::Window& box = QtWindow(message);
        box.show();
        EXPECT_LE(box.frameGeometry().width(), screen.width()) << name.size();
        EXPECT_LE(box.frameGeometry().height(), screen.height()) << name.size();
        EXPECT_EQ(box.Text(), text);
        // None of it is cut off at the side: its lines break where they must.
        const auto* label = box.findChild<QLabel*>("text");
        ASSERT_NE(label, nullptr);
        // A label's minimum width is that of its longest unbreakable run. If this fits the parent,
        // no part of the text can stick out at the side.
        EXPECT_LE(label->minimumSizeHint().width(), label->parentWidget()->width()) << name.size();
        // What shows is the same text, with room to break the line.
        EXPECT_EQ(BreakableText(text).remove(QChar(0x200B)), text);
    }
}

TEST(Boxes, EachKindShowsItsIcon)
{
    const struct
    {
        unsigned type;
        QStyle::StandardPixmap icon;
    } kinds[] = {
        {MB_ICONERROR, QStyle::SP_MessageBoxCritical},
        {MB_ICONWARNING, QStyle::SP_MessageBoxWarning},
        {MB_ICONINFORMATION, QStyle::SP_MessageBoxInformation},
        {MB_OK, QStyle::SP_MessageBoxWarning},
    };
    for (const auto& kind : kinds) {
        const CMessageBox message(BoxRequest("text", "korvello", kind.type));
        CMessageBox::Window& box = QtWindow(message);
        QImage shown;
        // The icon is the label that has a pixmap; the text's label has none.
        for (const QLabel* label : box.findChildren<QLabel*>()) {
            if (!label->pixmap().isNull())
                shown = label->pixmap().toImage();
        }
        ASSERT_FALSE(shown.isNull()) << kind.type;
        const QIcon icon = box.style()->standardIcon(kind.icon, nullptr, &box);
        EXPECT_EQ(shown, icon.pixmap(shown.size()).toImage()) << kind.type;
        // Checked against the other icons too, because a style that drew all of them alike would
        // make the equality above prove nothing.
        for (const QStyle::StandardPixmap other :
             {QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxWarning,
              QStyle::SP_MessageBoxInformation}) {
            if (other != kind.icon) {
                EXPECT_NE(
                    shown,
                    box.style()->standardIcon(other, nullptr, &box).pixmap(shown.size()).toImage())
                    << kind.type;
            }
        }
    }
}

TEST(Boxes, EnterAnswersOkWithTheDetailsOpenOrClosed)
{
    // Whatever the platform's theme puts first or focuses, OK is the default.
    for (const bool open : {false, true}) {
        const CMessageBox message(
            BoxRequest("Files are different.", "korvello", MB_ICONWARNING, "details"));
        CMessageBox::Window& box = QtWindow(message);
        bool closed = false;
        // exec() blocks, so the key is sent from its event loop. It goes to whatever has the
        // focus, as a real key would, and to the box itself when nothing has.
        QTimer::singleShot(0, [&] {
            if (open)
                box.DetailsButton()->click();
            QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget()
                                                                   : static_cast<QWidget*>(&box),
                            Qt::Key_Return);
            // Noted before done(0), which hides the box as well. That call merely lets exec()
            // return when Enter did not close it, and it leaves a result other than Accepted.
            closed = !box.isVisible();
            if (!closed)
                box.done(0);
        });
        box.exec();
        EXPECT_TRUE(closed) << (open ? "with the details open" : "with the details closed");
        EXPECT_EQ(box.result(), QDialog::Accepted);
    }
}

// The details' lines show whole, none wrapped, however long (a
// translation's run longer than the English).
TEST(Boxes, DetailsLinesShowWhole)
{
    // The translated lines are longer than the English one, which is what the width has to allow
    // for. The blank line and the two sizes complete the details as blocks of their own.
    for (const char* first :
         {"The files first differ at byte 1,234,567 (offset 0x12D686).",
          "Die Dateien unterscheiden sich erstmals bei Byte 1.234.567 (Offset 0x12D686).",
          "Les fichiers diffèrent pour la première fois à l'octet 1 234 567 (décalage "
          "0x12D686)."}) {
        const std::string details = std::string(first) + "\n\nFile 1: 17 bytes\nFile 2: 17 bytes";
        const CMessageBox message(
            BoxRequest("Files are different.", "korvello", MB_ICONWARNING, details));
        CMessageBox::Window& box = QtWindow(message);
        // Starts at -1, so the check for 0 also fails if the callback never got to count.
        int wrapped = -1;
        QTimer::singleShot(0, [&] {
            box.DetailsButton()->click();
            // Opening the details changes the layout. The pending events are handled first, so the
            // lines are counted at the width that the user gets.
            QApplication::processEvents();
            const QTextDocument* document = box.findChild<QPlainTextEdit*>()->document();
            wrapped = 0;
            // A block is one line of the source text, and its layout has more than one line when
            // that text was wrapped.
            for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
                wrapped += block.layout()->lineCount() > 1 ? 1 : 0;
            box.done(0);
        });
        box.exec();
        EXPECT_EQ(wrapped, 0) << first;
    }
}

// Enter presses the button that has the focus, whether Tab or a click put it
// there: on "Show Details..." it shows the details and on "Hide Details" it
// hides them, the focus staying on that button and the box open; on OK it
// closes the box. Esc closes it wherever the focus is. Keys go to the box's
// window, and from there to what has the focus, as the keyboard's do.
TEST(Boxes, EnterPressesTheFocusedButton)
{
    const struct
    {
        const char* how;
        bool onOk; // Tab to OK first
        Qt::Key key;
        int result;
    } closes[] = {{"Enter on OK", true, Qt::Key_Return, QDialog::Accepted},
                  {"Esc", false, Qt::Key_Escape, QDialog::Rejected}};
    for (const auto& close : closes) {
        const CMessageBox message(BoxRequest("Files are different.", "korvello", MB_ICONWARNING,
                                             "First difference at byte 3."));
        CMessageBox::Window& box = QtWindow(message);
        QPushButton* const button = box.DetailsButton();
        const auto* details = box.findChild<QPlainTextEdit*>();
        ASSERT_NE(button, nullptr);
        ASSERT_NE(details, nullptr);
        // Sent to the native window rather than to a widget, so Qt routes the key to the focus
        // itself. Sent to the button directly, it would pass even if the focus were elsewhere.
        auto press = [&](Qt::Key key) { QTest::keyClick(box.windowHandle(), key); };
        auto tabTo = [&](QWidget* target) {
            // Eight Tabs at most, so a target that cannot be reached ends in a failed check and
            // not in an endless loop.
            for (int i = 0; i < 8 && box.focusWidget() != target; ++i)
                press(Qt::Key_Tab);
            return box.focusWidget() == target;
        };
        // Enter, and whether the box is still there with the details `shown`
        // and the focus on the button.
        auto enter = [&](bool shown) {
            press(Qt::Key_Return);
            EXPECT_EQ(button->text().toStdString(), shown ? "Hide Details" : "Show Details...");
            return box.isVisible() && details->isVisible() == shown && box.focusWidget() == button;
        };
        bool closed = false;
        // A lambda of its own, because a failed ASSERT returns from the function it stands in. It
        // leaves drive alone, and the callback that called it can still close the box.
        auto drive = [&] {
            ASSERT_TRUE(tabTo(button));
            ASSERT_TRUE(enter(true)) << "Enter on Show Details...";
            ASSERT_TRUE(enter(false)) << "Enter on Hide Details";
            // A click, as the mouse makes it, and then Enter.
            QTest::mouseClick(box.windowHandle(), Qt::LeftButton, {},
                              button->mapTo(&box, button->rect().center()));
            ASSERT_TRUE(details->isVisible()) << "click";
            ASSERT_EQ(box.focusWidget(), button) << "click";
            ASSERT_TRUE(enter(false)) << "Enter on Hide Details after a click";
            if (close.onOk) {
                ASSERT_TRUE(tabTo(box.OkButton()));
            }
            press(close.key);
            closed = !box.isVisible();
        };
        QTimer::singleShot(0, [&] {
            drive();
            // -1 is neither Accepted nor Rejected, so a box that had to be closed here also fails
            // the check of its result.
            if (box.isVisible())
                box.done(-1); // let the test go on
        });
        box.exec();
        EXPECT_TRUE(closed) << close.how;
        EXPECT_EQ(box.result(), close.result) << close.how;
    }
}

// With the main window always on top, a box without the same flag could end up hidden behind it.
// The box needs the main window as its parent too, even when it is ownerless and does not block
// it.
TEST_F(MainWindow, EveryBoxStaysAboveTheMainWindowAndEnterClosesIt)
{
    Open();
    Choose(ID_VIEW_ALWAYSONTOP);
    for (const bool owned : {true, false}) {
        bool above = false, onTop = false, okFocused = false, closed = false;
        QTimer::singleShot(0, [&] {
            CMessageBox::Window* box = VisibleBox();
            ASSERT_NE(box, nullptr);
            above = box->parentWidget() == &window();
            onTop = box->windowFlags() & Qt::WindowStaysOnTopHint;
            // Focus and default are two things in Qt: the default button takes Enter when no other
            // button has the focus. OK must have both when the box opens, though this one has a
            // details button as well.
            okFocused = box->focusWidget() == box->OkButton() && box->OkButton()->isDefault();
            QTest::keyClick(box, Qt::Key_Return);
            closed = !box->isVisible();
        });
        ProgramBoxes().Show(
            BoxRequest("Files are different.", "korvello", MB_ICONWARNING, "details", owned));
        EXPECT_TRUE(above) << owned;
        EXPECT_TRUE(onTop) << owned;
        EXPECT_TRUE(okFocused) << owned;
        EXPECT_TRUE(closed) << owned << ": Enter did not close the box";
    }
}

CMessageBox::Window* VisibleBox()
{
    // Qt lists hidden top-level windows too, so a box that was answered but not yet destroyed has
    // to be passed over. If two were visible, the first in Qt's list would be returned.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = dynamic_cast<CMessageBox::Window*>(w); box != nullptr && box->isVisible())
            return box;
    }
    return nullptr;
}

// Starts as true, the failing value, so the test also notices when the file dialog's answer was
// never asked for.
bool g_waitCursorOverFileDialog = true;
std::string AnswerNoticingTheCursor()
{
    // Reached through the registered main window, because this plain function has no access to the
    // fixture. It needs an open window, which Open provides.
    QWidget* main = &QtWindow(*AfxGetMainWnd());
    g_waitCursorOverFileDialog = WaitCursorOver(main);
    return "/chosen";
}

TEST_F(MainWindow, NoWaitCursorWhileABoxOrTheFileDialogAsks)
{
    TempDir dir;
    // "same" and "sane" differ in their third letter, and the details count from 1, so they speak
    // of byte 3.
    const std::string a = dir.Write("a", "same"), c = dir.Write("c", "sane");
    Open();
    CFileDialog::SetAnswerForTesting(AnswerNoticingTheCursor);
    QTest::mouseClick(button(IDC_BROWSE1), Qt::LeftButton);
    EXPECT_EQ(field1()->text(), "/chosen");
    EXPECT_FALSE(g_waitCursorOverFileDialog);

    // The engine's boxes as the GUI module shows them: real boxes, shown by
    // the windows' thread.
    const ScopedPresenter realBoxes(ProgramBoxes());
    field1()->setText(QString::fromStdString(a));
    field2()->setText(QString::fromStdString(c));
    QString text, details;
    QStringList readOut;
    bool cursorOnMain = true, cursorOnBox = true, onGuiThread = false;
    // A repeating timer, since the time at which the box appears is not known. It stops itself
    // once it has found one, so the box is read and answered once.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        CMessageBox::Window* box = VisibleBox();
        if (box == nullptr)
            return;
        poll.stop();
        text = box->Text();
        details = box->Details();
        readOut = AccessibleTree(box);
        // A comparison may report from another thread, but widgets may be used in the GUI thread
        // alone, so the box has to belong to that one.
        onGuiThread = box->thread() == qApp->thread();
        cursorOnMain = WaitCursorOver(&window());
        cursorOnBox = WaitCursorOver(box);
        box->OkButton()->click();
    });
    poll.start(10);
    QTest::mouseClick(button(IDC_COMPARE), Qt::LeftButton);
    EXPECT_EQ(text, "Files are different.");
    EXPECT_TRUE(details.contains("byte 3")) << details.toStdString();
    EXPECT_TRUE(readOut.contains(Line(QAccessible::StaticText, "Files are different.")))
        << qPrintable(readOut.join('\n'));
    EXPECT_TRUE(onGuiThread);
    EXPECT_FALSE(cursorOnMain);
    EXPECT_FALSE(cursorOnBox);
}

// The visible window of the program's own dialogs with this title, or null.
CDialog::Window* VisibleDialogTitled(const QString& title)
{
    // The title is matched as shown, and hidden windows are passed over, so a dialog that was just
    // closed is not taken for an open one.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* dialog = dynamic_cast<CDialog::Window*>(w);
            dialog != nullptr && dialog->isVisible() && dialog->windowTitle() == title)
            return dialog;
    }
    return nullptr;
}

// What the user meets, step by step, polled while the comparison runs: each
// step returns true once it has done its part.
void RunSteps(std::vector<std::function<bool()>> steps, const std::function<void()>& start)
{
    std::size_t next = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (next < steps.size() && steps[next]())
            ++next;
        if (next == steps.size())
            poll.stop();
    });
    poll.start(10);
    start();
    // If start() came back early, the number names the first step that was not reached, counted
    // from 0.
    EXPECT_EQ(next, steps.size()) << "stopped before step " << next;
}

// Index 4 is byte 5 at offset 0x4, and index 50000 is offset 0xC350: two differing bytes in two
// ranges. The four bytes of "more" have nothing to be compared with, so the total stays at
// 100,000. The steps go from the verdict to the list of differences and back to the verdict.
TEST_F(MainWindow, FindAllDifferencesShowsThemAndThenTheVerdictAgain)
{
    TempDir dir;
    std::string one(100000, 'x');
    std::string two = one;
    two[4] = 'y';
    two[50000] = 'z';
    const std::string a = dir.Write("a", one), b = dir.Write("b", two + "more");
    Open();
    const ScopedPresenter realBoxes(ProgramBoxes());
    field1()->setText(QString::fromStdString(a));
    field2()->setText(QString::fromStdString(b));
    QString command, summary, list, picture, copied, detailsAgain;
    bool commandHiddenAtFirst = false, detailsOpenAgain = false, ownedByTheWindow = false;
    std::vector<std::uint8_t> cells;
    // Emptied first, so the text found later can have come from the Copy button alone.
    QApplication::clipboard()->clear();
    RunSteps(
        {[&] {
             CMessageBox::Window* box = VisibleBox();
             if (box == nullptr)
                 return false;
             commandHiddenAtFirst =
                 box->CommandButton() != nullptr && !box->CommandButton()->isVisible();
             // The command is hidden until the details are open, so this click has to come before
             // the one on the command.
             box->DetailsButton()->click();
             command = box->CommandButton()->text();
             box->CommandButton()->click();
             return true;
         },
         [&] {
             CDialog::Window* found = VisibleDialogTitled("Differences");
             if (found == nullptr)
                 return false;
             ownedByTheWindow = found->parentWidget() == &window();
             summary = qobject_cast<QLabel*>(found->GetDlgItem(IDC_DIFF_SUMMARY))->text();
             list = qobject_cast<QPlainTextEdit*>(found->GetDlgItem(IDC_DIFF_LIST))->toPlainText();
             auto* strip = dynamic_cast<StripWidget*>(found->GetDlgItem(IDC_DIFF_STRIP));
             cells = strip->Cells();
             picture = strip->accessibleDescription();
             // Copied and read before the dialog is closed, since its controls may not be used
             // after that.
             qobject_cast<QPushButton*>(found->GetDlgItem(IDC_DIFF_COPY))->click();
             copied = QApplication::clipboard()->text();
             qobject_cast<QPushButton*>(found->GetDlgItem(IDCANCEL))->click();
             return true;
         },
         [&] {
             CMessageBox::Window* box = VisibleBox();
             if (box == nullptr)
                 return false;
             // This is the box that comes back after the search. It has to have its details open
             // without another click, because the user left it that way.
             detailsAgain = box->Details();
             detailsOpenAgain = box->findChild<QPlainTextEdit*>()->isVisible();
             box->OkButton()->click();
             return true;
         }},
        [&] { QTest::mouseClick(button(IDC_COMPARE), Qt::LeftButton); });

    EXPECT_TRUE(commandHiddenAtFirst) << "the command shows with the details";
    EXPECT_EQ(command, "Find All Differences");
    EXPECT_TRUE(ownedByTheWindow);
    EXPECT_TRUE(summary.startsWith("Differing bytes: 2 of 100,000 compared"))
        << qPrintable(summary);
    EXPECT_TRUE(summary.contains("Ranges: 2")) << qPrintable(summary);
    EXPECT_TRUE(list.contains("5") && list.contains("0x4") && list.contains("0xC350"))
        << qPrintable(list);
    ASSERT_EQ(cells.size(), 256u);
    EXPECT_EQ(cells.front(), 1) << "the first bytes differ";
    // The four extra bytes are a tiny part of the 100,004, yet the last of the 256 cells has to
    // carry their mark and not that of equal bytes.
    EXPECT_EQ(cells.back(), 2) << "the last bytes are the longer file's alone";
    EXPECT_FALSE(picture.isEmpty());
    EXPECT_TRUE(copied.contains(summary.section('\n', 0, 0)) && copied.contains("0xC350"))
        << qPrintable(copied);
    EXPECT_TRUE(detailsOpenAgain);
    EXPECT_TRUE(detailsAgain.contains("byte 5")) << qPrintable(detailsAgain);
    EXPECT_FALSE(WaitCursorOver(&window()));
}

// A search that waits on a pipe stops from its progress window, and the
// verdict is back, as it was.
TEST_F(MainWindow, AStoppedSearchShowsTheVerdictAgain)
{
    TempDir dir;
    SilentFifo fifo(dir / "fifo");
    // The third byte differs from the FIFO's "abc", so the verdict comes at once without waiting
    // for more. The search for all differences must read on, and that is where it waits.
    const std::string b = dir.Write("b", "abd and more");
    Open();
    const ScopedPresenter realBoxes(ProgramBoxes());
    field1()->setText(QString::fromStdString(fifo.path()));
    field2()->setText(QString::fromStdString(b));
    QString first, again;
    int boxesShown = 0;
    QElapsedTimer stopped;
    // Three steps: ask for the search from the first box, cancel it in the progress window, and
    // answer the verdict that returns. The count of boxes shows that the stop brought up no
    // message of its own.
    RunSteps(
        {[&] {
             CMessageBox::Window* box = VisibleBox();
             if (box == nullptr)
                 return false;
             ++boxesShown;
             first = box->Text();
             box->DetailsButton()->click();
             box->CommandButton()->click();
             return true;
         },
         [&] {
             auto* progress = window().findChild<CProgressDlg*>();
             if (progress == nullptr || !progress->isVisible())
                 return false;
             stopped.start();
             progress->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
             return true;
         },
         [&] {
             CMessageBox::Window* box = VisibleBox();
             if (box == nullptr)
                 return false;
             ++boxesShown;
             again = box->Text();
             box->OkButton()->click();
             return true;
         }},
        [&] { QTest::mouseClick(button(IDC_COMPARE), Qt::LeftButton); });
    EXPECT_EQ(first, "Files are different.");
    EXPECT_EQ(again, first);
    EXPECT_EQ(boxesShown, 2);
    EXPECT_LT(stopped.elapsed(), 5000) << "the pipe's writer would have held the read longer";
    EXPECT_EQ(window().findChild<CProgressDlg*>(), nullptr);
    EXPECT_EQ(VisibleDialogTitled("Differences"), nullptr);
}

TEST_F(MainWindow, AnOwnerlessBoxAnswersAboveTheRunningMainWindow)
{
    // A dialog of the test's own, run by DoModal as in the program, instead of the one Open
    // creates without an event loop of its own. The fixture's TearDown still clears the
    // registration.
    CCompareDlg main(MainWindowStart{});
    SetMainWindow(&main);
    bool free = false, onTop = false, answered = false, hasIcon = false;
    // Two timers, one inside the other. The outer fires in the main window's loop and shows the
    // box, which blocks; the inner, queued just before, then fires in the box's loop and answers
    // it.
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] {
            CMessageBox::Window* box = VisibleBox();
            ASSERT_NE(box, nullptr);
            free = QApplication::activeModalWidget() == nullptr;
            hasIcon = !box->windowIcon().isNull();
            // Activation depends on the platform and may take a moment, so it is waited for and
            // not read once.
            onTop = Eventually([&] { return QApplication::activeWindow() == box; });
            QTest::mouseClick(box->OkButton(), Qt::LeftButton);
            if (!Eventually([&] { return !box->isVisible(); }))
                box->done(0); // did not answer: let the test end
        });
        ProgramBoxes().Show(
            BoxRequest("Error 2 opening document", "Korvello Documentation", MB_ICONWARNING));
        // Read after the box is gone and before EndDialog, which closes the window. EndDialog is
        // also what lets DoModal return and the test finish.
        answered = QtWindow(main).isVisible();
        main.EndDialog(IDCANCEL);
    });
    main.DoModal();
    EXPECT_TRUE(free);
    EXPECT_TRUE(onTop);
    EXPECT_TRUE(answered);
    EXPECT_TRUE(hasIcon) << "the application's icon, not a generic one";
}

// The text that labels a field: just above it from the same left edge, or
// before it on its line, the nearest; touching counts.
// The widest line of a control's text as it shows, mnemonic marks and
// markup aside.
int TextWidth(const QWidget& widget, QString text)
{
    // Line breaks are turned into newlines before the other tags are removed; the other way round,
    // two lines would be measured as one.
    text.replace(QRegularExpression("<br>"), "\n");
    text.remove(QRegularExpression("<[^>]*>"));
    // A double ampersand shows as one and a single one marks the mnemonic. The doubles are parked
    // as \x01 while the singles are removed, so "A && &B" becomes "A & B".
    text.replace("&&", "\x01").remove('&').replace("\x01", "&");
    text.replace("&amp;", "&");
    int widest = 0;
    // Lines are measured one by one, because the control has to be as wide as its longest line and
    // not as all of them together.
    for (const QString& line : text.split('\n'))
        widest = std::max(widest, widget.fontMetrics().horizontalAdvance(line));
    return widest;
}

// Every label, button and check box of the windows built from templates
// shows its whole text, in whatever language the run has (English by
// default; the suite runs this in each language, at 96 and 192 DPI).
TEST(Translations, EveryTextFitsItsControl)
{
    CCompareDlg main(MainWindowStart{});
    // Registered before the other dialogs are built, so that they find a main window. It is taken
    // out again at the end of the test, before the local dialog is destroyed.
    SetMainWindow(&main);
    CAboutDlg about;
    CDifferencesReport report;
    // An empty summary is enough: the fixed texts of the dialog are what is measured, and those do
    // not come from the report.
    report.TakeSummary({});
    CDifferencesDlg differences(report);
    for (CDialog* dialog : std::initializer_list<CDialog*>{&main, &about, &differences}) {
        CDialog::Window& window = QtWindow(*dialog);
        ASSERT_TRUE(window.Create());
        SCOPED_TRACE(window.windowTitle().toStdString());
        for (QWidget* control : window.findChildren<QWidget*>()) {
            int needed = 0;
            QString text;
            if (auto* label = qobject_cast<QLabel*>(control); label != nullptr) {
                text = label->text();
                if (label->wordWrap()) {
                    // A label that wraps always fits in width, so what counts is whether the
                    // height it needs at its own width is there.
                    EXPECT_LE(label->heightForWidth(label->width()), label->height())
                        << text.toStdString();
                    continue;
                }
                needed = TextWidth(*label, text);
            } else if (auto* box = qobject_cast<QCheckBox*>(control); box != nullptr) {
                text = box->text();
                // A check box needs room for its mark and for the gap before the text. Both sizes
                // come from the style in use.
                needed = TextWidth(*box, text) +
                         box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
                         box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
            } else if (auto* button = qobject_cast<QPushButton*>(control); button != nullptr) {
                text = button->text();
                // The frame's and the focus mark's room on either side.
                needed = TextWidth(*button, text) +
                         2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
            } else {
                continue;
            }
            EXPECT_LE(needed, control->width()) << text.toStdString();
        }
        // Hidden before the next dialog is created, so one window at a time is on screen.
        window.hide();
    }
    SetMainWindow(nullptr);
}

TEST(LabelOf, IsTheNearestTextAboveOrBefore)
{
    // The field spans 10 to 110 across and 20 to 32 down, reading each box as left, top, width and
    // height. A text above must start at 10 and end at 20 or higher; a text before must end at 10
    // or further left.
    const ControlBox field = {10, 20, 100, 12};
    struct
    {
        // Edges first: top 12 and height 8 end at 20 and count, while top 13 ends at 21 and
        // overlaps. A text before the field that is 10 wide touches and counts, one 11 wide does
        // not. A top of 32 lies at the field's lower edge and is off its line.
        std::vector<ControlBox> texts;
        // The index of the expected label among the texts, or -1 for none. With two candidates the
        // smaller gap wins: 8 above against 1 before gives the text before, and 2 above against 5
        // before gives the text above.
        int label;
    } cases[] = {
        {{}, -1},
        {{{10, 10, 40, 8}}, 0},
        {{{10, 12, 40, 8}}, 0},
        {{{11, 10, 40, 8}}, -1},
        {{{10, 13, 40, 8}}, -1},
        {{{10, 40, 40, 8}}, -1},
        {{{0, 22, 8, 8}}, 0},
        {{{0, 22, 10, 8}}, 0},
        {{{0, 22, 11, 8}}, -1},
        {{{0, 32, 8, 8}}, -1},
        {{{10, 0, 40, 8}, {10, 10, 40, 8}}, 1},
        {{{10, 4, 40, 8}, {0, 22, 9, 8}}, 1},
        {{{10, 10, 40, 8}, {0, 22, 5, 8}}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LabelOf(c.texts, field), c.label) << "case " << &c - cases;
}

TEST_F(MainWindow, EveryControlHasItsNameAndRole)
{
    Open();
    const QStringList tree = AccessibleTree(&window());
    // The names "File 1" and "File 2" are expected twice, once for the label and once for the
    // field that takes its name from it. The browse buttons need names of their own, since both
    // show the same three dots.
    for (const QString& expected : {
             Line(QAccessible::Button, "Compare"),
             Line(QAccessible::EditableText, "File 1"),
             Line(QAccessible::EditableText, "File 2"),
             Line(QAccessible::Button, "Clear"),
             Line(QAccessible::StaticText, "File 1"),
             Line(QAccessible::StaticText, "File 2"),
             Line(QAccessible::Button, "Browse for File 1"),
             Line(QAccessible::Button, "Browse for File 2"),
             Line(QAccessible::MenuItem, "File"),
             Line(QAccessible::MenuItem, "Select File 1..."),
             Line(QAccessible::MenuItem, "Select File 2..."),
             Line(QAccessible::MenuItem, "Exit"),
             Line(QAccessible::MenuItem, "View"),
             Line(QAccessible::MenuItem, "Always On Top"),
             Line(QAccessible::MenuItem, "Center To Screen"),
             Line(QAccessible::MenuItem, "Help"),
             Line(QAccessible::MenuItem, "Documentation"),
             Line(QAccessible::MenuItem, "About"),
         })
        EXPECT_TRUE(tree.contains(expected)) << qPrintable(expected) << "\n"
                                             << qPrintable(tree.join('\n'));
    // Nothing is left unnamed or named by its looks.
    for (const QString& line : tree) {
        // Three signs of a missing name: nothing after the role, the dots that the button shows,
        // or a mnemonic's ampersand left in the text.
        EXPECT_FALSE(line.endsWith(": ") || line.endsWith(": ...") || line.contains('&'))
            << qPrintable(line);
    }
    // The texts on screen stay as they were.
    EXPECT_EQ(button(IDC_BROWSE1)->text(), "...");
}

// --- the About box ---

class About : public testing::Test
{
protected:
    // The resource module is a global that two of these tests replace. It is put back after each
    // test, also after one that ended in a failure.
    void TearDown() override { AfxSetResourceHandle(&kKorvelloResources); }

    static std::pair<QLabel*, QLabel*> Texts(CAboutDlg& box)
    {
        return {qobject_cast<QLabel*>(QtWindow(box).GetDlgItem(IDC_VERSION_TEXT)),
                qobject_cast<QLabel*>(QtWindow(box).GetDlgItem(IDC_COPYRIGHT_TEXT))};
    }
};

TEST_F(About, ShowsTheVersionResourceEachTimeItOpens)
{
    // Opened twice, so that text which was used up or altered by the first opening would be
    // noticed.
    for (int opening = 0; opening < 2; ++opening) {
        CAboutDlg box;
        ASSERT_TRUE(QtWindow(box).Create());
        const auto [version, copyright] = Texts(box);
        EXPECT_EQ(version->text(), "Korvello Version 1.0.0.0");
        EXPECT_EQ(version->textFormat(), Qt::PlainText);
        EXPECT_EQ(
            copyright->text(),
            QString::fromUtf8("\xC2\xA9 2026 Korvello Project<br>Released under the MIT License."));
        EXPECT_EQ(QtWindow(box).windowTitle(), "About Korvello");
        const auto* ok = qobject_cast<QPushButton*>(QtWindow(box).GetDlgItem(IDOK));
        EXPECT_TRUE(ok->isDefault());
        QtWindow(box).activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&QtWindow(box)));
        EXPECT_EQ(QApplication::focusWidget(), ok);
    }
}

TEST_F(About, AmpersandsAndMissingNames)
{
    AfxSetResourceHandle(&kFixture_ampersand);
    {
        CAboutDlg box;
        ASSERT_TRUE(QtWindow(box).Create());
        const auto [version, copyright] = Texts(box);
        EXPECT_EQ(version->text(), "K&R Tools Version 3.1");
        EXPECT_EQ(copyright->text(),
                  QString::fromUtf8("\xC2\xA9 2026 Smith &amp; Sons "
                                    "<u>C</u>o<br>Released under the MIT License."));
    }
    AfxSetResourceHandle(&kFixture_sparse);
    CAboutDlg box;
    ASSERT_TRUE(QtWindow(box).Create());
    // With neither a name nor a version in the resource, both are left empty and the fixed middle
    // part remains with its blank on either side.
    EXPECT_EQ(Texts(box).first->text(), " Version ");
}

TEST_F(About, ItsTextsAreReadAsTheyShow)
{
    AfxSetResourceHandle(&kFixture_ampersand);
    CAboutDlg box;
    ASSERT_TRUE(QtWindow(box).Create());
    // The tree has to hold what a person sees: no tags, an ampersand as a single character, and
    // the <br> as a line break.
    const QStringList tree = AccessibleTree(&QtWindow(box));
    for (const QString& expected :
         {Line(QAccessible::StaticText, "K&R Tools Version 3.1"),
          Line(QAccessible::StaticText,
               QString::fromUtf8("\xC2\xA9 2026 Smith & Sons Co\nReleased under the MIT License.")),
          Line(QAccessible::Button, "OK")})
        EXPECT_TRUE(tree.contains(expected)) << qPrintable(expected) << "\n"
                                             << qPrintable(tree.join('\n'));
}

TEST_F(About, OkEnterEscAndCloseAllCloseIt)
{
    const std::function<void(CAboutDlg&)> closers[] = {
        [](CAboutDlg& box) { QTest::mouseClick(QtWindow(box).GetDlgItem(IDOK), Qt::LeftButton); },
        [](CAboutDlg& box) { QTest::keyClick(&QtWindow(box), Qt::Key_Return); },
        [](CAboutDlg& box) { QTest::keyClick(&QtWindow(box), Qt::Key_Escape); },
        [](CAboutDlg& box) { QtWindow(box).close(); },
    };
    for (const auto& closeIt : closers) {
        CAboutDlg box;
        // Created without DoModal, so there is no nested loop and each way of closing can be
        // called and checked in sequence.
        ASSERT_TRUE(QtWindow(box).Create());
        ASSERT_TRUE(QtWindow(box).isVisible());
        closeIt(box);
        EXPECT_FALSE(QtWindow(box).isVisible());
    }
}

// The real program, with a plugin that Qt loads into it telling what its
// windows show (tests/support/windowprobe): `menuItem` is the item it
// chooses once the main window is open, About when empty.
ProcessResult RunProbed(const std::vector<std::string>& args,
                        std::map<std::string, std::string> env, const std::string& menuItem = "")
{
    // The program runs under timeout with 60 seconds, so one that hangs is ended and fails its
    // test with a nonzero status instead of stalling the whole run.
    std::vector<std::string> line{"60", kKorvelloBinary};
    line.insert(line.end(), args.begin(), args.end());
    // emplace leaves an existing entry alone, so a value that the caller has put into the
    // environment takes precedence.
    env.emplace("QT_PLUGIN_PATH", KORVELLO_QT_PLUGINS);
    // The plugin gets its argument after a colon. Without a menu item the colon is left out as
    // well, and the probe falls back to its default.
    env.emplace("QT_QPA_GENERIC_PLUGINS",
                "korvello_window_probe" + (menuItem.empty() ? "" : ":" + menuItem));
    return RunProgram("/usr/bin/timeout", line, env);
}

// The display variables are set to empty and not merely left out, so the child does not take over
// those of the session that runs the tests.
const std::map<std::string, std::string> kOffscreen = {
    {"QT_QPA_PLATFORM", "offscreen"}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}};

// What the probe tells of the window and About box of a run without names.
const std::string kAboutShown =
    "window: Korvello\n"
    "field: \nfield: \n"
    "box: About Korvello\n"
    "text: Korvello Version 1.0.0.0\n"
    "text: \xC2\xA9 2026 Korvello Project<br>Released under the MIT License.\n";

// The real program, which hands its GUI module the command line (as separate
// arguments, or as the one text it came as) and its own resources: what its
// window and About box show.
TEST(RealProgram, ItsWindowsShowWhatTheExecutableHandsTheModule)
{
    // The part from "box: " on is the same in all cases. The field lines before it differ, so they
    // are put in from the table.
    const std::string about = kAboutShown.substr(kAboutShown.find("box: "));
    // Several arguments are taken one by one: the quotes in two"q"s stay and the third name is
    // dropped. A single argument with quotes is read as a whole command line, so it yields the two
    // names a b and c.
    struct
    {
        std::vector<std::string> args;
        std::string fields;
    } cases[] = {
        {{"two\"q\"s", "x y", "z"}, "field: two\"q\"s\nfield: x y\n"},
        {{"\"a b\" \"c\""}, "field: a b\nfield: c\n"},
        {{}, "field: \nfield: \n"},
    };
    for (const auto& c : cases) {
        const ProcessResult run = RunProbed(c.args, kOffscreen);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "platform: offscreen\nwindow: Korvello\n" + c.fields + about)
            << testing::PrintToString(c.args);
    }
}

// Every file under `folder`, but those under its folder `skipped`.
std::vector<std::string> FilesUnder(const std::string& folder, const std::string& skipped)
{
    std::vector<std::string> files;
    const std::string skip = folder + "/" + skipped;
    for (auto it = std::filesystem::recursive_directory_iterator(folder);
         it != std::filesystem::recursive_directory_iterator(); ++it) {
        // This has to be called while the iterator stands on the folder itself, before it is
        // advanced, or the walk would go down into it.
        if (it->path() == skip)
            it.disable_recursion_pending();
        else if (!it->is_directory())
            files.push_back(it->path());
    }
    return files;
}

// The file dialog opened and cancelled keeps nothing: the run leaves no
// file in a home of its own, whether the user's settings folder is the
// home's .config or one named by XDG_CONFIG_HOME. (What the font and GL
// libraries keep in .cache is theirs.)
TEST(RealProgram, TheFileDialogKeepsNoSettings)
{
    for (const bool ownConfigFolder : {false, true}) {
        const TempDir home;
        std::map<std::string, std::string> env = kOffscreen;
        env["HOME"] = home.path();
        // An empty value counts as unset, which makes the home's .config the settings folder. The
        // other case names a folder within the same home, so one search covers both.
        env["XDG_CONFIG_HOME"] = ownConfigFolder ? home / "config" : "";
        env["XDG_CACHE_HOME"] = "";
        const ProcessResult run = RunProbed({}, env, "Select File 1...");
        EXPECT_EQ(run.status, 0) << run.err;
        // The beginning alone is compared, up to the title of the file dialog, because what the
        // dialog's window shows after that is not fixed.
        EXPECT_EQ(run.out.rfind("platform: offscreen\nwindow: Korvello\n"
                                "field: \nfield: \nbox: Open\n",
                                0),
                  0u)
            << run.out;
        EXPECT_EQ(FilesUnder(home.path(), ".cache"), std::vector<std::string>{}) << ownConfigFolder;
    }
}

// On a Wayland display (the suite runs this under a headless weston of its
// own, tests/support/with_weston.sh): the window opens, asked for by name or
// by the session's type, and /cmd /err shows its box there.
TEST(RealProgram, OpensItsWindowAndBoxesOnWayland)
{
    // An empty variable is treated like a missing one, since kOffscreen and others use the empty
    // value to say that there is no display.
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (wayland == nullptr || *wayland == '\0')
        GTEST_SKIP() << "no Wayland display";
    // DISPLAY is emptied so that the program cannot fall back to an X server and pass without
    // having used Wayland.
    const std::map<std::string, std::string> onWayland = {{"DISPLAY", ""},
                                                          {"WAYLAND_DISPLAY", wayland}};
    auto with = [&](std::map<std::string, std::string> more) {
        more.insert(onWayland.begin(), onWayland.end());
        return more;
    };
    // The platform is asked for by its name, by its name with a capital, and by the session's type
    // with no platform named. The variables not under test are emptied, so each session has one
    // reason to choose Wayland.
    const std::map<std::string, std::string> sessions[] = {
        with({{"QT_QPA_PLATFORM", "wayland"}, {"XDG_SESSION_TYPE", ""}}),
        with({{"QT_QPA_PLATFORM", "Wayland"}, {"XDG_SESSION_TYPE", ""}}),
        with({{"QT_QPA_PLATFORM", ""}, {"XDG_SESSION_TYPE", "wayland"}}),
    };
    for (const auto& env : sessions) {
        const std::string how = testing::PrintToString(env);
        const ProcessResult window = RunProbed({}, env);
        EXPECT_EQ(window.status, 0) << how << window.err;
        EXPECT_EQ(window.out, "platform: wayland\n" + kAboutShown) << how;

        const TempDir dir;
        const std::string there = dir.Write("there", "bytes");
        // One of the two files is missing, so the run has to show the error box, print nothing to
        // stderr and end with 2.
        const ProcessResult box = RunProbed({"/cmd", "/err", dir / "gone", there}, env);
        EXPECT_EQ(box.status, 2) << how << box.err;
        // (The box may break a long name anywhere: it shows zero-width spaces there.)
        const std::string shown =
            QString::fromStdString(box.out).remove(QChar(0x200B)).toStdString();
        EXPECT_EQ(shown, "platform: wayland\nbox: korvello\ntext: File not found:\n" +
                             (dir / "gone") + "\n")
            << how;
        EXPECT_EQ(box.err, "") << how;
    }
}

TEST_F(MainWindow, HelpAboutIsModalOverTheMainWindow)
{
    Open();
    bool sawAbout = false;
    // Queued before the menu command, which returns when the About box is closed. The callback
    // closes it whenever a modal dialog is found, even one that fails the checks, so the test can
    // end.
    QTimer::singleShot(0, [&] {
        auto* box = dynamic_cast<CDialog::Window*>(QApplication::activeModalWidget());
        sawAbout = box != nullptr && box->windowTitle() == "About Korvello" &&
                   box->parentWidget() == &window() && box->isModal();
        // Esc is sent after the checks, since they read properties of the open box.
        if (box != nullptr)
            QTest::keyClick(box, Qt::Key_Escape);
    });
    Choose(ID_HELP_ABOUT);
    EXPECT_TRUE(sawAbout);
    EXPECT_TRUE(window().isVisible());
}

// Run as a child process: opens the window and chooses File > Exit.
int ExitChild()
{
    MainWindowStart start;
    start.commandLine = "\"a\" \"b\"";
    CCompareDlg dialog(start);
    SetMainWindow(&dialog);
    // Queued before DoModal so that it fires once the window's event loop is running, which is
    // when a user could choose the item.
    QTimer::singleShot(0, [&] {
        std::fputs("window open\n", stdout);
        QtWindow(dialog).GetMenuItem(ID_FILE_EXIT)->trigger();
        std::fputs("still running\n", stdout);
    });
    dialog.DoModal();
    return 3;
}

} // namespace

// The test's program runs the main window itself, as the Windows program does.
void OpenMainWindow(const MainWindowStart& start)
{
    RunMainWindow(start);
}

int main(int argc, char** argv)
{
    AfxSetResourceHandle(&kKorvelloResources);
    // A run in another language, as the program starts in it.
    if (const char* language = std::getenv("KORVELLO_TEST_LANGUAGE"); language != nullptr) {
        // These are set before InitTranslations reads them and before QApplication exists. LC_ALL
        // and LC_MESSAGES are removed because they take precedence over LANG.
        setenv("LANGUAGE", language, 1);
        setenv("LANG", "C.UTF-8", 1);
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        InitTranslations();
    }
    // Widgets drawn off screen, unless a platform is asked for.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt picks its platform when this object is built, so the variable has to be in place by then.
    // The 0 in the call above keeps a platform that the caller has already asked for.
    QApplication app(argc, argv);
    // Started as the executable starts its GUI module.
    KorvelloGuiStart start = {sizeof start, &kKorvelloResources};
    KorvelloGuiCalls calls = {};
    if (korvello_gui_start(&start, &calls) != 0)
        return 1;
    // Comes after the full start-up, so the child runs under the same conditions as the tests, and
    // before GoogleTest, so it runs none of them.
    if (argc > 1 && std::string_view(argv[1]) == "--exit-child")
        return ExitChild();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
