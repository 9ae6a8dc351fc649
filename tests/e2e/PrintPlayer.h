// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What every print test shares: the player who answers printing's questions, the game
// played to its results on an offscreen display with the real desktop, and the checks of
// a printed page. Each kind of print server has its own test program, run under
// tests/e2e/print-server, which says which kind it started.

#include <gtest/gtest.h>
#include <signal.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "PdfPage.h"
#include "PlayField.h"
#include "Program.h"
#include "QtDesktop.h"
#include "ResultsPrinter.h"
#include "frmGame.h"
#include "frmResult.h"
#include "frmStart.h"

namespace print_test {

inline const QColor kBlue(0x00, 0x00, 0xC0);
inline const QColor kCyan(0x00, 0xFF, 0xFF);

/// Long enough for any print to end, the print server's few seconds of patience included.
constexpr int kPrintDeadlineMs = 30000;

/// Every program of the print tests runs under tests/e2e/print-server of one kind.
inline void requireServer(const char* kind)
{
    const char* running = std::getenv("ZAPZORRO_PRINT_SERVER");
    if (running == nullptr || std::string(running) != kind)
        GTEST_FAIL() << "needs tests/e2e/print-server" << (std::string(kind) == "printer" ? "" : " --")
                     << (std::string(kind) == "printer" ? "" : kind) << "; ctest runs it so";
}

/// The print server's cupsd, which a test may stop and let go on.
inline pid_t printServerPid()
{
    const char* pid = std::getenv("ZAPZORRO_CUPSD_PID");
    return pid == nullptr ? 0 : static_cast<pid_t>(std::atoi(pid));
}

/// The jobs the print server still holds, as lpstat lists them.
inline QString queuedJobs()
{
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-o")});
    if (!lpstat.waitForFinished(10000)) return QStringLiteral("lpstat did not answer");
    return QString::fromLocal8Bit(lpstat.readAllStandardOutput()).trimmed();
}

/// The print server the game talks to, named for as long as this lives (CUPS_SERVER, read
/// afresh by each print's worker thread); the one the test started comes back afterwards.
class ServerNamed {
public:
    explicit ServerNamed(const QString& server) : before_(qgetenv("CUPS_SERVER"))
    {
        qputenv("CUPS_SERVER", QFile::encodeName(server));
    }
    ~ServerNamed() { qputenv("CUPS_SERVER", before_); }
    ServerNamed(const ServerNamed&) = delete;
    ServerNamed& operator=(const ServerNamed&) = delete;

private:
    QByteArray before_;
};

/// Counts the paints of any widget on a thread other than the GUI thread while it lives.
/// Widgets are the GUI thread's alone: a print worker that drew the results window itself
/// would crash only now and then ("double free or corruption"); counted, it fails every time.
class PaintsOffTheGuiThread : public QObject {
public:
    PaintsOffTheGuiThread() { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintsOffTheGuiThread() override { QCoreApplication::instance()->removeEventFilter(this); }
    PaintsOffTheGuiThread(const PaintsOffTheGuiThread&) = delete;
    PaintsOffTheGuiThread& operator=(const PaintsOffTheGuiThread&) = delete;

    int count() const { return count_.load(); }

protected:
    // Drawing a widget, on the screen or into a recording, sends it a paint event, and the
    // application's filters see every event sent to a widget, from whichever thread.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && QThread::currentThread() != QCoreApplication::instance()->thread()) ++count_;
        return false;
    }

private:
    std::atomic<int> count_{0};
};

/// Answers printing's questions as the player would, and notes what was asked. With
/// `realDialogs` the game's own message boxes and file dialog ask, and `DialogAnswers`
/// answers them.
struct Player {
    bool savePdf = true;
    QString pdfFile;  // empty: the player cancels the file dialog
    bool realDialogs = false;
    int offers = 0;
    QStringList offered;  // why each offer of a PDF file was made
    int choices = 0;
    QStringList told;
    std::function<void()> whileAsked;  // what else happens while the question is open

    PrintDialogs dialogs()
    {
        return {[this](QWidget* parent, const QString& why) {
                    ++offers;
                    offered << why;
                    if (whileAsked) whileAsked();
                    return realDialogs ? PrintDialogs::standard().offerPdf(parent, why) : savePdf;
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

/// Prints the window as "Print Results" does and waits for the print to end; nothing
/// when it never does.
inline std::optional<PrintOutcome> printAndWait(QWidget& window, Player& player)
{
    const PaintsOffTheGuiThread offThread;
    ResultsPrinter printer(player.dialogs());
    std::optional<PrintOutcome> outcome;
    QObject::connect(&printer, &ResultsPrinter::finished, [&outcome](PrintOutcome ended) { outcome = ended; });
    printer.print(window);
    const bool ended = QTest::qWaitFor([&outcome] { return outcome.has_value(); }, kPrintDeadlineMs);
    EXPECT_EQ(offThread.count(), 0) << "a widget was drawn off the GUI thread";
    if (!ended) return std::nullopt;
    return outcome;
}

/// Where a control of the window lies on the page, given where the whole window lies.
inline QRect onPage(const QWidget* control, const QWidget* window, const QRect& windowOnPage)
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
inline void expectWindowFillsThePage(const QImage& page, const QRect& blue, const QWidget& window)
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
inline void expectResultsPage(const QString& file, const QWidget& window)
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

inline QStringList labelTexts(QWidget* window)
{
    QStringList texts;
    for (const QLabel* label : window->findChildren<QLabel*>()) texts << label->objectName() + '=' + label->text();
    return texts;
}

/// The whole program on an offscreen display with the real desktop, whose printing
/// questions the player answers.
class PlayedGame : public testing::Test {
protected:
    void SetUp() override
    {
        desktop.attach(program.session(), [this]() -> QWidget* { return program.resultWindow(); });
        program.start();
    }

    void TearDown() override
    {
        desktop.printer().stop();
        EXPECT_EQ(offThread.count(), 0) << "a widget was drawn off the GUI thread";
    }

    template <class Control = QWidget>
    static Control* control(QWidget* window, const char* name)
    {
        if (window == nullptr) return nullptr;
        return window->findChild<Control*>(QString::fromLatin1(name));
    }

    QPushButton* result(const char* name) { return control<QPushButton>(program.resultWindow(), name); }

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
        // The red target, where the play field draws it.
        auto* field = program.gameWindow()->findChild<PlayField*>();
        ASSERT_NE(field, nullptr);
        QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, field->picture("picRed")->rect.center());
        ASSERT_EQ(program.state().hits, 1);
        // The bottom right corner lies beyond every place a target can jump to.
        const QPoint corner(field->width() - 3, field->height() - 3);
        while (!program.state().resultsShown && program.state().shots < 100)
            QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, corner);
        ASSERT_TRUE(program.state().resultsShown);
        ASSERT_NE(program.resultWindow(), nullptr);
        click(control(program.resultWindow(), "cmdCmd"));
        ASSERT_TRUE(program.state().printEnabled);
    }

    /// From the start window that "Retry" brings back to a game in play, with the last settings.
    void startNextGame()
    {
        click(control(program.startWindow(), "cmdBegin"));
        click(control(program.startWindow(), "cmdBegin"));
        ASSERT_TRUE(program.state().gameShown);
        click(control(program.gameWindow(), "cmdClick"));
        ASSERT_TRUE(program.state().inPlay());
    }

    /// Until the desktop has reported the end of the print through the event path.
    bool waitForThePrint() { return QTest::qWaitFor([this] { return !program.state().printing; }, kPrintDeadlineMs); }

    PaintsOffTheGuiThread offThread;
    Player player;
    bool ended = false;
    QtDesktop desktop{[this] { ended = true; }, player.dialogs()};
    Program program{desktop};
};

}  // namespace print_test
