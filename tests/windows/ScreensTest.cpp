// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Whole walks through the game's screens by the player's own clicks and accelerators:
// title, settings, the Ready screen, a game shot to its last round, the results, and
// either quitting or "Retry" into a second game.

#include <QRadioButton>
#include <optional>
#include <string>

#include "Evaluation.h"
#include "PlayField.h"
#include "ScreenWalk.h"

namespace {

struct Target {
    const char* name;
    int value;  // a hit adds it: +1 for a target, -1 for a decoy
};

constexpr Target kTargets[] = {
    {"picRed", 1}, {"picBlue", 1}, {"picGreen", 1}, {"picOrange", -1}, {"picYellow", -1},
};

}  // namespace

class Screens : public ScreenWalk {
protected:
    QWidget* game(const char* name) { return control(gameWindow(), name); }
    std::string gameText(const char* name) { return text(gameWindow(), name).toStdString(); }
    std::string resultText(const char* name) { return text(resultWindow(), name).toStdString(); }

    /// A single left click at a point of the game window, delivered as the desktop
    /// delivers it: to the control on top there, or to the window itself.
    void clickOnGame(QPoint point)
    {
        QWidget* window = gameWindow();
        QWidget* receiver = window->childAt(point);
        if (receiver == nullptr) receiver = window;
        QTest::mouseClick(receiver, Qt::LeftButton, Qt::NoModifier, receiver->mapFrom(window, point));
    }

    /// Whether nothing but the play field lies at the point, and which of its pictures
    /// lies on top there (nullptr for none).
    bool onlyTheFieldAt(QPoint point, const char** picture)
    {
        const PlayField& field = gameWindow()->playField();
        if (gameWindow()->childAt(point) != &field) return false;
        *picture = field.pictureAt(field.mapFrom(gameWindow(), point));
        return true;
    }

    /// The middle of the target when it shows and nothing covers it there.
    std::optional<QPoint> openTarget(const char* name)
    {
        const PlayField& field = gameWindow()->playField();
        const std::optional<PlayField::Shown> target = field.picture(name);
        EXPECT_TRUE(target.has_value()) << "no picture " << name;
        if (!target || !target->visible) return std::nullopt;
        const QPoint middle = field.mapTo(gameWindow(), target->rect.center());
        const char* top = nullptr;
        if (!onlyTheFieldAt(middle, &top) || top == nullptr || std::string(top) != name) return std::nullopt;
        return middle;
    }

    /// A point of the field with no control and no picture over it.
    QPoint openBackground()
    {
        const QRect client = gameWindow()->rect();
        for (int i = 1; i < 16; ++i) {
            for (int j = 1; j < 16; ++j) {
                const QPoint point{client.width() * i / 16, client.height() * j / 16};
                const char* top = nullptr;
                if (onlyTheFieldAt(point, &top) && top == nullptr) return point;
            }
        }
        ADD_FAILURE() << "no open background on the field";
        return client.bottomRight();
    }

    struct Score {
        int hits = 0;
        int shots = 0;
    };

    /// From "Click to Begin" to the last round, clicked on the field: targets while
    /// they show (each decoy once at most, the others as often as they come back),
    /// the background otherwise. The labels must count every shot as it is fired.
    Score shootEveryRound(int rounds, int targetsWanted)
    {
        Score score;
        click(game("cmdClick"));
        EXPECT_EQ(gameText("lblHit"), "0");
        EXPECT_EQ(gameText("lblTotal"), "0");
        EXPECT_EQ(gameText("lblTime"), "500");
        EXPECT_EQ(gameText("lblAmmo"), std::to_string(rounds));
        EXPECT_FALSE(game("cmdClick")->isVisible());

        bool decoyShot[std::size(kTargets)] = {};
        int targetsShot = 0;
        while (state().gameShown && score.shots < rounds) {
            std::optional<QPoint> aim;
            int value = 0;
            for (std::size_t i = 0; i < std::size(kTargets) && !aim && targetsShot < targetsWanted; ++i) {
                if (kTargets[i].value < 0 && decoyShot[i]) continue;
                if ((aim = openTarget(kTargets[i].name))) {
                    value = kTargets[i].value;
                    decoyShot[i] = value < 0;
                    ++targetsShot;
                }
            }
            clickOnGame(aim.value_or(openBackground()));
            score.hits += value;
            score.shots += 1;
            if (state().gameShown) {
                EXPECT_EQ(gameText("lblHit"), std::to_string(score.hits));
                EXPECT_EQ(gameText("lblTotal"), std::to_string(score.shots));
                EXPECT_EQ(gameText("lblAmmo"), std::to_string(rounds - score.shots));
            }
            // The targets' timers run between the player's clicks, and bring back the
            // ones that were hit.
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(score.shots, rounds) << "the game ends with the last round";
        return score;
    }

    /// The results as the window shows them after "Click for Results".
    void expectResults(Score score, Difficulty difficulty)
    {
        const Evaluation expected = evaluate(score.hits, score.shots, difficulty);
        EXPECT_EQ(resultText("lblHita"), expected.hits);
        EXPECT_EQ(resultText("lblMiss"), expected.misses);
        EXPECT_EQ(resultText("lblper"), expected.percent);
        EXPECT_EQ(resultText("lblRank"), expected.rank);
        EXPECT_EQ(resultText("lblCode"), expected.code);
        EXPECT_EQ(resultText("lblCode2"), expected.tag);
    }

    /// Right after a game: empty values, "Click for Results", the other buttons disabled.
    void expectWaitingResults()
    {
        ASSERT_NE(resultWindow(), nullptr);
        EXPECT_TRUE(resultWindow()->isVisible());
        EXPECT_FALSE(gameWindow()->isVisible());
        for (const char* name : {"lblHita", "lblMiss", "lblper", "lblRank", "lblCode", "lblCode2"})
            EXPECT_EQ(resultText(name), "") << name;
        EXPECT_TRUE(shows(resultWindow(), "cmdCmd"));
        for (const char* name : {"cmdRetry", "cmdPrint", "cmdQuit"}) {
            EXPECT_TRUE(shows(resultWindow(), name)) << name;
            EXPECT_FALSE(enabled(resultWindow(), name)) << name;
        }
        for (const char* name : {"lblSure", "cmdYes", "cmdNo"}) EXPECT_FALSE(shows(resultWindow(), name)) << name;
    }

    bool checked(const char* name)
    {
        auto* option = control<QRadioButton>(startWindow(), name);
        return option != nullptr && option->isChecked();
    }
};

// Title, settings (60 rounds, hard), Ready, a game shot to its last round, the
// results, then "Quit", "No", "Quit" and "Yes".
TEST_F(Screens, FromTheTitleThroughAGameToYes)
{
    QWidget* start = startWindow();
    ASSERT_TRUE(start->isVisible());
    EXPECT_EQ(text(start, "lblTitle"), QStringLiteral("ZAPZORRO!"));

    pressBegin();
    EXPECT_EQ(text(start, "lblTitle"), QStringLiteral("Choose Settings!"));
    click(control(start, "optAmmo3"));
    click(control(start, "optDiff3"));
    EXPECT_TRUE(checked("optAmmo3"));
    EXPECT_TRUE(checked("optDiff3"));

    pressBegin();
    EXPECT_FALSE(start->isVisible());
    ASSERT_NE(gameWindow(), nullptr);
    ASSERT_TRUE(gameWindow()->isVisible());
    for (const char* name : {"lblHit", "lblTotal", "lblTime", "lblAmmo"}) EXPECT_EQ(gameText(name), "READY?") << name;
    EXPECT_TRUE(game("cmdClick")->isVisible());

    const Score score = shootEveryRound(60, 60);
    EXPECT_GT(score.hits, 0) << "some target was shot";
    expectWaitingResults();

    click(control(resultWindow(), "cmdCmd"));
    expectResults(score, Difficulty::Hard);

    click(control(resultWindow(), "cmdQuit"));
    EXPECT_TRUE(shows(resultWindow(), "lblSure"));
    EXPECT_TRUE(shows(resultWindow(), "cmdYes"));
    EXPECT_TRUE(shows(resultWindow(), "cmdNo"));
    click(control(resultWindow(), "cmdNo"));
    EXPECT_FALSE(shows(resultWindow(), "lblSure"));
    EXPECT_TRUE(shows(resultWindow(), "cmdRetry"));
    click(control(resultWindow(), "cmdQuit"));
    click(control(resultWindow(), "cmdYes"));

    EXPECT_EQ(desktop.calls, (std::vector<std::string>{"beep", "beep", "quit"}));
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString() << " is left showing";
}

// A colour chosen before the first game colours its field; "Retry" brings back the
// title with the settings hidden and the colour button hidden again, the settings of
// the last game still selected and "&K" still working; the second game's results start
// empty.
TEST_F(Screens, RetryLeadsToASecondGameWithTheSameSettings)
{
    openColourWindow();
    click(control(colourWindow(), "cmdLCyan"));
    EXPECT_EQ(rgbText(middleOf(colourWindow(), "lblPre")), "#00ffff");
    click(control(colourWindow(), "cmdOK"));
    EXPECT_FALSE(colourWindow()->isVisible());

    pressBegin();
    click(control(startWindow(), "optAmmo2"));
    pressBegin();
    EXPECT_EQ(rgbText(pixel(gameWindow(), openBackground())), "#00ffff");
    const Score first = shootEveryRound(80, 0);
    expectWaitingResults();
    click(control(resultWindow(), "cmdCmd"));
    expectResults(first, Difficulty::Easy);

    click(control(resultWindow(), "cmdRetry"));
    EXPECT_FALSE(resultWindow()->isVisible());
    QWidget* start = startWindow();
    ASSERT_TRUE(start->isVisible());
    EXPECT_EQ(text(start, "lblTitle"), QStringLiteral("Zapzorro!"));
    EXPECT_FALSE(shows(start, "fraDiff"));
    EXPECT_FALSE(shows(start, "fraAmmo"));
    EXPECT_FALSE(shows(start, "cmdColor"));

    pressBegin();
    EXPECT_TRUE(checked("optDiff1"));
    EXPECT_TRUE(checked("optAmmo2"));
    ASSERT_TRUE(pressAlt(start, 'k', [&] { return shows(start, "cmdColor"); })) << "Alt+K works on every visit";

    pressBegin();
    EXPECT_FALSE(shows(start, "cmdColor"));
    const Score second = shootEveryRound(80, 3);
    expectWaitingResults();
    click(control(resultWindow(), "cmdCmd"));
    expectResults(second, Difficulty::Easy);
    EXPECT_TRUE(desktop.calls.empty());
}
