/*
 * Fills a view with one colour and turns mouse presses into delegate calls and a copy/paste menu.
 * A right-button release goes to the delegate first, then to showCardMenu(), whose chosen item
 * reaches minutesItemClick(). That method takes the card's description from m_panelBlock, adds a
 * frame and posts the result as a notification, so listeners do the actual copying or pasting.
 */
#include "ui/controls/DrawViewBgColor.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/DealClipboard.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

DrawViewBgColor::DrawViewBgColor(QWidget* parent) : DrawViewBgColor(QColor(), parent) {}

// An invalid colour means "follow the skin": bgColor() resolves it at each paint, so a theme
// change needs only a repaint.
DrawViewBgColor::DrawViewBgColor(const QColor& bgColor, QWidget* parent) : QWidget(parent), m_bgColor(bgColor)
{
    connect(&QVSkinThemeManager::shareSkinManager(), &QVSkinThemeManager::themeChanged, this,
            qOverload<>(&QWidget::update));
}

DrawViewBgColor::~DrawViewBgColor() = default;

QColor DrawViewBgColor::bgColor() const
{
    return m_bgColor.isValid() ? m_bgColor
                               : QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_f_main"));
}

void DrawViewBgColor::setBgColor(const QColor& color)
{
    // Views that take their colour as they paint set it at every paint: the colour they already
    // have asks for no new paint (it would paint them again and again while they are shown).
    if (color == m_bgColor)
        return;
    m_bgColor = color;
    update();
}

void DrawViewBgColor::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), bgColor());
}

void DrawViewBgColor::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        // The right press has no handling of its own (no context menu on press).
        event->accept();
        return;
    }
    // Notices if the view is deleted during the base handling, in which case the delegate must not
    // be told.
    QPointer<DrawViewBgColor> self(this);
    QWidget::mousePressEvent(event);
    if (self && event->button() == Qt::LeftButton) {
        if (auto* d = delegate())
            d->DrawViewClick(this, event);
    }
}

void DrawViewBgColor::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // The delegate may delete this view, so no member is touched afterwards until the guard has
    // been checked.
    QPointer<DrawViewBgColor> self(this);
    if (auto* d = delegate())
        d->drawViewActionRightMouseUp(this, event);
    if (!self)
        return;
    event->accept();
    if (m_needRightMouseMenu)
        showCardMenu(event);
}

void DrawViewBgColor::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu is shown on the right-button release; the platform's context event adds nothing.
    event->accept();
}

QMenu* DrawViewBgColor::minutesKMenu()
{
    if (!m_menu)
        m_menu = new QMenu(this);
    return m_menu;
}

void DrawViewBgColor::showCardMenu(QMouseEvent* event)
{
    QMenu* menu = minutesKMenu();
    // The one menu is reused; clearing it deletes the actions it owns along with their
    // connections, so items do not pile up.
    menu->clear();
    QAction* copy = menu->addAction(QVLocalizedString("复制"));
    // 0 for copy and 1 for paste; minutesItemClick() sends this number on as "tag".
    copy->setData(0);
    connect(copy, &QAction::triggered, this, [this, copy] { minutesItemClick(copy); });

    QAction* paste = menu->addAction(QVLocalizedString("粘贴"));
    paste->setData(1);
    const QString copied = qv::DealClipboard::string();
    const QString mine = currentFatherClassName();
    // Pasting is offered only on a card of the same class as the copied one, and an empty
    // clipboard matches nothing, not even a card without a name.
    const bool canPaste = !copied.isEmpty() && copied == mine;
    paste->setEnabled(canPaste);
    if (canPaste)
        connect(paste, &QAction::triggered, this, [this, paste] { minutesItemClick(paste); });

    setFocus(Qt::MouseFocusReason);
    menu->popup(mapToGlobal(event->position().toPoint()));
}

// The first entry of "control" is the class name; without a callback or with an empty list the
// name is empty.
QString DrawViewBgColor::currentFatherClassName() const
{
    if (!m_panelBlock)
        return {};
    const QVariantList control = m_panelBlock().value(QStringLiteral("control")).toList();
    if (control.isEmpty())
        return {};
    return control.first().toString();
}

// Centres a frame 4 larger than the card each way. A 200 x 100 card on an 800 x 600 canvas gives w
// = 204, h = 104, x = 400 - 102 = 298 and y = 300 - 52 = 248.
QVariantList DrawViewBgColor::pastedCardFrame(const QSize& cardSize, const QSize& canvasSize)
{
    const int w = cardSize.width() + 4;
    const int h = cardSize.height() + 4;
    const int x = int(canvasSize.width() * 0.5 - (w / 2));
    const int y = int(canvasSize.height() * 0.5 - (h / 2));
    return {x, y, w, h};
}

void DrawViewBgColor::minutesItemClick(QAction* item)
{
    if (!item || !m_panelBlock)
        return;
    QWidget* card = parentWidget();
    // The canvas is two levels above the card, so this relies on the widget nesting; a missing
    // level counts as size 0 x 0.
    QWidget* canvas = card && card->parentWidget() ? card->parentWidget()->parentWidget() : nullptr;
    const QSize cardSize = card ? card->size() : QSize(0, 0);
    const QSize canvasSize = canvas ? canvas->size() : QSize(0, 0);

    QVariantList control = m_panelBlock().value(QStringLiteral("control")).toList();
    if (control.isEmpty())
        return;
    // The frame goes in right after the class name, for copy as well as paste, and moves the later
    // entries up by one. The check above ensures that index 1 is valid.
    control.insert(1, QVariant(pastedCardFrame(cardSize, canvasSize)));
    QVariantMap info;
    info.insert(QStringLiteral("tag"), item->data().toInt());
    info.insert(QStringLiteral("control"), control);
    QVNotificationCenter::defaultCenter().postNotification(QString::fromLatin1(kDealClipboardName), nullptr, info);
}
