/*
 * Builds and shows a small fixed-size window with a picture above a wrapped message, kept as a
 * direct child of the ticket widget. The constructor is private, so showFor is the way in: it
 * looks the window up by object name, creates it when the lookup finds none, then places and
 * raises it. Painting fills the themed background and depends on whether the constructor got a
 * picture.
 */
#include "trade/gates/QVHkShortApplyWindow.h"

#include "core/base/QVLocalized.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/common/ThemeLookup.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

QVHkShortApplyWindow::QVHkShortApplyWindow(QWidget* ticket)
    : QWidget(ticket, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint)
{
    // showFor finds the window again by this name; if the two strings differed, each call would
    // build another window.
    setObjectName(QStringLiteral("hkShortApplyWindow"));
    setFixedSize(kWidth, kHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(30, 30, 30, 24);
    layout->setSpacing(16);
    m_image = new QLabel(this);
    m_image->setAlignment(Qt::AlignCenter);
    m_image->setFixedHeight(220);
    const QIcon icon = QVSkinThemeManager::shareSkinManager().commonImageForName(QStringLiteral("QVCommon_short_sell"));
    if (!icon.isNull())
        m_image->setPixmap(icon.pixmap(200, 200));
    layout->addWidget(m_image);
    m_message = new QLabel(QVLocalizedString(kMessage), this);
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignCenter);
    QFont f = m_message->font();
    f.setPointSizeF(13);
    m_message->setFont(f);
    QPalette pal = m_message->palette();
    pal.setColor(QPalette::WindowText, qv::themeColor(QStringLiteral("kTheme_t_main")));
    m_message->setPalette(pal);
    layout->addWidget(m_message);
    layout->addStretch(1);
}

QVHkShortApplyWindow* QVHkShortApplyWindow::showFor(QWidget* ticket)
{
    auto* w = ticket ? ticket->findChild<QVHkShortApplyWindow*>(QStringLiteral("hkShortApplyWindow"), Qt::FindDirectChildrenOnly)
                     : nullptr;
    if (!w)
        w = new QVHkShortApplyWindow(ticket);
    QRect area;
    if (ticket && ticket->window())
        area = ticket->window()->frameGeometry();
    if (!area.isValid() && QGuiApplication::primaryScreen())
        area = QGuiApplication::primaryScreen()->availableGeometry();
    // Half the size taken from the centre gives the top left corner: a centre of (960, 540) moves
    // the window to (780, 363), since 355 / 2 is 177 in integers.
    if (area.isValid())
        w->move(area.center() - QPoint(kWidth / 2, kHeight / 2));
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void QVHkShortApplyWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor bg = qv::themeColor(QStringLiteral("kTheme_pop_bg"));
    p.fillRect(rect(), bg.isValid() ? bg : QColor(Qt::white));
    if (m_image->pixmap().isNull()) {
        // Without the image the code's place is framed.
        p.setPen(qv::themeColor(QStringLiteral("kTheme_t_explain")));
        const QRect r = m_image->geometry().adjusted(60, 10, -60, -10);
        p.drawRect(r);
    }
}
