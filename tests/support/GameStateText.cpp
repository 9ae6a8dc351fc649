// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GameStateText.h"

#include <array>
#include <charconv>
#include <ostream>

#include "GameTimers.h"

namespace {

/// One line of the text: its title, then "name value" pairs parted by commas.
class Line {
public:
    // Writes the title at once into the caller's string, so `out` must outlive the Line.
    // `Line(out, "game").put("hits", 38).put("shots", 42)` appends "game: hits 38, shots 42" and a
    // newline.
    Line(std::string& out, const char* title) : out_(out)
    {
        out_ += title;
        out_ += ':';
    }
    // The newline comes with destruction: for an unnamed Line at the end of its statement, for a
    // named one at the end of its block.
    ~Line() { out_ += '\n'; }
    // A copy would end the same line a second time from its own destructor.
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;

    Line& put(const char* name, int value)
    {
        field(name) += std::to_string(value);
        return *this;
    }
    Line& put(const char* name, bool value)
    {
        field(name) += value ? "yes" : "no";
        return *this;
    }
    // Quotes set game texts apart from the bare words of the `const char*` overload and keep an
    // empty text visible as "".
    Line& put(const char* name, const std::string& text)
    {
        field(name) += '"' + text + '"';
        return *this;
    }
    // Without this overload a literal would go to the `bool` one, since pointer to bool beats the
    // conversion to std::string, and every word would print as "yes".
    Line& put(const char* name, const char* word)
    {
        field(name) += word;
        return *this;
    }
    Line& put(const char* name, GameColour colour)
    {
        field(name) += colour.isMenuText ? "menu text" : "palette " + std::to_string(colour.index);
        return *this;
    }
    Line& put(const char* name, const Picture& picture)
    {
        // `field()` returns the whole output string, so `number()` appends to the same place; a
        // picture reads "shown at 5820,6210".
        std::string& out = field(name);
        out += picture.visible ? "shown at " : "hidden at ";
        number(picture.left);
        out += ',';
        number(picture.top);
        return *this;
    }
    Line& put(const char* name, const TimerState& timer)
    {
        // The interval is written even for a stopped timer, so a change to it still shows.
        field(name) += (timer.enabled ? "on " : "off ") + std::to_string(timer.interval);
        return *this;
    }

private:
    // Writes the separator and name, then hands back the output for the caller to append the
    // value. Only the first pair follows the title's colon without a comma.
    std::string& field(const char* name)
    {
        out_ += first_ ? " " : ", ";
        first_ = false;
        out_ += name;
        out_ += ' ';
        return out_;
    }
    void number(float value)
    {
        std::array<char, 32> buffer{};
        // `std::to_chars` writes no terminating null, so the text ends at the returned `ptr`. The
        // shortest form of a float fits well within 32 characters.
        out_.append(buffer.data(), std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr);
    }

    std::string& out_;
    bool first_ = true;
};

}  // namespace

// A field added to GameState needs a `put` here too, or two states differing only in it give equal
// text.
std::string describe(const GameState& s)
{
    std::string out;
    Line(out, "settings")
        .put("difficulty", difficultySpec(s.difficulty).name)
        .put("ammoLevel", static_cast<int>(s.ammoLevel))
        .put("backColor", s.backColor)
        .put("beginClicks", s.beginClicks)
        .put("titleText", s.titleText)
        .put("settingsShown", s.settingsShown)
        .put("colorButtonShown", s.colorButtonShown);
    Line(out, "windows")
        .put("startShown", s.startShown)
        .put("gameShown", s.gameShown)
        .put("resultsShown", s.resultsShown)
        .put("colorShown", s.colorShown)
        .put("gameWindowCreated", s.gameWindowCreated)
        .put("programStarted", s.programStarted)
        .put("programEnded", s.programEnded);
    Line(out, "game")
        .put("hits", s.hits)
        .put("shots", s.shots)
        .put("ammo", s.ammo)
        .put("timeLeft", s.timeLeft)
        .put("hitText", s.hitText)
        .put("shotText", s.shotText)
        .put("timeText", s.timeText)
        .put("ammoText", s.ammoText)
        .put("gameBackground", s.gameBackground)
        .put("startButtonShown", s.startButtonShown)
        .put("startButtonEnabled", s.startButtonEnabled);
    {
        // Named so that the loop can add to it; the braces end the line before "timers" begins.
        Line pictures(out, "pictures");
        for (TargetKind kind : kTargetKinds) pictures.put(targetSpec(kind).pictureName, s.target(kind));
        pictures.put("picBoom", s.picBoom).put("picBoom2", s.picBoom2);
    }
    {
        Line timers(out, "timers");
        for (GameTimers::Timer which : GameTimers::kTimers)
            timers.put(GameTimers::nameOf(which), GameTimers::stateOf(s, which));
    }
    Line(out, "results")
        .put("resultsButtonShown", s.resultsButtonShown)
        .put("printEnabled", s.printEnabled)
        .put("printing", s.printing)
        .put("pageOutcome", s.pageOutcome == PageOutcome::Printed ? "printed"
                            : s.pageOutcome == PageOutcome::Saved ? "saved"
                                                                  : "none")
        .put("pageFile", s.pageFile)
        .put("retryEnabled", s.retryEnabled)
        .put("quitEnabled", s.quitEnabled)
        .put("retryShown", s.retryShown)
        .put("quitShown", s.quitShown)
        .put("yesShown", s.yesShown)
        .put("noShown", s.noShown)
        .put("sureShown", s.sureShown)
        .put("hitsResult", s.hitsResult)
        .put("missesResult", s.missesResult)
        .put("percentResult", s.percentResult)
        .put("rankResult", s.rankResult)
        .put("codeResult", s.codeResult)
        .put("tagResult", s.tagResult);
    return out;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in GameState's namespace.
// The leading newline starts the description on a line of its own.
void PrintTo(const GameState& state, std::ostream* out)
{
    *out << '\n' << describe(state);
}

// Uses the same words as the `put` overload for colours, so both kinds of failure text read alike.
void PrintTo(const GameColour& colour, std::ostream* out)
{
    if (colour.isMenuText)
        *out << "menu text";
    else
        *out << "palette " << colour.index;
}
