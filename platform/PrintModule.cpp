// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PrintModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace {

struct Loaded {
    const PrintService* service = nullptr;
    QString error;
};

// Tries the candidates in order and stops at the first that exports the entry point; one that
// fails to load only adds its message, and the search goes on.
Loaded load()
{
    Loaded loaded;
    QStringList errors;
    for (const QString& path : PrintModule::candidates()) {
        if (!QFileInfo::exists(path)) continue;
        // Never unloaded: the service lives in the module, and a page may still be on its way
        // when the game ends.
        QLibrary module(path);
        module.setLoadHints(QLibrary::PreventUnloadHint);
        // `resolve()` loads the library itself, so a null entry means either a failed load or a
        // missing symbol, and `errorString()` covers both.
        const auto entry = reinterpret_cast<PrintServiceEntry>(module.resolve(kPrintServiceEntry));
        if (entry != nullptr) {
            loaded.service = entry();
            return loaded;
        }
        errors << module.errorString();
    }
    // No messages means that no candidate file existed; the first path, the installed one, is then
    // named.
    loaded.error = errors.isEmpty()
                       ? QStringLiteral("%1 is not installed.").arg(QDir::toNativeSeparators(PrintModule::candidates().front()))
                       : errors.join(QLatin1Char(' '));
    return loaded;
}

// Print workers call this off the main thread: the static's initialisation runs once, and others
// wait for it. A failure is kept too, so a later print does not search again.
const Loaded& loaded()
{
    static const Loaded module = load();
    return module;
}

}  // namespace

const PrintService* PrintModule::service()
{
    return loaded().service;
}

QString PrintModule::error()
{
    return loaded().error;
}

QStringList PrintModule::candidates()
{
    const QDir program(QCoreApplication::applicationDirPath());
    const QString name = QStringLiteral(ZAPZORRO_PRINT_MODULE_NAME);
    return {QDir::cleanPath(program.filePath(QStringLiteral(ZAPZORRO_PRINT_MODULE_FROM_PROGRAM) + QLatin1Char('/') + name)),
            program.filePath(name)};
}
