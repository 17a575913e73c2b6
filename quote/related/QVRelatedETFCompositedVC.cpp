/*
 * Puts a strip of market tabs above a single fund list and keeps the two in step through
 * m_selectedType. updatMarketTypes() takes the market strings, picks the first one and rebuilds
 * the tabs, while a click arrives in segmentViewDidSelectIndex(). The list is made once in the
 * constructor and switched to another type rather than replaced. Refresh calls are passed down to
 * it, and it does its own requesting.
 */
#include "quote/related/QVRelatedETFCompositedVC.h"

#include "core/base/QVLocalized.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

QVRelatedETFCompositedVC::QVRelatedETFCompositedVC(const QVStockItem& stock, QWidget* parent)
    : QWidget(parent), m_stockItem(stock)
{
    setObjectName(QStringLiteral("QVRelatedETFCompositedVC"));
    m_tabBg = new QWidget(this);
    m_tabBg->setObjectName(QStringLiteral("tabBgView"));
    updateTabMenu();
    m_list = QVRelatedETFVC::relatedETFVc(stock);
    m_list->setParent(this);
    m_list->show();
}

QVRelatedETFCompositedVC::~QVRelatedETFCompositedVC()
{
    // The list is both a child widget and held by the unique_ptr; detaching it leaves the
    // unique_ptr as its one owner.
    if (m_list)
        m_list->setParent(nullptr);
}

std::unique_ptr<QVRelatedETFCompositedVC> QVRelatedETFCompositedVC::relatedETFCompositedVc(const QVStockItem& stock)
{
    return std::make_unique<QVRelatedETFCompositedVC>(stock);
}

void QVRelatedETFCompositedVC::resizeEvent(QResizeEvent*)
{
    m_tabBg->setGeometry(0, 0, width(), kStripHeight);
    // With a strip of 30 and tabs of 22 the menu starts at (30 - 22) / 2 + 2 = 6 and ends at 28,
    // two pixels above the list.
    if (m_tabMenu)
        m_tabMenu->setGeometry(0, (kStripHeight - kTabHeight) / 2 + 2, kTabWidth * int(m_titles.size()), kTabHeight);
    if (m_list)
        m_list->setGeometry(0, kStripHeight, width(), qMax(0, height() - kStripHeight));
}

QString QVRelatedETFCompositedVC::typeString(qint64 type)
{
    return type == 0 ? QStringLiteral("HK") : type == 1 ? QStringLiteral("US") : type == 2 ? QStringLiteral("ASHARE") : QString();
}

qint64 QVRelatedETFCompositedVC::typeWithString(const QString& market)
{
    // The A-share tab shows the A-share funds, never the Hong Kong ones.
    return market == u"US" ? 1 : market == u"ASHARE" ? 2 : 0;
}

qint64 QVRelatedETFCompositedVC::typeWithIndex(qint64 index) const
{
    return index >= 0 && index < m_marketTypes.size() ? typeWithString(m_marketTypes.at(index)) : 0;
}

qint64 QVRelatedETFCompositedVC::indexWithETFType(qint64 type) const
{
    // A type whose market is not offered gives the size of the list, one past the last index, so
    // callers must compare before using it.
    const qsizetype at = m_marketTypes.indexOf(typeString(type));
    return at >= 0 ? at : m_marketTypes.size();
}

void QVRelatedETFCompositedVC::updateTabMenu()
{
    delete m_tabMenu;
    m_tabMenu = nullptr;
    m_titles.clear();
    // The constructor comes through here before m_list exists and stops at this point; later, an
    // empty market list removes the tabs and leaves the list's type as it was.
    if (m_marketTypes.isEmpty())
        return;
    for (const QString& m : std::as_const(m_marketTypes)) {
        if (m == u"HK")
            m_titles << QVLocalizedString("港股ETF");
        else if (m == u"US")
            m_titles << QVLocalizedString("美股ETF");
        else if (m == u"ASHARE")
            m_titles << QVLocalizedString("A股ETF");
    }
    QVSegmentView::Style style;
    QFont f = font();
    qv::setFontPixels(f, 12);
    style.font = f;
    style.fontColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_main"));
    style.selectColor = qv::ThemeColor::named(QStringLiteral("kTheme_f_focus"));
    style.backgroundColor = QColor(Qt::transparent);
    style.selectBackgroundColor = QColor(Qt::transparent);
    style.borderColor = QColor(Qt::transparent);
    style.borderWidth = 1;
    style.superViewSize = QSizeF(kTabWidth * m_titles.size(), kTabHeight);
    style.marginWidth = 16;
    m_tabMenu = new QVSegmentView(m_titles, style, this, m_tabBg);
    m_tabMenu->setObjectName(QStringLiteral("etfMarketTabs"));
    m_tabMenu->show();
    // A new menu has no geometry until it is placed, and no real resize need follow; resizeEvent()
    // ignores its argument, so null will do.
    resizeEvent(nullptr);
    if (!m_marketTypes.contains(typeString(m_selectedType)))
        m_selectedType = typeWithString(m_marketTypes.first());
    const qint64 index = indexWithETFType(m_selectedType);
    if (index < m_titles.size())
        m_tabMenu->selectSegment(int(index), false);
    if (m_list)
        m_list->setEtfListType(m_selectedType);
}

void QVRelatedETFCompositedVC::segmentViewDidSelectIndex(QVSegmentView*, int index)
{
    m_selectedType = typeWithIndex(index);
    if (m_list)
        m_list->setEtfListType(m_selectedType);
}

void QVRelatedETFCompositedVC::updatMarketTypes(const QStringList& markets)
{
    // An unchanged list must not reset the chosen tab. The comparison includes the order: HK, US
    // followed by US, HK counts as a change and selects US.
    if (m_hasMarkets && markets == m_marketTypes)
        return;
    m_hasMarkets = true;
    m_marketTypes = markets;
    m_selectedType = markets.isEmpty() ? m_selectedType : typeWithString(markets.first());
    updateTabMenu();
}

void QVRelatedETFCompositedVC::refresDataWithStock(const QVStockItem* stock)
{
    // Without a stock, or with the same code, the list only refreshes itself; the market tabs stay
    // until updatMarketTypes() is called.
    if (stock && stock->securityCode() != m_stockItem.securityCode()) {
        m_stockItem = QVStockItem::itemWithItem(*stock);
        m_list->refresDataWithStock(stock);
        return;
    }
    m_list->refreshDetailData(false);
}

void QVRelatedETFCompositedVC::refreshDetailData(bool manual)
{
    m_list->refreshDetailData(manual);
}
