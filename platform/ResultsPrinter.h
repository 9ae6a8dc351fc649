// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <functional>

class QPrinter;
class QWidget;

/// What printing the results asks of the player. Each is a hook so that tests answer
/// in place of the player; `standard()` asks with message boxes and a file dialog.
struct PrintDialogs {
    /// There is no printer: true when the player wants the page saved as a PDF file instead.
    std::function<bool(QWidget* parent)> offerPdf;
    /// The PDF file to save the page in, or an empty name when the player cancels.
    std::function<QString(QWidget* parent)> choosePdfFile;
    /// Tells the player that the page could not be printed or saved, and why.
    std::function<void(QWidget* parent, const QString& text, const QString& detail)> tell;

    static PrintDialogs standard();
};

enum class PrintOutcome { Printed, SavedAsPdf, NotSaved, Failed };

/// Draws the window's client area on one page of the printer, centred and scaled to
/// fit the page's printable area, and ends the document so that it prints. The window
/// is drawn through a painter at the printer's own resolution, so text and edges stay
/// sharp. False when the printer could not take the page.
bool printWindow(QWidget& window, QPrinter& printer);

/// Prints an image of the results window on the default printer, in its page layout, and
/// hands the page to it through CUPS. With no printer it offers to save the page as a PDF
/// file instead; when the page cannot be made or the printer does not take it, it says so.
/// The window itself is only drawn from, never changed, so the game goes on as it was.
PrintOutcome printResultsWindow(QWidget& window, const PrintDialogs& dialogs);

/// The window title of the printing dialogs and the document name of the printed page.
inline const char* const kPrintTitle = "Print Results";
