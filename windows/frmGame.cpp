// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frmGame.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <optional>

#include "AccessibleTree.h"
#include "Controls.h"
#include "FocusRing.h"
#include "Fonts.h"
#include "KeyboardFocus.h"
#include "MaximizedPlace.h"
#include "PlayField.h"
#include "PlayFieldScene.h"
#include "SystemColours.h"
#include "WholeRepaint.h"

namespace {

constexpr double kLabelPoints = 13.5;
constexpr double kButtonPoints = 18.0;

const QColor kBarColour{0x00, 0x40, 0x00};
const QColor kDarkGreenText{0x00, 0xC0, 0x00};
const QColor kLightGreenText{0x00, 0xFF, 0x00};

void setFontIfChanged(QWidget* widget, const QFont& font)
{
    if (widget->font() != font) widget->setFont(font);
}

// The bar's labels are centred across with their text at the top; layOut() gives them
// their place and their font at the window's scale.
QLabel* makeLabel(QWidget* bar, const char* name, const QString& text, const QColor& background,
                  const QColor& colour = {})
{
    return addLabel(bar, name, text, Place{}, {std::nullopt, Qt::AlignHCenter, background, colour});
}

/// The seconds a time label's tenths make ("43.1" for "431"), or nothing for a text
/// that counts none ("READY?").
std::optional<QString> secondsOf(const std::string& text)
{
    bool counted = false;
    const int tenths = QString::fromStdString(text).trimmed().toInt(&counted);
    if (!counted) return std::nullopt;
    return QString::number(tenths / 10.0, 'f', 1);
}

/// The time as a reader says it: the label counts tenths of a second.
QString timeHeard(const std::string& text)
{
    const QString value = QString::fromStdString(text).trimmed();
    if (const std::optional<QString> seconds = secondsOf(text))
        return QStringLiteral("Time remaining: %1 seconds").arg(*seconds);
    return value.isEmpty() ? QStringLiteral("Time remaining") : QStringLiteral("Time remaining: ") + value;
}

/// What the play field says of the game while it is played: the time and the rounds
/// left, as the info bar shows them.
QString playHeard(const GameState& state)
{
    const std::optional<QString> seconds = secondsOf(state.timeText);
    if (!state.inPlay() || !seconds) return {};
    const QString rounds = QString::fromStdString(state.ammoText).trimmed();
    return QStringLiteral("%1 seconds and %2 %3 left")
        .arg(*seconds, rounds, rounds == QLatin1String("1") ? QStringLiteral("round") : QStringLiteral("rounds"));
}

}  // namespace

frmGame::frmGame(Session& session, QWidget* parent) : QWidget(parent), session_(session)
{
    AccessibleTree::setRole(this, QAccessible::Window);
    setObjectName("frmGame");
    setWindowTitle(QStringLiteral("The Game!"));
    MaximizedPlace::keep(this);
    WholeRepaint::keep(this);

    // Built from the bottom of the stack up: the field with its pictures, then the info
    // bar, which covers a target that lands in its band, then "Click to Begin" over
    // everything.
    field_ = new PlayField(session_, this);

    fraInfo_ = new QFrame(this);
    AccessibleTree::setRole(fraInfo_, QAccessible::Grouping);
    fraInfo_->setObjectName("fraInfo");
    fraInfo_->setAccessibleName(QStringLiteral("Info bar"));
    fraInfo_->setFrameShape(QFrame::NoFrame);
    setBackground(fraInfo_, kBarColour);
    // The bar and its labels take no shots: a click there must not reach the window's
    // background.
    fraInfo_->setAttribute(Qt::WA_NoMousePropagation);

    captions_ = {makeLabel(fraInfo_, "Label1", QStringLiteral("HITS SCORED"), kBarColour),
                 makeLabel(fraInfo_, "Label2", QStringLiteral("TOTAL SHOTS"), kBarColour),
                 makeLabel(fraInfo_, "Label3", QStringLiteral("TIME REMAINING"), kBarColour),
                 makeLabel(fraInfo_, "Label4", QStringLiteral("AMMO REMAINING"), kBarColour)};
    lblHit_ = makeLabel(fraInfo_, "lblHit", QString(), Qt::black, kDarkGreenText);
    lblTotal_ = makeLabel(fraInfo_, "lblTotal", QString(), Qt::black, kLightGreenText);
    lblTime_ = makeLabel(fraInfo_, "lblTime", QString(), Qt::black, kDarkGreenText);
    lblAmmo_ = makeLabel(fraInfo_, "lblAmmo", QString(), Qt::black, kDarkGreenText);
    for (QLabel* value : {lblHit_, lblTotal_, lblTime_, lblAmmo_}) AccessibleTree::keepTextCurrent(value);

    cmdClick_ = new QPushButton(QStringLiteral("Click to Begin"), this);
    cmdClick_->setObjectName("cmdClick");
    // Over the field, whatever colour the player chose for it.
    FocusRing::keep(cmdClick_, [this] {
        return FocusRing::Colours{field_->background(), cmdClick_->palette().color(QPalette::Button)};
    });
    connect(cmdClick_, &QPushButton::clicked, this, [this] { session_.handle(&GameState::startClicked); });
    KeyboardFocus::answerDesktopKeys(this);
}

void frmGame::render(const GameState& state)
{
    // A window that goes hides before its controls change: a focus they move is then
    // only the window's own, for its next showing, and no screen reader is told of it.
    if (!state.gameShown) setWindowShown(this, false);
    field_->render(state);

    setValueText(lblHit_, QStringLiteral("Hits scored"), state.hitText);
    setValueText(lblTotal_, QStringLiteral("Total shots"), state.shotText);
    setValueText(lblTime_, state.timeText, timeHeard(state.timeText));
    setValueText(lblAmmo_, QStringLiteral("Ammo remaining"), state.ammoText);
    field_->setDescriptionHeard(playHeard(state));

    // The button's edge is drawn from the colour of the field around it. It is given
    // that colour only while it shows, and only when it changes: the flash, which comes
    // only while the button is hidden, then changes nothing of the button's, and the
    // style draws the button anew for no palette of the flash's.
    if (state.startButtonShown) setWindowColour(cmdClick_, field_->background());
    // "Click to Begin" has the keyboard while it shows; once it goes the play field has it,
    // which a screen reader then says with the time and the rounds left. The field takes
    // the keyboard only then: before, it would keep it from the button at the next Ready.
    field_->setFocusPolicy(state.startButtonShown ? Qt::NoFocus : Qt::TabFocus);
    KeyboardFocus::apply(this, {{cmdClick_, state.startButtonShown, state.startButtonEnabled}},
                         [this](QWidget*) -> std::vector<QWidget*> { return {cmdClick_, field_}; });

    setWindowShown(this, state.gameShown);
}

void frmGame::layOut()
{
    const PlayFieldScene scene(size());

    field_->setGeometry(rect());
    fraInfo_->setGeometry(scene.place(0, 0, kInfoBarWidth, kInfoBarHeight));
    captions_[0]->setGeometry(scene.inBar(240, 0, 2775, 375));
    captions_[1]->setGeometry(scene.inBar(3000, 0, 2535, 495));
    captions_[2]->setGeometry(scene.inBar(5640, 0, 3015, 495));
    captions_[3]->setGeometry(scene.inBar(8760, 0, 3015, 495));
    lblHit_->setGeometry(scene.inBar(120, 480, 2775, 495));
    lblTotal_->setGeometry(scene.inBar(3000, 480, 2535, 495));
    lblTime_->setGeometry(scene.inBar(5640, 480, 3015, 495));
    lblAmmo_->setGeometry(scene.inBar(8760, 480, 3015, 495));
    for (QLabel* caption : captions_) setFontIfChanged(caption, scene.font(kLabelPoints, true));
    for (QLabel* value : {lblHit_, lblTotal_, lblTime_, lblAmmo_}) setFontIfChanged(value, scene.font(kLabelPoints));

    cmdClick_->setGeometry(scene.place(6000, 3000, 3255, 1935));
    setFontIfChanged(cmdClick_, scene.font(kButtonPoints));
}

void frmGame::resizeEvent(QResizeEvent* event)
{
    layOut();
    QWidget::resizeEvent(event);
}

// The close box ends the program, as "Yes" does; the window itself stays until then.
void frmGame::closeEvent(QCloseEvent* event)
{
    event->ignore();
    session_.handle(&GameState::closeBoxClicked);
}
