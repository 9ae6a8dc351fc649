// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PrintDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>

namespace {

QString printTitle()
{
    return QString::fromLatin1(kPrintTitle);
}

bool offerPdfInBox(QWidget* parent, const QString& why)
{
    QMessageBox box(QMessageBox::Question, printTitle(), why,
                    QMessageBox::Save | QMessageBox::Cancel, parent);
    box.setInformativeText(QStringLiteral("Save the results as a PDF file instead?"));
    box.setDefaultButton(QMessageBox::Save);
    return box.exec() == QMessageBox::Save;
}

QString choosePdfFileInDialog(QWidget* parent)
{
    // Qt's file dialog writes its history and last folder to ~/.config/QtProject.conf as it
    // closes, cancelled or not, and has no switch against it. The game keeps nothing between
    // runs, so the user's Qt settings are pointed where no file can be made: the dialog
    // starts as new each time and leaves nothing behind.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null"));

    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    QFileDialog dialog(parent, QStringLiteral("Save the Results as a PDF File"),
                       QDir(folder).filePath(QStringLiteral("zapzorro-results.pdf")),
                       QStringLiteral("PDF files (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

void tellInBox(QWidget* parent, const QString& text, const QString& detail)
{
    QMessageBox box(QMessageBox::Warning, printTitle(), text, QMessageBox::Ok, parent);
    box.setInformativeText(detail);
    box.exec();
}

}  // namespace

PrintDialogs PrintDialogs::standard()
{
    return {offerPdfInBox, choosePdfFileInDialog, tellInBox};
}
