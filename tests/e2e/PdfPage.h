// SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <optional>

/// A printed page as the player would hold it: the PDF file that the printer or the
/// PDF fallback wrote, looked at through poppler's tools.
namespace pdf {

/// The directory the test's PDF printer files its pages in; empty when the test runs
/// without the print server script.
inline QString printerOutputDir()
{
    const char* dir = std::getenv("ZAPZORRO_PDF_DIR");
    return dir == nullptr ? QString() : QString::fromLocal8Bit(dir);
}

/// True once the file is a whole PDF document: the printer writes it while it converts.
inline bool complete(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 32) return false;
    file.seek(file.size() - 32);
    return file.read(32).contains("%%EOF");
}

/// The PDF documents in the directory now.
inline QStringList documents(const QString& dir)
{
    return QDir(dir).entryList({QStringLiteral("*.pdf")}, QDir::Files);
}

/// Waits, with a deadline, for a whole PDF document in the directory that was not there
/// `before`: the printer files every page of the run in the same place.
inline std::optional<QString> waitForNewDocument(const QString& dir, const QStringList& before, int deadlineMs = 30000)
{
    QString found;
    const bool arrived = QTest::qWaitFor(
        [&] {
            for (const QString& name : documents(dir)) {
                if (!before.contains(name) && complete(QDir(dir).filePath(name))) {
                    found = QDir(dir).filePath(name);
                    return true;
                }
            }
            return false;
        },
        deadlineMs);
    if (!arrived) return std::nullopt;
    return found;
}

/// What one of poppler's tools prints about the file.
inline QString tool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

inline int pageCount(const QString& path)
{
    for (const QString& line : tool(QStringLiteral("pdfinfo"), {path}).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:"))) return line.mid(6).trimmed().toInt();
    return 0;
}

/// The fonts the document draws its text with; none when the text came as a picture.
inline int fontCount(const QString& path)
{
    // Two heading lines, then one line per font.
    const QStringList lines = tool(QStringLiteral("pdffonts"), {path}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines.size() < 2 ? 0 : static_cast<int>(lines.size()) - 2;
}

/// The first page as a picture at the given resolution.
inline QImage firstPage(const QString& path, int dpi = 72)
{
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("page"));
    tool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-r"),
                                      QString::number(dpi), path, stem});
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

inline bool near(QRgb pixel, QColor colour, int tolerance = 12)
{
    return std::abs(qRed(pixel) - colour.red()) <= tolerance && std::abs(qGreen(pixel) - colour.green()) <= tolerance &&
           std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
}

/// The smallest rectangle holding every pixel of that colour; empty when there is none.
inline QRect boundsOf(const QImage& image, QColor colour)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (near(image.pixel(x, y), colour)) bounds |= QRect(x, y, 1, 1);
    return bounds;
}

/// The share of the rectangle's pixels that have that colour, from 0 to 1.
inline double shareOf(const QImage& image, const QRect& rect, QColor colour)
{
    const QRect inside = rect & image.rect();
    if (inside.isEmpty()) return 0;
    long matching = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (near(image.pixel(x, y), colour)) ++matching;
    return static_cast<double>(matching) / (static_cast<double>(inside.width()) * inside.height());
}

}  // namespace pdf
