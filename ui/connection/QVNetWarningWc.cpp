/*
 * Builds and refreshes a small frameless window on a plate it paints itself. The constructor lays
 * out a title row, three service rows and a state line with provisional values;
 * updateConnectedState() then replaces them with what the two connection managers report. Icons
 * are drawn in code, or taken from the skin with a drawn fallback. Closing goes through
 * closeWinAction() to close(), and closeEvent() cuts the tie to the parent window.
 */
#include "ui/connection/QVNetWarningWc.h"

#include "core/base/QVLocalized.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVSkinImage.h"
#include "net/socket/QVSocketManager.h"
#include "net/nodes/SocketNodeManager.h"
#include "core/theme/QVAppFont.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Fixed colours, not the skin's: the plate stays light grey whatever the skin, so text and line
// have to contrast with it.
const QColor kBackground(0xEC, 0xEC, 0xEC);
const QColor kText(0x29, 0x29, 0x29);
const QColor kLine(0xDA, 0xDA, 0xDA);

// The parent owns the label. The size goes to setFontPixels(), and the colour is set in the
// label's own palette, so the dark text does not depend on the application's palette.
QLabel* textLabel(QWidget* parent, const QString& text, int points, bool bold = false)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    qv::setFontPixels(f, points);
    f.setBold(bold);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, kText);
    l->setPalette(p);
    return l;
}

QString serviceLine(const char* service, bool connected)
{
    // Both values go into one arg() call, so a "%2" inside the translated service name would not
    // be taken for a placeholder.
    return QStringLiteral("%1: %2").arg(QVLocalizedString(service), QVNetWarningWc::stateTips(connected));
}
} // namespace

QVNetWarningWc::QVNetWarningWc(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("QVNetWarningWc"));
    setWindowTitle(QVLocalizedString("提示"));
    // Leaves the corners outside the rounded plate see-through; paintEvent() has to supply the
    // whole background.
    setAttribute(Qt::WA_TranslucentBackground);
    // It opens by itself when a service drops: the keyboard stays where the user is typing.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(300, 196);

    m_imgWarn = new QLabel(this);
    m_imgWarn->setPixmap(warningImage());
    m_imgWarn->setFixedSize(16, 16);   // the title row's height
    m_imgWarn->setScaledContents(true);
    m_lblTitle = textLabel(this, QVLocalizedString("提示"), 13, true);
    m_btnClose = new QPushButton(this);
    m_btnClose->setFlat(true);
    m_btnClose->setIcon(closeImage());
    m_btnClose->setFixedSize(20, 20);
    m_btnClose->setCursor(Qt::PointingHandCursor);
    connect(m_btnClose, &QPushButton::clicked, this, &QVNetWarningWc::closeWinAction);

    m_lblMainTips = textLabel(this, QVLocalizedString("瑞曦汇服务有中断:"), 12, true);
    m_imgPt = new QLabel(this);
    m_imgHq = new QLabel(this);
    m_imgHqPush = new QLabel(this);
    m_lblPtTips = textLabel(this, QVLocalizedString("交易平台服务: 连接成功"), 12);
    m_lblHqTips = textLabel(this, QVLocalizedString("行情拉取服务: 断线"), 12);
    m_lblHqPushTips = textLabel(this, QVLocalizedString("行情推送服务: 连接成功"), 12);
    // These icons match the texts above and the starting values of m_iconState (true, false,
    // true); change the three together.
    m_imgPt->setPixmap(stateImage(true));
    m_imgHq->setPixmap(stateImage(false));
    m_imgHqPush->setPixmap(stateImage(true));
    m_line = new QWidget(this);
    m_line->setFixedHeight(1);
    // A plain child widget paints no ground of its own, so without this the Window colour set
    // below would not show.
    m_line->setAutoFillBackground(true);
    QPalette lp = m_line->palette();
    lp.setColor(QPalette::Window, kLine);
    m_line->setPalette(lp);
    m_lblConnectState = textLabel(this, QVLocalizedString("正在尝试重新连接......"), 12);

    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    top->addWidget(m_imgWarn);
    top->addWidget(m_lblTitle);
    top->addStretch();
    top->addWidget(m_btnClose);

    auto* services = new QGridLayout;
    services->setHorizontalSpacing(8);
    services->setVerticalSpacing(6);
    services->setContentsMargins(8, 0, 0, 0);
    const QPair<QLabel*, QLabel*> rows[3] = {{m_imgPt, m_lblPtTips}, {m_imgHq, m_lblHqTips},
                                             {m_imgHqPush, m_lblHqPushTips}};
    for (int i = 0; i < 3; ++i) {
        services->addWidget(rows[i].first, i, 0);
        services->addWidget(rows[i].second, i, 1);
    }
    services->setColumnStretch(1, 1);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(14, 10, 10, 12);
    root->setSpacing(8);
    root->addLayout(top);
    root->addWidget(m_lblMainTips);
    root->addLayout(services);
    root->addWidget(m_line);
    root->addWidget(m_lblConnectState);
}

void QVNetWarningWc::updateConnectedState()
{
    auto& manager = QVSocketManager::shareSocketManager();
    // The rows and the overall state come from two sources: the flags drive the icons and row
    // texts, while this number alone picks the heading and the last line. 0 reads as connected, 1
    // as reconnecting and any other value as failed.
    const int state = qv::SocketNodeManager::shared()._connectedState();
    const bool flags[3] = {manager.ptInited(), manager.hqInited(), manager.hqPushInited()};
    QLabel* icons[3] = {m_imgPt, m_imgHq, m_imgHqPush};
    for (int i = 0; i < 3; ++i) {
        m_iconState[i] = flags[i];
        icons[i]->setPixmap(stateImage(flags[i]));
    }
    m_lblMainTips->setText(state != 0 ? QVLocalizedString("瑞曦汇服务有中断:") : QVLocalizedString("瑞曦汇服务已连接:"));
    // QT_TRID_NOOP only marks the literal for the translation tools; serviceLine() looks the
    // translation up at run time.
    m_lblPtTips->setText(serviceLine(QT_TRID_NOOP("交易平台服务"), flags[0]));
    m_lblHqTips->setText(serviceLine(QT_TRID_NOOP("行情拉取服务"), flags[1]));
    m_lblHqPushTips->setText(serviceLine(QT_TRID_NOOP("行情推送服务"), flags[2]));
    if (state == 0)
        m_lblConnectState->setText(QVLocalizedString("连接成功"));
    else if (state == 1)
        m_lblConnectState->setText(QVLocalizedString("正在尝试重新连接......"));
    else
        m_lblConnectState->setText(QVLocalizedString("连接失败，已断线"));
}

void QVNetWarningWc::closeWinAction()
{
    // The callback runs while the window is still open and must leave this object alive, as
    // close() is called on it next.
    if (m_closeActionBlock)
        m_closeActionBlock();
    close();
}

// Passing windowFlags() on keeps the tool window type, which the one-argument setParent() would
// drop. Once detached, the window is no longer deleted with its former parent, and it needs a
// parent again before it can follow a main window.
void QVNetWarningWc::closeEvent(QCloseEvent* event)
{
    // A closed notice no longer rides along with the main window.
    if (parentWidget())
        setParent(nullptr, windowFlags());
    QWidget::closeEvent(event);
}

QString QVNetWarningWc::stateTips(bool connected)
{
    return connected ? QVLocalizedString("连接成功") : QVLocalizedString("断线");
}

// "QV_IPList_correct" / "QV_IPList_incorrect": a green tick or a red cross in a disc.
QPixmap QVNetWarningWc::stateImage(bool connected)
{
    const qreal dpr = 2.0;
    // 14 points at a ratio of 2 make a 28 x 28 pixel image. The ratio is set before the painter
    // opens, so the coordinates below run from 0 to 14.
    QPixmap pm(QSize(14, 14) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(connected ? QColor(0x2E, 0xB8, 0x5C) : QColor(0xE5, 0x48, 0x48));
    p.drawEllipse(QRectF(0.5, 0.5, 13, 13));
    p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (connected) {
        QPainterPath tick;
        tick.moveTo(3.8, 7.2);
        tick.lineTo(6.0, 9.4);
        tick.lineTo(10.2, 4.8);
        // The disc's brush is still set, so the open tick is filled as well, but in the disc's own
        // green: only the white stroke shows.
        p.drawPath(tick);
    } else {
        p.drawLine(QPointF(4.5, 4.5), QPointF(9.5, 9.5));
        p.drawLine(QPointF(9.5, 4.5), QPointF(4.5, 9.5));
    }
    return pm;
}

// The skin's "QVTrade_alarm" (the same in both skins); an amber warning triangle when the skin
// lacks it.
QPixmap QVNetWarningWc::warningImage()
{
    if (const QPixmap skin = qv::commonImage(QStringLiteral("QVTrade_alarm")); !skin.isNull())
        return skin;
    const qreal dpr = 2.0;
    QPixmap pm(QSize(16, 16) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath tri;
    tri.moveTo(8, 1.5);
    tri.lineTo(15, 14.5);
    tri.lineTo(1, 14.5);
    tri.closeSubpath();
    p.fillPath(tri, QColor(0xF5, 0xA6, 0x23));
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 5.5), QPointF(8, 10));
    p.drawPoint(QPointF(8, 12.3));
    return pm;
}

// The white skin's "QVPanel_closed" in either skin: the window is light grey with dark text in
// both, and the dark skin's pale cross would not show on it; a thin grey cross when the skin
// lacks the image.
QPixmap QVNetWarningWc::closeImage()
{
    auto& skins = QVSkinThemeManager::shareSkinManager();
    const QString path = skins.configImageWithName(QStringLiteral("QVPanel_closed"), false, QVSkinThemeManager::kWhiteSkinID);
    if (const QPixmap skin = qv::pixmapFromImageFile(path); !skin.isNull())
        return skin;
    const qreal dpr = 2.0;
    QPixmap pm(QSize(12, 12) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(2, 2), QPointF(10, 10));
    p.drawLine(QPointF(10, 2), QPointF(2, 10));
    return pm;
}

void QVNetWarningWc::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kBackground);
    // Only the plate is painted here; the child labels and the button paint themselves above it.
    p.drawRoundedRect(QRectF(rect()), 6.0, 6.0);
}
