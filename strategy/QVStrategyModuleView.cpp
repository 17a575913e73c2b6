/*
 * Remembers the strategy type and extra information last selected, passes them to the report
 * callback and paints a placeholder showing the title and description.
 */
#include "strategy/QVStrategyModuleView.h"

#include "core/base/QVLocalized.h"
#include "ui/common/WidgetTools.h"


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
    // Without a callback nothing is reported; the second and third menus go out as empty strings.
    if (m_report)
        m_report(2, QString::number(m_type), QString(), QString(), m_extraInfo);
}

void QVStrategyModuleView::selectMenuWithType(int type, const QVariant& extraInfo)
{
    m_type = type;
    m_extraInfo = extraInfo;
    // Both fields are set by now, as savePreferenceData reads them.
    update();
    savePreferenceData();
}

void QVStrategyModuleView::paintEvent(QPaintEvent*)
{
    qv::paintModulePlaceholder(this, title(), description());
}
