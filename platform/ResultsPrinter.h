#pragma once

class QWidget;

/// Prints an image of the window's client area on the default printer, on one
/// page, and ends the document so that it prints.
void printWindow(QWidget& window);
