// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frmResult.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include "AccessibleTree.h"
#include "Controls.h"
#include "Fonts.h"
#include "KeyboardFocus.h"
#include "SystemColours.h"

namespace {

const QColor kBlue{0x00, 0x00, 0xC0};
const QColor kCyan{0x00, 0xFF, 0xFF};
constexpr double kPoints = 18.0;

// Every label writes in the desktop's highlight-text colour: headings on the window's
// blue, values on cyan.
LabelLook heading(Qt::Alignment alignment = Qt::AlignLeft)
{
    return {msSansSerif(kPoints), alignment, kBlue, highlightTextColour()};
}

LabelLook value(Qt::Alignment alignment)
{
    return {msSansSerif(kPoints), alignment, kCyan, highlightTextColour()};
}

QString trimmed(const std::string& text)
{
    return QString::fromStdString(text).trimmed();
}

/// The results as one sentence, for a screen reader to say with the button the player
/// is given after "Click for Results"; none before then. The code is said as the code
/// and its difficulty tag read on the window, as one string.
QString resultsSentence(const GameState& state)
{
    if (state.hitsResult.empty()) return {};
    const QString rank = state.rankResult.empty() ? QStringLiteral("none") : trimmed(state.rankResult);
    const QString code = state.codeResult.empty() ? QStringLiteral("none") : trimmed(state.codeResult + state.tagResult);
    return QStringLiteral("Hits: %1. Misses: %2. Success: %3%. Rank: %4. Code: %5.")
        .arg(trimmed(state.hitsResult), trimmed(state.missesResult), trimmed(state.percentResult), rank, code);
}

void setDescription(QWidget* control, const QString& description)
{
    if (control->accessibleDescription() != description) control->setAccessibleDescription(description);
}

}  // namespace

frmResult::frmResult(Session& session, QWidget* parent) : QWidget(parent), session_(session)
{
    AccessibleTree::setRole(this, QAccessible::Window);
    setUpWindow(this, "frmResult", QStringLiteral("Results!"), 7455, 6750, kBlue, true);

    addLabel(this, "lblU", QStringLiteral("See how well you did!"), {1680, 240, 3735, 615}, heading());
    addLabel(this, "Label1", QStringLiteral("HITS"), {720, 1320, 2295, 495}, heading(Qt::AlignHCenter));
    lblHita_ = addLabel(this, "lblHita", QString(), {720, 1800, 2295, 495}, value(Qt::AlignLeft));
    addLabel(this, "Label8", QStringLiteral("MISSES"), {4560, 1320, 2295, 495}, heading(Qt::AlignHCenter));
    lblMiss_ = addLabel(this, "lblMiss", QString(), {4560, 1800, 2295, 495}, value(Qt::AlignLeft));
    cmdCmd_ = addButton(this, "cmdCmd", QStringLiteral("Click for Results"), {2760, 2280, 2055, 855});
    addLabel(this, "Label4", QStringLiteral("SUCCESS"), {120, 3000, 2295, 495}, heading(Qt::AlignHCenter));
    // The percentage and the fixed "%" meet so that they read as one number.
    lblper_ = addLabel(this, "lblper", QString(), {120, 3360, 1575, 495}, value(Qt::AlignRight));
    // The percentage's own name carries the sign, so a reader does not say it twice.
    AccessibleTree::keepFromReaders(
        addLabel(this, "Label3", QStringLiteral("%"), {1680, 3360, 735, 495}, value(Qt::AlignLeft)));
    addLabel(this, "Label7", QStringLiteral("RANK"), {5040, 3000, 2295, 495}, heading(Qt::AlignHCenter));
    lblRank_ = addLabel(this, "lblRank", QString(), {5040, 3480, 2295, 495}, value(Qt::AlignHCenter));
    addLabel(this, "Label5", QStringLiteral("Code"), {2520, 3600, 2415, 495}, heading(Qt::AlignHCenter));
    // The code and the difficulty tag meet at the same edge and read as one string.
    lblCode_ = addLabel(this, "lblCode", QString(), {2160, 4080, 2415, 495}, value(Qt::AlignRight));
    lblCode2_ = addLabel(this, "lblCode2", QString(), {4560, 4080, 735, 495}, value(Qt::AlignLeft));
    lblSure_ = addLabel(this, "lblSure", QStringLiteral("ARE YOU SURE?"), {2040, 4560, 3135, 495}, heading());

    // "Yes" and "No" take exactly the places of "Retry" and "Quit".
    cmdRetry_ = addButton(this, "cmdRetry", QStringLiteral("Retry"), {120, 5280, 2055, 855});
    cmdYes_ = addButton(this, "cmdYes", QStringLiteral("Yes"), {120, 5280, 2055, 855});
    cmdPrint_ = addButton(this, "cmdPrint", QStringLiteral("Print Results"), {2520, 5280, 2055, 855});
    cmdQuit_ = addButton(this, "cmdQuit", QStringLiteral("Quit"), {4920, 5280, 2055, 855});
    cmdNo_ = addButton(this, "cmdNo", QStringLiteral("No"), {4920, 5280, 2055, 855});
    // The question is what a reader says with either answer.
    for (QPushButton* answer : {cmdYes_, cmdNo_}) answer->setAccessibleDescription(lblSure_->text());

    addLabel(this, "Label2", QStringLiteral("A ZAPZORRO game by its developers"), {120, 6240, 7215, 375},
             {msSansSerif(12, true), Qt::AlignHCenter, kBlue, highlightTextColour()});

    connect(cmdCmd_, &QPushButton::clicked, this, [this] { session_.handle(&GameState::resultsClicked); });
    connect(cmdPrint_, &QPushButton::clicked, this, [this] { session_.handle(&GameState::printClicked); });
    connect(cmdRetry_, &QPushButton::clicked, this, [this] { session_.handle(&GameState::retryClicked); });
    connect(cmdQuit_, &QPushButton::clicked, this, [this] { session_.handle(&GameState::quitClicked); });
    connect(cmdYes_, &QPushButton::clicked, this, [this] { session_.handle(&GameState::yesClicked); });
    connect(cmdNo_, &QPushButton::clicked, this, [this] { session_.handle(&GameState::noClicked); });
    // Escape answers the question as "No" does, and only while it is asked.
    KeyboardFocus::answerDesktopKeys(this, cmdNo_);
}

void frmResult::render(const GameState& state)
{
    // A window that goes hides before its controls change: a focus they move is then
    // only the window's own, for its next showing, and no screen reader is told of it.
    if (!state.resultsShown) setWindowShown(this, false);
    setValueText(lblHita_, QStringLiteral("Hits"), state.hitsResult);
    setValueText(lblMiss_, QStringLiteral("Misses"), state.missesResult);
    setValueText(lblper_, QStringLiteral("Success"), state.percentResult, QStringLiteral("%"));
    setValueText(lblRank_, QStringLiteral("Rank"), state.rankResult);
    setValueText(lblCode_, QStringLiteral("Code"), state.codeResult);
    setValueText(lblCode2_, QStringLiteral("Difficulty tag"), state.tagResult);
    setShown(lblSure_, state.sureShown);

    // Said with "Retry" when the focus comes to it: the results in one sentence. Only
    // there: a reader says a window's description as well when the window is activated
    // again (after the print's question), and would say the results twice.
    setDescription(cmdRetry_, resultsSentence(state));

    // While a page is on its way the button says so and takes no second press; the
    // rest of the window goes on as always.
    cmdPrint_->setText(state.printing ? QStringLiteral("Printing\u2026") : QStringLiteral("Print Results"));

    // When the button with the focus goes: under the question to "No", the answer that
    // keeps the game; after "No" back to "Quit"; else to the first button of the window
    // the player can use, "Retry" once the results show, and never "Quit" while there is
    // another.
    KeyboardFocus::apply(this,
                         {{cmdCmd_, state.resultsButtonShown},
                          {cmdRetry_, state.retryShown, state.retryEnabled},
                          {cmdYes_, state.yesShown},
                          {cmdPrint_, true, state.printEnabled && !state.printing},
                          {cmdQuit_, state.quitShown, state.quitEnabled},
                          {cmdNo_, state.noShown}},
                         [this, &state](QWidget* focused) -> std::vector<QWidget*> {
                             if (state.sureShown) return {cmdNo_};
                             if (focused == cmdNo_ || focused == cmdYes_) return {cmdQuit_, cmdRetry_, cmdPrint_};
                             return {cmdCmd_, cmdRetry_, cmdPrint_, cmdQuit_};
                         });

    setWindowShown(this, state.resultsShown);
}

// The close box ends the program, as "Yes" does.
void frmResult::closeEvent(QCloseEvent* event)
{
    event->ignore();
    session_.handle(&GameState::closeBoxClicked);
}
