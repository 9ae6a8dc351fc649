// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Printing on a print server with no printer at all: the PDF file the player picks instead,
// a disk too full to hold it, and a name refused as the page is put in place.

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <climits>
#include <csignal>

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

enum class Room {
    None,              // a small disk, filled: not a byte is free
    ForHalfThePage,    // a small disk with room for half of the page
    ForAllButOneByte,  // a limit on the size of the files the game writes, one byte short of the page
};

struct FullDisk {
    const char* name;
    Room room;
    bool olderFile;      // results.pdf of an earlier game is there already
    const char* reason;  // what the player is told
};

class PlayedOntoAFullDisk : public PlayedWithoutPrinter, public testing::WithParamInterface<FullDisk> {};

// A disk too full for the page is told by the file's name and the reason, and leaves nothing
// of the page there, an older file of the name as it was: whether the disk has no room at
// all, room for half the page, or room for all of it but its last byte, where only the last
// write fails, the one that empties the file's buffer as the file is put in place. (A file
// size limit stands for that disk: a small disk's room comes in blocks, and where the last
// write begins depends on the page.) The small disks need root, to mount them.
TEST_P(PlayedOntoAFullDisk, IsReportedByNameAndLeavesNoPartOfTheFile)
{
    const FullDisk& full = GetParam();
    const bool smallDisk = full.room != Room::ForAllButOneByte;
    if (smallDisk && geteuid() != 0) GTEST_SKIP() << "mounting a small filesystem needs root";
    ASSERT_NO_FATAL_FAILURE(playToResults());

    // The page's size, from a save where there is room.
    player.pdfFile = folder.filePath(QStringLiteral("measure.pdf"));
    click(result("cmdPrint"));
    ASSERT_TRUE(waitForThePrint());
    ASSERT_TRUE(player.told.isEmpty()) << player.told.join(QLatin1Char('\n')).toStdString();
    const qint64 pageSize = QFileInfo(player.pdfFile).size();
    ASSERT_TRUE(QFile::remove(player.pdfFile));
    constexpr qint64 kBlock = 4096;
    const QByteArray older(static_cast<int>(kBlock), 'o');

    QString disk = folder.path();
    struct Unmount {
        QString disk;
        ~Unmount()
        {
            if (!disk.isEmpty()) umount2(QFile::encodeName(disk).constData(), MNT_DETACH);
        }
    } unmount;
    if (smallDisk) {
        disk = folder.filePath(QStringLiteral("full"));
        ASSERT_TRUE(QDir().mkpath(disk));
        const qint64 room = full.room == Room::ForHalfThePage ? std::max(kBlock, pageSize / 2 / kBlock * kBlock) : 0;
        ASSERT_LT(room, pageSize);
        const qint64 size = std::max(kBlock, room + (full.olderFile ? older.size() : 0));
        const QByteArray options = "size=" + QByteArray::number(size);
        ASSERT_EQ(mount("zapzorro-full", QFile::encodeName(disk).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                        options.constData()),
                  0)
            << "could not mount a small filesystem: " << std::strerror(errno);
        unmount.disk = disk;
    }
    const QString file = QDir(disk).filePath(QStringLiteral("results.pdf"));
    QStringList left;
    if (full.olderFile) {
        QFile earlier(file);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        ASSERT_EQ(earlier.write(older), older.size());
        left << QStringLiteral("results.pdf");
    }
    if (full.room == Room::None) {
        QFile filler(QDir(disk).filePath(QStringLiteral("filler")));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(kBlock, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {}
        left << QStringLiteral("filler");
    }
    left.sort();

    // The limit holds for every thread of the game, the print worker's included, until the
    // page has been saved or not; a write past it fails. The signal it would send is ignored
    // here as the game's main ignores it, which this harness does not run: the built program's
    // own handling is e2e.play.file-size-limit's to check.
    struct FileSizeLimit {
        rlimit before{};
        void (*signalBefore)(int) = SIG_DFL;
        bool set = false;
        void limit(qint64 bytes)
        {
            getrlimit(RLIMIT_FSIZE, &before);
            rlimit lower = before;
            lower.rlim_cur = static_cast<rlim_t>(bytes);
            signalBefore = signal(SIGXFSZ, SIG_IGN);
            set = setrlimit(RLIMIT_FSIZE, &lower) == 0;
        }
        void lift()
        {
            if (!set) return;
            setrlimit(RLIMIT_FSIZE, &before);
            signal(SIGXFSZ, signalBefore);
            set = false;
        }
        ~FileSizeLimit() { lift(); }
    } limit;
    if (full.room == Room::ForAllButOneByte) {
        limit.limit(pageSize - 1);
        ASSERT_TRUE(limit.set) << std::strerror(errno);
    }

    player.pdfFile = file;
    click(result("cmdPrint"));
    const bool printed = waitForThePrint();
    limit.lift();
    ASSERT_TRUE(printed);
    ASSERT_EQ(player.told.size(), 1) << "the page, " << pageSize << " bytes, was taken as saved";
    EXPECT_EQ(player.told.front(), QStringLiteral("The results could not be saved as a PDF file. %1 could not be written: %2")
                                       .arg(player.pdfFile, QString::fromLatin1(full.reason)))
        << player.told.front().toStdString();
    EXPECT_EQ(QDir(disk).entryList(QDir::Files | QDir::Hidden, QDir::Name), left);
    if (full.olderFile) {
        QFile earlier(file);
        ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
        EXPECT_EQ(earlier.readAll(), older) << "the older file was replaced";
    }
    EXPECT_TRUE(result("cmdPrint")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlayedOntoAFullDisk,
    testing::Values(FullDisk{"WithNoRoomAtAll", Room::None, false, "No space left on device"},
                    FullDisk{"WithRoomForHalfThePageBesideAnOlderFile", Room::ForHalfThePage, true, "No space left on device"},
                    FullDisk{"WithRoomForAllButTheLastByte", Room::ForAllButOneByte, false, "File too large"},
                    FullDisk{"WithRoomForAllButTheLastByteBesideAnOlderFile", Room::ForAllButOneByte, true,
                             "File too large"}),
    [](const testing::TestParamInfo<FullDisk>& disk) { return std::string(disk.param.name); });

struct Answer {
    const char* name;
    bool savePdf;
    const char* file;  // relative to a fresh folder; empty: the dialog is cancelled
    PrintOutcome outcome;
    int choices;
    const char* told;  // the start of what the player is told; empty: nothing
};

// Where the print server has no printer, with a folder of the test's own for the page.
class WithoutPrinterInAFolder : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(requireServer("no-printer"));
        ASSERT_TRUE(folder.isValid());
    }
    QTemporaryDir folder;
};

class AnswersWithoutPrinter : public WithoutPrinterInAFolder, public testing::WithParamInterface<Answer> {};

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

enum class Refusal {
    AppendOnlyOlderFile,  // the older file of the name may be added to but not replaced
    LongestName,          // the name is as long as a name may be: none longer can be made beside it
};

struct RefusedName {
    const char* name;
    Refusal refusal;
    const char* reason;  // what the player is told; empty: whatever the system says
};

class ARenameRefused : public WithoutPrinterInAFolder, public testing::WithParamInterface<RefusedName> {};

// The page written whole aside and its name refused only at the last step, as it is put in
// place over an older file: the player is told by the file's name, and the older file stays
// as it was, with nothing beside it. Refused over an older file that may only be added to
// (marking it needs root), or beside an older file whose name is as long as a name may be,
// where the name the page takes on its way in cannot be made.
TEST_P(ARenameRefused, IsReportedByNameAndLeavesTheOlderFile)
{
    const RefusedName& refused = GetParam();
    const QString name = refused.refusal == Refusal::LongestName ? QString(NAME_MAX - 4, QLatin1Char('r')) + ".pdf"
                                                                   : QStringLiteral("results.pdf");
    const QString file = folder.filePath(name);
    const QByteArray older("an older file of the name");
    {
        QFile earlier(file);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly)) << earlier.errorString().toStdString();
        ASSERT_EQ(earlier.write(older), older.size());
    }
    struct AppendOnly {
        QString file;
        int flags = 0;
        bool set = false;
        void mark()
        {
            const int fd = open(QFile::encodeName(file).constData(), O_RDONLY);
            if (fd < 0) return;
            if (ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
                const int marked = flags | FS_APPEND_FL;
                set = ioctl(fd, FS_IOC_SETFLAGS, &marked) == 0;
            }
            close(fd);
        }
        ~AppendOnly()
        {
            if (!set) return;
            const int fd = open(QFile::encodeName(file).constData(), O_RDONLY);
            if (fd < 0) return;
            ioctl(fd, FS_IOC_SETFLAGS, &flags);
            close(fd);
        }
    } appendOnly{file};
    if (refused.refusal == Refusal::AppendOnlyOlderFile) {
        if (geteuid() != 0) GTEST_SKIP() << "marking a file append-only needs root";
        appendOnly.mark();
        if (!appendOnly.set) GTEST_SKIP() << "the filesystem of " << folder.path().toStdString()
                                          << " marks no file append-only: " << std::strerror(errno);
    }

    Player player;
    player.pdfFile = file;
    PlainWindow window;
    EXPECT_EQ(printAndWait(window, player), PrintOutcome::Failed);
    ASSERT_EQ(player.told.size(), 1) << "the page was taken as saved";
    const QString told = QStringLiteral("The results could not be saved as a PDF file. %1 could not be written: ").arg(file);
    EXPECT_TRUE(player.told.front().startsWith(told)) << player.told.front().toStdString();
    if (*refused.reason != '\0') {
        EXPECT_EQ(player.told.front(), told + QString::fromLatin1(refused.reason)) << player.told.front().toStdString();
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{name});
    QFile earlier(file);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), older) << "the older file was replaced";
}

INSTANTIATE_TEST_SUITE_P(Table, ARenameRefused,
                         testing::Values(RefusedName{"OverAnAppendOnlyOlderFile", Refusal::AppendOnlyOlderFile,
                                                     "Operation not permitted"},
                                         RefusedName{"BesideAnOlderFileOfTheLongestName", Refusal::LongestName, ""}),
                         [](const testing::TestParamInfo<RefusedName>& name) { return std::string(name.param.name); });
