// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frmChanges.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <iterator>
#include <vector>

#include "AccessibleTree.h"
#include "Controls.h"
#include "FocusRing.h"
#include "Fonts.h"
#include "KeyboardFocus.h"
#include "SystemColours.h"

namespace {

const QColor kBackground{0xFF, 0xC0, 0x80};

struct ColourButton {
    const char* name;
    PaletteIndex index;  // the colour it chooses
    int left, top;       // twips
    const char* toolTip = nullptr;
};

// Four columns and four rows, in the order the palette is laid out on the window.
constexpr ColourButton kColourButtons[] = {
    {"cmdBlack", 0, 120, 720},     {"cmdCyan", 3, 1920, 720},     {"cmdLGrey", 7, 3720, 720},
    {"cmdLRed", 12, 5520, 720, "Red"},   {"cmdRed", 4, 120, 1680},      {"cmdMagenta", 5, 1920, 1680},
    {"cmdLBlue", 9, 3720, 1680},   {"cmdLMagenta", 13, 5520, 1680}, {"cmdGreen", 2, 120, 2640},
    {"cmdYellow", 6, 1920, 2640},  {"cmdLGreen", 10, 3720, 2640}, {"cmdLYellow", 14, 5520, 2640},
    {"cmdBlue", 1, 120, 3600},     {"cmdGrey", 8, 1920, 3600},    {"cmdLCyan", 11, 3720, 3600},
    {"cmdWhite", 15, 5520, 3600},
};
constexpr int kButtonWidth = 1695;

constexpr int kButtonHeight = 855;

// The green button's face is darker than the green it chooses.
const QColor kGreenFace{0x00, 0x40, 0x00};

QColor faceOf(PaletteIndex index)
{
    return index == kGreen ? kGreenFace : paletteColour(index);
}

/// A solid face in the colour, inside a raised edge that sinks while the button is down.
QString faceStyle(const QColor& face)
{
    // No outline: the style would tint the whole face with its selection colour, and the
    // focus ring shows the focus.
    return QStringLiteral("QPushButton { background-color: %1; border: 2px solid; outline: none;"
                          " border-color: #ffffff #404040 #404040 #ffffff; }"
                          " QPushButton:pressed { border-color: #404040 #ffffff #ffffff #404040; }")
        .arg(face.name());
}

}  // namespace

frmChanges::frmChanges(Session& session, QWidget* parent) : QWidget(parent), session_(session)
{
    // A window of its own beside the others, which "OK" closes.
    AccessibleTree::setRole(this, QAccessible::Dialog);
    setUpWindow(this, "frmChanges", QStringLiteral("Alter Game Color Now!"), 7440, 6645, kBackground, false);

    std::vector<QAbstractButton*> grid;
    for (const ColourButton& colour : kColourButtons) {
        QPushButton* button =
            addButton(this, colour.name, QString(), {colour.left, colour.top, kButtonWidth, kButtonHeight});
        const QColor face = faceOf(colour.index);
        button->setStyleSheet(faceStyle(face));
        FocusRing::keep(button, [face] { return FocusRing::Colours{kBackground, face}; });
        button->setAccessibleName(paletteName(colour.index));
        grid.push_back(button);
        const PaletteIndex index = colour.index;
        connect(button, &QPushButton::clicked, this, [this, index] { session_.handle(&GameState::colorChosen, index); });
        if (colour.toolTip != nullptr) {
            button->setToolTip(QString::fromLatin1(colour.toolTip));
            // A reader takes a tooltip for the description, and "Red" would gainsay the
            // name "Light Red": the button is described as what it chooses.
            button->setAccessibleDescription(paletteName(colour.index));
        }
    }

    addLabel(this, "lblColor", QStringLiteral("Click a button to change the game's background color!"),
             {840, 120, 5895, 495}, {msSansSerif(12), Qt::AlignLeft, kBackground, {}});
    addLabel(this, "Label1", QStringLiteral("Preview!"), {1920, 4560, 3495, 375},
             {msSansSerif(13.5), Qt::AlignHCenter, kBackground, {}});
    lblPre_ = addLabel(this, "lblPre", QString(), {600, 5040, 6495, 495}, {});
    lblPre_->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblPre_->setLineWidth(1);

    QPushButton* cmdOK = addButton(this, "cmdOK", QStringLiteral("OK"), {2640, 5760, 2175, 615});
    connect(cmdOK, &QPushButton::clicked, this, [this] { session_.handle(&GameState::okClicked); });

    // Escape closes the window as "OK" and the close box do; the arrows move through
    // the colours as they stand on the window.
    KeyboardFocus::answerDesktopKeys(this, cmdOK);
    KeyboardFocus::moveByArrows(grid);
}

void frmChanges::render(const GameState& state)
{
    const QColor preview = paletteColour(state.backColor);
    if (lblPre_->palette().color(lblPre_->backgroundRole()) != preview || !lblPre_->autoFillBackground())
        setBackground(lblPre_, preview);
    const QString heard = QStringLiteral("Preview: ") + paletteName(state.backColor);
    if (lblPre_->accessibleName() != heard) lblPre_->setAccessibleName(heard);
    setWindowShown(this, state.colorShown);
}

// The close box is "OK": the window goes, the chosen colour stays.
void frmChanges::closeEvent(QCloseEvent* event)
{
    event->ignore();
    session_.handle(&GameState::okClicked);
}
