// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Run on an X display with an accessibility bus (x-server, accessibility-bus), where Qt's
// accessibility bridge is awake and hands its events to the recorder installed here.
//
// What a screen reader is told of the changes beside the focus: each piece of news once,
// at the step that brings it, from the window it happens in, and never again on a later
// render; and the values a review of the game window reads are those it shows now.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QTest>
#include <QtGlobal>
#include <ostream>
#include <string>
#include <vector>

#include "ScreenWalk.h"

namespace {

/// One piece of news as a reader is handed it: its words and the window it came from.
struct Told {
    std::string text;
    std::string window;
    friend bool operator==(const Told&, const Told&) = default;
};

void PrintTo(const Told& told, std::ostream* out)
{
    *out << '"' << told.text << "\" from " << told.window;
}

std::vector<Told>* recorded = nullptr;

std::string nameOf(const QObject* object)
{
    return object != nullptr ? object->objectName().toStdString() : "(nothing)";
}

/// Takes in what Qt hands the desktop's accessibility bridge: an announcement (Qt 6.8 and
/// later), or a notification that shows, named with the news, under the window it is of.
void record(QAccessibleEvent* event)
{
    if (recorded == nullptr) return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement) {
        const auto* announcement = static_cast<QAccessibleAnnouncementEvent*>(event);
        recorded->push_back({announcement->message().toStdString(), nameOf(event->object())});
        return;
    }
#endif
    if (event->type() != QAccessible::ObjectShow) return;
    QAccessibleInterface* shown = event->accessibleInterface();
    if (shown == nullptr || shown->role() != QAccessible::Notification) return;
    recorded->push_back({shown->text(QAccessible::Name).toStdString(), nameOf(shown->object()->parent())});
}

class Announced : public ScreenWalk {
protected:
    void SetUp() override
    {
        ScreenWalk::SetUp();
        // Qt hands events on only while its accessibility is awake, which the desktop's
        // bridge does once the accessibility bus has answered.
        ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000))
            << "Qt's accessibility did not wake: run on an accessibility bus (accessibility-bus)";
        recorded = &told_;
        previous_ = QAccessible::installUpdateHandler(record);
    }

    void TearDown() override
    {
        QAccessible::installUpdateHandler(previous_);
        recorded = nullptr;
        ScreenWalk::TearDown();
    }

    /// What was told since the last call.
    std::vector<Told> told()
    {
        std::vector<Told> since;
        since.swap(told_);
        return since;
    }

    void toReady(Difficulty difficulty, AmmoLevel ammo)
    {
        handle(&GameState::beginClicked);
        handle(&GameState::difficultyChosen, difficulty);
        handle(&GameState::ammoLevelChosen, ammo);
        handle(&GameState::beginClicked);
        told();
    }

    /// A game played to its end, with the results in and nothing told left over.
    void toResults()
    {
        toReady(Difficulty::Easy, AmmoLevel::Rounds60);
        playToTheEnd(3);
        handle(&GameState::resultsClicked);
        told();
    }

    using News = std::vector<Told>;

private:
    std::vector<Told> told_;
    QAccessible::UpdateHandler previous_ = nullptr;
};

// The settings appear under the focus, which stays on "&Begin": they are told as they
// show, with what is chosen, and not again as the player chooses (the options say so
// themselves) nor when they go.
TEST_F(Announced, SettingsAreToldOnceAsTheyAppear)
{
    click(control(startWindow(), "cmdBegin"));
    EXPECT_EQ(told(), (News{{"Choose Settings! Select Difficultly: Easy. Set Ammo Level: 100 Rounds.", "frmStart"}}));

    handle(&GameState::ammoLevelChosen, AmmoLevel::Rounds60);
    handle(&GameState::revealClicked);
    EXPECT_EQ(told(), News{});
    handle(&GameState::beginClicked);
    EXPECT_EQ(told(), News{}) << "the Ready screen is the game window's, which takes the focus";
}

// Play starts with the focus on the play field, which says the clock and the rounds the
// player chose: as news they would be heard twice. The ticks and shots that follow change
// the values, and a reader reads those when asked, not at every tick.
TEST_F(Announced, PlayStartsWithTheFocusNotAsNews)
{
    toReady(Difficulty::Hard, AmmoLevel::Rounds80);
    handle(&GameState::startClicked);
    handle(&GameState::clockTick);
    handle(&GameState::backgroundClicked);
    handle(&GameState::targetTick, TargetKind::Red);
    handle(&GameState::targetClicked, TargetKind::Red);
    handle(&GameState::flashTick);
    EXPECT_EQ(told(), News{});
}

// The focus stays on the colour button pressed; what changed is the preview beside it.
// Opening the window, or choosing the colour already chosen, changes nothing to tell.
TEST_F(Announced, TheColourChosenIsToldOnceAsThePreviewTakesIt)
{
    openColourWindow();
    EXPECT_EQ(told(), News{});
    click(control(colourWindow(), "cmdLRed"));
    EXPECT_EQ(told(), (News{{"Preview: Light Red", "frmChanges"}}));
    click(control(colourWindow(), "cmdLRed"));
    EXPECT_EQ(told(), News{});
    click(control(colourWindow(), "cmdWhite"));
    EXPECT_EQ(told(), (News{{"Preview: White", "frmChanges"}}));

    click(control(colourWindow(), "cmdOK"));
    openColourWindow();
    EXPECT_EQ(told(), News{});
}

// The end of the game and the results come with the focus, to "Click for Results" and then
// to "Retry", described with the results: as news they would be heard twice.
TEST_F(Announced, TheResultsComeWithTheFocusNotAsNews)
{
    toReady(Difficulty::Easy, AmmoLevel::Rounds60);
    playToTheEnd(3);
    EXPECT_EQ(told(), News{}) << "the start of play and its end";
    handle(&GameState::resultsClicked);
    EXPECT_EQ(told(), News{});
}

enum class Outcome { Printed, Saved, DeclinedOrFailed };

struct PageEnd {
    const char* name;
    Outcome outcome;  // as the desktop reports it
    std::vector<Told> told;
};

class PageNews : public Announced, public testing::WithParamInterface<PageEnd> {
protected:
    void pageEnds(Outcome outcome)
    {
        switch (outcome) {
        case Outcome::Printed: handle(&GameState::pagePrinted); return;
        case Outcome::Saved: handle(&GameState::pageSaved, std::string("/home/player/Documents/zapzorro-results.pdf")); return;
        case Outcome::DeclinedOrFailed: handle(&GameState::printFinished); return;
        }
    }
};

// "Printing…" is told as the page sets off, and then where it went: printed, or saved
// under its file's name. A page declined or failed was told of by the message the player
// answered. Neither is told again by the renders after.
TEST_P(PageNews, ThePageIsToldOnItsWayAndWhereItWent)
{
    toResults();
    handle(&GameState::printClicked);
    EXPECT_EQ(told(), (News{{"Printing\u2026", "frmResult"}}));

    pageEnds(GetParam().outcome);
    EXPECT_EQ(told(), GetParam().told);
    handle(&GameState::quitClicked);
    handle(&GameState::noClicked);
    EXPECT_EQ(told(), News{});

    // The next page is news again.
    handle(&GameState::printClicked);
    EXPECT_EQ(told(), (News{{"Printing\u2026", "frmResult"}}));
}

INSTANTIATE_TEST_SUITE_P(Ends, PageNews,
                         testing::Values(PageEnd{"Printed", Outcome::Printed, {{"Results printed.", "frmResult"}}},
                                         PageEnd{"SavedAsPdf", Outcome::Saved,
                                                 {{"Results saved as zapzorro-results.pdf.", "frmResult"}}},
                                         PageEnd{"DeclinedOrFailed", Outcome::DeclinedOrFailed, {}}),
                         NamedAfterTheControl{});

/// The text a reader's review reads of the control, asked now.
std::string reviewed(QWidget* control)
{
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(control);
    if (interface == nullptr) return "(no accessible interface)";
    QAccessibleTextInterface* text = interface->textInterface();
    if (text == nullptr) return "(no text to review)";
    return text->text(0, text->characterCount()).toStdString();
}

// A review of the game window reads each value as it is now, in the words of its name:
// Orca keeps the names it found when the review began, and asks for text afresh.
TEST_F(Announced, AReviewReadsTheValuesAsTheyAreNow)
{
    toReady(Difficulty::Easy, AmmoLevel::Rounds60);
    handle(&GameState::startClicked);
    for (int tick = 0; tick < 3; ++tick) handle(&GameState::clockTick);
    handle(&GameState::backgroundClicked);
    EXPECT_EQ(reviewed(control(gameWindow(), "lblTime")), "Time remaining: 49.7 seconds");
    EXPECT_EQ(reviewed(control(gameWindow(), "lblAmmo")), "Ammo remaining: 59");
    EXPECT_EQ(reviewed(control(gameWindow(), "lblTotal")), "Total shots: 1");
    EXPECT_EQ(reviewed(control(gameWindow(), "lblHit")), "Hits scored: 0");

    handle(&GameState::clockTick);
    handle(&GameState::targetTick, TargetKind::Red);
    handle(&GameState::targetClicked, TargetKind::Red);
    EXPECT_EQ(reviewed(control(gameWindow(), "lblTime")), "Time remaining: 49.6 seconds");
    EXPECT_EQ(reviewed(control(gameWindow(), "lblHit")), "Hits scored: 1");
}

}  // namespace
