/*
 * Pairs a text header with one chart and keeps both on the same security. The constructor and
 * setStockItem follow the same sequence: store the item, write the header, lay out, then switch
 * the chart and reload it. Layout comes after the text because the title's measured width decides
 * where the security's text starts.
 */
#include "analysis/ccass/QVParticipantRightKlineViewController.h"

#include "chart/module/KLineTimeChartFactory.h"
#include "core/base/QVLocalized.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

QVParticipantRightKlineViewController::QVParticipantRightKlineViewController(qint64 chartViewType, QWidget* parent)
    : QVBaseView(parent), m_chartViewType(chartViewType)
{
    setObjectName(QStringLiteral("QVParticipantRightKlineViewController"));
    // The item has to be set before the header text and the chart are made, since both dereference
    // it.
    if (!m_stockItem)
        m_stockItem = defaultStockItem();
    m_headerView = new QVBaseView(this);
    m_headerView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg2")));
    QFont f;
    qv::setFontPixels(f, 12);
    m_titleLabel = new QVLabel(m_headerView);
    m_titleLabel->setFont(f);
    m_titleLabel->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    m_titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (chartViewType == 0)
        m_titleLabel->setText(QVLocalizedString("分时图"));
    else if (chartViewType == 2)
        m_titleLabel->setText(QVLocalizedString("日K图"));
    m_stockInfoLabel = new QVLabel(m_headerView);
    m_stockInfoLabel->setFont(f);
    m_stockInfoLabel->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    m_stockInfoLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_stockInfoLabel->setText(stockInfoText(*m_stockItem));
    m_kLineVc = KLineTimeChartFactory::chartWithType(chartViewType, *m_stockItem, true, true, this);
    layoutViews();
    // The chart is switched to the item before reloadData, the same order as in setStockItem.
    m_kLineVc->resetStockWithItem(*m_stockItem);
    m_kLineVc->reloadData();
    ++m_reloadCount;
}

QVParticipantRightKlineViewController::~QVParticipantRightKlineViewController() = default;

QVStockItem QVParticipantRightKlineViewController::defaultStockItem()
{
    return QVStockItem::itemWithCode<QVStockItem>(QStringLiteral("HSI.HK"), QVLocalizedString("恒生指数"),
                                                  QStringLiteral("10001"));
}

QString QVParticipantRightKlineViewController::stockInfoText(const QVStockItem& item)
{
    // The two-argument arg fills both places in one pass, so a percent sign with a digit inside a
    // name is not taken for a placeholder.
    return QStringLiteral("%1(%2)").arg(item.name(), item.codeShowed());
}

void QVParticipantRightKlineViewController::setStockItem(const QVStockItem& item)
{
    m_stockItem = item;
    m_stockInfoLabel->setText(stockInfoText(item));
    layoutViews();
    m_kLineVc->resetStockWithItem(item);
    m_kLineVc->reloadData();
    // The constructor's own load counts too, so the first call here brings the count to 2.
    ++m_reloadCount;
}

void QVParticipantRightKlineViewController::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    layoutViews();
}

void QVParticipantRightKlineViewController::layoutViews()
{
    const int w = width();
    m_headerView->setGeometry(0, 0, w, kHeaderHeight);
    const int titleWidth = m_titleLabel->fontMetrics().horizontalAdvance(m_titleLabel->text()) + 8;
    m_titleLabel->setGeometry(8, 0, titleWidth, kHeaderHeight);
    // A title 40 points wide gets 48, so the security's text starts at 64; in a 300-point view it
    // then has 228 points, which leaves 8 free at the right.
    const int infoX = 8 + titleWidth + 8;
    m_stockInfoLabel->setGeometry(infoX, 0, std::max(0, w - infoX - 8), kHeaderHeight);
    // Below the header's height the chart gets zero height instead of a negative one.
    if (m_kLineVc)
        m_kLineVc->setGeometry(0, kHeaderHeight, w, std::max(0, height() - kHeaderHeight));
}
