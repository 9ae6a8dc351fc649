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
    QApplication::setApplicationDisplayName(QStringLiteral("ZAPZORRO"));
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
