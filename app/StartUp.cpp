#include "StartUp.h"

#include <QApplication>
#include <QIcon>

#include "Assets.h"
#include "Fonts.h"
#include "Program.h"
#include "QtDesktop.h"

void prepareApplication()
{
    QApplication::setApplicationName(QStringLiteral("zapzorro"));
    // No display name: X11 would add it to every caption, and the captions are the game's own.
    // The desktop file name ties the windows to the menu entry and its icon on Wayland.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.zapzorro.Zapzorro"));
    QApplication::setWindowIcon(QIcon(QString::fromLatin1(kIconPicture)));
    installFontSubstitutions();
}

int runGame()
{
    prepareApplication();
    QtDesktop desktop;
    Program program(desktop);
    program.start();
    return QApplication::exec();
}
