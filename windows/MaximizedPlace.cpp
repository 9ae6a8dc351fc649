// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MaximizedPlace.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScreen>
#include <QSize>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <xcb/xcb.h>

#include "CentredPlace.h"
#include "Twips.h"
#include "X11Connection.h"

namespace {

// The size the window has when it is not maximized (twips), its frame included.
constexpr int kNormalWidth = 4680;
constexpr int kNormalHeight = 3195;

// The Motif window-manager hints (flags, functions, decorations, input mode, status).
constexpr std::uint32_t kHintFunctions = 1U << 0;
constexpr std::uint32_t kHintDecorations = 1U << 1;
constexpr std::uint32_t kFunctionResize = 1U << 1;
constexpr std::uint32_t kFunctionMove = 1U << 2;
constexpr std::uint32_t kFunctionMinimize = 1U << 3;
constexpr std::uint32_t kFunctionMaximize = 1U << 4;
constexpr std::uint32_t kFunctionClose = 1U << 5;
constexpr std::uint32_t kDecorBorder = 1U << 1;
constexpr std::uint32_t kDecorTitle = 1U << 3;
constexpr std::uint32_t kDecorMenu = 1U << 4;
constexpr std::uint32_t kDecorMinimize = 1U << 5;

// How far a window manager's size for a maximized window may be off the window's own
// guess of it (pixels): the width of a frame's border.
constexpr int kBorderPx = 8;

// The window manager's WM_STATE of a window it manages: shown, or minimized.
constexpr std::uint32_t kStateNormal = 1;
constexpr std::uint32_t kStateIconic = 3;

/// On X11: what the window manager may do with the window, and the title bar's buttons
/// (its menu, minimize and close; no restore). Qt's own hints always allow moving, so
/// these are written over them before every showing. Returns false off X11.
bool writeMotifHints(QWidget* window, bool mayMove)
{
    xcb_connection_t* connection = X11Connection::get();
    if (connection == nullptr) return false;
    const xcb_atom_t hintsAtom = X11Connection::atomNamed(connection, "_MOTIF_WM_HINTS");
    if (hintsAtom == XCB_ATOM_NONE) return false;
    std::uint32_t functions = kFunctionMinimize | kFunctionMaximize | kFunctionClose;
    if (mayMove) functions |= kFunctionMove | kFunctionResize;
    const std::uint32_t hints[5] = {kHintFunctions | kHintDecorations, functions,
                                    kDecorBorder | kDecorTitle | kDecorMenu | kDecorMinimize, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()), hintsAtom,
                        hintsAtom, 32, 5, hints);
    xcb_flush(connection);
    return true;
}

/// On X11: whether a window manager has taken the window in: it marks each window it
/// manages with WM_STATE, Normal or Iconic, a property the window never writes itself.
bool windowManagerManages(xcb_connection_t* connection, xcb_window_t window)
{
    const xcb_atom_t stateAtom = X11Connection::atomNamed(connection, "WM_STATE");
    if (stateAtom == XCB_ATOM_NONE) return false;
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, stateAtom, stateAtom, 0, 2), nullptr);
    if (reply == nullptr) return false;
    bool managed = false;
    if (reply->format == 32 && xcb_get_property_value_length(reply) >= 4) {
        const std::uint32_t state = *static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        managed = state == kStateNormal || state == kStateIconic;
    }
    std::free(reply);
    return managed;
}

/// On X11: whether a window manager runs on the window's screen: one owns the selection
/// WM_S<n> of the screen n it manages.
bool windowManagerRuns(xcb_connection_t* connection, xcb_window_t window)
{
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    if (geometry == nullptr) return true;  // nothing known: the desktop's way
    const xcb_window_t root = geometry->root;
    std::free(geometry);
    int number = 0;
    for (auto roots = xcb_setup_roots_iterator(xcb_get_setup(connection)); roots.rem > 0;
         xcb_screen_next(&roots), ++number) {
        if (roots.data->root == root) break;
    }
    const std::string name = "WM_S" + std::to_string(number);
    const xcb_atom_t selection = X11Connection::atomNamed(connection, name);
    if (selection == XCB_ATOM_NONE) return true;
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
    if (owner == nullptr) return true;
    const bool owned = owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return owned;
}

/// On X11: whether the window manager has put the window in the maximized state, both
/// ways, whatever it did with its size. Before the window manager has taken the window
/// in, the state on it is the window's own ask (Qt writes it there before the window is
/// first shown), not an answer.
bool windowManagerSaysMaximized(QWidget* window)
{
    xcb_connection_t* connection = X11Connection::get();
    if (connection == nullptr) return false;
    if (!windowManagerManages(connection, static_cast<xcb_window_t>(window->winId()))) return false;
    const xcb_atom_t stateAtom = X11Connection::atomNamed(connection, "_NET_WM_STATE");
    const xcb_atom_t across = X11Connection::atomNamed(connection, "_NET_WM_STATE_MAXIMIZED_HORZ");
    const xcb_atom_t down = X11Connection::atomNamed(connection, "_NET_WM_STATE_MAXIMIZED_VERT");
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, static_cast<xcb_window_t>(window->winId()), stateAtom, XCB_ATOM_ATOM, 0, 32),
        nullptr);
    if (reply == nullptr) return false;
    bool hasAcross = false;
    bool hasDown = false;
    if (reply->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / 4;
        for (int i = 0; i < count; ++i) {
            hasAcross = hasAcross || atoms[i] == across;
            hasDown = hasDown || atoms[i] == down;
        }
    }
    std::free(reply);
    return hasAcross && hasDown;
}

}  // namespace

MaximizedPlace::MaximizedPlace(QWidget* window) : QObject(window), window_(window)
{
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The size a restore would give it, before the desktop maximizes it.
    window->resize(normalSize());
    window->setWindowState(Qt::WindowMaximized);
    settled_.setSingleShot(true);
    settled_.setInterval(kSettledMs);
    connect(&settled_, &QTimer::timeout, this, &MaximizedPlace::askAgain);
    looked_.setSingleShot(true);
    looked_.setInterval(kLookMs);
    connect(&looked_, &QTimer::timeout, this, &MaximizedPlace::lookWhetherMaximized);
    window->installEventFilter(this);
    if (X11Connection::get() != nullptr) QCoreApplication::instance()->installNativeEventFilter(this);
}

MaximizedPlace::~MaximizedPlace()
{
    if (X11Connection::get() != nullptr) QCoreApplication::instance()->removeNativeEventFilter(this);
}

void MaximizedPlace::keep(QWidget* window)
{
    new MaximizedPlace(window);
}

QSize MaximizedPlace::normalSize()
{
    return {twipsToPixels(kNormalWidth), twipsToPixels(kNormalHeight)};
}

bool MaximizedPlace::isMaximized() const
{
    return window_->windowState().testFlag(Qt::WindowMaximized) &&
           !window_->windowState().testFlag(Qt::WindowFullScreen);
}

bool MaximizedPlace::wantsAsking() const
{
    return window_->isVisible() && !window_->isMinimized() && !isMaximized();
}

void MaximizedPlace::askAgainSoon()
{
    if (!wantsAsking()) {
        settled_.stop();
        return;
    }
    // Each move of a drag starts the wait anew: the ask comes once the drag has ended.
    settled_.start();
}

void MaximizedPlace::noteChange()
{
    // A window left alone a while, maximized or in whatever state the desktop gave it, has
    // its asks again: the asks it used up were answered, not a loop still going on. A
    // desktop that maximizes the window and restores it at once still runs out of them.
    if (stillFor_.isValid() && stillFor_.elapsed() >= kSteadyMs) asks_ = 0;
    stillFor_.start();
}

void MaximizedPlace::askAgain()
{
    if (!wantsAsking() || asks_ >= kMostAsks) return;  // past the most asks, the desktop's refusal stands
    ++asks_;
    window_->setWindowState((window_->windowState() & ~Qt::WindowFullScreen) | Qt::WindowMaximized);
    looks_ = 0;
    looked_.start();
    emit askedAgain();
}

bool MaximizedPlace::grown() const
{
    const QSize size = window_->size();
    return size.width() > normalSize().width() || size.height() > normalSize().height();
}

void MaximizedPlace::withdrawOfferOnceMaximized()
{
    // The window manager's answer: the window grown and in the maximized state, as the
    // window manager itself says once it has taken the window in (before, the state on the
    // window is the window's own ask). Made full screen, it is no answer either way.
    if (!offered_ || mayMove_ || window_->isFullScreen() || !isMaximized() || !grown()) return;
    if (!windowManagerSaysMaximized(window_)) return;
    offered_ = false;
    if (!writeMotifHints(window_, false)) return;
    // A window manager that keeps a window maximized only while it may be moved drops the
    // state now, at the same size; one that keeps it has the window not movable from here on.
    withdrawn_ = true;
    withdrawnAt_ = window_->size();
    looks_ = 0;
    looked_.start();
}

void MaximizedPlace::offerMoveForGood()
{
    if (!writeMotifHints(window_, true)) return;
    mayMove_ = true;
    offered_ = false;
    withdrawn_ = false;
    if (isMaximized()) window_->setWindowState(window_->windowState() & ~Qt::WindowMaximized);
    window_->setWindowState(window_->windowState() | Qt::WindowMaximized);
}

void MaximizedPlace::lookWhetherMaximized()
{
    // Only an X11 window manager is offered a move or not.
    if (mayMove_ || X11Connection::get() == nullptr || !window_->isVisible() || window_->isMinimized()) return;
    // Made full screen (the window manager keeps the maximized state under it), the window
    // is no answer to the ask either way: it asks again once the change has settled, and
    // looks anew then.
    if (window_->isFullScreen()) return;
    // The move still offered, as at each showing: the window manager's maximizing
    // withdraws it, however long it takes.
    if (offered_) return;
    // A window manager that keeps a window maximized only while it may be moved (openbox)
    // takes the ask and leaves the window at its size, or drops the state: it gets the
    // move offered, and the ask once more.
    if (isMaximized() && grown()) {
        withdrawn_ = false;
        return;
    }
    // A window manager that has not answered yet (a slow one, on a busy machine) is given
    // more time, a few looks, before the move is offered all the same; one that has not
    // even taken the window in yet has not answered either.
    if (!windowManagerSaysMaximized(window_) && ++looks_ < kMostLooks) {
        looked_.start();
        return;
    }
    offerMoveForGood();
}

bool MaximizedPlace::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/)
{
    if (eventType != "xcb_generic_event_t" || !offered_ || window_->windowHandle() == nullptr) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
    const auto* changed = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if (changed->window != static_cast<xcb_window_t>(window_->winId())) return false;
    // The window manager marks the window as its own (WM_STATE) and writes its state after
    // it has sized it, or before: whichever comes last is its answer. Looked at once Qt has
    // taken the event in.
    QTimer::singleShot(0, this, &MaximizedPlace::withdrawOfferOnceMaximized);
    return false;
}

void MaximizedPlace::takeMaximizedSizeBeforeShowing()
{
    // Before it shows, the window takes the size it will have maximized, as near as can be
    // known here: the screen's available area, less the frame the window manager gave the
    // program's other windows. A window manager that maps a window at the window's own size
    // and maximizes it only then (KWin does so to every program) shows it at its maximized
    // size from the first frame; one that maximizes before it maps corrects what is off. With
    // no window manager (a kiosk, a bare X server) nothing maximizes the window, and it
    // covers the available area itself; one that starts later finds the maximized state
    // asked for and takes over.
    xcb_connection_t* connection = X11Connection::get();
    if (connection == nullptr) return;
    const QScreen* screen = window_->screen() != nullptr ? window_->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    QRect area = screen->availableGeometry();
    if (windowManagerRuns(connection, static_cast<xcb_window_t>(window_->winId()))) {
        // The frame of a window still framed, or, where the window manager took the start
        // window's frame away as it hid for this one, the frame it had.
        const qreal ratio = window_->devicePixelRatioF();
        std::optional<QMargins> frame;  // in the screen's pixels
        for (const QWindow* other : QGuiApplication::topLevelWindows()) {
            if (other != window_->windowHandle() && other->handle() != nullptr && !other->frameMargins().isNull()) {
                frame = other->frameMargins() * ratio;
                break;
            }
        }
        // Still at its normal size, it has never been maximized: the frame the start window
        // had is then the best guess. One maximized before keeps the size it had, which the
        // window manager gives it again.
        if (!frame && window_->size() == normalSize()) frame = CentredPlace::lastFrameNamed();
        if (!frame) return;  // no frame known: the window manager's way alone
        // The frame is taken off in the screen's pixels. Where a title bar's height in the
        // windows' pixels is not whole, the window manager fits the window in whole ones
        // (Qt's resize increment at a scale), so the size is rounded down as it will be.
        const auto own = [ratio](qreal screenPixels) { return static_cast<int>(std::floor(screenPixels / ratio)); };
        area = QRect(area.x() + own(frame->left()), area.y() + own(frame->top()),
                     own(area.width() * ratio - frame->left() - frame->right()),
                     own(area.height() * ratio - frame->top() - frame->bottom()));
    }
    if (area.isValid() && window_->geometry() != area) window_->setGeometry(area);
}

bool MaximizedPlace::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_) return false;
    switch (event->type()) {
    case QEvent::Show:
        // A new showing: the desktop gets its asks again, and the window comes up
        // maximized, whatever state it was left in.
        asks_ = 0;
        stillFor_.invalidate();
        // Each showing offers the window manager the move: one that maximizes a window
        // only while it may be moved then maximizes it before it first shows it, and the
        // offer is withdrawn once it has (withdrawOfferOnceMaximized).
        offered_ = writeMotifHints(window_, true) && !mayMove_;
        withdrawn_ = false;
        if (!isMaximized()) window_->setWindowState(window_->windowState() | Qt::WindowMaximized);
        takeMaximizedSizeBeforeShowing();
        looks_ = 0;
        looked_.start();
        break;
    case QEvent::WindowStateChange:
        noteChange();
        // The offer withdrawn, the window manager dropped the state and left the window as
        // large (or a border's width off the size the window guessed): it keeps a window
        // maximized only while it may be moved. A drop that shrinks the window is a restore
        // (the player's, at once after the showing), which is asked against.
        if (withdrawn_ && !window_->isFullScreen() && !window_->isMinimized() &&
            !window_->windowState().testFlag(Qt::WindowMaximized)) {
            withdrawn_ = false;
            if (window_->width() >= withdrawnAt_.width() - kBorderPx &&
                window_->height() >= withdrawnAt_.height() - kBorderPx) {
                offerMoveForGood();
                break;
            }
        }
        withdrawOfferOnceMaximized();
        askAgainSoon();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        noteChange();
        withdrawOfferOnceMaximized();
        if (settled_.isActive() || !isMaximized()) askAgainSoon();
        break;
    default:
        break;
    }
    return false;
}
