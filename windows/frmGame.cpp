// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frmGame.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "Assets.h"
#include "Controls.h"
#include "Fonts.h"
#include "MaximizedPlace.h"
#include "PictureBox.h"
#include "PlayFieldScene.h"
#include "SystemColours.h"
#include "Twips.h"
#include "WholeRepaint.h"

namespace {

constexpr double kLabelPoints = 13.5;
constexpr double kButtonPoints = 18.0;
constexpr int kBorderPixels = 2;  // the targets' sunken border at the layout's own size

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

struct TargetPicture {
    TargetKind kind;
    const char* name;
    const char* picture;
    const char* heard;  // what a screen reader says of it
};

constexpr std::array<TargetPicture, 5> kTargetPictures{{
    {TargetKind::Red, "picRed", kRedPicture, "Red target"},
    {TargetKind::Blue, "picBlue", kBluePicture, "Blue target"},
    {TargetKind::Green, "picGreen", kGreenPicture, "Green target"},
    {TargetKind::Orange, "picOrange", kOrangePicture, "Orange target"},
    {TargetKind::Yellow, "picYellow", kYellowPicture, "Yellow target"},
}};

}  // namespace

frmGame::frmGame(Session& session, QWidget* parent) : QWidget(parent), session_(session)
{
    setObjectName("frmGame");
    setWindowTitle(QStringLiteral("The Game!"));
    MaximizedPlace::keep(this);
    WholeRepaint::keep(this);

    // Built from the bottom of the stack up. The boom pictures lie under the targets,
    // so a target that comes back under a fading burst can still be shot; the info bar
    // covers a target that lands in its band; "Click to Begin" lies over everything.
    picBoom_ = new PictureBox(QString::fromLatin1(kLightBoomPicture), false, this);
    picBoom_->setObjectName("picBoom");
    picBoom_->setAccessibleName(QStringLiteral("Burst"));
    picBoom2_ = new PictureBox(QString::fromLatin1(kDarkBoomPicture), false, this);
    picBoom2_->setObjectName("picBoom2");
    picBoom2_->setAccessibleName(QStringLiteral("Dark burst"));

    for (const TargetPicture& target : kTargetPictures) {
        auto* box = new PictureBox(QString::fromLatin1(target.picture), true, this);
        box->setObjectName(QString::fromLatin1(target.name));
        box->setAccessibleName(QString::fromLatin1(target.heard));
        const TargetKind kind = target.kind;
        connect(box, &PictureBox::clicked, this, [this, kind] { session_.handle(&GameState::targetClicked, kind); });
        targets_[static_cast<std::size_t>(kind)] = box;
    }

    fraInfo_ = new QFrame(this);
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

    cmdClick_ = new QPushButton(QStringLiteral("Click to Begin"), this);
    cmdClick_->setObjectName("cmdClick");
    connect(cmdClick_, &QPushButton::clicked, this, [this] { session_.handle(&GameState::startClicked); });
}

void frmGame::render(const GameState& state)
{
    setBackground(this, toQColor(state.gameBackground));

    setValueText(lblHit_, QStringLiteral("Hits scored"), state.hitText);
    setValueText(lblTotal_, QStringLiteral("Total shots"), state.shotText);
    setValueText(lblTime_, QStringLiteral("Time remaining"), state.timeText);
    setValueText(lblAmmo_, QStringLiteral("Ammo remaining"), state.ammoText);

    setShown(cmdClick_, state.startButtonShown);
    cmdClick_->setEnabled(state.startButtonEnabled);
    for (TargetKind kind : kTargetKinds) setShown(targetBox(kind), state.target(kind).visible);
    setShown(picBoom_, state.picBoom.visible);
    setShown(picBoom2_, state.picBoom2.visible);

    layOut(state);
    setWindowShown(this, state.gameShown);
}

void frmGame::layOut(const GameState& state)
{
    const PlayFieldScene scene(size());

    fraInfo_->setGeometry(scene.place(0, 0, 11895, 1215));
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

    const int border = static_cast<int>(std::lround(kBorderPixels * scene.scale));
    for (TargetKind kind : kTargetKinds) {
        const Picture& picture = state.target(kind);
        const TargetSpec& spec = targetSpec(kind);
        PictureBox* box = targetBox(kind);
        box->setGeometry(scene.place(picture.left, picture.top, spec.width, spec.height));
        box->setBorderWidth(border);
    }
    picBoom_->setGeometry(scene.place(state.picBoom.left, state.picBoom.top, kBoomSize, kBoomSize));
    picBoom2_->setGeometry(scene.place(state.picBoom2.left, state.picBoom2.top, kBoomSize, kBoomSize));
}

void frmGame::resizeEvent(QResizeEvent* event)
{
    layOut(session_.state());
    QWidget::resizeEvent(event);
}

// The close box ends the program, as "Yes" does; the window itself stays until then.
void frmGame::closeEvent(QCloseEvent* event)
{
    event->ignore();
    session_.handle(&GameState::closeBoxClicked);
}

// What reaches the window itself is a click on its background: the targets, the info
// bar and the boom pictures keep their own clicks.
void frmGame::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) backgroundPressed_ = true;
    event->accept();
}

void frmGame::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click =
        backgroundPressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton) backgroundPressed_ = false;
    event->accept();
    if (click) session_.handle(&GameState::backgroundClicked);
}

// The second press of a double click is not a shot of its own.
void frmGame::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}
