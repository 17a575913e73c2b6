/*
 * Picks one of three edit bars by the selected drawing's type, hosts it in a single frameless tool
 * window, and passes the bar's choices on to the chart. The caller sets the drawing first, which
 * fills and sizes the window, and then shows the window over the chart. Style choices come back
 * through the bar's delegate calls, are saved as preferences and then go to this object's own
 * delegate. All three bars live as long as the window, so changing drawings only swaps which one
 * is visible.
 */
#include "chart/drawing/QVDrawEditWC.h"

#include "data/prefs/QVPreferenceManager.h"
#include "core/theme/QVHexColor.h"
#include "ui/windows/QVMobileEditWin.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

QVDrawEditWC::QVDrawEditWC(QWidget* parentWindow) : QObject(parentWindow)
{
    m_window = new QVMobileEditWin(parentWindow);
    m_window->setObjectName(QStringLiteral("QVDrawEditWin"));
    m_window->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    m_window->setAttribute(Qt::WA_ShowWithoutActivating);
    m_window->setMovableByWindowBackground(true);
    m_line = new QVDrawEditView(QVDrawEditView::Kind::Line);
    m_txt = new QVDrawEditView(QVDrawEditView::Kind::Text);
    m_upDown = new QVDrawEditView(QVDrawEditView::Kind::Mark);
    for (QVDrawEditView* bar : {m_line, m_txt, m_upDown}) {
        bar->setDelegate(this);
        bar->setParent(m_window);
        bar->hide();
    }
    // The block belongs to the window, so it holds a guarded pointer and does nothing once this
    // object is gone.
    QPointer<QVDrawEditWC> weak(this);
    m_window->setDraggedBlock([weak] {
        if (weak)
            weak->closeAllMenu();
    });
    m_window->resize(m_line->barSize());
}

QVDrawEditWC::~QVDrawEditWC()
{
    delete m_window.data();
}

QVDrawEditView* QVDrawEditWC::content() const
{
    // With no drawing the line bar stands in, so callers get a bar in every case.
    if (!m_item)
        return m_line;
    if (m_item->drawType == QVKDrawItem::kUp || m_item->drawType == QVKDrawItem::kDown)
        return m_upDown;
    if (m_item->drawType == QVKDrawItem::kText)
        return m_txt;
    return m_line;
}

void QVDrawEditWC::setDrawItem(const std::shared_ptr<QVKDrawItem>& item)
{
    // Must come before content(), which chooses the bar from m_item.
    m_item = item;
    QVDrawEditView* bar = content();
    bar->updateViewWith(item);
    // A bar already on screen needs only its new values. In a hidden window no bar counts as
    // visible, so the swap and resize below run again.
    if (!m_window || bar->isVisible())
        return;
    for (QVDrawEditView* other : {m_line, m_txt, m_upDown})
        if (other != bar)
            other->hide();
    // The window takes the bar's size and keeps its origin.
    const QPoint origin = m_window->pos();
    bar->move(0, 0);
    bar->show();
    m_window->resize(bar->barSize());
    m_window->move(origin);
}

void QVDrawEditWC::closeAllMenu()
{
    for (QVDrawEditView* bar : {m_line, m_txt, m_upDown})
        bar->closeAllMenu();
}

void QVDrawEditWC::showOver(QWidget* chart, const QRect& keepClear)
{
    if (!m_window)
        return;
    if (chart && m_window->parentWidget() != chart->window()) {
        // Reparenting without the flags would turn the window into an embedded child widget. It
        // also hides the window, which the show() below undoes.
        const Qt::WindowFlags flags = m_window->windowFlags();
        m_window->setParent(chart->window(), flags);
    }
    if (!m_placed && chart) {
        // First shown over the chart's top-right part, beside the palette rather than over its
        // tools; later where the user left it.
        const QPoint topRight = chart->mapToGlobal(QPoint(chart->width(), 0));
        // With the chart's top right at (1000, 100) and a 300 wide window, the left edge is 1000 -
        // 300 - 80 = 620 and the top 108. If that meets a palette starting at x 700, the right
        // edge moves to 692. A default keepClear intersects nothing.
        QRect place(QPoint(topRight.x() - m_window->width() - 80, topRight.y() + 8), m_window->frameGeometry().size());
        if (place.intersects(keepClear))
            place.moveRight(keepClear.left() - 8);
        m_window->move(place.topLeft());
        m_placed = true;
    }
    m_window->show();
    m_window->raise();
    if (chart && chart->window())
        chart->window()->activateWindow();
}

void QVDrawEditWC::closeWindow()
{
    if (m_window && m_window->isVisible()) {
        closeAllMenu();
        m_window->close();
    }
}

bool QVDrawEditWC::isShown() const
{
    return m_window && m_window->isVisible();
}

void QVDrawEditWC::storeStyle(const char* key, const QVariant& value)
{
    // Starts from the whole style map, so changing one key writes the other entries back with it.
    QVariantMap style = QVKDrawItem::DrawInfo();
    style.insert(QString::fromLatin1(key), value);
    QVPreferenceManager::setPreferenceValue(style, QString::fromLatin1(QVKDrawItem::kDrawPreKey));
}

void QVDrawEditWC::editViewClickColor(QVDrawEditView*, const QColor& color)
{
    storeStyle(QVKDrawItem::kColorKey, qv::colorToHexString(color));
    if (auto* d = m_delegate.get())
        d->kDrawEditWcClickColor(this, color);
}

void QVDrawEditWC::editViewClickLineWidth(QVDrawEditView*, double width)
{
    storeStyle(QVKDrawItem::kLineWidthKey, width);
    if (auto* d = m_delegate.get())
        d->kDrawEditWcClickLineWidth(this, width);
}

void QVDrawEditWC::editViewClickLineType(QVDrawEditView*, qint64 type)
{
    storeStyle(QVKDrawItem::kLineTypeKey, type);
    if (auto* d = m_delegate.get())
        d->kDrawEditWcClickLineType(this, type);
}

void QVDrawEditWC::editViewClickFontSize(QVDrawEditView*, double size)
{
    storeStyle(QVKDrawItem::kFontSizeKey, size);
    if (auto* d = m_delegate.get())
        d->kDrawEditWcClickFontSize(this, size);
}

void QVDrawEditWC::editViewClickEdit(QVDrawEditView*)
{
    if (auto* d = m_delegate.get())
        d->kDrawEditWcClickEdit(this);
}

bool QVDrawEditWC::editViewClickDelete(QVDrawEditView*)
{
    // The window goes first, then the drawing.
    closeWindow();
    if (auto* d = m_delegate.get())
        d->kDrawEditClickedDelete(this);
    // True even without a delegate, since the window has been closed here already.
    return true;
}
