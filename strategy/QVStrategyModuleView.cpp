#include "strategy/QVStrategyModuleView.h"

#include "core/base/QVLocalized.h"
#include "data/theme/QVSkinThemeManager.h"

#include <QPainter>

QVStrategyModuleView::QVStrategyModuleView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVStrategyModuleView"));
}

QString QVStrategyModuleView::title() const
{
    return QVLocalizedString("策略");
}

QString QVStrategyModuleView::description() const
{
    return QVLocalizedString("这里将显示选股策略、窝轮与牛熊证筛选、K线形态选股和美股期权链。");
}

void QVStrategyModuleView::savePreferenceData()
{
    if (m_report)
        m_report(2, QString::number(m_type), QString(), QString(), m_extraInfo);
}

void QVStrategyModuleView::selectMenuWithType(int type, const QVariant& extraInfo)
{
    m_type = type;
    m_extraInfo = extraInfo;
    update();
    savePreferenceData();
}

void QVStrategyModuleView::paintEvent(QPaintEvent*)
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    QPainter p(this);
    p.fillRect(rect(), skin.colorForName(QStringLiteral("kTheme_kmain_bg2")));
    const QRect area = rect().adjusted(40, 40, -40, -40);
    QFont f = font();
    f.setPointSizeF(20);
    f.setBold(true);
    p.setFont(f);
    p.setPen(skin.colorForName(QStringLiteral("kTheme_t_main")));
    p.drawText(area, Qt::AlignLeft | Qt::AlignTop, title());
    f.setPointSizeF(13);
    f.setBold(false);
    p.setFont(f);
    p.setPen(skin.colorForName(QStringLiteral("kTheme_t_left")));
    p.drawText(area.adjusted(0, 44, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               description() + u'\n' + QVLocalizedString("此模块正在建设中。"));
}
