// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PlayField.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>
#include <utility>

#include "Assets.h"
#include "PlayFieldAccessible.h"
#include "PlayFieldScene.h"
#include "SystemColours.h"

namespace {

constexpr int kBorderPixels = 2;  // the targets' sunken border at the layout's own size

/// One picture of the field: its name, what a screen reader says of it, its art, and
/// the target it is (none for a boom picture). The stand-in colour is drawn where the
/// art cannot be read.
struct PictureFacts {
    const char* name;
    const char* heard;
    const char* svg;
    bool sunkenBorder;
    QRgb standIn;
    std::optional<TargetKind> target;
};

// From the bottom of the stack up: a target lies over a burst, a later target over an
// earlier one.
const std::array<PictureFacts, PlayField::kPictureCount> kPictures{{
    {"picBoom", "Burst", kLightBoomPicture, false, 0xFF6000, std::nullopt},
    {"picBoom2", "Dark burst", kDarkBoomPicture, false, 0x4A2410, std::nullopt},
    {"picRed", "Red target", kRedPicture, true, 0xFF0000, TargetKind::Red},
    {"picBlue", "Blue target", kBluePicture, true, 0x0000FF, TargetKind::Blue},
    {"picGreen", "Green target", kGreenPicture, true, 0x00FF00, TargetKind::Green},
    {"picOrange", "Orange target", kOrangePicture, true, 0xFF8040, TargetKind::Orange},
    {"picYellow", "Yellow target", kYellowPicture, true, 0xFFFF00, TargetKind::Yellow},
}};

const PictureFacts& facts(int index)
{
    return kPictures[static_cast<std::size_t>(index)];
}

std::array<FieldPicture, PlayField::kPictureCount> pictureArt()
{
    auto art = [](int index) {
        const PictureFacts& picture = facts(index);
        return FieldPicture(picture.svg, picture.sunkenBorder, QColor(picture.standIn));
    };
    return {art(0), art(1), art(2), art(3), art(4), art(5), art(6)};
}

/// Where the state puts the picture, at the scene's scale.
PlayField::Shown placeOf(int index, const GameState& state, const PlayFieldScene& scene)
{
    const PictureFacts& picture = facts(index);
    if (picture.target) {
        const Picture& target = state.target(*picture.target);
        const TargetSpec& spec = targetSpec(*picture.target);
        return {scene.place(target.left, target.top, spec.width, spec.height), target.visible};
    }
    const Picture& boom = index == 0 ? state.picBoom : state.picBoom2;
    return {scene.place(boom.left, boom.top, kBoomSize, kBoomSize), boom.visible};
}

}  // namespace

PlayField::PlayField(Session& session, QWidget* parent) : QWidget(parent), session_(session), art_(pictureArt())
{
    // Offered before anything of the field's is told to the accessibility (its name,
    // below), which would have Qt make and keep a plain widget's interface for it.
    PlayFieldAccessible::offer();
    setObjectName("playField");
    setAccessibleName(QStringLiteral("Play field"));
    // The field paints every pixel of itself: Qt need not fill it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlayField::render(const GameState& state)
{
    const PlayFieldScene scene(size());
    const QColor background = toQColor(state.gameBackground);
    const int border = static_cast<int>(std::lround(kBorderPixels * scene.scale));
    const bool whole = background != background_ || border != border_;
    background_ = background;
    border_ = border;
    for (int index = 0; index < kPictureCount; ++index) {
        Shown& was = shown_[static_cast<std::size_t>(index)];
        const Shown now = placeOf(index, state, scene);
        if (now == was) continue;
        if (!whole) {
            if (was.visible) update(was.rect);
            if (now.visible) update(now.rect);
        }
        tellScreenReaders(index, was, now);
        was = now;
    }
    if (whole) update();
}

std::optional<PlayField::Shown> PlayField::picture(std::string_view name) const
{
    for (int index = 0; index < kPictureCount; ++index)
        if (name == facts(index).name) return shownAt(index);
    return std::nullopt;
}

const char* PlayField::pictureAt(QPoint point) const
{
    const int index = topmostAt(point);
    return index >= 0 ? facts(index).name : nullptr;
}

int PlayField::topmostAt(QPoint point) const
{
    for (int index = kPictureCount - 1; index >= 0; --index) {
        const Shown& picture = shownAt(index);
        if (picture.visible && picture.rect.contains(point)) return index;
    }
    return -1;
}

const char* PlayField::nameOf(int index)
{
    return facts(index).name;
}

QString PlayField::heardAs(int index)
{
    return QString::fromLatin1(facts(index).heard);
}

void PlayField::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRegion& dirty = event->region();
    for (const QRect& part : dirty) painter.fillRect(part, background_);
    const qreal ratio = devicePixelRatioF();
    for (int index = 0; index < kPictureCount; ++index) {
        const Shown& picture = shownAt(index);
        if (!picture.visible || picture.rect.isEmpty() || !dirty.intersects(picture.rect)) continue;
        painter.drawPixmap(picture.rect.topLeft(), art_[static_cast<std::size_t>(index)].at(picture.rect.size(), border_, ratio));
    }
}

void PlayField::resizeEvent(QResizeEvent* event)
{
    render(session_.state());
    QWidget::resizeEvent(event);
}

// A window hidden under a held button never sees its release.
void PlayField::hideEvent(QHideEvent* event)
{
    pressed_ = kNothingPressed;
    QWidget::hideEvent(event);
}

// Every press and release on the field is taken here: none reaches the window behind.
void PlayField::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    const int index = topmostAt(event->position().toPoint());
    pressed_ = index >= 0 ? index : kOpenFieldPressed;
}

// A click is a press and a release on the same thing: on the open field, released
// anywhere on it; on a target, released on that target where it stands now (its timer
// may have moved it meanwhile, or a hit hidden it). A burst takes its clicks and does
// nothing with them.
void PlayField::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    const int pressed = std::exchange(pressed_, kNothingPressed);
    const QPoint at = event->position().toPoint();
    if (pressed == kOpenFieldPressed) {
        if (rect().contains(at)) session_.handle(&GameState::backgroundClicked);
        return;
    }
    if (pressed < 0) return;
    const std::optional<TargetKind> target = facts(pressed).target;
    const Shown& picture = shownAt(pressed);
    if (target && picture.visible && picture.rect.contains(at)) session_.handle(&GameState::targetClicked, *target);
}

// The second press of a double click is not a shot of its own, and the release that
// follows it must not make one.
void PlayField::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    pressed_ = kNothingPressed;
}

void PlayField::tellScreenReaders(int index, const Shown& was, const Shown& now)
{
    // Nothing is asked of the accessibility unless a screen reader listens.
    if (!QAccessible::isActive()) return;
    if (was.visible != now.visible) PlayFieldAccessible::pictureChanged(this, index, now.visible ? QAccessible::ObjectShow : QAccessible::ObjectHide);
    if (was.rect != now.rect) PlayFieldAccessible::pictureChanged(this, index, QAccessible::LocationChanged);
}
