// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CommandLine.h"

#include <QByteArray>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>
#include <algorithm>
#include <array>
#include <string_view>

namespace {

// The options QApplication (and its X11 platform) takes out of the command line, as Qt 6 reads
// them: a name after one dash or two, the first group followed by a value in the next argument
// (taken even when it is missing or starts with a dash), then a few that carry their value after
// "=". Anything else, "-platform=xcb" among it, Qt leaves in place, and so it is ours to refuse.
constexpr std::array<std::string_view, 17> kQtOptionsWithValue{
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon",
    "qwindowtitle", "session", "style", "stylesheet", "qmljsdebugger",
    "display", "geometry", "title", "icon", "name", "visual"};
constexpr std::array<std::string_view, 6> kQtFlags{"reverse", "widgetcount", "testability", "qdevel",
                                                   "nograb", "dograb"};
constexpr std::array<std::string_view, 3> kQtAssignments{"style=", "stylesheet=", "qmljsdebugger="};

template <std::size_t N>
bool among(const std::array<std::string_view, N>& names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool assignsQtOption(std::string_view name)
{
    return std::any_of(kQtAssignments.begin(), kQtAssignments.end(),
                       [name](std::string_view prefix) { return name.substr(0, prefix.size()) == prefix; });
}

/// The arguments less Qt's own options, the program's name first; notes whether one of them
/// chooses the display, and names the first of them that lacks its value (Qt would pass over
/// it in silence, and "-platform" alone would start the game where the player did not ask).
QStringList withoutQtOptions(int argc, char* argv[], bool& choosesDisplay, QString& lacksValue)
{
    QStringList ours{QStringLiteral("zapzorro")};
    for (int i = 1; i < argc; ++i) {
        std::string_view argument(argv[i]);
        if (argument.size() > 1 && argument[0] == '-') {
            std::string_view name = argument.substr(argument.substr(0, 2) == "--" ? 2 : 1);
            if (among(kQtOptionsWithValue, name)) {
                if (i + 1 == argc && lacksValue.isEmpty()) lacksValue = QString::fromLocal8Bit(argv[i]);
                if (name == "platform" || name == "display") choosesDisplay = true;
                ++i;
                continue;
            }
            if (among(kQtFlags, name) || assignsQtOption(name)) continue;
        }
        ours << QString::fromLocal8Bit(argv[i]);
    }
    return ours;
}

}  // namespace

QString escapedForTerminal(const QString& message)
{
    QString out;
    for (const QChar c : message) {
        const char16_t code = c.unicode();
        if (code == u'\\') {
            out += QStringLiteral("\\\\");
        } else if (code == u'\n') {
            out += QStringLiteral("\\n");
        } else if (code == u'\t') {
            out += QStringLiteral("\\t");
        } else if (code == u'\r') {
            out += QStringLiteral("\\r");
        } else if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) {
            out += QStringLiteral("\\x%1").arg(static_cast<unsigned>(code), code < 0x100 ? 2 : 4, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    return out;
}

CommandLine::CommandLine(int argc, char* argv[])
{
    QCommandLineParser parser;
    // "-version" reads as "--version", as Qt's own single-dash options do; no letters are bundled.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "ZAPZORRO, a target-shooting game: click the red, blue and green squares that jump about\n"
        "the play field; orange and yellow are decoys. Started without options, it opens the game."));
    const QCommandLineOption help(QStringLiteral("help"), QStringLiteral("Show this help and exit."));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Show the version and exit."));
    parser.addOption(help);
    parser.addOption(version);

    QString lacksValue;
    const QStringList ours = withoutQtOptions(argc, argv, choosesDisplay_, lacksValue);
    if (!parser.parse(ours)) {
        request_ = Request::Refuse;
        answer_ = escapedForTerminal(parser.errorText());
    } else if (!lacksValue.isEmpty()) {
        request_ = Request::Refuse;
        answer_ = escapedForTerminal(QStringLiteral("Missing value after '%1'.").arg(lacksValue));
    } else if (const QStringList extra = parser.positionalArguments(); !extra.isEmpty()) {
        request_ = Request::Refuse;
        answer_ = escapedForTerminal(QStringLiteral("Unexpected argument '%1'.").arg(extra.first()));
    } else if (parser.isSet(help)) {
        request_ = Request::Help;
        // No application exists yet to lend the parser the program's name.
        answer_ = parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("zapzorro"));
    } else if (parser.isSet(version)) {
        request_ = Request::Version;
        answer_ = QStringLiteral("zapzorro " ZAPZORRO_VERSION "\n");
    }
}
