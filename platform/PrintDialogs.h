// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <functional>

class QWidget;

/// What printing the results asks of the player. Each is a hook so that tests answer
/// in place of the player; `standard()` asks with message boxes and a file dialog.
struct PrintDialogs {
    /// The page cannot reach a printer, for the reason `why` says: true when the player
    /// wants it saved as a PDF file instead.
    std::function<bool(QWidget* parent, const QString& why)> offerPdf;
    /// The PDF file to save the page in, or an empty name when the player cancels.
    std::function<QString(QWidget* parent)> choosePdfFile;
    /// Tells the player that the page could not be printed or saved, and why.
    std::function<void(QWidget* parent, const QString& text, const QString& detail)> tell;

    static PrintDialogs standard();
};

/// The window title of the printing dialogs.
inline const char* const kPrintTitle = "Print Results";
