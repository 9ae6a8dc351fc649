// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints where the game's four windows put their controls, as one JSON object, for the
// end-to-end players that click and check the real windows: they find every control by
// its name where the windows themselves place it, never at twips copied into a script.
//
// Each window is built as the game builds it, on a state just after the program has
// started, and drawn offscreen, never on the player's screen. The game window is laid
// out at the size given with --game-size (the size the desktop gave the maximized
// window), else at the size it has before the desktop maximizes it.

#include <QAbstractButton>
#include <QApplication>
#include <QCommandLineParser>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QSet>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <optional>

#include "PlayField.h"
#include "PlayFieldScene.h"
#include "Program.h"
#include "RecordingDesktop.h"
#include "frmChanges.h"
#include "frmGame.h"
#include "frmResult.h"
#include "frmStart.h"

namespace {

QJsonArray json(const QRect& rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

QJsonArray json(const QSize& size)
{
    return {size.width(), size.height()};
}

/// The control's place in the window's client area.
QRect inWindow(const QWidget* control, const QWidget* window)
{
    return {control->mapTo(window, QPoint(0, 0)), control->size()};
}

/// Whether the control shows when its window does: it and every container up to the
/// window are shown.
bool shownInWindow(const QWidget* control, const QWidget* window)
{
    for (const QWidget* widget = control; widget != window; widget = widget->parentWidget())
        if (widget->isHidden()) return false;
    return true;
}

/// The caption a control draws, if it is a kind that draws one.
std::optional<QString> textOf(const QWidget* control)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (const auto* frame = qobject_cast<const QGroupBox*>(control)) return frame->title();
    return std::nullopt;
}

/// Every named control of the window, by name. A name that stood twice could not be
/// told apart by a player: that ends the program.
QJsonObject controlsOf(const QWidget* window)
{
    QJsonObject controls;
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        const QString name = control->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
        if (controls.contains(name)) {
            std::fprintf(stderr, "window_layout: two controls named %s in %s\n", qPrintable(name),
                         qPrintable(window->objectName()));
            std::exit(1);
        }
        QJsonObject entry{{"rect", json(inWindow(control, window))}, {"shown", shownInWindow(control, window)}};
        if (const std::optional<QString> text = textOf(control)) entry.insert("text", *text);
        controls.insert(name, entry);
    }
    return controls;
}

QJsonObject windowLayout(const QWidget* window)
{
    return {{"title", window->windowTitle()}, {"size", json(window->size())}, {"controls", controlsOf(window)}};
}

/// The game window's controls, and the targets and boom pictures its play field paints
/// (pictures of the field, not widgets, but the player clicks them as controls), with
/// the scene they are drawn in.
QJsonObject gameLayout(const frmGame& game)
{
    QJsonObject layout = windowLayout(&game);
    QJsonObject controls = layout.value("controls").toObject();
    const PlayField& field = game.playField();
    const QPoint fieldAt = field.mapTo(&game, QPoint(0, 0));
    for (int index = 0; index < PlayField::kPictureCount; ++index) {
        const PlayField::Shown picture = field.shownAt(index);
        controls.insert(PlayField::nameOf(index),
                        QJsonObject{{"rect", json(picture.rect.translated(fieldAt))},
                                    {"shown", picture.visible && shownInWindow(&field, &game)}});
    }
    layout.insert("controls", controls);

    const PlayFieldScene scene(game.size());
    const auto* bar = game.findChild<const QWidget*>("fraInfo");
    layout.insert("scene", QJsonObject{{"scale", scene.scale},
                                       {"margin", scene.margin},
                                       {"rect", json(scene.place(0, 0, PlayFieldScene::kWidth, PlayFieldScene::kHeight))},
                                       {"bar", bar != nullptr ? json(inWindow(bar, &game)) : QJsonArray()}});
    return layout;
}

/// A JSON text to read by eye as well: a line for each window's field and each control,
/// the control itself on its one line.
QByteArray written(const QJsonValue& value, int depth = 0)
{
    constexpr int kOpenDepth = 3;  // the whole, a window, its controls
    if (!value.isObject() || depth >= kOpenDepth) {
        const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        return wrapped.mid(1, wrapped.size() - 2);
    }
    const QJsonObject object = value.toObject();
    if (object.isEmpty()) return "{}";
    const QByteArray indent((depth + 1) * 2, ' ');
    QByteArray text = "{\n";
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it != object.begin()) text += ",\n";
        text += indent + written(it.key(), kOpenDepth) + ": " + written(it.value(), depth + 1);
    }
    return text + "\n" + QByteArray(depth * 2, ' ') + "}";
}

}  // namespace

int main(int argc, char* argv[])
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Prints where the game's windows put their controls, as JSON."));
    parser.addHelpOption();
    const QCommandLineOption gameSizeOption(
        QStringLiteral("game-size"),
        QStringLiteral("Lays the game window out at this client size, in device-independent pixels."),
        QStringLiteral("WIDTHxHEIGHT"));
    parser.addOption(gameSizeOption);
    parser.process(application);
    std::optional<QSize> gameSize;
    if (parser.isSet(gameSizeOption)) {
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("^([1-9][0-9]{0,4})x([1-9][0-9]{0,4})$")).match(parser.value(gameSizeOption));
        if (!match.hasMatch()) {
            std::fprintf(stderr, "window_layout: --game-size takes WIDTHxHEIGHT, such as 1920x1059\n");
            return 2;
        }
        gameSize = QSize(match.captured(1).toInt(), match.captured(2).toInt());
    }

    RecordingDesktop desktop;
    Program program(desktop);
    // The windows the game builds only when the rules first show them, built at once on
    // the same event path; they render the first state as the start window does.
    frmGame game(program.session());
    frmResult result(program.session());
    frmChanges colour(program.session());
    const std::initializer_list<QWidget*> windows = {program.startWindow(), &game, &result, &colour};
    for (QWidget* window : windows) window->setAttribute(Qt::WA_DontShowOnScreen);
    program.start();

    // The game window lays itself out on every resize; a window never shown is told of
    // its size as a first showing would tell it, before the desktop maximizes it.
    if (gameSize) game.resize(*gameSize);
    QResizeEvent resized(game.size(), QSize());
    QCoreApplication::sendEvent(&game, &resized);
    game.render(program.state());
    result.render(program.state());
    colour.render(program.state());

    const QJsonObject layout{{"frmStart", windowLayout(program.startWindow())},
                             {"frmChanges", windowLayout(&colour)},
                             {"frmGame", gameLayout(game)},
                             {"frmResult", windowLayout(&result)}};
    const QByteArray text = written(layout) + "\n";
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
