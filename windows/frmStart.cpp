// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frmStart.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

#include "AccessibleTree.h"
#include "Controls.h"
#include "FocusRing.h"
#include "Fonts.h"
#include "KeyboardFocus.h"

namespace {

const QColor kRed{0xFF, 0x00, 0x00};
const QColor kFrameColour{0xFF, 0xC0, 0x80};

struct Option {
    const char* name;
    const char* caption;
    Place place;  // in its frame
    int choice;   // the Difficulty or AmmoLevel it selects
};

constexpr Option kDifficultyOptions[] = {
    {"optDiff1", "Easy", {240, 360, 2175, 375}, static_cast<int>(Difficulty::Easy)},
    {"optDiff2", "Medium", {240, 1080, 2175, 375}, static_cast<int>(Difficulty::Medium)},
    {"optDiff3", "Hard", {240, 1800, 2055, 375}, static_cast<int>(Difficulty::Hard)},
};

constexpr Option kAmmoOptions[] = {
    {"optAmmo1", "100 Rounds", {240, 360, 2175, 375}, static_cast<int>(AmmoLevel::Rounds100)},
    {"optAmmo2", "80 Rounds", {240, 1080, 2175, 375}, static_cast<int>(AmmoLevel::Rounds80)},
    {"optAmmo3", "60 Rounds", {240, 1800, 2175, 375}, static_cast<int>(AmmoLevel::Rounds60)},
};

/// An option button taken by a click anywhere on it, as the player expects of the
/// whole option and not only of its circle and caption.
class OptionButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& point) const override { return rect().contains(point); }

    // Drawn as the style draws an option, less its focus: the focus ring shows that, and
    // the style's own would tint the frame's colour round the caption. The circle stands
    // clear of the ring.
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        option.state &= ~QStyle::State_HasFocus;
        option.rect.setLeft(option.rect.left() + 2 * FocusRing::kBandWidth + 2);
        painter.drawControl(QStyle::CE_RadioButton, option);
    }
};

/// A settings frame, which takes its style sheet the first time it is shown: hidden
/// on the first view, it would otherwise have Qt parse the sheet and restyle the frame
/// and its options before the window is first drawn, for nothing the player sees.
class SettingsFrame : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

    void setVisible(bool visible) override
    {
        if (visible && styleSheet().isEmpty()) {
            // The whole frame is one colour, as the frame's own background fills it;
            // the style's own panel would tint the inside. Its edge is an etched line
            // under the middle of the caption.
            setStyleSheet(QStringLiteral("QGroupBox { background-color: %1; background-clip: margin;"
                                         " border: 2px groove #a0a0a0; margin-top: 0.6em; }"
                                         " QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; }")
                              .arg(kFrameColour.name()));
        }
        QGroupBox::setVisible(visible);
        // Only now: the sheet gives the options their palette as they are first shown.
        if (visible) {
            keepTextReadable(this, kFrameColour);
            for (QRadioButton* option : findChildren<QRadioButton*>()) keepTextReadable(option, kFrameColour);
        }
    }
};

/// A settings frame and its three options; the group keeps exactly one selected.
QGroupBox* addFrame(QWidget* window, const char* name, const char* caption, Place place,
                    const Option (&options)[3], QButtonGroup* group)
{
    auto* frame = new SettingsFrame(QString::fromLatin1(caption), window);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setGeometry(toPixels(place));
    setBackground(frame, kFrameColour);
    group->setExclusive(true);
    for (const Option& option : options) {
        auto* button = new OptionButton(QString::fromLatin1(option.caption), frame);
        button->setObjectName(QString::fromLatin1(option.name));
        button->setGeometry(toPixels(option.place));
        setBackground(button, kFrameColour);
        FocusRing::keep(button, [] { return FocusRing::Colours{kFrameColour, kFrameColour}; });
        group->addButton(button, option.choice);
    }
    return frame;
}

void check(QButtonGroup* group, int choice)
{
    QAbstractButton* button = group->button(choice);
    if (button == nullptr || button->isChecked()) return;
    // The group tells of a change itself, not through the button's signals: both are
    // kept quiet.
    const QSignalBlocker buttonBlocker(button);
    const QSignalBlocker groupBlocker(group);
    button->setChecked(true);
    // Tab comes into the frame at its chosen option, as on every desktop. Qt moves the
    // frame's one Tab stop only with the focus, so an option chosen while the focus is
    // elsewhere (a screen reader's Toggle) takes it here.
    const QList<QAbstractButton*> buttons = group->buttons();
    if (std::any_of(buttons.begin(), buttons.end(), [](const QAbstractButton* b) { return b->hasFocus(); })) return;
    for (QAbstractButton* other : buttons)
        other->setFocusPolicy(other == button ? Qt::StrongFocus : Qt::ClickFocus);
}

}  // namespace

frmStart::frmStart(Session& session, QWidget* parent) : QWidget(parent), session_(session)
{
    AccessibleTree::setRole(this, QAccessible::Window);
    setUpWindow(this, "frmStart", QStringLiteral("Let's Go!"), 7170, 6300, kRed, true);

    lblTitle_ = addLabel(this, "lblTitle", QString(), {1320, 120, 4815, 735},
                         {msSansSerif(24), Qt::AlignHCenter, kRed, {}});

    difficulties_ = new QButtonGroup(this);
    fraDiff_ =
        addFrame(this, "fraDiff", "Select Difficultly", {240, 1080, 2655, 2415}, kDifficultyOptions, difficulties_);
    ammoLevels_ = new QButtonGroup(this);
    fraAmmo_ = addFrame(this, "fraAmmo", "Set Ammo Level", {3720, 1080, 2655, 2415}, kAmmoOptions, ammoLevels_);
    // A click, an arrow key moving the selection, or a screen reader's Toggle is the
    // player's choice, and each checks one option: the rules hear that once. The option
    // it unchecks says nothing new, and a render setting the selection is not heard.
    connect(difficulties_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked) session_.handle(&GameState::difficultyChosen, static_cast<Difficulty>(id));
    });
    connect(ammoLevels_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked) session_.handle(&GameState::ammoLevelChosen, static_cast<AmmoLevel>(id));
    });

    cmdBegin_ = addButton(this, "cmdBegin", QStringLiteral("&Begin"), {2400, 4320, 2295, 855});
    connect(cmdBegin_, &QPushButton::clicked, this, [this] { session_.handle(&GameState::beginClicked); });

    cmdColor_ = addButton(this, "cmdColor", QStringLiteral("&Alter Game Color"), {2400, 5280, 2295, 735});
    connect(cmdColor_, &QPushButton::clicked, this, [this] { session_.handle(&GameState::alterColorClicked); });

    // Beyond the client area's right edge: Qt clips it from sight and from the mouse,
    // but a mnemonic only asks that its button be visible and enabled, so Alt+K still
    // presses it. A screen reader is not offered it either: it would stand outside the
    // window as a button no one can reach.
    QPushButton* cmdCheat = addButton(this, "cmdCheat", QStringLiteral("&K"), {7200, 6120, 75, 195});
    cmdCheat->setFocusPolicy(Qt::NoFocus);
    AccessibleTree::keepFromReaders(cmdCheat);
    connect(cmdCheat, &QPushButton::clicked, this, [this] { session_.handle(&GameState::revealClicked); });

    KeyboardFocus::answerDesktopKeys(this);

    // Until the rules say otherwise the window is as it is first loaded.
    fraDiff_->hide();
    fraAmmo_->hide();
    cmdColor_->hide();
}

void frmStart::render(const GameState& state)
{
    // A window that goes hides before its controls change: a focus they move is then
    // only the window's own, for its next showing, and no screen reader is told of it.
    if (!state.startShown) setWindowShown(this, false);
    setText(lblTitle_, state.titleText);
    check(difficulties_, static_cast<int>(state.difficulty));
    check(ammoLevels_, static_cast<int>(state.ammoLevel));
    // An option or the colour button that goes gives the keyboard back to "&Begin".
    KeyboardFocus::apply(
        this, {{fraDiff_, state.settingsShown}, {fraAmmo_, state.settingsShown}, {cmdColor_, state.colorButtonShown}},
        [this](QWidget*) -> std::vector<QWidget*> { return {cmdBegin_}; });
    setWindowShown(this, state.startShown);
}

// The close box ends the program, as "Yes" does; the window goes with the others.
void frmStart::closeEvent(QCloseEvent* event)
{
    event->ignore();
    session_.handle(&GameState::closeBoxClicked);
}
