// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Printing on a print server whose printer refuses every job: the player is told why, and
// a signal while that message is open still ends the game cleanly.

#include <csignal>

#include "PrintPlayer.h"
#include "QuitOnSignal.h"

using namespace print_test;

class OnRefusingPrinter : public testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(requireServer("refusing")); }
};

// A job the printer refuses is reported with the printer's reason, and no PDF is offered:
// there is a printer, it only said no. No job of it stays in the queue.
TEST_F(OnRefusingPrinter, APageThePrinterRefusesIsReported)
{
    PlainWindow window;
    Player player;
    EXPECT_EQ(printAndWait(window, player), PrintOutcome::Failed);
    ASSERT_EQ(player.told.size(), 1);
    EXPECT_TRUE(player.told.front().startsWith(QLatin1String("The results could not be printed. The printer ZapPDF")))
        << player.told.front().toStdString();
    EXPECT_TRUE(player.told.front().contains(QLatin1String("not accepting jobs"))) << player.told.front().toStdString();
    EXPECT_EQ(player.offers, 0);
    EXPECT_EQ(queuedJobs(), QString());
}

class PlayedOnRefusingPrinter : public PlayedGame {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(requireServer("refusing"));
        PlayedGame::SetUp();
    }
};

// A printer that refuses the job is reported, instead of the page vanishing; the
// results stay in the window and the game goes on.
TEST_F(PlayedOnRefusingPrinter, PrintResultsSaysThePageCouldNotBePrinted)
{
    ASSERT_NO_FATAL_FAILURE(playToResults());
    const QStringList before = labelTexts(program.resultWindow());
    click(result("cmdPrint"));
    ASSERT_TRUE(waitForThePrint());
    EXPECT_EQ(player.told.size(), 1);
    EXPECT_TRUE(player.told.front().startsWith(QLatin1String("The results could not be printed.")))
        << player.told.front().toStdString();
    EXPECT_EQ(player.offers, 0);
    EXPECT_EQ(labelTexts(program.resultWindow()), before);
    click(result("cmdRetry"));
    EXPECT_TRUE(program.startWindow()->isVisible());
}

// The game's own message box tells the player, and OK goes back to the results.
TEST_F(PlayedOnRefusingPrinter, TheMessageBoxSaysWhyThePrinterDidNotTakeThePage)
{
    ASSERT_NO_FATAL_FAILURE(playToResults());
    player.realDialogs = true;
    DialogAnswers answers(false, QString());
    click(result("cmdPrint"));
    ASSERT_TRUE(waitForThePrint());
    ASSERT_EQ(answers.seen.size(), 1);
    EXPECT_TRUE(answers.seen.front().startsWith(
        QLatin1String("Print Results | The results could not be printed. | The printer ZapPDF did not take the page: ")))
        << answers.seen.front().toStdString();
    EXPECT_TRUE(program.resultWindow()->isVisible());
}

class SignalWhileTold : public PlayedOnRefusingPrinter, public testing::WithParamInterface<int> {};

// SIGTERM, SIGINT or SIGHUP while "could not be printed" is open closes the message and
// ends the game's event loop with 128 plus the signal, leaving nothing in the temporary
// folder: the page never lay on the disk.
TEST_P(SignalWhileTold, ClosesTheMessageAndEndsTheGame)
{
    ASSERT_NO_FATAL_FAILURE(playToResults());
    const QStringList temporary = QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    player.realDialogs = true;
    const QuitOnSignal quitOnSignal;
    QString seen;
    QTimer whenTold;
    QObject::connect(&whenTold, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !seen.isEmpty()) return;
        seen = box->text();
        raise(GetParam());
    });
    whenTold.start(10);
    click(result("cmdPrint"));
    EXPECT_EQ(QApplication::exec(), 128 + GetParam());
    EXPECT_EQ(seen, QStringLiteral("The results could not be printed."));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the message stayed open";
    EXPECT_FALSE(program.state().printing);
    EXPECT_EQ(QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), temporary);
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalWhileTold, testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const testing::TestParamInfo<int>& signal) { return std::string(sigabbrev_np(signal.param)); });
