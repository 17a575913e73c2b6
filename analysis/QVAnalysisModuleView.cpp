#include "analysis/QVAnalysisModuleView.h"

#include "core/base/QVLocalized.h"
#include "data/theme/QVSkinThemeManager.h"

#include <QPainter>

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
