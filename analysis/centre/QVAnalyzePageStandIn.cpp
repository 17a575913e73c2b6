/*
 * Fills a place in the analysis centre with a plain painted page that logs what it is asked to do.
 * Each operation appends one text line, with its arguments, to m_calls, so the order of calls can
 * be read back later. The two counting operations also store the sub-tab, and one of them passes
 * it on to the delegate if there is one.
 */
#include "analysis/centre/QVAnalyzePageStandIn.h"

#include "analysis/centre/QVCountingAnalysisDelegate.h"
#include "core/base/QVLocalized.h"
#include "data/theme/QVSkinThemeManager.h"
#include "core/theme/QVAppFont.h"

#include <QPainter>

QVAnalyzePageStandIn::QVAnalyzePageStandIn(int analysisType, const QString& pageName, QWidget* parent)
    : QWidget(parent), m_analysisType(analysisType), m_pageName(pageName)
{
    setObjectName(QStringLiteral("QVAnalyzePageStandIn%1").arg(analysisType));
}

void QVAnalyzePageStandIn::timerReloadEvent()
{
    m_calls << QStringLiteral("timerReloadEvent()");
}

void QVAnalyzePageStandIn::refreshStockNewsIpo(bool refresh)
{
    m_calls << QStringLiteral("refreshStockNewsIpo(%1)").arg(refresh ? u"true" : u"false");
}

void QVAnalyzePageStandIn::threeSecondEvent()
{
    m_calls << QStringLiteral("threeSecondEvent()");
}

void QVAnalyzePageStandIn::selectModuleWithCountingType(int countingType)
{
    m_calls << QStringLiteral("selectModuleWithCountingType(%1)").arg(countingType);
    // Stored before the delegate is called, so a delegate that reads currentType() during the
    // report gets the new value.
    m_countingType = countingType;
    if (m_delegate)
        m_delegate->saveDataWithAnalysisType(m_analysisType, QString::number(countingType), QVariant());
}

void QVAnalyzePageStandIn::jumpToCountingModuleWithCoutingType(int countingType, const QVariantMap& info)
{
    // QVariantMap keeps its keys sorted, so the record does not depend on insertion order: keys b
    // and a give "a|b". The values are not recorded.
    QStringList keys = info.keys();
    m_calls << QStringLiteral("jumpToCountingModuleWithCoutingType(%1,%2)").arg(countingType).arg(keys.join(u'|'));
    // Unlike selectModuleWithCountingType, a jump changes the sub-tab without telling the
    // delegate.
    m_countingType = countingType;
}

void QVAnalyzePageStandIn::selectStockQueryVcWithStockItem(const QVStockItem& stock, const QDate& start, const QDate& end)
{
    m_calls << QStringLiteral("selectStockQueryVcWithStockItem(%1,%2,%3)")
                   .arg(stock.securityCode(), start.toString(Qt::ISODate), end.toString(Qt::ISODate));
}

void QVAnalyzePageStandIn::selectStock(const QVStockItem& stock)
{
    m_calls << QStringLiteral("selectStock(%1)").arg(stock.securityCode());
}

// The page's name at the top-left of the content area and a line saying it is not open yet.
void QVAnalyzePageStandIn::paintEvent(QPaintEvent*)
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    QPainter p(this);
    p.fillRect(rect(), skin.colorForName(QStringLiteral("kTheme_kmain_bg2")));
    // The margins put the title at x 20, y 14; the second text starts 36 pixels lower, at y 50.
    const QRect area = rect().adjusted(20, 14, -20, -14);
    QFont f = font();
    qv::setFontPixels(f, 20);
    f.setBold(true);
    p.setFont(f);
    p.setPen(skin.colorForName(QStringLiteral("kTheme_t_main")));
    p.drawText(area, Qt::AlignLeft | Qt::AlignTop, m_pageName);
    qv::setFontPixels(f, 13);
    f.setBold(false);
    p.setFont(f);
    p.setPen(skin.colorForName(QStringLiteral("kTheme_t_left")));
    p.drawText(area.adjusted(0, 36, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QVLocalizedString("该分析页面尚未开放。"));
}
