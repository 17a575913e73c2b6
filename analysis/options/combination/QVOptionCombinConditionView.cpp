/*
 * Lays out the search box, name, price, two pickers and more button in one row and turns user
 * actions into delegate calls. A stock found by searching is only reported; it becomes the panel's
 * current stock when configStockItem is called with it. The price arrives separately through
 * setPrice. The delegate is a plain pointer that is tested before each call, so the panel works
 * without one, but a delegate that goes away first must be cleared with setDelegate(nullptr).
 */
#include "analysis/options/combination/QVOptionCombinConditionView.h"

#include "core/base/QVLocalized.h"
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
    // activated fires for a user's choice only, even when the same entry is picked again; setting
    // the index from code reports nothing. The index follows the order of addItems, so 0 is the
    // unfiltered entry and reordering the texts changes what the delegate receives.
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
        // Until configStockItem has accepted a security there is nothing to open, and the click is
        // dropped.
        if (m_delegate && m_stockItem)
            m_delegate->conditionVcMoreBtnClickWithStock(this, QVStockItem::itemWithItem<QVStockModel>(*m_stockItem));
    });
    // applyTheme uses both boxes, both labels and the button, so it can run only after all of them
    // exist. The direct call sets the first colours.
    qv::followTheme(this, [this] { applyTheme(); });
    applyTheme();
}

QVOptionCombinConditionView::~QVOptionCombinConditionView() = default;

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
    // An unusable item leaves the previous stock, name and price on display.
    if (!QVStockItem::isEffective(&item))
        return;
    // This comparison needs the old m_stockItem, so it comes before the assignment. A new code
    // resets the price to "--", so the last underlying's price is not shown beside the new name;
    // the same code keeps its price.
    if (!m_stockItem || m_stockItem->securityCode() != item.securityCode())
        setPrice(QString());
    m_stockItem = item;
    m_searchVc->setCurrentItem(std::make_shared<QVStockModel>(QVStockItem::itemWithItem<QVStockModel>(item)));
    m_nameLabel->setText(item.name());
}

void QVOptionCombinConditionView::setPrice(const QString& price)
{
    m_price = price;
    // m_price keeps the empty string, so price() tells callers that it is unknown while the label
    // shows dashes.
    m_priceLabel->setText(price.isEmpty() ? QStringLiteral("--") : price);
}

void QVOptionCombinConditionView::stockItemChangedWithSearchItem(const std::shared_ptr<QVStockModel>& entry)
{
    if (!entry || !QVStockItem::isEffective(entry.get()))
        return;
    // m_stockItem is left alone here, so stockItem() still returns the old underlying while the
    // delegate handles the new one.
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
    // x is 475 here, so the button sits 10 pixels after the last box at 565, or 60 from the right
    // edge if that is further: at width 800 it starts at 740.
    m_moreBtn->setGeometry(std::max(x + 90, width() - 60), 7, 50, h);
}
