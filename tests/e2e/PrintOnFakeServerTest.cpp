// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Printing where the print server is not what it should be: none at all, as on a machine
// without CUPS, one that refuses the call, cuts its answer off, answers what is no print
// server's answer, answers with an error or asks for a sign-in, or one that answers a byte
// at a time; and a page that will not stop when the game ends. The servers are the test's
// own; no cupsd, and no root, is needed.

#include <csignal>
#include <iostream>
#include <latch>
#include <optional>

#include "FakePrintServers.h"
#include "PrintPlayer.h"
#include "QuitOnSignal.h"

using namespace print_test;
using namespace std::string_literals;

namespace {

/// Settings of the machine's own that would choose a printer or a server: a private HOME
/// (lpoptions) and client settings folder, no LPDEST or PRINTER; and a temporary folder of
/// the test's own, in which nothing of a page may stay.
class PrivateClientSettings : public testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_TRUE(home_.isValid());
        ASSERT_TRUE(temporary_.isValid());
        qputenv("HOME", QFile::encodeName(home_.path()));
        qputenv("CUPS_SERVERROOT", QFile::encodeName(home_.path()));
        qputenv("TMPDIR", QFile::encodeName(temporary_.path()));
        qunsetenv("LPDEST");
        qunsetenv("PRINTER");
    }

private:
    QTemporaryDir home_;
    QTemporaryDir temporary_;
};

const testing::Environment* const kPrivateClientSettings = testing::AddGlobalTestEnvironment(new PrivateClientSettings);

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

class PlayedWithoutServer : public PlayedGame {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        PlayedGame::SetUp();
    }
    QTemporaryDir folder;
    ServerNamed nowhere{folder.filePath(QStringLiteral("no-server-here.sock"))};
};

// No print server at all, as on a machine without CUPS: there is no printer, so the PDF
// file is offered, as with a server that has no printer, and the page is saved in it.
TEST_F(PlayedWithoutServer, OffersAPdfAsWithNoPrinter)
{
    ASSERT_NO_FATAL_FAILURE(playToResults());
    player.pdfFile = folder.filePath(QStringLiteral("results.pdf"));
    const auto pressed = Clock::now();
    click(result("cmdPrint"));
    ASSERT_TRUE(waitForThePrint());
    EXPECT_TRUE(player.told.isEmpty()) << player.told.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(player.offers, 1) << "no print server was taken for a silent one";
    EXPECT_EQ(player.choices, 1);
    expectResultsPage(player.pdfFile, *program.resultWindow());
    std::cout << "[ measured ] no print server: the PDF offered after " << msSince(pressed) << " ms\n";
}

/// A print server that is not one to print on, and what the player is told of it.
struct ServerCase {
    const char* name;
    enum { None, NoneOnThisComputer, Refusing, Answering } server;
    std::string answer;  // what an answering server says to every call
    const char* told;    // %1: the server's socket, or its host
};

void PrintTo(const ServerCase& row, std::ostream* out)
{
    *out << row.name;
}

class ServerThatIsNoUse : public testing::TestWithParam<ServerCase> {};

// Each way a print server can fail the game is told as what it is, never as a server with
// no printer; the page cannot reach a printer, so a PDF file of it is offered. A sign-in
// asked for is answered with none: nothing is asked of the player, and no credentials go.
TEST_P(ServerThatIsNoUse, IsToldByItsCauseAndThePdfOffered)
{
    const ServerCase& row = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    RefusingSocket refusing;
    std::optional<OneAnswerServer> answering;
    QString socket = folder.filePath(QStringLiteral("no-server-here.sock"));
    QString shown;
    if (row.server == ServerCase::NoneOnThisComputer) {
        // As on a computer without CUPS, whose default server is the local port: nothing
        // listens at this one (only root may, and no one does).
        socket = QStringLiteral("localhost:1");
        shown = QStringLiteral("localhost");
    } else if (row.server == ServerCase::Refusing) {
        ASSERT_TRUE(refusing.listening());
        socket = refusing.socket();
    } else if (row.server == ServerCase::Answering) {
        answering.emplace(row.answer);
        ASSERT_TRUE(answering->listening());
        socket = answering->socket();
    }
    const ServerNamed named(socket);
    PlainWindow window;
    Player player;
    player.savePdf = false;
    const auto pressed = Clock::now();
    EXPECT_EQ(printAndWait(window, player), PrintOutcome::NotSaved);
    const double offeredMs = msSince(pressed);
    EXPECT_TRUE(player.told.isEmpty()) << player.told.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(player.offered.join(QLatin1Char('\n')).toStdString(),
              QString::fromLatin1(row.told).arg(shown.isEmpty() ? socket : shown).toStdString());
    if (answering) {
        EXPECT_GT(answering->calls(), 0);
        EXPECT_EQ(answering->signedIn(), 0) << "credentials went to the server";
    }
    std::cout << "[ measured ] " << row.name << ": the PDF offered after " << offeredMs << " ms\n";
}

INSTANTIATE_TEST_SUITE_P(
    Causes, ServerThatIsNoUse,
    testing::Values(
        ServerCase{"None", ServerCase::None, {}, "No print server was found at %1."},
        ServerCase{"NoneOnThisComputer", ServerCase::NoneOnThisComputer, {}, "No print server was found at %1."},
        ServerCase{"Refusing", ServerCase::Refusing, {}, "The print server at %1 refused the connection."},
        // The header promises more than comes.
        ServerCase{"CuttingOff", ServerCase::Answering,
                   "HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nContent-Length: 500\r\n"
                   "Connection: close\r\n\r\n\x02\x00"s,
                   "The print server at %1 broke off its answer."},
        // CUPS_SERVER naming something else that listens.
        ServerCase{"Garbage", ServerCase::Answering, "SSH-2.0-OpenSSH_9.2p1 Debian-2\r\n",
                   "The print server at %1 sent an answer the game cannot read."},
        ServerCase{"IppError", ServerCase::Answering, ippAnswer(0x0500, "The scheduler is out of memory."),
                   "The print server at %1 answered with an error: The scheduler is out of memory."},
        ServerCase{"BasicSignIn", ServerCase::Answering, signInAsked("Basic realm=\"CUPS\""),
                   "The print server at %1 asks for a sign-in, which the game does not give."},
        ServerCase{"NegotiateSignIn", ServerCase::Answering, signInAsked("Negotiate"),
                   "The print server at %1 asks for a sign-in, which the game does not give."}),
    [](const testing::TestParamInfo<ServerCase>& row) { return std::string(row.param.name); });

// A server that answers each call within the five seconds, but only just, is given up on
// five seconds after the first call, not the second's five seconds later: the player waits
// five seconds for a print, however many calls it takes.
TEST(ServerSlowOnEveryCall, IsGivenUpOnFiveSecondsFromTheFirstCall)
{
    constexpr std::chrono::milliseconds kPace{4000};
    static_assert(kPace < std::chrono::seconds(PrintService::kAnswerSeconds));
    // Successful and naming no printer: the game asks again, and then offers the PDF.
    OneAnswerServer server(ippAnswer(0x0000, "successful-ok"), kPace);
    ASSERT_TRUE(server.listening());
    const ServerNamed named(server.socket());
    PlainWindow window;
    Player player;
    player.savePdf = false;
    const auto pressed = Clock::now();
    EXPECT_EQ(printAndWait(window, player), PrintOutcome::Failed);
    const double toldMs = msSince(pressed);
    EXPECT_EQ(player.offers, 0) << player.offered.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(player.told.size(), 1);
    EXPECT_TRUE(player.told.front().startsWith(
        QStringLiteral("The results could not be printed. The print server did not answer within 5 seconds.")))
        << player.told.front().toStdString();
    EXPECT_GE(server.calls(), 2);
    // Before the second call's answer would have come.
    EXPECT_LT(toldMs, 2 * kPace.count()) << "given up on only after " << toldMs << " ms";
    std::cout << "[ measured ] a server answering each of " << server.calls() << " calls after " << kPace.count()
              << " ms: told after " << toldMs << " ms\n";
}

class PlayedOnTricklingServer : public PlayedGame {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.listening());
        PlayedGame::SetUp();
    }
    TricklingServer server;
    ServerNamed named{server.socket()};
};

// A server that answers, but a byte every 50 ms, has the same five seconds as a silent
// one: the player is told it did not answer, and the results stay to print again.
TEST_F(PlayedOnTricklingServer, IsToldItDidNotAnswerWithinFiveSeconds)
{
    ASSERT_NO_FATAL_FAILURE(playToResults());
    const auto pressed = Clock::now();
    click(result("cmdPrint"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !program.state().printing; }, (PrintService::kAnswerSeconds + 3) * 1000))
        << "still printing " << PrintService::kAnswerSeconds + 3 << " s after the press";
    const double toldMs = msSince(pressed);
    ASSERT_EQ(player.told.size(), 1);
    EXPECT_TRUE(player.told.front().startsWith(
        QStringLiteral("The results could not be printed. The print server did not answer within 5 seconds.")))
        << player.told.front().toStdString();
    EXPECT_EQ(player.offers, 0);
    EXPECT_EQ(result("cmdPrint")->text(), QStringLiteral("Print Results"));
    EXPECT_TRUE(result("cmdPrint")->isEnabled());
    std::cout << "[ measured ] print server answering a byte every 50 ms: told after " << toldMs << " ms\n";
    RecordProperty("told_after_ms", std::to_string(toldMs));
}

// "Retry" while the page waits on the server cancels it: nothing of it is told over the
// next game, whose shots all count while its clock runs.
TEST_F(PlayedOnTricklingServer, RetryCancelsThePageAndNothingOfItReachesTheNextGame)
{
    ASSERT_NO_FATAL_FAILURE(playToResults());
    click(result("cmdPrint"));
    ASSERT_TRUE(program.state().printing);
    click(result("cmdRetry"));
    EXPECT_FALSE(program.state().printing);
    ASSERT_NO_FATAL_FAILURE(startNextGame());

    // Once no worker runs, whatever it had to say has been queued; it is handled here.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !desktop.printer().working(); }, kPrintDeadlineMs))
        << "the cancelled page never ended";
    QCoreApplication::processEvents();
    EXPECT_TRUE(player.told.isEmpty()) << player.told.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(player.offers, 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    auto* field = program.gameWindow()->findChild<PlayField*>();
    ASSERT_NE(field, nullptr);
    const int shots = program.state().shots;
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(field->width() - 3, field->height() - 3));
    EXPECT_EQ(program.state().shots, shots + 1) << "a shot in the next game was swallowed";
    EXPECT_TRUE(program.state().inPlay());
}

class PlayedOnSignInServer : public PlayedGame {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.listening());
        ASSERT_TRUE(next.listening());
        PlayedGame::SetUp();
    }

    /// Until the page's worker has ended, its answer handed to the event loop, which
    /// handles nothing meanwhile.
    bool workerEndsUnheard()
    {
        const auto deadline = Clock::now() + std::chrono::milliseconds(kPrintDeadlineMs);
        while (desktop.printer().working())
            if (Clock::now() > deadline) return false;
        return true;
    }

    OneAnswerServer server{signInAsked("Basic realm=\"CUPS\"")};
    ServerNamed named{server.socket()};
    TricklingServer next;  // for the next game's page, which stays on its way
};

// The page's answer may be on its way to the game already when "Retry" cancels the page:
// it reaches nothing either, nor the next game's page, which stays "Printing…" until its
// own end.
TEST_F(PlayedOnSignInServer, AnAnswerOnItsWayAtRetryReachesNothingOfTheNextGame)
{
    ASSERT_NO_FATAL_FAILURE(playToResults());
    click(result("cmdPrint"));
    ASSERT_TRUE(workerEndsUnheard()) << "the page never ended";
    ASSERT_GT(server.calls(), 0);
    // Clicked as a shortcut would: a mouse click could let the event loop handle the answer.
    result("cmdRetry")->click();
    EXPECT_FALSE(program.state().printing);

    const ServerNamed trickling(next.socket());
    ASSERT_NO_FATAL_FAILURE(playToResults());
    click(result("cmdPrint"));
    ASSERT_TRUE(program.state().printing);
    QCoreApplication::processEvents();
    EXPECT_TRUE(player.told.isEmpty()) << player.told.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(player.offers, 0) << player.offered.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(program.state().printing) << "the cancelled page's answer ended the next game's";
    EXPECT_EQ(result("cmdPrint")->text().toStdString(), "Printing\u2026");
}

class EndWhileTrickling : public PlayedOnTricklingServer, public testing::WithParamInterface<int> {};

// "Yes" (0 here) or SIGTERM while the page waits on the trickling server ends the game
// at once: its end stops the page within its patience, so the program exits, with no job
// or file of the page left.
TEST_P(EndWhileTrickling, StopsThePageInTime)
{
    ASSERT_NO_FATAL_FAILURE(playToResults());
    const QStringList temporary = QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    click(result("cmdPrint"));
    ASSERT_TRUE(program.state().printing);
    if (GetParam() == 0) {
        click(result("cmdQuit"));
        click(result("cmdYes"));
        ASSERT_TRUE(ended);
    } else {
        const QuitOnSignal quitOnSignal;
        QTimer::singleShot(100, [] { raise(GetParam()); });
        ASSERT_EQ(QApplication::exec(), 128 + GetParam());
    }
    // What the game's end does after its event loop.
    const auto ending = Clock::now();
    EXPECT_TRUE(desktop.printer().stop()) << "the page did not stop within " << ResultsPrinter::kStopPatience.count()
                                          << " ms of the game's end";
    const double stopMs = msSince(ending);
    std::cout << "[ measured ] game ended during a trickled print: the page stopped in " << stopMs << " ms\n";
    RecordProperty("page_stopped_ms", std::to_string(stopMs));
    EXPECT_TRUE(player.told.isEmpty()) << player.told.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), temporary);
}

INSTANTIATE_TEST_SUITE_P(Ends, EndWhileTrickling, testing::Values(0, SIGTERM),
                         [](const testing::TestParamInfo<int>& end) {
                             return end.param == 0 ? std::string("Yes") : std::string(sigabbrev_np(end.param));
                         });

namespace {

/// A print service whose page heeds no wish to stop, as a name lookup or a hung disk: it
/// returns only when the test lets it.
class StuckService final : public PrintService {
public:
    PrinterAnswer printOnDefaultPrinter(const PageDrawing&, const std::atomic<bool>&) const override
    {
        entered.count_down();
        released.wait();
        returned = true;
        return {PrinterAnswer::Kind::NoAnswer, {}, {}, {}};
    }
    QString savePdf(const PageDrawing&, const QString&) const override { return {}; }

    mutable std::latch entered{1};
    mutable std::latch released{1};
    mutable std::atomic<bool> returned{false};
};

}  // namespace

// A page that will not stop is not waited for without end when the game ends: stop() gives
// up after its patience and says so (the program then exits without its clean-up), and when
// the page ends after all, its end reaches nothing of the printer, which is gone by then.
TEST(PageThatWillNotStop, IsLeftToRunAndItsEndReachesNothing)
{
    StuckService service;
    Player player;
    PlainWindow window;
    bool finished = false;
    auto printer = std::make_unique<ResultsPrinter>(player.dialogs(), [&service]() -> const PrintService* { return &service; });
    QObject::connect(printer.get(), &ResultsPrinter::finished, [&finished] { finished = true; });
    printer->print(window);
    service.entered.wait();
    EXPECT_FALSE(printer->stop(std::chrono::milliseconds(50))) << "a page that never stopped was taken as stopped";
    printer.reset();

    service.released.count_down();
    ASSERT_TRUE(QTest::qWaitFor([&service] { return service.returned.load(); }, kPrintDeadlineMs));
    // The thread, let go, is deleted once done, from the event loop.
    QTest::qWait(50);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(finished);
    EXPECT_TRUE(player.told.isEmpty());
}
