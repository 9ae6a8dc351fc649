#include "Controls.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <QWidget>

#include "Twips.h"

namespace {

void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

}  // namespace

QRect toPixels(Place place)
{
    return twipsRect(place.left, place.top, place.width, place.height);
}

void setUpWindow(QWidget* window, const char* name, const QString& caption, int width, int height,
                 const QColor& background, bool minimizeButton)
{
    window->setObjectName(QString::fromLatin1(name));
    window->setWindowTitle(caption);
    // None of the game's small windows can be maximized: their layout is fixed.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint;
    if (minimizeButton) flags |= Qt::WindowMinimizeButtonHint;
    window->setWindowFlags(flags);
    window->setFixedSize(twipsToPixels(width), twipsToPixels(height));
    setBackground(window, background);

    // The whole window, frame and all, goes in the middle; the frame is as large as the
    // platform knows it before the window first shows.
    window->winId();
    const QScreen* screen = window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        const QMargins frame = window->windowHandle() != nullptr ? window->windowHandle()->frameMargins() : QMargins();
        QRect centred = window->rect().marginsAdded(frame);
        centred.moveCenter(screen->availableGeometry().center());
        window->move(centred.topLeft());
    }
}

QLabel* addLabel(QWidget* parent, const char* name, const QString& text, Place place, const LabelLook& look)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(toPixels(place));
    if (look.font) label->setFont(*look.font);
    label->setAlignment(look.alignment | Qt::AlignTop);
    if (look.background.isValid()) setBackground(label, look.background);
    if (look.text.isValid()) setColour(label, QPalette::WindowText, look.text);
    return label;
}

QPushButton* addButton(QWidget* parent, const char* name, const QString& caption, Place place)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(toPixels(place));
    return button;
}

void setBackground(QWidget* widget, const QColor& colour)
{
    // A button fills with its Button role, a label or window with Window.
    setColour(widget, widget->backgroundRole(), colour);
    widget->setAutoFillBackground(true);
}

void setShown(QWidget* control, bool shown)
{
    if (control->isHidden() == shown) control->setVisible(shown);
}

void setWindowShown(QWidget* window, bool shown)
{
    if (window->isVisible() != shown) window->setVisible(shown);
}

void setText(QLabel* label, const std::string& text)
{
    const QString wanted = QString::fromStdString(text);
    if (label->text() != wanted) label->setText(wanted);
}
