#include "quote/StockPageStandIn.h"

#include "core/base/QVLocalized.h"
#include "data/theme/QVSkinThemeManager.h"
#include "quote/model/StockDetailServices.h"

#include <QPainter>
#include <QPushButton>

namespace qv {

namespace {

QColor skin(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

} // namespace

StockPageStandIn::StockPageStandIn(const QString& title, QWidget* parent) : QWidget(parent), m_title(title)
{
    setObjectName(QStringLiteral("StockPageStandIn"));
}

void StockPageStandIn::setAccessory(QWidget* accessory)
{
    m_accessory = accessory;
    if (m_accessory)
        m_accessory->move(width() - m_accessory->width() - 6, 2);
}

void StockPageStandIn::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_accessory)
        m_accessory->move(width() - m_accessory->width() - 6, 2);
}

void StockPageStandIn::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), skin("kTheme_kmain_bg"));
    p.fillRect(QRect(0, 0, width(), 24), skin("kTheme_kmain_bg2"));
    p.fillRect(QRect(0, height() - 1, width(), 1), skin("kTheme_f_main"));
    QFont f = font();
    f.setPointSizeF(12);
    p.setFont(f);
    p.fillRect(QRect(0, 23, width(), 1), skin("kTheme_f_main"));
    p.setPen(skin("kTheme_module_tit"));
    p.drawText(QRect(10, 0, width() - 20, 24), Qt::AlignVCenter | Qt::AlignLeft, m_title);
}

StockPermissionBanner::StockPermissionBanner(qint64 switchType, QWidget* parent)
    : QWidget(parent), m_switchType(switchType)
{
    setObjectName(QStringLiteral("StockPermissionBanner"));
    auto button = [this](const char* title) {
        auto* b = new QPushButton(QVLocalizedString(title), this);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(QStringLiteral("QPushButton{color:%1;background:transparent;border:1px solid %1;"
                                        "border-radius:3px;padding:2px 10px;}")
                             .arg(skin("kTheme_t_focus").name()));
        return b;
    };
    m_refresh = button("刷新");
    m_switch = button("切换实时行情");
    connect(m_refresh, &QPushButton::clicked, this, [this] {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        if (m_lastRefresh.isValid() && m_lastRefresh.msecsTo(now) < 1200)
            return;
        m_lastRefresh = now;
        if (m_bmpBlock)
            m_bmpBlock();
    });
    connect(m_switch, &QPushButton::clicked, this, [this] {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        if (m_lastSwitch.isValid() && m_lastSwitch.msecsTo(now) < 2000)
            return;
        m_lastSwitch = now;
        if (const auto& sw = StockDetailServices::current().switchDelayMarke)
            sw(m_switchType);
    });
}

void StockPermissionBanner::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QSize r = m_refresh->sizeHint(), s = m_switch->sizeHint();
    const int y = qMin(height() / 2, 90);
    m_refresh->setGeometry(width() / 2 - r.width() - 6, y, r.width(), r.height());
    m_switch->setGeometry(width() / 2 + 6, y, s.width(), s.height());
}

void StockPermissionBanner::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), skin("kTheme_kmain_bg"));
    QFont f = font();
    f.setPointSizeF(13);
    p.setFont(f);
    p.setPen(skin("kTheme_t_main"));
    const int y = qMin(height() / 2, 90);
    p.drawText(QRect(10, y - 50, width() - 20, 40), Qt::AlignCenter | Qt::TextWordWrap,
               QVLocalizedString("您当前没有该证券的实时行情权限"));
}

} // namespace qv
