// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowsShowTheRules.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTimer>
#include <cmath>
#include <iterator>
#include <optional>
#include <sstream>
#include <vector>

#include "GameStateText.h"
#include "GameTimers.h"
#include "PlayField.h"
#include "SystemColours.h"
#include "frmChanges.h"
#include "frmGame.h"
#include "frmResult.h"
#include "frmStart.h"

namespace {

/// What a check found wrong, a line each; empty when all is well.
class Findings {
public:
    // Notes the text only when the condition fails. The caller builds the text either way, so its
    // parts must be valid even when the check passes.
    void expect(bool holds, const std::string& what)
    {
        if (!holds) list_ << "  " << what << "\n";
    }
    // Both values must have the same type, since T is deduced from each, which is why callers cast
    // an enum to int or turn a colour into a string first. T needs only == and <<.
    template <class T>
    void expectEqual(const T& shown, const T& held, const std::string& what)
    {
        if (!(shown == held)) list_ << "  " << what << ": the window has " << shown << ", the rules " << held << "\n";
    }
    std::string text() const { return list_.str(); }

private:
    // Findings pile up here in the order of the checks, so one run reports every difference
    // instead of stopping at the first.
    std::ostringstream list_;
};

std::string text(QLabel* label)
{
    return label != nullptr ? label->text().toStdString() : std::string("(no label)");
}

// Gives the colour as "#rrggbb", which can be both compared and printed in a finding. Alpha is not
// part of it, so two colours that differ only in alpha count as equal.
std::string colourName(const QColor& colour)
{
    return colour.name().toStdString();
}

// Looks the control up by object name and type among all descendants of the window, which must not
// be null. A control that is absent, or is of another type, is noted as a finding and comes back
// as null, so callers test the pointer and add nothing more.
template <class Control = QWidget>
Control* in(QWidget* window, const char* name, Findings& found)
{
    auto* control = window->findChild<Control*>(QString::fromLatin1(name));
    found.expect(control != nullptr, std::string("no control ") + name + " in " + window->objectName().toStdString());
    return control;
}

void expectShown(QWidget* window, const char* name, bool held, Findings& found)
{
    // isVisibleTo asks whether the control would show if the window did, so the check also works
    // while the window itself is hidden. A hidden frame between the two makes the control count as
    // hidden.
    if (QWidget* control = in(window, name, found))
        found.expect(control->isVisibleTo(window) == held,
                     std::string(name) + (held ? " is hidden but should show" : " shows but should be hidden"));
}

void expectEnabled(QWidget* window, const char* name, bool held, Findings& found)
{
    // isEnabled is the effective state: a control inside a disabled parent counts as disabled too.
    if (QWidget* control = in(window, name, found))
        found.expect(control->isEnabled() == held,
                     std::string(name) + (held ? " is disabled but should be enabled" : " is enabled but should be disabled"));
}

void expectText(QWidget* window, const char* name, const std::string& held, Findings& found)
{
    if (auto* label = in<QLabel>(window, name, found)) found.expectEqual(text(label), held, std::string(name) + " text");
}

void expectWindow(QWidget* window, bool held, const char* name, Findings& found)
{
    // A window that has not been built counts as one that does not show, so null agrees with rules
    // that keep it hidden.
    const bool shows = window != nullptr && window->isVisible();
    found.expect(shows == held, std::string(name) + (held ? " should show but does not" : " shows but should not"));
}

/// Exactly one option of the frame is selected, and it is the one the rules hold.
void expectOneSelected(QWidget* window, const std::vector<const char*>& names, int held, Findings& found)
{
    // The index in names is the option's number in the rules, so held must lie within the list:
    // names[held] is read for each selected option, even the right one. With 0 held and only the
    // second option checked, the count is right but the choice is reported; with none checked,
    // only the count is.
    int selected = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto* option = in<QAbstractButton>(window, names[i], found);
        if (option == nullptr) return;
        if (option->isChecked()) {
            ++selected;
            found.expect(static_cast<int>(i) == held, std::string(names[i]) + " is selected, the rules chose " +
                                                          names[static_cast<std::size_t>(held)]);
        }
    }
    found.expect(selected == 1, std::to_string(selected) + " options selected in the frame of " + names[0]);
}

/// A picture of the play field shows just when the rules show it, and stands where the
/// rules put it, at the window's scale: the info bar, which lies at the field's top-left
/// corner, gives the scale.
void expectPicture(frmGame* window, const char* name, const Picture& held, int width, int height, Findings& found)
{
    QWidget* bar = in(window, "fraInfo", found);
    const std::optional<PlayField::Shown> shown = window->playField().picture(name);
    found.expect(shown.has_value(), std::string("no picture ") + name + " on the play field");
    // Both are already noted as missing; without them there is nothing to measure.
    if (bar == nullptr || !shown) return;
    found.expect(shown->visible == held.visible,
                 std::string(name) + (held.visible ? " is hidden but should show" : " shows but should be hidden"));
    // The picture's rectangle is relative to the field, so it is moved by the field's position to
    // be comparable with the bar's, which holds as long as both have the same parent.
    const QRect box = shown->rect.translated(window->playField().pos());
    // Fifteen units of the rules make one pixel at scale 1. If the bar is drawn one and a half
    // times its unscaled width, the scale is 1.5, and a picture with left at 1500 is expected 1500
    // * 1.5 / 15 = 150 pixels right of the bar's left edge.
    const double scale = bar->width() / (kInfoBarWidth / 15.0);
    const double x = bar->x() + held.left * scale / 15.0;
    const double y = bar->y() + held.top * scale / 15.0;
    // Widgets sit on whole pixels while the expected values are fractions, and the scale itself
    // comes from a whole-pixel width, so each edge and size may be off by up to 1.5 pixels.
    const bool placed = std::abs(box.x() - x) <= 1.5 && std::abs(box.y() - y) <= 1.5 &&
                        std::abs(box.width() - width * scale / 15.0) <= 1.5 &&
                        std::abs(box.height() - height * scale / 15.0) <= 1.5;
    std::ostringstream what;
    what << name << " stands at " << box.x() << "," << box.y() << " size " << box.width() << "x" << box.height()
         << ", the rules put it at " << x << "," << y << " size " << width * scale / 15.0 << "x"
         << height * scale / 15.0;
    found.expect(placed, what.str());
}

}  // namespace

// Compares one state with each window in turn and only reads, so it can be called after any event.
// Controls are checked only in windows that exist.
std::string differencesFromTheRules(const Program& program)
{
    const GameState& s = program.state();
    Findings found;

    // Once the program has ended the rules show no window, and none may show.
    expectWindow(program.startWindow(), s.startShown, "the start window", found);
    expectWindow(program.gameWindow(), s.gameShown, "the game window", found);
    expectWindow(program.resultWindow(), s.resultsShown, "the results window", found);
    expectWindow(program.colourWindow(), s.colorShown, "the colour window", found);

    // Each shot takes one round, so the sum stays at the chosen level: at 100 rounds, one shot
    // leaves 99 + 1. Outside play the sum is not checked.
    if (s.inPlay())
        found.expectEqual(s.ammo + s.shots, static_cast<int>(s.ammoLevel), "rounds left plus shots fired");

    if (frmStart* start = program.startWindow()) {
        // The difficulty's numeric value serves as the index, so its enumerators must count from 0
        // in the order of these names.
        expectOneSelected(start, {"optDiff1", "optDiff2", "optDiff3"}, static_cast<int>(s.difficulty), found);
        // The ammunition level's value is a number of rounds, not a position, so it is mapped to
        // the button's index: 100 gives 0, 80 gives 1, anything else 2.
        const int ammo = s.ammoLevel == AmmoLevel::Rounds100 ? 0 : s.ammoLevel == AmmoLevel::Rounds80 ? 1 : 2;
        expectOneSelected(start, {"optAmmo1", "optAmmo2", "optAmmo3"}, ammo, found);
        expectText(start, "lblTitle", s.titleText, found);
        expectShown(start, "fraDiff", s.settingsShown, found);
        expectShown(start, "fraAmmo", s.settingsShown, found);
        expectShown(start, "cmdColor", s.colorButtonShown, found);
        expectShown(start, "cmdBegin", true, found);
        expectShown(start, "cmdCheat", true, found);
    }

    if (frmGame* game = program.gameWindow()) {
        expectText(game, "lblHit", s.hitText, found);
        expectText(game, "lblTotal", s.shotText, found);
        expectText(game, "lblTime", s.timeText, found);
        expectText(game, "lblAmmo", s.ammoText, found);
        expectShown(game, "cmdClick", s.startButtonShown, found);
        expectEnabled(game, "cmdClick", s.startButtonEnabled, found);
        // Size comes from the fixed spec of the target; place and visibility come from the current
        // state.
        for (TargetKind kind : kTargetKinds) {
            const TargetSpec& spec = targetSpec(kind);
            expectPicture(game, spec.pictureName, s.target(kind), spec.width, spec.height, found);
        }
        expectPicture(game, "picBoom", s.picBoom, kBoomSize, kBoomSize, found);
        expectPicture(game, "picBoom2", s.picBoom2, kBoomSize, kBoomSize, found);
        found.expectEqual(colourName(game->playField().background()), colourName(toQColor(s.gameBackground)),
                          "the game window's background");
    } else {
        // A game window that does not exist is in order only while the rules do not show it.
        found.expect(!s.gameShown, "the game shows but there is no game window");
    }

    if (frmResult* result = program.resultWindow()) {
        expectText(result, "lblHita", s.hitsResult, found);
        expectText(result, "lblMiss", s.missesResult, found);
        expectText(result, "lblper", s.percentResult, found);
        expectText(result, "lblRank", s.rankResult, found);
        expectText(result, "lblCode", s.codeResult, found);
        expectText(result, "lblCode2", s.tagResult, found);
        expectShown(result, "cmdCmd", s.resultsButtonShown, found);
        // While printing is under way the button must be disabled even though the rules otherwise
        // allow it.
        expectEnabled(result, "cmdPrint", s.printEnabled && !s.printing, found);
        expectShown(result, "cmdRetry", s.retryShown, found);
        expectEnabled(result, "cmdRetry", s.retryEnabled, found);
        expectShown(result, "cmdQuit", s.quitShown, found);
        expectEnabled(result, "cmdQuit", s.quitEnabled, found);
        expectShown(result, "cmdYes", s.yesShown, found);
        expectShown(result, "cmdNo", s.noShown, found);
        expectShown(result, "lblSure", s.sureShown, found);
    } else {
        found.expect(!s.resultsShown, "the results show but there is no results window");
    }

    if (frmChanges* colour = program.colourWindow()) {
        if (QWidget* preview = in(colour, "lblPre", found))
            found.expectEqual(colourName(preview->palette().color(preview->backgroundRole())),
                              colourName(paletteColour(s.backColor)), "the preview's colour");
    } else {
        found.expect(!s.colorShown, "the colour window should show but there is none");
    }

    return found.text();
}

std::string timerDifferencesFromTheRules(Session& session)
{
    Findings found;
    for (GameTimers::Timer which : GameTimers::kTimers) {
        const TimerState& wanted = GameTimers::stateOf(session.state(), which);
        // The real timer is fetched through the session, which is why the session is not const
        // here.
        QTimer& real = session.timers().timer(which);
        found.expect(real.isActive() == wanted.enabled,
                     std::string(GameTimers::nameOf(which)) + (real.isActive() ? " runs" : " is stopped") + ", the rules have it " +
                         (wanted.enabled ? "on" : "off"));
        // A stopped timer may keep an old interval, so the interval counts only for one that
        // should run.
        if (wanted.enabled)
            found.expectEqual(real.interval(), wanted.interval, std::string(GameTimers::nameOf(which)) + " interval");
    }
    return found.text();
}

testing::AssertionResult windowsShowTheRules(const Program& program)
{
    // The differences come first and the whole state after them, so a failed test can be
    // understood without running it again.
    const std::string differences = differencesFromTheRules(program);
    if (differences.empty()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the windows do not show the rules:\n"
                                       << differences << "the rules:\n"
                                       << describe(program.state());
}
