// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include "PrintService.h"

/// The print module, loaded the first time the results are printed and kept until the game
/// ends. It is looked for where the install puts it, relative to the program, and then
/// beside the program, where the build puts it.
class PrintModule {
public:
    /// The module's service, or null when it cannot be loaded; `error()` then says why.
    static const PrintService* service();
    static QString error();

    /// Where the module is looked for, in order.
    static QStringList candidates();
};
