/*
 * Polls the three server sockets, reduces each to one of three link states and paints them as dots
 * with texts. The timer and outside callers both go through serverNetworkLinks(), which stores the
 * states and asks for a repaint only when one has changed. Painting and linkTexts() work from the
 * stored states and never touch the sockets.
 */
#include "app/mainwindow/QVStatusBarView.h"

#include "core/base/QVLocalized.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/socket/QVSocketManager.h"

#include <QPainter>
#include <QTcpSocket>

namespace {

// Indexed like m_states, by the connection's number from 0 to 2; the order here has to match
// QVSocketManager::Connection.
const char* const kLinkNames[3] = {"平台", "行情", "推送"};

} // namespace

QVStatusBarView::QVStatusBarView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVStatusBarView"));
    setFixedHeight(kHeight);
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &QVStatusBarView::serverNetworkLinks);
    m_timer.start();
    // Reads the states at once, so the bar need not wait a second for the first tick.
    serverNetworkLinks();
}

QString QVStatusBarView::stateText(LinkState state)
{
    switch (state) {
    case Connected:
        return QVLocalizedString("已连接");
    case Connecting:
        return QVLocalizedString("连接中");
    // Leaves the switch for the text at the end, which also serves a value outside the enum.
    case Disconnected:
        break;
    }
    return QVLocalizedString("未连接");
}

void QVStatusBarView::serverNetworkLinks()
{
    QVSocketManager& sockets = QVSocketManager::shareSocketManager();
    bool changed = false;
    for (int c = 0; c < 3; ++c) {
        const auto connection = static_cast<QVSocketManager::Connection>(c);
        LinkState state = Disconnected;
        const QTcpSocket* socket = sockets.connectionSocket(connection);
        // An open socket is not enough: until the manager reports the connection as inited it
        // shows as Connecting. A missing or unconnected socket stays Disconnected.
        if (sockets.isInited(connection) && socket && socket->state() == QAbstractSocket::ConnectedState)
            state = Connected;
        else if (socket && socket->state() != QAbstractSocket::UnconnectedState)
            state = Connecting;
        // Compared before the new state is stored, and gathered over all three so that one repaint
        // covers them.
        changed = changed || state != m_states[c];
        m_states[c] = state;
    }
    if (changed)
        update();
}

QStringList QVStatusBarView::linkTexts() const
{
    QStringList texts;
    // Both values go into a single arg() call, so a percent sign in the first cannot be taken for
    // a placeholder of the second.
    for (int c = 0; c < 3; ++c)
        texts << QVLocalizedString("%1：%2").arg(QVLocalizedString(kLinkNames[c]), stateText(m_states[c]));
    return texts;
}

void QVStatusBarView::paintEvent(QPaintEvent*)
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), skin.colorForName(QStringLiteral("kTheme_kmain_bg2")));
    p.setPen(skin.colorForName(QStringLiteral("kTheme_f_main")));
    p.drawLine(0, 0, width(), 0);
    QFont f = font();
    f.setPointSizeF(11);
    p.setFont(f);
    const QStringList texts = linkTexts();
    // The connection states sit at the right end, in connection order.
    int x = width() - 12;
    // Runs from the last connection to the first because x moves left from the right edge. At
    // width 800 with a 60 pixel text, x goes from 788 to 728, the dot is centred at 720 and the
    // next text ends at 704.
    for (int c = 2; c >= 0; --c) {
        const int w = p.fontMetrics().horizontalAdvance(texts[c]);
        x -= w;
        p.setPen(skin.colorForName(QStringLiteral("kTheme_t_left")));
        p.drawText(QRect(x, 0, w, height()), Qt::AlignVCenter | Qt::AlignLeft, texts[c]);
        // Fixed signal colours: the rise/fall colours swap with the user's convention.
        const QColor dot = m_states[c] == Connected    ? QColor(0x2D, 0xB5, 0x5D)
                           : m_states[c] == Connecting ? QColor(0xF5, 0xA6, 0x23)
                                                       : QColor(0xF2, 0x3D, 0x3D);
        p.setPen(Qt::NoPen);
        p.setBrush(dot);
        p.drawEllipse(QPointF(x - 8, height() / 2.0), 3.5, 3.5);
        x -= 24;
    }
}
