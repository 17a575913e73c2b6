/*
 * Paints a placeholder for the analysis module and keeps the last type, sub-type and info asked
 * for, reporting them through an optional function on every selection.
 */
#include "analysis/QVAnalysisModuleView.h"

#include "core/base/QVLocalized.h"
#include "ui/common/WidgetTools.h"


QVAnalysisModuleView::QVAnalysisModuleView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVAnalysisModuleView"));
}

QString QVAnalysisModuleView::title() const
{
    return QVLocalizedString("分析");
}

QString QVAnalysisModuleView::description() const
{
    return QVLocalizedString("这里将显示资金流向、中央结算持股与波动率等分析。");
}

void QVAnalysisModuleView::savePreferenceData()
{
    // Without a report function this does nothing. An invalid sub-type goes out as an empty
    // string, while m_info is passed as it stands.
    if (m_report)
        m_report(3, QString::number(m_type), m_subType.isValid() ? m_subType : QVariant(QString()), QString(), m_info);
}

void QVAnalysisModuleView::selectAnalysisModule(int type, const QVariant& subType, const QVariant& info)
{
    m_type = type;
    m_subType = subType;
    m_info = info;
    update();
    savePreferenceData();
}

void QVAnalysisModuleView::paintEvent(QPaintEvent*)
{
    qv::paintModulePlaceholder(this, title(), description());
}
