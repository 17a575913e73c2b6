#include "analysis/options/combination/QVOptionCombinConditionView.h"

#include "chart/model/ChartVIewDataRequestHandel.h"
#include "core/base/QVLocalized.h"
#include "proto/basic_data.pb.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVThemeColor.h"

#include "analysis/options/combination/QVOptionCombinStyle.h"

#include <QComboBox>
#include <QPushButton>

QVOptionCombinConditionView::QVOptionCombinConditionView(QWidget* parent) : QWidget(parent)
{
    m_searchVc = QVStockSearchVc::searchVcWithShowTypeColumn(false, 3, this);
    m_searchVc->setMarketType(kUSMarket);
    m_searchVc->setSupportTechIdx(false);
    m_searchVc->setPlaceHolder(QVLocalizedString("输入美股代码/名称"));
    m_searchVc->setShowStrWhenTfResign(true);
    m_searchVc->setDelegate(this);
    m_searchVc->setFollowTheme(true);
    m_nameLabel = new QVLabel(this);
    m_priceLabel = new QVLabel(QStringLiteral("--"), this);
    m_callOrPutBox = new QComboBox(this);
    m_callOrPutBox->addItems({QVLocalizedString("全部"), QVLocalizedString("看涨"), QVLocalizedString("看跌")});
    m_moneynessBox = new QComboBox(this);
    m_moneynessBox->addItems({QVLocalizedString("全部"), QVLocalizedString("价内"), QVLocalizedString("价外")});
    for (QComboBox* box : {m_callOrPutBox, m_moneynessBox})
        box->setFocusPolicy(Qt::NoFocus);
    connect(m_callOrPutBox, &QComboBox::activated, this, [this](int index) {
        if (m_delegate)
            m_delegate->conditionVcConditionChangedWithConditionID(this, QStringLiteral("kTypeKey"), quint64(index));
    });
    connect(m_moneynessBox, &QComboBox::activated, this, [this](int index) {
        if (m_delegate)
            m_delegate->conditionVcConditionChangedWithConditionID(this, QStringLiteral("kPriceTypeKey"), quint64(index));
    });
    m_moreBtn = new QPushButton(QVLocalizedString("更多"), this);
    m_moreBtn->setFlat(true);
    m_moreBtn->setFocusPolicy(Qt::NoFocus);
    m_moreBtn->setCursor(Qt::PointingHandCursor);
    connect(m_moreBtn, &QPushButton::clicked, this, [this] {
        if (m_delegate && m_stockItem)
            m_delegate->conditionVcMoreBtnClickWithStock(this, QVStockItem::itemWithItem<QVStockModel>(*m_stockItem));
    });
    qv::followTheme(this, [this] { applyTheme(); });
    applyTheme();
}

QVOptionCombinConditionView::~QVOptionCombinConditionView()
{
    if (m_handler)
        m_handler->setDelegate(nullptr);
}

void QVOptionCombinConditionView::applyTheme()
{
    const QString box = qv::combin::comboBoxStyle();
    m_callOrPutBox->setStyleSheet(box);
    m_moneynessBox->setStyleSheet(box);
    m_nameLabel->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    m_priceLabel->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    m_moreBtn->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; background: transparent; }")
                                 .arg(qv::skinColor(QStringLiteral("kTheme_t_link")).name()));
}

void QVOptionCombinConditionView::configHistoryItems(const QList<QVStockItem>& items)
{
    QVStockModel::ModelList list;
    for (const QVStockItem& item : items)
        list << std::make_shared<QVStockModel>(QVStockItem::itemWithItem<QVStockModel>(item));
    m_searchVc->setDropShowStocks(list);
    m_searchVc->setDefaultStocks(list);
}

void QVOptionCombinConditionView::configStockItem(const QVStockItem& item)
{
    if (!QVStockItem::isEffective(&item))
        return;
    const bool changed = !m_stockItem || m_stockItem->securityCode() != item.securityCode();
    m_stockItem = item;
    m_searchVc->setCurrentItem(std::make_shared<QVStockModel>(QVStockItem::itemWithItem<QVStockModel>(item)));
    m_nameLabel->setText(item.name());
    if (changed) {
        m_price.clear();
        m_priceLabel->setText(QStringLiteral("--"));
    }
    requestPrice();
}

void QVOptionCombinConditionView::refreshAction()
{
    // The page's 3-second tick.
    requestPrice();
}

void QVOptionCombinConditionView::requestPrice()
{
    if (!m_stockItem)
        return;
    if (m_priceRequest) {
        m_priceRequest(m_stockItem->securityCode(), m_stockItem->dataType());
        return;
    }
    if (!m_handler) {
        m_handler = std::make_unique<ChartVIewDataRequestHandel>();
        m_handler->setDelegate(this);
    }
    m_handler->reqBaseStockInfo(m_stockItem->securityCode(), m_stockItem->dataType());
}

bool QVOptionCombinConditionView::chartDataHandlerDidRecvStockDetail(ChartVIewDataRequestHandel*,
                                                                     const HqBasicDataVo& quote)
{
    if (!m_stockItem || QString::fromStdString(quote.securitycode()) != m_stockItem->securityCode())
        return true;
    const QString price = QString::fromStdString(quote.lastprice());
    m_priceLabel->setText(price.isEmpty() ? QStringLiteral("--") : price);
    if (price != m_price) {
        m_price = price;
        if (m_delegate && !price.isEmpty())
            m_delegate->conditionVcDidPriceChanged(this, price);
    }
    return true;
}

void QVOptionCombinConditionView::stockItemChangedWithSearchItem(const std::shared_ptr<QVStockModel>& entry)
{
    if (!entry || !QVStockItem::isEffective(entry.get()))
        return;
    if (m_delegate)
        m_delegate->conditionVcSearchStockChangedWithStock(this, QVStockModel::modelWithModel(*entry));
}

bool QVOptionCombinConditionView::searchVCValidateStock(QVStockSearchVc*, const QVStockModel& entry)
{
    return entry.marketType() == kUSMarket;
}

void QVOptionCombinConditionView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int h = 26;
    int x = 10;
    m_searchVc->setGeometry(x, 7, 160, h);
    x += 170;
    m_nameLabel->setGeometry(x, 7, 120, h);
    x += 125;
    m_priceLabel->setGeometry(x, 7, 70, h);
    x += 80;
    m_callOrPutBox->setGeometry(x, 7, 80, h);
    x += 90;
    m_moneynessBox->setGeometry(x, 7, 80, h);
    m_moreBtn->setGeometry(std::max(x + 90, width() - 60), 7, 50, h);
}
