// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Printing on a real print server with a PDF printer as the default: the page that reaches
// the printer, a server that stops answering, which must hold up nothing, and a file-size
// limit too small for the page.

#include <sys/resource.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <iostream>
#include <optional>

#include "FakePrintServers.h"
#include "PrintPlayer.h"
#include "QuitOnSignal.h"

using namespace print_test;

namespace {

/// Stops the print server as a hung one would be; it goes on again when the test ends.
class StoppedServer {
public:
    StoppedServer() : pid_(printServerPid()) { stopped_ = pid_ > 0 && kill(pid_, SIGSTOP) == 0; }
    ~StoppedServer() { resume(); }
    void resume()
    {
        if (stopped_) kill(pid_, SIGCONT);
        stopped_ = false;
    }
    bool stopped() const { return stopped_; }

private:
    pid_t pid_;
    bool stopped_ = false;
};

/// Notes how long the event loop went without handling a timer's tick, from the press on.
class LoopWatch {
public:
    LoopWatch()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const auto now = Clock::now();
            longest_ = std::max(longest_, now - last_);
            last_ = now;
            ++ticks;
        });
        timer_.start(10);
    }
    int ticks = 0;
    double longestGapMs() const { return std::chrono::duration<double, std::milli>(longest_).count(); }

private:
    using Clock = std::chrono::steady_clock;
    QTimer timer_;
    Clock::time_point last_ = Clock::now();
    Clock::duration longest_{};
};

/// A file-size limit of `bytes` on this process while it lives, as `ulimit -f` sets one, with
/// SIGXFSZ ignored, so that a write beyond it fails rather than ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &before_);
        const rlimit limit{bytes, before_.rlim_max};
        set_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
        signalBefore_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, signalBefore_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool set() const { return set_; }

private:
    rlimit before_{};
    bool set_ = false;
    void (*signalBefore_)(int) = SIG_DFL;
};

}  // namespace

class OnPrinter : public testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(requireServer("printer")); }
};

// The page carries the window at the printer's resolution, centred and scaled to the
// printable area, on one page, and the job ends so that the printer files it.
TEST_F(OnPrinter, AWindowFillsOnePageCentredWithItsTextAsText)
{
    PlainWindow window;
    Player player;
    const QStringList before = pdf::documents(pdf::printerOutputDir());
    ASSERT_EQ(printAndWait(window, player), PrintOutcome::Printed) << player.told.join('\n').toStdString();
    EXPECT_EQ(player.offers + player.choices + player.told.size(), 0);

    const auto file = pdf::waitForNewDocument(pdf::printerOutputDir(), before);
    ASSERT_TRUE(file) << "no page arrived from the printer";
    ASSERT_EQ(pdf::pageCount(*file), 1);
    EXPECT_GT(pdf::fontCount(*file), 0);
    const QImage page = pdf::firstPage(*file);
    const QRect blue = pdf::boundsOf(page, kBlue);
    expectWindowFillsThePage(page, blue, window);
    const QRect cyan = pdf::boundsOf(page, kCyan);
    const QRect expected = onPage(&window.label, &window, blue);
    EXPECT_NEAR(cyan.left(), expected.left(), 2);
    EXPECT_NEAR(cyan.top(), expected.top(), 2);
    EXPECT_NEAR(cyan.width(), expected.width(), 3);
    EXPECT_NEAR(cyan.height(), expected.height(), 3);
}

// Under a file-size limit smaller than the page, handing the page over is cut short: the
// rest is tried again, and the limit is named as the reason, in its own words. The printer
// is not blamed, nothing reads "Success", and no job is left.
TEST_F(OnPrinter, AFileSizeLimitIsNamedAsTheReason)
{
    PlainWindow window;
    Player player;
    std::optional<PrintOutcome> outcome;
    {
        const FileSizeLimit limit(1000);
        ASSERT_TRUE(limit.set());
        outcome = printAndWait(window, player);
    }
    EXPECT_EQ(outcome, PrintOutcome::Failed);
    EXPECT_EQ(player.offers, 0);
    ASSERT_EQ(player.told.size(), 1);
    EXPECT_EQ(player.told.front().toStdString(),
              "The results could not be printed. The page could not be handed to the print server: " +
                  std::string(std::strerror(EFBIG)) + ".");
    EXPECT_EQ(queuedJobs(), QString());
}

class PlayedOnPrinter : public PlayedGame {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(requireServer("printer"));
        PlayedGame::SetUp();
    }
};

// "Print Results" after a game: the printer files one page that shows the results
// window, and the window and the game go on as they were.
TEST_F(PlayedOnPrinter, PrintResultsSendsThePageOfTheResultsWindow)
{
    ASSERT_NO_FATAL_FAILURE(playToResults());
    const QStringList before = labelTexts(program.resultWindow());
    const QStringList printed = pdf::documents(pdf::printerOutputDir());
    click(result("cmdPrint"));

    const auto file = pdf::waitForNewDocument(pdf::printerOutputDir(), printed);
    ASSERT_TRUE(file) << "no page arrived from the printer";
    expectResultsPage(*file, *program.resultWindow());
    ASSERT_TRUE(waitForThePrint());
    EXPECT_TRUE(player.told.isEmpty()) << player.told.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(pdf::documents(pdf::printerOutputDir()).size(), printed.size() + 1) << "more than one page";

    EXPECT_EQ(labelTexts(program.resultWindow()), before);
    EXPECT_TRUE(program.resultWindow()->isVisible());
    EXPECT_TRUE(result("cmdPrint")->isEnabled());
    click(result("cmdRetry"));
    EXPECT_TRUE(program.startWindow()->isVisible());
    EXPECT_FALSE(ended);
}

// A print server that stops answering holds up nothing: while the page waits, "Print
// Results" says it is busy and takes no second press, and the other buttons work; after
// a few seconds the player is told the server did not answer, the results are still there,
// and nothing of the page reaches the printer once the server goes on.
TEST_F(PlayedOnPrinter, AStoppedPrintServerHoldsUpNothingAndIsReported)
{
    ASSERT_NO_FATAL_FAILURE(playToResults());
    const QStringList before = labelTexts(program.resultWindow());
    const QStringList printed = pdf::documents(pdf::printerOutputDir());
    StoppedServer server;
    ASSERT_TRUE(server.stopped()) << "the print server's cupsd could not be stopped";

    LoopWatch loop;
    const auto pressed = std::chrono::steady_clock::now();
    click(result("cmdPrint"));
    EXPECT_TRUE(program.state().printing);
    EXPECT_FALSE(result("cmdPrint")->isEnabled());
    EXPECT_EQ(result("cmdPrint")->text(), QStringLiteral("Printing\u2026"));
    click(result("cmdPrint"));

    // The rest of the window while the page waits on the silent server.
    click(result("cmdQuit"));
    EXPECT_TRUE(program.state().sureShown);
    click(result("cmdNo"));
    EXPECT_FALSE(program.state().sureShown);
    // Had the press waited for the server, the clicks would have come only after its end.
    EXPECT_TRUE(program.state().printing) << "the clicks waited for the print server";

    ASSERT_TRUE(waitForThePrint()) << "the print never ended";
    const double answeredMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - pressed).count();
    ASSERT_EQ(player.told.size(), 1);
    EXPECT_TRUE(player.told.front().startsWith(
        QStringLiteral("The results could not be printed. The print server did not answer within 5 seconds.")))
        << player.told.front().toStdString();
    EXPECT_EQ(player.offers, 0) << "a silent server is not a missing printer";
    EXPECT_EQ(labelTexts(program.resultWindow()), before) << "the results changed";
    EXPECT_EQ(result("cmdPrint")->text(), QStringLiteral("Print Results"));
    std::cout << "[ measured ] stopped print server: told after " << answeredMs << " ms; longest gap of the event loop "
              << loop.longestGapMs() << " ms over " << loop.ticks << " ticks of 10 ms\n";
    RecordProperty("told_after_ms", std::to_string(answeredMs));
    RecordProperty("longest_loop_gap_ms", std::to_string(loop.longestGapMs()));

    // lpstat's answer comes after the server has handled what it was sent while stopped.
    server.resume();
    EXPECT_EQ(queuedJobs(), QString()) << "a job of the abandoned page stayed in the queue";
    EXPECT_EQ(pdf::documents(pdf::printerOutputDir()), printed) << "the abandoned page was printed after all";
    click(result("cmdRetry"));
    EXPECT_TRUE(program.startWindow()->isVisible());
}

struct CutShort {
    const char* name;
    bool gameEnds;  // "Yes" while the page is held back; else the server's silence runs out the time
};

class PageCutShort : public PlayedOnPrinter, public testing::WithParamInterface<CutShort> {};

// A page cut short on its way, by a server that stops taking it mid-page or by the game's
// end, leaves no job in the queue, empty or not, and nothing is printed: the server makes a
// job only of a whole page. (A server that had made the job before it stopped kept it, empty,
// long after it went on.)
TEST_P(PageCutShort, LeavesNoJobInTheQueue)
{
    ASSERT_NO_FATAL_FAILURE(playToResults());
    const QStringList printed = pdf::documents(pdf::printerOutputDir());
    {
        PageHoldingProxy proxy(qEnvironmentVariable("CUPS_SERVER"));
        ASSERT_TRUE(proxy.listening());
        const ServerNamed named(proxy.socket());
        click(result("cmdPrint"));
        ASSERT_TRUE(QTest::qWaitFor([&proxy] { return proxy.held() > 0; }, kPrintDeadlineMs)) << "the page never set out";
        if (GetParam().gameEnds) {
            click(result("cmdQuit"));
            click(result("cmdYes"));
            ASSERT_TRUE(ended);
            EXPECT_TRUE(desktop.printer().stop());
            EXPECT_TRUE(player.told.isEmpty()) << player.told.join(QLatin1Char('\n')).toStdString();
        } else {
            ASSERT_TRUE(waitForThePrint());
            ASSERT_EQ(player.told.size(), 1);
            EXPECT_TRUE(player.told.front().startsWith(
                QStringLiteral("The results could not be printed. The print server did not answer within 5 seconds.")))
                << player.told.front().toStdString();
        }
    }
    // The go-between has hung up every call it held, as a stopped server's calls end once it
    // goes on.
    EXPECT_EQ(queuedJobs().toStdString(), "") << "a job of the page cut short stayed in the queue";
    EXPECT_EQ(pdf::documents(pdf::printerOutputDir()), printed);
}

INSTANTIATE_TEST_SUITE_P(Table, PageCutShort,
                         testing::Values(CutShort{"ByAServerThatStopsTakingIt", false}, CutShort{"ByTheGamesEnd", true}),
                         [](const testing::TestParamInfo<CutShort>& cut) { return std::string(cut.param.name); });

class SignalWhilePrinting : public PlayedOnPrinter, public testing::WithParamInterface<int> {};

// SIGTERM, SIGINT or SIGHUP while a page waits on a silent server ends the game's event
// loop at once, as a shell expects (128 plus the signal), and ending the game stops the
// page: no job, no file, and the game does not wait out the server.
TEST_P(SignalWhilePrinting, EndsTheGameAtOnceAndStopsThePage)
{
    ASSERT_NO_FATAL_FAILURE(playToResults());
    const QStringList temporary = QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    StoppedServer server;
    ASSERT_TRUE(server.stopped());
    const QuitOnSignal quitOnSignal;
    click(result("cmdPrint"));
    ASSERT_TRUE(program.state().printing);
    QTimer::singleShot(0, [] { raise(GetParam()); });
    EXPECT_EQ(QApplication::exec(), 128 + GetParam());

    // What the game's end does after its event loop: the desktop goes, and stops the page.
    const auto ending = std::chrono::steady_clock::now();
    desktop.printer().stop();
    const double stopMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - ending).count();
    std::cout << "[ measured ] signal " << GetParam() << " during a print: the page stopped in " << stopMs << " ms\n";
    RecordProperty("page_stopped_ms", std::to_string(stopMs));

    server.resume();
    EXPECT_EQ(queuedJobs(), QString());
    EXPECT_EQ(QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), temporary);
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalWhilePrinting, testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const testing::TestParamInfo<int>& signal) { return std::string(sigabbrev_np(signal.param)); });
