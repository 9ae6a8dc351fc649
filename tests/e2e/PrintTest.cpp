// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Printing as the player meets it: the page that reaches a real print server's PDF
// printer, and, with no printer, the PDF file the player picks instead.
//
// Each suite runs under tests/e2e/print-server, which says which kind of server it
// started; a suite run under another kind skips.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QLabel>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

#include "PdfPage.h"
#include "Program.h"
#include "QtDesktop.h"
#include "ResultsPrinter.h"
#include "frmGame.h"
#include "frmResult.h"
#include "frmStart.h"

namespace {

const QColor kBlue(0x00, 0x00, 0xC0);
const QColor kCyan(0x00, 0xFF, 0xFF);

/// The kind of print server the test runs against: "printer", "no-printer" or "refusing".
std::string serverKind()
{
    const char* kind = std::getenv("ZAPZORRO_PRINT_SERVER");
    return kind == nullptr ? std::string() : std::string(kind);
}

#define REQUIRE_SERVER(kind)                                                                               \
    if (serverKind() != (kind))                                                                            \
    GTEST_SKIP() << "needs tests/e2e/print-server" << (std::string(kind) == "printer" ? "" : " --" kind) \
                 << "; ctest runs it so"

/// Answers printing's questions as the player would, and notes what was asked. With
/// `realDialogs` the game's own message boxes and file dialog ask, and `DialogAnswers`
/// answers them.
struct Player {
    bool savePdf = true;
    QString pdfFile;  // empty: the player cancels the file dialog
    bool realDialogs = false;
    int offers = 0;
    int choices = 0;
    QStringList told;
    std::function<void()> whileAsked;  // what else happens while the question is open

    PrintDialogs dialogs()
    {
        return {[this](QWidget* parent) {
                    ++offers;
                    if (whileAsked) whileAsked();
                    return realDialogs ? PrintDialogs::standard().offerPdf(parent) : savePdf;
                },
                [this](QWidget* parent) {
                    ++choices;
                    return realDialogs ? PrintDialogs::standard().choosePdfFile(parent) : pdfFile;
                },
                [this](QWidget* parent, const QString& text, const QString& detail) {
                    told << text + QLatin1Char(' ') + detail;
                    if (realDialogs) PrintDialogs::standard().tell(parent, text, detail);
                }};
    }
};

/// The player at the game's own dialogs: whenever one is open (each runs its own event
/// loop), notes what it says and answers it, Save or Cancel, a file name, or OK.
class DialogAnswers {
public:
    DialogAnswers(bool save, QString pdfFile) : save_(save), pdfFile_(std::move(pdfFile))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        timer_.start(10);
    }

    QStringList seen;

private:
    void answer()
    {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr || !dialog->isVisible()) return;
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            seen << box->windowTitle() + " | " + box->text() + " | " + box->informativeText();
            QAbstractButton* button = box->button(QMessageBox::Ok);
            if (button == nullptr) button = box->button(save_ ? QMessageBox::Save : QMessageBox::Cancel);
            if (button != nullptr) button->click();
        } else if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
            // The player types the whole path. The dialog reads its folder in the background
            // and may put its own name back when done, so answer only once the typed file is
            // what it would save to, and give up (failing, not hanging) if it never is.
            if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(pdfFile_);
            else
                files->selectFile(pdfFile_);
            if (files->selectedFiles() != QStringList{pdfFile_}) {
                if (++fileAttempts_ > 500) {
                    seen << QStringLiteral("file dialog never took ") + pdfFile_ + " but " +
                                files->selectedFiles().join(QLatin1Char(','));
                    files->reject();
                }
                return;
            }
            seen << QStringLiteral("file dialog | ") + files->windowTitle() +
                        (files->acceptMode() == QFileDialog::AcceptSave ? " | save" : " | open");
            // The dialog's own Save button, as the player presses it.
            auto* buttons = files->findChild<QDialogButtonBox*>();
            QPushButton* saveButton = buttons == nullptr ? nullptr : buttons->button(QDialogButtonBox::Save);
            if (saveButton != nullptr) {
                saveButton->click();
            } else {
                QMetaObject::invokeMethod(files, "accept");
            }
        }
    }

    bool save_;
    QString pdfFile_;
    int fileAttempts_ = 0;
    QTimer timer_;
};

/// Where a control of the window lies on the page, given where the whole window lies.
QRect onPage(const QWidget* control, const QWidget* window, const QRect& windowOnPage)
{
    const QRect inWindow(control->mapTo(window, QPoint(0, 0)), control->size());
    const double sx = windowOnPage.width() / static_cast<double>(window->width());
    const double sy = windowOnPage.height() / static_cast<double>(window->height());
    return QRect(windowOnPage.left() + static_cast<int>(inWindow.left() * sx),
                 windowOnPage.top() + static_cast<int>(inWindow.top() * sy), static_cast<int>(inWindow.width() * sx),
                 static_cast<int>(inWindow.height() * sy));
}

/// The page shows the whole window, centred across the printable width and scaled to
/// fill it (the window is wider for its height than the page), in its own proportions.
void expectWindowFillsThePage(const QImage& page, const QRect& blue, const QWidget& window)
{
    ASSERT_FALSE(blue.isEmpty()) << "no blue of the window on the page";
    EXPECT_NEAR(blue.center().x(), page.width() / 2.0, 3.0) << "not centred across the page";
    EXPECT_GT(blue.width(), page.width() * 0.9) << "not scaled to the printable width";
    EXPECT_NEAR(blue.width() / static_cast<double>(blue.height()), window.width() / static_cast<double>(window.height()),
                0.02)
        << "the window's proportions changed on the page";
    EXPECT_NEAR(blue.center().y(), page.height() / 2.0, page.height() * 0.05) << "not centred down the page";
}

/// A page that shows the results window: its blue, and the cyan value labels where the
/// window has them.
void expectResultsPage(const QString& file, const QWidget& window)
{
    ASSERT_EQ(pdf::pageCount(file), 1);
    // Text that reaches the page as text, not as a picture of the screen, prints sharp.
    EXPECT_GT(pdf::fontCount(file), 0) << "the page's text was drawn as a picture";
    const QImage page = pdf::firstPage(file);
    ASSERT_FALSE(page.isNull());
    const QRect blue = pdf::boundsOf(page, kBlue);
    expectWindowFillsThePage(page, blue, window);
    for (const char* name : {"lblHita", "lblMiss", "lblper", "Label3", "lblRank", "lblCode", "lblCode2"}) {
        const auto* label = window.findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr) << name;
        // Shrunk a little so that rounding at the edges is not counted; text covers some of it.
        const QRect where = onPage(label, &window, blue).adjusted(2, 2, -2, -2);
        EXPECT_GT(pdf::shareOf(page, where, kCyan), 0.5) << name << " is not cyan in its place on the page";
    }
    for (const char* name : {"Label1", "Label8", "Label4", "Label7", "Label5"}) {
        const auto* heading = window.findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(heading, nullptr) << name;
        const QRect where = onPage(heading, &window, blue).adjusted(2, 2, -2, -2);
        EXPECT_GT(pdf::shareOf(page, where, kBlue), 0.5) << name << " is not on blue in its place on the page";
    }
}

/// A window like the results window, blue with one cyan label, for the page's geometry alone.
class PlainWindow : public QWidget {
public:
    PlainWindow()
    {
        resize(497, 450);
        setAutoFillBackground(true);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, kBlue);
        setPalette(colours);
        label.setGeometry(300, 200, 120, 40);
        label.setAutoFillBackground(true);
        colours.setColor(QPalette::Window, kCyan);
        label.setPalette(colours);
    }
    QLabel label{QStringLiteral("42"), this};
};

/// The whole program on an offscreen display with the real desktop, whose printing
/// questions the player answers.
class PlayedGame : public testing::Test {
protected:
    void SetUp() override { program.start(); }

    template <class Control = QWidget>
    static Control* control(QWidget* window, const char* name)
    {
        if (window == nullptr) return nullptr;
        return window->findChild<Control*>(QString::fromLatin1(name));
    }

    static void click(QWidget* widget)
    {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    }

    /// Begin twice with 60 rounds chosen, one hit on red, then the background until the
    /// ammunition runs out, and "Click for Results".
    void playToResults()
    {
        click(control(program.startWindow(), "cmdBegin"));
        click(control(program.startWindow(), "optAmmo3"));
        click(control(program.startWindow(), "cmdBegin"));
        ASSERT_NE(program.gameWindow(), nullptr);
        click(control(program.gameWindow(), "cmdClick"));
        click(control(program.gameWindow(), "picRed"));
        ASSERT_EQ(program.state().hits, 1);
        // The bottom right corner lies beyond every place a target can jump to.
        QWidget* field = program.gameWindow();
        const QPoint corner(field->width() - 3, field->height() - 3);
        while (!program.state().resultsShown && program.state().shots < 100)
            QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, corner);
        ASSERT_TRUE(program.state().resultsShown);
        ASSERT_NE(program.resultWindow(), nullptr);
        click(control(program.resultWindow(), "cmdCmd"));
        ASSERT_TRUE(program.state().printEnabled);
    }

    Player player;
    bool ended = false;
    QtDesktop desktop{[this] { ended = true; }, player.dialogs()};
    Program program{desktop};
};

QStringList labelTexts(QWidget* window)
{
    QStringList texts;
    for (const QLabel* label : window->findChildren<QLabel*>()) texts << label->objectName() + '=' + label->text();
    return texts;
}

}  // namespace

// --- A real print server with a PDF printer as the default ---------------------------

class OnPrinter : public testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_SERVER("printer");
        ASSERT_FALSE(QPrinterInfo::defaultPrinter().isNull()) << "the print server has no default printer";
    }
};

// The page carries the window at the printer's resolution, centred and scaled to the
// printable area, on one page, and the job ends so that the printer files it.
TEST_F(OnPrinter, AWindowFillsOnePageCentredWithItsTextAsText)
{
    PlainWindow window;
    Player player;
    const QStringList before = pdf::documents(pdf::printerOutputDir());
    ASSERT_EQ(printResultsWindow(window, player.dialogs()), PrintOutcome::Printed);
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

class PlayedOnPrinter : public PlayedGame {
protected:
    void SetUp() override
    {
        REQUIRE_SERVER("printer");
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
    click(control(program.resultWindow(), "cmdPrint"));

    const auto file = pdf::waitForNewDocument(pdf::printerOutputDir(), printed);
    ASSERT_TRUE(file) << "no page arrived from the printer";
    expectResultsPage(*file, *program.resultWindow());
    EXPECT_TRUE(player.told.isEmpty()) << player.told.join(QLatin1Char('\n')).toStdString();

    EXPECT_EQ(labelTexts(program.resultWindow()), before);
    EXPECT_TRUE(program.resultWindow()->isVisible());
    click(control(program.resultWindow(), "cmdRetry"));
    EXPECT_TRUE(program.startWindow()->isVisible());
    EXPECT_FALSE(ended);
}

// --- A print server with no printer at all --------------------------------------------

class PlayedWithoutPrinter : public PlayedGame {
protected:
    void SetUp() override
    {
        REQUIRE_SERVER("no-printer");
        ASSERT_TRUE(QPrinterInfo::defaultPrinter().isNull());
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
    click(control(program.resultWindow(), "cmdPrint"));

    // The question comes from the event loop, after the click has been handled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.offers == 1 && pdf::complete(player.pdfFile); }, 10000));
    EXPECT_EQ(player.choices, 1);
    EXPECT_TRUE(player.told.isEmpty()) << player.told.join(QLatin1Char('\n')).toStdString();
    expectResultsPage(player.pdfFile, *program.resultWindow());

    EXPECT_EQ(labelTexts(program.resultWindow()), before);
    click(control(program.resultWindow(), "cmdQuit"));
    click(control(program.resultWindow(), "cmdYes"));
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
    click(control(program.resultWindow(), "cmdPrint"));
    EXPECT_EQ(player.offers, 0) << "the question was asked inside the click";
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.offers == 1; }, 5000));
    EXPECT_TRUE(program.state().sureShown) << "a click while the question was open was dropped";
}

// The game's own dialogs: the question in a message box, Save, then the file dialog, whose
// file gets the page.
TEST_F(PlayedWithoutPrinter, TheMessageBoxAndFileDialogSaveThePageWhereThePlayerSays)
{
    ASSERT_NO_FATAL_FAILURE(playToResults());
    player.realDialogs = true;
    const QString file = folder.filePath(QStringLiteral("chosen.pdf"));
    DialogAnswers answers(true, file);
    click(control(program.resultWindow(), "cmdPrint"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return pdf::complete(file); }, 20000)) << answers.seen.join('\n').toStdString();
    EXPECT_EQ(answers.seen,
              QStringList({QStringLiteral("Print Results | No printer is available. | Save the results as a PDF file instead?"),
                           QStringLiteral("file dialog | Save the Results as a PDF File | save")}));
    EXPECT_EQ(pdf::pageCount(file), 1);
    EXPECT_TRUE(program.resultWindow()->isVisible());
}

// Cancel in the message box: no file dialog, and nothing is saved.
TEST_F(PlayedWithoutPrinter, CancelInTheMessageBoxSavesNothing)
{
    ASSERT_NO_FATAL_FAILURE(playToResults());
    player.realDialogs = true;
    DialogAnswers answers(false, folder.filePath(QStringLiteral("unwanted.pdf")));
    click(control(program.resultWindow(), "cmdPrint"));
    // The whole print has run once the box is answered: it runs from one call.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !answers.seen.isEmpty(); }, 10000));
    EXPECT_EQ(answers.seen.size(), 1);
    EXPECT_EQ(player.choices, 0);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    click(control(program.resultWindow(), "cmdRetry"));
    EXPECT_TRUE(program.startWindow()->isVisible());
}

struct Answer {
    const char* name;
    bool savePdf;
    const char* file;  // relative to a fresh folder; empty: the dialog is cancelled
    PrintOutcome outcome;
    int choices;
    bool told;
};

class AnswersWithoutPrinter : public testing::TestWithParam<Answer> {
protected:
    void SetUp() override
    {
        REQUIRE_SERVER("no-printer");
        ASSERT_TRUE(folder.isValid());
    }
    QTemporaryDir folder;
};

// Cancelling at either question saves nothing and says nothing more; a file that cannot
// be written is reported.
TEST_P(AnswersWithoutPrinter, SaveOnlyWhatThePlayerChose)
{
    const Answer& answer = GetParam();
    Player player;
    player.savePdf = answer.savePdf;
    if (*answer.file != '\0') player.pdfFile = folder.filePath(QString::fromLatin1(answer.file));
    PlainWindow window;
    EXPECT_EQ(printResultsWindow(window, player.dialogs()), answer.outcome);
    EXPECT_EQ(player.offers, 1);
    EXPECT_EQ(player.choices, answer.choices);
    EXPECT_EQ(player.told.size(), answer.told ? 1 : 0) << player.told.join(QLatin1Char('\n')).toStdString();
    if (answer.told) {
        EXPECT_TRUE(player.told.front().startsWith(QLatin1String("The results could not be saved")));
    }
    const QStringList saved = QDir(folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot);
    if (answer.outcome == PrintOutcome::SavedAsPdf) {
        ASSERT_EQ(saved, QStringList{QString::fromLatin1(answer.file)});
        EXPECT_EQ(pdf::pageCount(folder.filePath(saved.front())), 1);
    } else {
        EXPECT_TRUE(saved.isEmpty()) << saved.join(QLatin1Char(' ')).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, AnswersWithoutPrinter,
    testing::Values(Answer{"Saves", true, "page.pdf", PrintOutcome::SavedAsPdf, 1, false},
                    Answer{"DeclinesThePdf", false, "page.pdf", PrintOutcome::NotSaved, 0, false},
                    Answer{"CancelsTheFileDialog", true, "", PrintOutcome::NotSaved, 1, false},
                    Answer{"PicksAFolderThatIsNotThere", true, "missing/page.pdf", PrintOutcome::Failed, 1, true}),
    [](const testing::TestParamInfo<Answer>& answer) { return std::string(answer.param.name); });

// --- A print server whose printer refuses jobs ----------------------------------------

class OnRefusingPrinter : public testing::Test {
protected:
    void SetUp() override { REQUIRE_SERVER("refusing"); }
};

// A job the printer refuses is reported with the printer's reason, and no PDF is offered:
// there is a printer, it only said no.
TEST_F(OnRefusingPrinter, APageThePrinterRefusesIsReported)
{
    PlainWindow window;
    Player player;
    EXPECT_EQ(printResultsWindow(window, player.dialogs()), PrintOutcome::Failed);
    ASSERT_EQ(player.told.size(), 1);
    EXPECT_TRUE(player.told.front().startsWith(QLatin1String("The results could not be printed. The printer ZapPDF")))
        << player.told.front().toStdString();
    EXPECT_TRUE(player.told.front().contains(QLatin1String("not accepting jobs"))) << player.told.front().toStdString();
    EXPECT_EQ(player.offers, 0);
}

class PlayedOnRefusingPrinter : public PlayedGame {
protected:
    void SetUp() override
    {
        REQUIRE_SERVER("refusing");
        PlayedGame::SetUp();
    }
};

// A printer that refuses the job is reported, instead of the page vanishing; the
// results stay in the window and the game goes on.
TEST_F(PlayedOnRefusingPrinter, PrintResultsSaysThePageCouldNotBePrinted)
{
    ASSERT_NO_FATAL_FAILURE(playToResults());
    const QStringList before = labelTexts(program.resultWindow());
    click(control(program.resultWindow(), "cmdPrint"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player.told.isEmpty(); }, 10000));
    EXPECT_EQ(player.told.size(), 1);
    EXPECT_TRUE(player.told.front().startsWith(QLatin1String("The results could not be printed.")))
        << player.told.front().toStdString();
    EXPECT_EQ(player.offers, 0);
    EXPECT_EQ(labelTexts(program.resultWindow()), before);
    click(control(program.resultWindow(), "cmdRetry"));
    EXPECT_TRUE(program.startWindow()->isVisible());
}

// The game's own message box tells the player, and OK goes back to the results.
TEST_F(PlayedOnRefusingPrinter, TheMessageBoxSaysWhyThePrinterDidNotTakeThePage)
{
    ASSERT_NO_FATAL_FAILURE(playToResults());
    player.realDialogs = true;
    DialogAnswers answers(false, QString());
    click(control(program.resultWindow(), "cmdPrint"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !answers.seen.isEmpty(); }, 10000));
    ASSERT_EQ(answers.seen.size(), 1);
    EXPECT_TRUE(answers.seen.front().startsWith(
        QLatin1String("Print Results | The results could not be printed. | The printer ZapPDF did not take the page: ")))
        << answers.seen.front().toStdString();
    EXPECT_TRUE(program.resultWindow()->isVisible());
}
