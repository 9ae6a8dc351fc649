// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Printing on a print server with no printer at all: the PDF file the player picks instead,
// and a disk too full to hold it.

#include <sys/mount.h>
#include <unistd.h>

#include "PrintPlayer.h"

using namespace print_test;

class PlayedWithoutPrinter : public PlayedGame {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(requireServer("no-printer"));
        ASSERT_TRUE(folder.isValid());
        PlayedGame::SetUp();
    }
    QTemporaryDir folder;
};

// With no printer the player is offered a PDF file, picks one, and finds the page of
// the results window in it; the game goes on.
TEST_F(PlayedWithoutPrinter, PrintResultsOffersAPdfAndSavesThePageInTheChosenFile)
{
    ASSERT_NO_FATAL_FAILURE(playToResults());
    const QStringList before = labelTexts(program.resultWindow());
    player.pdfFile = folder.filePath(QStringLiteral("results.pdf"));
    click(result("cmdPrint"));

    // The question comes from the event loop, after the click has been handled.
    ASSERT_TRUE(waitForThePrint());
    EXPECT_EQ(player.offers, 1);
    EXPECT_EQ(player.choices, 1);
    EXPECT_TRUE(player.told.isEmpty()) << player.told.join(QLatin1Char('\n')).toStdString();
    expectResultsPage(player.pdfFile, *program.resultWindow());

    EXPECT_EQ(labelTexts(program.resultWindow()), before);
    click(result("cmdQuit"));
    click(result("cmdYes"));
    EXPECT_TRUE(ended);
}

// What arrives while the question is open, a tick or a click, is handled as always:
// the question is asked after the click on "Print Results" has been handled, not inside
// it, where the event path would drop everything until the player answers.
TEST_F(PlayedWithoutPrinter, EventsWhileTheQuestionIsOpenAreHandled)
{
    ASSERT_NO_FATAL_FAILURE(playToResults());
    player.savePdf = false;
    player.whileAsked = [&] { program.session().handle(&GameState::quitClicked); };
    click(result("cmdPrint"));
    EXPECT_EQ(player.offers, 0) << "the question was asked inside the click";
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.offers == 1; }, kPrintDeadlineMs));
    EXPECT_TRUE(program.state().sureShown) << "a click while the question was open was dropped";
    ASSERT_TRUE(waitForThePrint());
}

// The game's own dialogs: the question in a message box, Save, then the file dialog, whose
// file gets the page.
TEST_F(PlayedWithoutPrinter, TheMessageBoxAndFileDialogSaveThePageWhereThePlayerSays)
{
    ASSERT_NO_FATAL_FAILURE(playToResults());
    player.realDialogs = true;
    const QString file = folder.filePath(QStringLiteral("chosen.pdf"));
    DialogAnswers answers(true, file);
    click(result("cmdPrint"));
    ASSERT_TRUE(waitForThePrint()) << answers.seen.join('\n').toStdString();
    EXPECT_EQ(answers.seen,
              QStringList({QStringLiteral("Print Results | No printer is available. | Save the results as a PDF file instead?"),
                           QStringLiteral("file dialog | Save the Results as a PDF File | save")}));
    ASSERT_TRUE(pdf::complete(file));
    EXPECT_EQ(pdf::pageCount(file), 1);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"chosen.pdf"});
    EXPECT_TRUE(program.resultWindow()->isVisible());
}

// Cancel in the message box: no file dialog, and nothing is saved.
TEST_F(PlayedWithoutPrinter, CancelInTheMessageBoxSavesNothing)
{
    ASSERT_NO_FATAL_FAILURE(playToResults());
    player.realDialogs = true;
    DialogAnswers answers(false, folder.filePath(QStringLiteral("unwanted.pdf")));
    click(result("cmdPrint"));
    ASSERT_TRUE(waitForThePrint());
    EXPECT_EQ(answers.seen.size(), 1);
    EXPECT_EQ(player.choices, 0);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    click(result("cmdRetry"));
    EXPECT_TRUE(program.startWindow()->isVisible());
}

// A disk too full for the page: the player is told which file could not be written and
// why, and no part of it is left there. Needs root, for a small filesystem of its own.
TEST_F(PlayedWithoutPrinter, AFullDiskIsReportedByNameAndLeavesNoPartOfTheFile)
{
    if (geteuid() != 0) GTEST_SKIP() << "mounting a small filesystem needs root";
    const QString disk = folder.filePath(QStringLiteral("full"));
    ASSERT_TRUE(QDir().mkpath(disk));
    ASSERT_EQ(mount("zapzorro-full", QFile::encodeName(disk).constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k"), 0)
        << "could not mount a small filesystem: " << std::strerror(errno);
    struct Unmount {
        QString disk;
        ~Unmount() { umount2(QFile::encodeName(disk).constData(), MNT_DETACH); }
    } unmount{disk};
    {
        QFile filler(QDir(disk).filePath(QStringLiteral("filler")));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {}
    }

    ASSERT_NO_FATAL_FAILURE(playToResults());
    player.pdfFile = QDir(disk).filePath(QStringLiteral("results.pdf"));
    click(result("cmdPrint"));
    ASSERT_TRUE(waitForThePrint());
    ASSERT_EQ(player.told.size(), 1);
    EXPECT_EQ(player.told.front(), QStringLiteral("The results could not be saved as a PDF file. %1 could not be "
                                                  "written: No space left on device")
                                       .arg(player.pdfFile))
        << player.told.front().toStdString();
    EXPECT_EQ(QDir(disk).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"filler"});
    EXPECT_TRUE(result("cmdPrint")->isEnabled());
}

struct Answer {
    const char* name;
    bool savePdf;
    const char* file;  // relative to a fresh folder; empty: the dialog is cancelled
    PrintOutcome outcome;
    int choices;
    const char* told;  // the start of what the player is told; empty: nothing
};

class AnswersWithoutPrinter : public testing::TestWithParam<Answer> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(requireServer("no-printer"));
        ASSERT_TRUE(folder.isValid());
    }
    QTemporaryDir folder;
};

// Cancelling at either question saves nothing and says nothing more; a file that cannot
// be written is reported by its name, with the reason.
TEST_P(AnswersWithoutPrinter, SaveOnlyWhatThePlayerChose)
{
    const Answer& answer = GetParam();
    Player player;
    player.savePdf = answer.savePdf;
    if (*answer.file != '\0') player.pdfFile = folder.filePath(QString::fromLatin1(answer.file));
    PlainWindow window;
    EXPECT_EQ(printAndWait(window, player), answer.outcome);
    EXPECT_EQ(player.offers, 1);
    EXPECT_EQ(player.choices, answer.choices);
    if (*answer.told == '\0') {
        EXPECT_TRUE(player.told.isEmpty()) << player.told.join(QLatin1Char('\n')).toStdString();
    } else {
        ASSERT_EQ(player.told.size(), 1);
        EXPECT_TRUE(player.told.front().startsWith(QString::fromLatin1(answer.told) + player.pdfFile))
            << player.told.front().toStdString();
    }
    const QStringList saved = QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    if (answer.outcome == PrintOutcome::SavedAsPdf) {
        ASSERT_EQ(saved, QStringList{QString::fromLatin1(answer.file)});
        EXPECT_EQ(pdf::pageCount(folder.filePath(saved.front())), 1);
    } else {
        EXPECT_TRUE(saved.isEmpty()) << saved.join(QLatin1Char(' ')).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, AnswersWithoutPrinter,
    testing::Values(Answer{"Saves", true, "page.pdf", PrintOutcome::SavedAsPdf, 1, ""},
                    Answer{"DeclinesThePdf", false, "page.pdf", PrintOutcome::NotSaved, 0, ""},
                    Answer{"CancelsTheFileDialog", true, "", PrintOutcome::NotSaved, 1, ""},
                    Answer{"PicksAFolderThatIsNotThere", true, "missing/page.pdf", PrintOutcome::Failed, 1,
                           "The results could not be saved as a PDF file. "}),
    [](const testing::TestParamInfo<Answer>& answer) { return std::string(answer.param.name); });
