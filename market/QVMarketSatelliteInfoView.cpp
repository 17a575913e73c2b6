#include "market/QVMarketSatelliteInfoView.h"

#include "chart/module/QVMarketDayKView.h"
#include "chart/module/QVMarketFenshiView.h"

QVMarketSatelliteInfoView::QVMarketSatelliteInfoView(QWidget* parent) : QVBaseView(parent)
{
    setObjectName(QStringLiteral("marketSatelliteInfoView"));
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    m_leftLine = new QVBaseView(this);
    m_leftLine->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_f_main")));
    m_fenshi = QVMarketFenshiView::marketFenshiView(this);
    m_dayK = QVMarketDayKView::marketDayKView(this);
}

void QVMarketSatelliteInfoView::setItem(const QVStockItem& item)
{
    m_fenshi->setItem(&item);
    m_dayK->setItem(&item);
}

void QVMarketSatelliteInfoView::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    const int w = std::max(0, width() - 1);
    const int top = height() / 2;
    m_leftLine->setGeometry(0, 0, 1, height());
    m_fenshi->setGeometry(1, 0, w, top);
    m_dayK->setGeometry(1, top, w, height() - top);
}
