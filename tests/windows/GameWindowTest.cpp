// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game window on screen: the Ready screen, the start of a game, shots and what
// costs nothing, the hit flash, the stacking of the pictures and the scene scaled to
// fit the window.

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cmath>
#include <functional>
#include <ostream>
#include <sstream>
#include <optional>
#include <vector>

#include "Assets.h"
#include "GameStateText.h"
#include "FieldPicture.h"
#include "MaximizedPlace.h"
#include "PlayField.h"
#include "PlayFieldScene.h"
#include "ScreenWalk.h"
#include "SystemColours.h"

namespace {

/// Plays a desktop that takes the maximized state away as soon as the window has it.
class RefusesMaximized : public QObject {
public:
    explicit RefusesMaximized(QWidget* window) : window_(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::WindowStateChange && window_->isMaximized())
            QTimer::singleShot(0, window_, [window = window_] { window->setWindowState(Qt::WindowNoState); });
        return false;
    }

private:
    QWidget* window_;
};

const char* const kTargetNames[] = {"picRed", "picBlue", "picGreen", "picOrange", "picYellow"};

TargetKind kindNamed(const std::string& name)
{
    for (std::size_t i = 0; i < std::size(kTargetNames); ++i)
        if (name == kTargetNames[i]) return kTargetKinds[i];
    ADD_FAILURE() << "no target named " << name;
    return TargetKind::Red;
}

/// The colour window's button for each colour the tests choose.
const char* colourButton(PaletteIndex index)
{
    switch (index) {
    case kGreen: return "cmdGreen";
    case 3: return "cmdCyan";
    case kWhite: return "cmdWhite";
    default: break;
    }
    ADD_FAILURE() << "no button named for colour " << index;
    return "cmdBlack";
}

/// A client area the player gives the window.
struct WindowSize {
    int width, height;
    QSize size() const { return {width, height}; }
    std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
    friend std::ostream& operator<<(std::ostream& out, const WindowSize& size) { return out << size.name(); }
};

/// The game window from the Ready screen on, reached as the player reaches it.
class GameWindow : public ScreenWalk {
protected:
    /// "&Begin" twice, with the ammunition chosen between the presses.
    void toReadyScreen(AmmoLevel ammo = AmmoLevel::Rounds100)
    {
        const char* option = ammo == AmmoLevel::Rounds100 ? "optAmmo1" : ammo == AmmoLevel::Rounds80 ? "optAmmo2" : "optAmmo3";
        click(control(startWindow(), "cmdBegin"));
        click(control(startWindow(), option));
        ASSERT_EQ(state().ammoLevel, ammo);
        click(control(startWindow(), "cmdBegin"));
        ASSERT_NE(gameWindow(), nullptr);
        ASSERT_TRUE(gameWindow()->isVisible());
        // The desktop maximizes the window in its own time; the field is laid out then.
        ASSERT_TRUE(fillsTheScreen());
    }

    void startGame(AmmoLevel ammo = AmmoLevel::Rounds100)
    {
        toReadyScreen(ammo);
        click(control(gameWindow(), "cmdClick"));
        ASSERT_TRUE(state().inPlay());
    }

    /// The hidden button and "&Alter Game Color", then a colour and "OK".
    void chooseColour(PaletteIndex index)
    {
        openColourWindow();
        click(control(colourWindow(), colourButton(index)));
        click(control(colourWindow(), "cmdOK"));
        ASSERT_EQ(state().backColor, index);
        ASSERT_FALSE(colourWindow()->isVisible());
    }

    /// The target's own timer ticks until one of its jumps takes it where `wanted` says.
    /// The rules place every target, and the fixed seed makes the search the same in
    /// every run.
    template <class Wanted>
    void jumpUntil(TargetKind kind, Wanted wanted)
    {
        for (int jump = 0; jump < 10000 && !wanted(state().target(kind)); ++jump) handle(&GameState::targetTick, kind);
        ASSERT_TRUE(wanted(state().target(kind))) << "no jump took the target there";
    }

    QWidget* game(const char* name) { return control(gameWindow(), name); }
    const PlayField& field() { return gameWindow()->playField(); }

    /// A picture of the play field, in the window's pixels; fails the test when the
    /// field has none of that name.
    PlayField::Shown picture(const char* name)
    {
        const std::optional<PlayField::Shown> shown = field().picture(name);
        if (!shown) {
            ADD_FAILURE() << "no picture named " << name << " on the play field";
            return {};
        }
        return {shown->rect.translated(field().pos()), shown->visible};
    }
    bool isPicture(const char* name) { return field().picture(name).has_value(); }

    /// The window's frame covers the screen's available area, as a maximized window's
    /// does; placing it takes effect when the desktop answers.
    bool fillsTheScreen()
    {
        QWidget* window = gameWindow();
        return QTest::qWaitFor(
            [&] { return window->frameGeometry() == window->screen()->availableGeometry(); }, 2000);
    }

    std::string text(const char* name)
    {
        auto* label = control<QLabel>(gameWindow(), name);
        return label != nullptr ? label->text().toStdString() : std::string();
    }
    /// A control or a picture shows within the window.
    bool shows(const char* name)
    {
        if (isPicture(name)) return picture(name).visible;
        QWidget* widget = game(name);
        return widget != nullptr && widget->isVisibleTo(gameWindow());
    }

    /// What the player sees on top at a point of the game window: a control's name, the
    /// name of the topmost picture of the field there, or "the open field".
    std::string onTopAt(QPoint point)
    {
        QWidget* window = gameWindow();
        QWidget* under = window->childAt(point);
        if (under == nullptr) return "the window itself";
        if (under != &field()) return under->objectName().toStdString();
        const char* top = field().pictureAt(field().mapFrom(window, point));
        return top != nullptr ? top : "the open field";
    }

    /// A single left click at a point of the game window, delivered as the desktop
    /// delivers it: to the control on top there, or to the window itself.
    QWidget* clickAt(QPoint point)
    {
        QWidget* window = gameWindow();
        QWidget* receiver = window->childAt(point);
        if (receiver == nullptr) receiver = window;
        QTest::mouseClick(receiver, Qt::LeftButton, Qt::NoModifier, receiver->mapFrom(window, point));
        return receiver;
    }

    /// A click in the middle of the picture, which must be the one on top there.
    void shoot(const char* name)
    {
        const PlayField::Shown target = picture(name);
        ASSERT_TRUE(target.visible) << name << " is hidden";
        const QPoint middle = target.rect.center();
        ASSERT_EQ(onTopAt(middle), name) << name << " is covered";
        clickAt(middle);
    }

    /// A point of the client area with nothing over the field, far from every target.
    QPoint openBackground()
    {
        const QRect client = gameWindow()->rect();
        return {client.right() - 4, client.bottom() - 4};
    }

    /// The colour of every sampled point of the client area that shows the window's
    /// own background, the four corners included; nullopt when they differ.
    std::optional<QColor> backgroundColour(std::size_t* sampled = nullptr)
    {
        QWidget* window = gameWindow();
        const QImage image = window->grab().toImage();
        const double ratio = image.devicePixelRatio();
        const QRect client = window->rect();
        std::vector<QPoint> points{client.topRight(), client.bottomLeft(), client.bottomRight()};
        for (int i = 0; i < 24; ++i)
            for (int j = 0; j < 24; ++j)
                points.emplace_back(client.width() * i / 24 + 2, client.height() * j / 24 + 2);
        std::optional<QColor> colour;
        std::size_t count = 0;
        for (const QPoint& point : points) {
            if (onTopAt(point) != "the open field") continue;
            const QColor here = image.pixelColor(QPointF(point * ratio).toPoint());
            if (colour && *colour != here) {
                ADD_FAILURE() << "background at " << point.x() << "," << point.y() << " is " << rgbText(here)
                              << ", elsewhere " << rgbText(*colour);
                return std::nullopt;
            }
            colour = here;
            ++count;
        }
        if (sampled != nullptr) *sampled = count;
        return colour;
    }

    struct Counters {
        std::string hits, shots, time, ammo;
        friend bool operator==(const Counters&, const Counters&) = default;
        friend std::ostream& operator<<(std::ostream& out, const Counters& c)
        {
            return out << "hits " << c.hits << ", shots " << c.shots << ", time " << c.time << ", ammo " << c.ammo;
        }
    };
    Counters counters() { return {text("lblHit"), text("lblTotal"), text("lblTime"), text("lblAmmo")}; }
};

// The Ready screen: the window fills the screen, the labels wait, the button invites,
// and nothing on the field can be shot yet.
TEST_F(GameWindow, ReadyScreenShowsReadyAndTheButtonAndNothingToShoot)
{
    ASSERT_NO_FATAL_FAILURE(toReadyScreen());
    QWidget* window = gameWindow();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("The Game!"));
    EXPECT_TRUE(fillsTheScreen()) << "the window covers " << window->frameGeometry().width() << "x"
                                  << window->frameGeometry().height();

    EXPECT_EQ(counters(), (Counters{"READY?", "READY?", "READY?", "READY?"}));
    EXPECT_EQ(text("Label1"), "HITS SCORED");
    EXPECT_EQ(text("Label2"), "TOTAL SHOTS");
    EXPECT_EQ(text("Label3"), "TIME REMAINING");
    EXPECT_EQ(text("Label4"), "AMMO REMAINING");

    auto* begin = control<QPushButton>(window, "cmdClick");
    ASSERT_NE(begin, nullptr);
    EXPECT_EQ(begin->text(), QStringLiteral("Click to Begin"));
    EXPECT_TRUE(begin->isVisible());
    EXPECT_TRUE(begin->isEnabled());

    for (const char* name : kTargetNames) EXPECT_FALSE(shows(name)) << name;
    EXPECT_FALSE(shows("picBoom"));
    EXPECT_FALSE(shows("picBoom2"));
}

// "Click to Begin" sets the counters for a new game, with the ammunition chosen on the
// start window, shows the five targets and goes away.
class GameStart : public GameWindow, public testing::WithParamInterface<AmmoLevel> {};

TEST_P(GameStart, LabelsShowTheNewGameAndTheButtonIsGone)
{
    ASSERT_NO_FATAL_FAILURE(startGame(GetParam()));
    const std::string rounds = std::to_string(static_cast<int>(GetParam()));
    EXPECT_EQ(counters(), (Counters{"0", "0", "500", rounds}));
    EXPECT_FALSE(shows("cmdClick"));
    for (const char* name : kTargetNames) EXPECT_TRUE(shows(name)) << name;
}

INSTANTIATE_TEST_SUITE_P(Ammunition, GameStart,
                         testing::Values(AmmoLevel::Rounds100, AmmoLevel::Rounds80, AmmoLevel::Rounds60));

// A hit, on each of the five targets: the right target's click scores it (decoys take
// a hit away), the target goes, the burst that contrasts with the chosen colour shows
// where it stood, and the whole client area around the info bar flashes, until the
// flash timer's tick brings the chosen colour back.
struct HitCase {
    const char* target;
    std::optional<PaletteIndex> chosen;  // none: the colour window was never used
    const char* hitText;
    const char* burst;       // the boom picture shown
    const char* otherBurst;  // the one that stays hidden
    QColor flash;
};

std::ostream& operator<<(std::ostream& out, const HitCase& hit)
{
    return out << hit.target << " on colour " << (hit.chosen ? std::to_string(*hit.chosen) : "never chosen");
}

class Hit : public GameWindow, public testing::WithParamInterface<HitCase> {};

TEST_P(Hit, ScoresFlashesTheFieldAndShowsTheBurstWhereTheTargetStood)
{
    const HitCase& hit = GetParam();
    if (hit.chosen) {
        ASSERT_NO_FATAL_FAILURE(chooseColour(*hit.chosen));
    }
    ASSERT_NO_FATAL_FAILURE(startGame());
    const QColor chosen = hit.chosen ? paletteColour(*hit.chosen) : menuTextColour();
    ASSERT_EQ(backgroundColour(), chosen);

    const QRect stood = picture(hit.target).rect;
    ASSERT_NO_FATAL_FAILURE(shoot(hit.target));

    EXPECT_EQ(state().hitText, hit.hitText);
    EXPECT_EQ(counters(), (Counters{hit.hitText, "1", "500", "99"}));
    EXPECT_FALSE(shows(hit.target));
    EXPECT_TRUE(shows(hit.burst));
    EXPECT_FALSE(shows(hit.otherBurst));
    EXPECT_EQ(picture(hit.burst).rect.topLeft(), stood.topLeft());
    std::size_t sampled = 0;
    EXPECT_EQ(backgroundColour(&sampled), hit.flash);
    EXPECT_GT(sampled, 400u) << "too little of the field was looked at";

    handle(&GameState::flashTick);
    EXPECT_EQ(backgroundColour(), chosen);
    EXPECT_FALSE(shows(hit.burst));
}

INSTANTIATE_TEST_SUITE_P(
    Targets, Hit,
    testing::Values(HitCase{"picRed", std::nullopt, "1", "picBoom", "picBoom2", Qt::white},
                    HitCase{"picBlue", kGreen, "1", "picBoom", "picBoom2", Qt::white},
                    HitCase{"picGreen", kWhite, "1", "picBoom2", "picBoom", Qt::black},
                    HitCase{"picOrange", kWhite, "-1", "picBoom2", "picBoom", Qt::black},
                    HitCase{"picYellow", std::nullopt, "-1", "picBoom", "picBoom2", Qt::white}),
    [](const testing::TestParamInfo<HitCase>& param) { return std::string(param.param.target + 3); });

// A click on the open field is a miss: it costs a round and counts as a shot, and
// nothing flashes.
TEST_F(GameWindow, BackgroundClickIsAMiss)
{
    ASSERT_NO_FATAL_FAILURE(startGame());
    ASSERT_EQ(onTopAt(openBackground()), "the open field");
    clickAt(openBackground());
    EXPECT_EQ(counters(), (Counters{"0", "1", "500", "99"}));
    EXPECT_EQ(backgroundColour(), menuTextColour());
}

// The second press of a double click is not a click of its own: one shot, not two.
TEST_F(GameWindow, DoubleClickOnTheFieldIsOneShot)
{
    ASSERT_NO_FATAL_FAILURE(startGame());
    QWidget* under = gameWindow()->childAt(openBackground());
    ASSERT_NE(under, nullptr);
    const QPoint point = under->mapFrom(gameWindow(), openBackground());
    QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, point);
    QTest::mouseDClick(under, Qt::LeftButton, Qt::NoModifier, point);
    QTest::mouseRelease(under, Qt::LeftButton, Qt::NoModifier, point);
    EXPECT_EQ(counters(), (Counters{"0", "1", "500", "99"}));
}

// Only the left button shoots: a right, middle or side button's click, single or double,
// on the open field, on a target or on a burst spends no round and scores nothing, and on
// the Ready screen it does not start the game. The player's next left click still shoots.
struct ButtonPlace {
    const char* name;  // a target or a burst, the open field, or cmdClick on the Ready screen
};

void PrintTo(const ButtonPlace& place, std::ostream* out)
{
    *out << place.name;
}

class OtherButtonOnTheField : public GameWindow, public testing::WithParamInterface<std::tuple<ButtonPlace, OtherButton>> {};

TEST_P(OtherButtonOnTheField, SpendsNoRoundAndScoresNothing)
{
    const std::string place = std::get<0>(GetParam()).name;
    const OtherButton& other = std::get<1>(GetParam());
    QPoint point;
    if (place == "cmdClick") {
        ASSERT_NO_FATAL_FAILURE(toReadyScreen());
        point = game("cmdClick")->geometry().center();
    } else {
        ASSERT_NO_FATAL_FAILURE(startGame());
        if (place == "picBoom") {
            ASSERT_NO_FATAL_FAILURE(shoot("picRed"));
        }
        point = place == "the open field" ? openBackground() : picture(place.c_str()).rect.center();
    }
    ASSERT_EQ(onTopAt(point), place);
    const std::string before = describe(state());

    QWidget* receiver = gameWindow()->childAt(point);
    if (receiver == nullptr) receiver = gameWindow();
    clickWith(other, receiver, receiver->mapFrom(gameWindow(), point));
    EXPECT_EQ(describe(state()), before);

    // The field was left ready for the left button: the press of the other one held
    // nothing that a later click could lose (a burst takes its clicks for nothing).
    if (place == "picBoom") return;
    const Counters was = counters();
    clickAt(point);
    EXPECT_NE(counters(), was) << "a left click after it did not take";
}

INSTANTIATE_TEST_SUITE_P(Places, OtherButtonOnTheField,
                         testing::Combine(testing::Values(ButtonPlace{"the open field"}, ButtonPlace{"picRed"},
                                                          ButtonPlace{"picOrange"}, ButtonPlace{"picBoom"},
                                                          ButtonPlace{"cmdClick"}),
                                          testing::ValuesIn(kOtherButtons)),
                         [](const testing::TestParamInfo<std::tuple<ButtonPlace, OtherButton>>& tested) {
                             std::string name = std::get<0>(tested.param).name;
                             if (name == "the open field") name = "OpenField";
                             return name + "_" + std::get<1>(tested.param).name;
                         });

// The info bar, its labels and the boom pictures take no shots: a click there is
// neither a hit nor a miss, and must not fall through to the field behind.
struct FreeClick {
    const char* control;
    bool whiteField;  // the dark burst shows only on a white field
    QPointF where;    // within the control, as fractions of its size
};

std::ostream& operator<<(std::ostream& out, const FreeClick& free)
{
    return out << free.control << (free.whiteField ? " on a white field" : "");
}

class ClickCostsNothing : public GameWindow, public testing::WithParamInterface<FreeClick> {};

TEST_P(ClickCostsNothing, OnTheInfoBarItsLabelsOrABurst)
{
    const FreeClick& free = GetParam();
    if (free.whiteField) {
        ASSERT_NO_FATAL_FAILURE(chooseColour(kWhite));
    }
    ASSERT_NO_FATAL_FAILURE(startGame());
    ASSERT_NO_FATAL_FAILURE(shoot("picRed"));  // shows a burst
    const Counters before = counters();
    ASSERT_EQ(before, (Counters{"1", "1", "500", "99"}));

    QRect area;
    if (isPicture(free.control)) {
        area = picture(free.control).rect;
    } else {
        QWidget* widget = game(free.control);
        ASSERT_NE(widget, nullptr);
        area = QRect(widget->mapTo(gameWindow(), QPoint(0, 0)), widget->size());
    }
    const QPoint point = area.topLeft() + QPoint(static_cast<int>(area.width() * free.where.x()),
                                                 static_cast<int>(area.height() * free.where.y()));
    EXPECT_EQ(onTopAt(point), free.control) << "the click goes elsewhere";
    clickAt(point);
    EXPECT_EQ(counters(), before);
}

INSTANTIATE_TEST_SUITE_P(Controls, ClickCostsNothing,
                         testing::Values(FreeClick{"fraInfo", false, {0.004, 0.95}},  // between the labels
                                         FreeClick{"Label1", false, {0.5, 0.5}},
                                         FreeClick{"Label4", false, {0.5, 0.5}},
                                         FreeClick{"lblHit", false, {0.5, 0.5}},
                                         FreeClick{"lblTime", false, {0.5, 0.5}},
                                         FreeClick{"picBoom", false, {0.5, 0.5}},
                                         FreeClick{"picBoom2", true, {0.5, 0.5}}),
                         [](const testing::TestParamInfo<FreeClick>& param) { return std::string(param.param.control); });

/// Every region of the widget that Qt has it paint, in order.
class PaintsSeen : public QObject {
public:
    explicit PaintsSeen(QWidget* widget) { widget->installEventFilter(this); }
    std::vector<QRegion> regions;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) regions.push_back(static_cast<QPaintEvent*>(event)->region());
        return false;
    }
};

std::string describe(const QRegion& region)
{
    std::ostringstream out;
    for (const QRect& rect : region) out << " " << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
    return out.str();
}

/// The box around every pixel in which two pictures differ; empty when they are alike.
QRect differingPixels(const QImage& one, const QImage& other)
{
    if (one.size() != other.size()) return one.rect().united(other.rect());
    QRect box;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x)
            if (one.pixel(x, y) != other.pixel(x, y)) box |= QRect(x, y, 1, 1);
    return box;
}

// The field paints only what an event changed: a jump the rectangles the target left
// and took, a shot that misses or a tick of the clock nothing at all (only their
// labels change), and the hit's flash and its end the whole field, once each.
TEST_F(GameWindow, RepaintsOnlyWhatTheEventChanged)
{
    ASSERT_NO_FATAL_FAILURE(startGame());
    auto* canvas = gameWindow()->findChild<PlayField*>();
    ASSERT_NE(canvas, nullptr);
    PaintsSeen paints(canvas);
    const auto paintedAfter = [&](auto&& event) {
        QCoreApplication::processEvents();
        paints.regions.clear();
        event();
        QCoreApplication::processEvents();
        return paints.regions;
    };
    const auto local = [&](const char* name) { return field().picture(name)->rect; };
    // What the info bar and the button cover of the field need not be painted.
    QRegion covered;
    for (QWidget* over : {game("fraInfo"), game("cmdClick")})
        if (over->isVisible()) covered += QRegion(over->geometry()).translated(-canvas->pos());

    const QRect left = local("picRed");
    std::vector<QRegion> painted = paintedAfter([&] { handle(&GameState::targetTick, TargetKind::Red); });
    const QRegion jump = QRegion(left) + local("picRed");
    ASSERT_EQ(painted.size(), 1u) << "a jump";
    EXPECT_TRUE((painted[0] - jump).isEmpty()) << "a jump painted" << describe(painted[0]) << ", beyond" << describe(jump);
    EXPECT_TRUE((jump - covered - painted[0]).isEmpty()) << "a jump left unpainted" << describe(jump - covered - painted[0]);

    EXPECT_TRUE(paintedAfter([&] { handle(&GameState::clockTick); }).empty()) << "a tick of the clock";
    EXPECT_TRUE(paintedAfter([&] { handle(&GameState::backgroundClicked); }).empty()) << "a miss";

    const QRegion whole = QRegion(canvas->rect()) - covered;
    for (const auto& [what, event] :
         {std::pair<const char*, std::function<void()>>{"the hit", [&] { handle(&GameState::targetClicked, TargetKind::Red); }},
          {"the end of the flash", [&] { handle(&GameState::flashTick); }}}) {
        painted = paintedAfter(event);
        ASSERT_EQ(painted.size(), 1u) << what;
        EXPECT_TRUE((whole - painted[0]).isEmpty()) << what << " left unpainted" << describe(whole - painted[0]);
    }
}

// What the screen shows of the field after each of a run of events (jumps, hits and
// the flash's end, misses) is what the field shows painted afresh: no change leaves
// a stale picture behind, however little of the field each paints.
TEST_F(GameWindow, TheScreenShowsWhatAFreshPaintShows)
{
    ASSERT_NO_FATAL_FAILURE(startGame());
    for (GameTimers::Timer timer : GameTimers::kTimers) program.session().timers().timer(timer).stop();
    QWidget* window = gameWindow();
    const auto onScreen = [&] {
        QCoreApplication::processEvents();
        return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const auto fresh = [&] { return window->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    ASSERT_FALSE(onScreen().isNull()) << "the display gives no picture of the window";
    for (int event = 0; event < 60; ++event) {
        const TargetKind kind = kTargetKinds[static_cast<std::size_t>(event % 5)];
        switch (event % 4) {
        case 0: handle(&GameState::targetTick, kind); break;
        case 1: handle(&GameState::targetClicked, kind); break;
        case 2: handle(&GameState::flashTick); break;
        default: handle(&GameState::backgroundClicked); break;
        }
        // The game's own timers are held still, so that no tick changes the window
        // between the two pictures.
        for (GameTimers::Timer timer : GameTimers::kTimers) program.session().timers().timer(timer).stop();
        const QRect stale = differingPixels(onScreen(), fresh());
        ASSERT_TRUE(stale.isEmpty()) << "after event " << event << " the screen differs from a fresh paint within "
                                     << stale.x() << "," << stale.y() << " " << stale.width() << "x" << stale.height()
                                     << "\n" << describe(state());
    }
}

// A target that comes back under a fading burst lies over it, and can be shot.
TEST_F(GameWindow, TargetOverAFadingBurstCanBeShot)
{
    ASSERT_NO_FATAL_FAILURE(startGame());
    ASSERT_NO_FATAL_FAILURE(shoot("picRed"));
    ASSERT_TRUE(shows("picBoom"));
    // The blue target jumps until its middle, where the shot goes, lies over the burst.
    const Picture& boom = state().picBoom;
    const TargetSpec& blue = targetSpec(TargetKind::Blue);
    ASSERT_NO_FATAL_FAILURE(jumpUntil(TargetKind::Blue, [&](const Picture& at) {
        const double x = at.left + blue.width / 2.0, y = at.top + blue.height / 2.0;
        return x > boom.left && x < boom.left + kBoomSize && y > boom.top && y < boom.top + kBoomSize;
    }));
    ASSERT_TRUE(shows("picBoom"));
    ASSERT_NO_FATAL_FAILURE(shoot("picBlue"));
    EXPECT_EQ(counters(), (Counters{"2", "2", "500", "98"}));
}

// A target whose second draw lands it in the info bar's band lies under the bar: the
// bar keeps showing the counters, and a click there is not a hit.
TEST_F(GameWindow, TargetUnderTheInfoBarIsCovered)
{
    ASSERT_NO_FATAL_FAILURE(startGame());
    // The green target jumps until its middle lies under the bar.
    const TargetSpec& spec = targetSpec(TargetKind::Green);
    ASSERT_NO_FATAL_FAILURE(jumpUntil(TargetKind::Green, [&](const Picture& at) {
        return at.top + spec.height / 2.0 < kInfoBarHeight && at.left + spec.width / 2.0 < kInfoBarWidth;
    }));
    ASSERT_TRUE(shows("picGreen"));
    QWidget* receiver = clickAt(picture("picGreen").rect.center());
    EXPECT_TRUE(game("fraInfo")->isAncestorOf(receiver) || receiver == game("fraInfo"))
        << "the click went to " << receiver->objectName().toStdString();
    EXPECT_EQ(counters(), (Counters{"0", "0", "500", "100"}));
}

// The close box ends the program, as "Yes" does, and the window does not come back
// while the program goes.
TEST_F(GameWindow, CloseBoxEndsTheProgram)
{
    ASSERT_NO_FATAL_FAILURE(startGame());
    gameWindow()->close();
    EXPECT_EQ(desktop.calls, std::vector<std::string>{"quit"});
    EXPECT_TRUE(state().programEnded);
    EXPECT_FALSE(gameWindow()->isVisible());
}

// The window is maximized the desktop's way: it asks for the state and takes the size
// the desktop gives it, fixing none of its own (a window whose least and largest sizes
// are one cannot be maximized or tiled). Whatever takes the state away (a restore, a
// full screen, a drag of many moves) sees it ask again once the moves have ended, and
// it is back filling the screen, so the field keeps its size and its title bar.
TEST_F(GameWindow, StaysMaximizedWhateverTheDesktopDoes)
{
    ASSERT_NO_FATAL_FAILURE(toReadyScreen());
    QWidget* window = gameWindow();
    ASSERT_TRUE(fillsTheScreen());
    EXPECT_TRUE(window->isMaximized());
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint)) << "a restore button";
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_NE(window->minimumSize(), window->maximumSize()) << "a fixed size";
    const QSize full = window->size();

    const auto backFilling = [&](const char* what) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->isMaximized() && !window->isFullScreen(); }, 3000))
            << "after " << what;
        EXPECT_TRUE(fillsTheScreen()) << "after " << what << ", at " << window->frameGeometry().x() << ","
                                      << window->frameGeometry().y() << " " << window->frameGeometry().width() << "x"
                                      << window->frameGeometry().height();
    };
    window->setWindowState(Qt::WindowNoState);  // as the desktop restores it
    backFilling("a restore");
    EXPECT_EQ(window->size(), full);
    window->setWindowState(Qt::WindowFullScreen);
    backFilling("a full screen");
    // A drag: the desktop restores the window and moves it many times.
    window->setWindowState(Qt::WindowNoState);
    for (int step = 1; step <= 30; ++step) {
        window->move(window->pos() + QPoint(7, 3));
        QTest::qWait(MaximizedPlace::kSettledMs / 10);
        ASSERT_FALSE(window->isMaximized()) << "maximized again in the middle of the drag, at step " << step;
    }
    backFilling("a drag");
    EXPECT_EQ(window->size(), full);

    // And so at the next showing, with a game between.
    ASSERT_NO_FATAL_FAILURE(playToTheEnd(0));
    click(control(resultWindow(), "cmdCmd"));
    click(control(resultWindow(), "cmdRetry"));
    ASSERT_TRUE(startWindow()->isVisible());
    ASSERT_NO_FATAL_FAILURE(toReadyScreen());
    EXPECT_TRUE(window->isMaximized());
    EXPECT_EQ(window->size(), full);
}

// A desktop that keeps refusing the maximized state wins: the window asks a few times
// in a row and then stays as the desktop has it, laid out to that size.
TEST_F(GameWindow, GivesUpAskingADesktopThatKeepsRefusing)
{
    ASSERT_NO_FATAL_FAILURE(toReadyScreen());
    QWidget* window = gameWindow();
    int asks = 0;
    auto* place = window->findChild<MaximizedPlace*>();
    ASSERT_NE(place, nullptr);
    QObject::connect(place, &MaximizedPlace::askedAgain, window, [&asks] { ++asks; });
    RefusesMaximized refusing(window);
    window->setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(QTest::qWaitFor([&] { return asks >= MaximizedPlace::kMostAsks; }, 10000)) << asks << " asks";
    QTest::qWait(3 * MaximizedPlace::kSettledMs);
    EXPECT_EQ(asks, MaximizedPlace::kMostAsks);
    EXPECT_FALSE(window->isMaximized());
    // The field is laid out to the size the window has.
    window->resize(500, 400);
    EXPECT_TRUE(QTest::qWaitFor([&] { return field().size() == QSize(500, 400); }, 2000));
    EXPECT_EQ(asks, MaximizedPlace::kMostAsks);
    // Left alone a while (as a tiling desktop leaves a window it answered with a tile),
    // the window asks again when the desktop next changes it, and again not forever.
    QTest::qWait(MaximizedPlace::kSteadyMs + MaximizedPlace::kSettledMs);
    window->resize(400, 300);
    EXPECT_TRUE(QTest::qWaitFor([&] { return asks >= 2 * MaximizedPlace::kMostAsks; }, 10000)) << asks << " asks";
    QTest::qWait(3 * MaximizedPlace::kSettledMs);
    EXPECT_EQ(asks, 2 * MaximizedPlace::kMostAsks);
}

// The scene (the info bar and every place a target can reach, 12690 x 9300 twips, 846 x
// 620 pixels at scale 1) is scaled uniformly to fit a client area of any size, its top at
// the top, the info bar (11895 x 1215 twips, 793 x 81 pixels) in the middle across as far
// as the room for a target on the right allows, and every edge rounded to the nearest
// pixel, halves away from zero. The places are worked out by hand from the layout's twips:
// "Click to Begin" stands at 6000, 3000, 3255 x 1935 (400, 200, 217 x 129 pixels), the
// ammunition label in the bar at 8760, 480, 3015 x 495 (584, 32, 201 x 33).
struct ScenePlaces {
    WindowSize client;
    double scale;
    int margin;
    QRect bar;
    QRect button;  // "Click to Begin", in the client area
    QRect ammo;    // lblAmmo, in the bar
    friend std::ostream& operator<<(std::ostream& out, const ScenePlaces& places) { return out << places.client; }
};

class SceneScale : public testing::TestWithParam<ScenePlaces> {};

TEST_P(SceneScale, EveryPlaceIsItsTwipsTimesTheScaleAcrossTheMiddle)
{
    const ScenePlaces& expected = GetParam();
    const QSize client = expected.client.size();
    const PlayFieldScene scene(client);
    EXPECT_NEAR(scene.scale, expected.scale, 1e-9);
    EXPECT_EQ(scene.margin, expected.margin);
    EXPECT_EQ(scene.place(0, 0, kInfoBarWidth, kInfoBarHeight), expected.bar);
    EXPECT_EQ(scene.place(6000, 3000, 3255, 1935), expected.button);
    EXPECT_EQ(scene.inBar(8760, 480, 3015, 495), expected.ammo);
    // A target at the far corner of the field still lies wholly in the client area.
    const QRect corner = scene.place(11640, 8280, 1050, 1020);
    EXPECT_LE(corner.right(), client.width());
    EXPECT_LE(corner.bottom(), client.height());
    EXPECT_NEAR(scene.font(13.5).pointSizeF(), 13.5 * expected.scale, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, SceneScale,
    testing::Values(
        // The scene's own size: scale 1; the bar centred would stand (846 - 793) / 2 = 26.5
        // in, but the room on the right leaves 846 - 846 = 0.
        ScenePlaces{{846, 620}, 1.0, 0, {0, 0, 793, 81}, {400, 200, 217, 129}, {584, 32, 201, 33}},
        // A little room across: scale 1; centred 38.5, but only 870 - 846 = 24 is free.
        ScenePlaces{{870, 620}, 1.0, 24, {24, 0, 793, 81}, {424, 200, 217, 129}, {584, 32, 201, 33}},
        // Wide: scale 1240 / 620 = 2 (2000 / 846 = 2.36 is more); the bar 1586 wide, centred
        // (2000 - 1586) / 2 = 207 in, short of 2000 - 1692 = 308; the button at 207 + 800.
        ScenePlaces{{2000, 1240}, 2.0, 207, {207, 0, 1586, 162}, {1007, 400, 434, 258}, {1168, 64, 402, 66}},
        // Tall: scale 423 / 846 = 0.5, the room below the field; centred 13.25, but none is
        // free across; the halves 396.5, 40.5, 108.5, 64.5, 100.5 and 16.5 round up.
        ScenePlaces{{423, 900}, 0.5, 0, {0, 0, 397, 41}, {200, 100, 109, 65}, {292, 16, 101, 17}},
        // Small and wide: scale 310 / 620 = 0.5; the bar centred (1000 - 396.5) / 2 = 301.75,
        // rounded to 302, short of 1000 - 423 = 577.
        ScenePlaces{{1000, 310}, 0.5, 302, {302, 0, 397, 41}, {502, 100, 109, 65}, {292, 16, 101, 17}},
        // A 16:9 screen with a panel: scale 1059 / 620 = 1.70806; the bar 793 * 1.70806 =
        // 1354.495 by 81 * 1.70806 = 138.35, centred (1920 - 1354.495) / 2 = 282.75, short
        // of 1920 - 1445.02; the button 283 + 683.23, 341.61, 370.65 x 220.34; the label
        // 997.51, 54.66, 343.32 x 56.37.
        ScenePlaces{{1920, 1059}, 1059.0 / 620.0, 283, {283, 0, 1354, 138}, {966, 342, 371, 220}, {998, 55, 343, 56}}),
    [](const testing::TestParamInfo<ScenePlaces>& param) { return param.param.client.name(); });

// Across, the player sees the info bar in the middle of the window: on a wide screen its
// margins left and right are the same (at 1920 x 1080 they were 236 and 327 pixels while
// the room on the right for a target counted in the middle). Where the room would then
// not fit, the scene moves left only as far as it must: the room ends at the right edge.
struct BarCase {
    WindowSize client;
    bool centred;  // the bar in the middle, or the scene against the right edge
};

class InfoBarAcross : public testing::TestWithParam<BarCase> {};

TEST_P(InfoBarAcross, StandsInTheMiddleAsFarAsTheFieldAllows)
{
    const QSize client = GetParam().client.size();
    const PlayFieldScene scene(client);
    const QRect bar = scene.place(0, 0, kInfoBarWidth, kInfoBarHeight);
    const int left = bar.left();
    const int right = client.width() - (bar.left() + bar.width());
    const int sceneRight = scene.margin + scene.pixels(PlayFieldScene::kWidth);
    EXPECT_LE(sceneRight, client.width() + 1) << "the room for a target on the right is cut off";
    if (GetParam().centred) {
        EXPECT_NEAR(left, right, 1) << "margins " << left << " and " << right;
    } else {
        EXPECT_NEAR(sceneRight, client.width(), 1);
        EXPECT_LT(left, right);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, InfoBarAcross,
                         testing::Values(BarCase{{1918, 1059}, true},   // 16:9, framed
                                         BarCase{{1000, 500}, true},    // wider still
                                         BarCase{{1278, 1003}, false},  // 5:4: the scene fills the width
                                         BarCase{{600, 900}, false},    // tall
                                         BarCase{{870, 620}, false}),   // a little room, not enough to centre
                         [](const testing::TestParamInfo<BarCase>& param) { return param.param.client.name(); });

// On screen, every control of the window is where the scene (its places worked out by
// hand above) puts it, at the window's own size, and the background fills the whole
// client area, margins included.
TEST_F(GameWindow, EveryControlStandsWhereTheSceneSays)
{
    ASSERT_NO_FATAL_FAILURE(chooseColour(3));  // cyan, unlike anything drawn on the field
    ASSERT_NO_FATAL_FAILURE(startGame());
    ASSERT_TRUE(fillsTheScreen());
    const PlayFieldScene scene(gameWindow()->size());
    const GameState& now = state();

    for (const char* name : kTargetNames) {
        const Picture& target = now.target(kindNamed(name));
        const TargetSpec& spec = targetSpec(kindNamed(name));
        EXPECT_EQ(picture(name).rect, scene.place(target.left, target.top, spec.width, spec.height)) << name;
    }
    EXPECT_EQ(picture("picBoom").rect, scene.place(now.picBoom.left, now.picBoom.top, 1695, 1695));
    EXPECT_EQ(picture("picBoom2").rect, scene.place(now.picBoom2.left, now.picBoom2.top, 1695, 1695));
    EXPECT_EQ(game("fraInfo")->geometry(), scene.place(0, 0, kInfoBarWidth, kInfoBarHeight));
    EXPECT_EQ(game("cmdClick")->geometry(), scene.place(6000, 3000, 3255, 1935));
    EXPECT_EQ(game("lblAmmo")->geometry(), scene.inBar(8760, 480, 3015, 495));
    EXPECT_NEAR(game("lblHit")->font().pointSizeF(), 13.5 * scene.scale, 0.01);
    EXPECT_NEAR(game("cmdClick")->font().pointSizeF(), 18 * scene.scale, 0.01);

    std::size_t sampled = 0;
    EXPECT_EQ(backgroundColour(&sampled), paletteColour(3));
    EXPECT_GT(sampled, 400u);
}

// A target is its picture inside a two-pixel sunken border, both scaled with the
// scene: dark grey then black along the top and left, white then light grey along the
// bottom and right, and the target's colour in the middle.
class SunkenBorder : public testing::TestWithParam<int> {};

TEST_P(SunkenBorder, SurroundsTheTargetsPictureAtEveryScale)
{
    const int scale = GetParam();
    const FieldPicture red(kRedPicture, true, Qt::magenta);
    const QImage image = red.draw(QSize(70, 68) * scale, 2 * scale, 1.0);
    ASSERT_EQ(image.size(), QSize(70, 68) * scale);
    const auto at = [&](int x, int y) { return rgbText(image.pixelColor(x, y)); };
    const int w = image.width();
    const int h = image.height();
    for (int ring = 0; ring < scale; ++ring) {
        const int inner = scale + ring;
        EXPECT_EQ(at(ring, h / 2), "#808080") << "left, ring " << ring;
        EXPECT_EQ(at(w / 2, ring), "#808080") << "top, ring " << ring;
        EXPECT_EQ(at(inner, h / 2), "#000000") << "left, ring " << inner;
        EXPECT_EQ(at(w - 1 - ring, h / 2), "#ffffff") << "right, ring " << ring;
        EXPECT_EQ(at(w / 2, h - 1 - ring), "#ffffff") << "bottom, ring " << ring;
        EXPECT_EQ(at(w - 1 - inner, h / 2), "#c0c0c0") << "right, ring " << inner;
    }
    EXPECT_EQ(at(w / 2, h / 2), "#ff0000");
}

INSTANTIATE_TEST_SUITE_P(Scales, SunkenBorder, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& param) { return "times" + std::to_string(param.param); });

// The window on the screen at the target's own size: the red target is 70 x 68 pixels
// there, its border two pixels wide.
TEST_F(GameWindow, TargetsAreTheirPictureAndBorderAtTheWindowsScale)
{
    ASSERT_NO_FATAL_FAILURE(startGame());
    ASSERT_TRUE(fillsTheScreen());
    const PlayFieldScene scene(gameWindow()->size());
    const TargetSpec& red = targetSpec(TargetKind::Red);
    EXPECT_EQ(picture("picRed").rect.size(), QSize(scene.pixels(red.width), scene.pixels(red.height)));
    EXPECT_EQ(field().borderWidth(), static_cast<int>(std::lround(2 * scene.scale)));
}

}  // namespace
