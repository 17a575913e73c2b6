/*
 * Feeds one option chain from the security the page shows. setStockItem hands an ordinary security
 * straight to the chain, while an option contract first goes through handleOptionStock, which
 * works out the underlying's code and looks it up. The chain reports back as a delegate: its
 * buttons are passed on to the navigation callbacks, and the expiry it reports is kept for the one
 * that needs it.
 */
#include "analysis/options/chain/QVFastUSOptionsVC.h"

#include "analysis/options/chain/QVUsOptionChainVc.h"
#include "core/common/CommonTools.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVMarketTool.h"
#include "data/security/QVStockModel.h"

#include <QResizeEvent>

QVFastUSOptionsVC::QVFastUSOptionsVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVFastUSOptionsVC"));
    QVUsOptionChainVc* chain = optionChainVc();
    chain->setListType(0);
    chain->setPriceType(0);
    chain->setCallOrPutType(0);
}

QVFastUSOptionsVC::~QVFastUSOptionsVC() = default;

QVUsOptionChainVc* QVFastUSOptionsVC::optionChainVc()
{
    // The constructor already makes the first call, so the chain exists before a security or a
    // resize arrives, and later calls return the same object.
    if (!m_chain) {
        m_chain = QVUsOptionChainVc::chainVcWithSource(2, this);
        m_chain->setDelegate(this);
        m_chain->doubleClickRowBlock = [this](const std::shared_ptr<QVStockModel>& contract) {
            if (contract && m_nav.openStock)
                m_nav.openStock(QVStockItem::itemWithItem(*contract));
        };
    }
    return m_chain;
}

void QVFastUSOptionsVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    optionChainVc()->setGeometry(rect());
}

bool QVFastUSOptionsVC::isOptionContract() const
{
    return m_stockItem &&
           CommonTools::isUSOptionTypeStockType(int(m_stockItem->marketType()), int(m_stockItem->stockType()));
}

void QVFastUSOptionsVC::setStockItem(const QVStockItem& item)
{
    // An item without a code is ignored and the current security stays. One with the current code
    // is ignored too, even if its other fields differ, so repeated calls do not reload the chain.
    if (item.securityCode().isEmpty())
        return;
    if (m_stockItem && m_stockItem->securityCode() == item.securityCode())
        return;
    // Stored before the test below, because isOptionContract reads m_stockItem and not the
    // argument.
    m_stockItem = QVStockItem::itemWithItem(item);
    if (!isOptionContract())
        optionChainVc()->setSelectItem(*m_stockItem);
    else
        handleOptionStock();
}

void QVFastUSOptionsVC::handleOptionStock()
{
    if (!m_stockItem)
        return;
    // The underlying's code leads the contract's code ("AAPL270115C185000"); a name of the older
    // scheme ("AAPL240119 ...") gives it as its first word. A name after the underlying's own
    // name ("卡德拉 270115 购 185.00") holds no code.
    const auto parts = QVMarketTool::usOptionCodeParts(m_stockItem->securityCode());
    // The name is split only when the code cannot be parsed. "AAPL240119 ..." gives the word
    // "AAPL240119", which goes through the filter below before the lookup; an empty name gives an
    // empty word and ends here.
    const QString word = parts ? parts->root : m_stockItem->name().split(u' ').value(0);
    if (word.isEmpty())
        return;
    const QString code = QVMarketTool::filterOldOptionCodeNumberWithString(word);
    std::optional<QVStockItem> found;
    // A lookUp callback replaces the data centre altogether: when it finds nothing, the data
    // centre is not asked.
    if (m_nav.lookUp) {
        found = m_nav.lookUp(code);
    } else if (const auto stock = QVDataCenter::shareInstance().getStockWithStockCode(code)) {
        found = QVStockItem::itemWithItem(*stock);
    }
    // Nothing is changed on a failed lookup. While m_relateEntity is empty, refreshAction comes
    // back here, so a code that becomes known later can still be resolved.
    if (!found)
        return;
    if (!m_relateEntity || m_relateEntity->securityCode() != found->securityCode()) {
        m_relateEntity = found;
        optionChainVc()->setSelectItem(*m_relateEntity);
    }
}

void QVFastUSOptionsVC::refreshAction()
{
    // With no underlying to show yet, a refresh means trying the lookup again, and the chain's own
    // refresh is skipped.
    if (isOptionContract() && !m_relateEntity) {
        handleOptionStock();
        return;
    }
    optionChainVc()->refreshAction();
}

std::optional<QVStockItem> QVFastUSOptionsVC::underlyingForButtons() const
{
    // Can be empty, before a security is set or while a contract's underlying is not found; both
    // button handlers then do nothing.
    return isOptionContract() ? m_relateEntity : m_stockItem;
}

void QVFastUSOptionsVC::optionChainVcMoreBtnClick(QObject*)
{
    const auto security = underlyingForButtons();
    // m_expireDate is an empty string until the chain has reported an expiry, so the callback has
    // to accept that.
    if (security && m_nav.openUsOptionChain)
        m_nav.openUsOptionChain(*security, m_expireDate);
}

void QVFastUSOptionsVC::optionChainVcAnalyzeBtnClick(QObject*)
{
    if (!m_stockItem)
        return;
    const auto security = underlyingForButtons();
    if (security && m_nav.openOptionAnalysis)
        m_nav.openOptionAnalysis(*security);
}

void QVFastUSOptionsVC::optionChainVcDidSelectExpireDate(QVUsOptionChainModel*, const QString& expireDate)
{
    m_expireDate = expireDate;
}
