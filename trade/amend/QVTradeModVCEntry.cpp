// The amendment form's price and quantity entry: keystrokes, steppers, the price tips, the order
// amount and the change label.
#include "trade/amend/QVTradeModVC.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "trade/confirm/QVGridCondPopVC.h"
#include "trade/model/amend/QVTradeModRules.h"
#include "models/trade/rules/QVDealCommon.h"
#include "ui/controls/QVPopWindow.h"
#include "ui/controls/QVThemeColor.h"

#include <QLabel>
#include <QLineEdit>

using qv::AmendRules;

// Handles a text change in either entry field; another field is ignored. The rules object decides
// what the text becomes, and the field is rewritten only when that differs from what was typed. A
// price change then updates the tip, the order amount, the change label and the maximum-quantity
// query, in that order, while a quantity change updates only the amount.
void QVTradeModVC::controlTextDidChange(QLineEdit* field)
{
    if (field != m_priceTxt && field != m_numTxt)
        return;
    const QString text = field->text();
    const QString clean = QString(text).remove(u',');
    if (field == m_priceTxt) {
        const AmendRules::PriceEdit edit =
            AmendRules::typePrice(text, m_tradeType, dataType(), isUSOption(), m_tickSize, m_oldPriceLength);
        // A refused price puts back the last accepted text and returns early, so the tip, amount
        // and pending query still match the price shown.
        if (!edit.accepted) {
            m_priceTxt->setText(m_oldPrice);
            m_priceTxt->setFocus();
            return;
        }
        if (edit.text != text)
            m_priceTxt->setText(edit.text);
        // These two move together: the text is what a later refusal restores, and the decimal
        // count is passed to the next typePrice call.
        m_oldPrice = edit.text;
        m_oldPriceLength = edit.decimals;
        workOutPriceTips();
    } else {
        if (clean.size() >= 10) {
            m_numTxt->setText(AmendRules::typeQuantity(text));
            return;
        }
        const QString shown = AmendRules::typeQuantity(text);
        if (shown != text)
            m_numTxt->setText(shown);
    }
    refreshOrderAmountReloadData();
    if (field == m_priceTxt) {
        showChange(m_priceTxt->text());
        scheduleMaxQuery();
    }
}

void QVTradeModVC::priceOrNumAddSubAction(int tag)
{
    // With no code shown there is nothing to step. Tags run from 0 to 3, and the odd ones step up.
    if (m_codeTxt->text().isEmpty() || tag < 0 || tag > 3)
        return;
    if (tag <= 1) {
        const QString stepped = AmendRules::stepPrice(m_tradeType, isUSOption(), stockType(), m_spreadCode, m_tickSize,
                                                      m_priceTxt->text(), tag == 1);
        m_priceTxt->setText(stepped);
        m_oldPrice = stepped;
        // Counts the digits after the point, as typing would record them: "12.50" has size 5 and
        // its point at index 2, giving 2; "12" gives 0.
        m_oldPriceLength = int(stepped.contains(u'.') ? stepped.size() - stepped.indexOf(u'.') - 1 : 0);
        workOutPriceTips();
    } else {
        m_numTxt->setText(AmendRules::stepQuantity(m_tradeType, m_entrustType, m_tempStep, m_numTxt->text(), tag == 3));
    }
    refreshOrderAmountReloadData();
    scheduleMaxQuery();
    if (tag <= 1)
        showChange(m_priceTxt->text());
}

void QVTradeModVC::assignmentNumAction(const QString& title)
{
    m_numTxt->setText(QVDealCommon::thousandsFromString(QString::number(CommonTools::convertNumber(title)), false));
    refreshOrderAmountReloadData();
}

void QVTradeModVC::workOutPriceTips()
{
    AmendRules::PriceTipInputs in;
    in.tradeType = m_tradeType;
    in.typeCode = m_entrustType;
    in.lowerPrice = m_lowerPrice;
    in.upperPrice = m_upperPrice;
    in.tradingSession = m_tradingSession;
    in.bidType = m_bidType;
    in.spreadCode = m_spreadCode;
    in.stockType = stockType();
    in.isOption = isOption();
    in.tickSize = m_tickSize;
    showPriceTip(AmendRules::priceTip(m_priceTxt->text(), in));
}

// Takes the untranslated tip, keeps its translation in m_priceTip and shows it in the popover. An
// empty tip clears the stored text and closes an open popover.
void QVTradeModVC::showPriceTip(const QString& tip)
{
    m_priceTip = tip.isEmpty() ? QString() : QVLocalizedString(tip);
    if (m_priceTip.isEmpty()) {
        if (m_pricePop->isOpen())
            m_pricePop->popDownWindow();
        return;
    }
    const QSizeF size = m_pricePopContent->getCurrentShowInfoWithSize(m_priceTip);
    m_pricePop->resize(size.toSize());
    // Below the price row (its maximum-Y edge), starting at its left edge.
    const QRect row = rowRect(2);
    // QRect::bottom() is y + height - 1, so a row at y 100 and 30 high ends at 129 and the popover
    // starts at 131, leaving one pixel free.
    m_pricePop->setFrameTopLeftPoint(mapToGlobal(QPoint(row.x(), row.bottom() + 2)));
    // While the form is hidden the popover is sized and placed but not opened; m_priceTip still
    // holds the text.
    if (isVisible())
        m_pricePop->popUpWindow();
}

void QVTradeModVC::refreshOrderAmountReloadData()
{
    const QString text = AmendRules::amountText(m_numTxt->text(), m_priceTxt->text(), m_tradeType, dataType(),
                                                isUSOption(), m_tempStep, m_entrustType);
    // A result equal to kAmountTitle is the bare title with no amount, so it is replaced by its
    // translation.
    m_orderAmountTxt->setText(text == QString::fromUtf8(AmendRules::kAmountTitle) ? QVLocalizedString("订单金额") : text);
    // Tests the member directly, so a panel that does not exist yet is not created just to receive
    // a price.
    if (m_modOrderModel && m_modOrderModel->hasAdditionalOrder() == 1 && m_stopProLossVC)
        m_stopProLossVC->setCurrentPrice(m_priceTxt->text());
}

void QVTradeModVC::showChange(const QString& price)
{
    const std::optional<AmendRules::Change> c = AmendRules::change(price, m_yClose, m_entrustType);
    // Without a computable change the label keeps its previous text, sign and colour.
    if (!c)
        return;
    m_zdTxt->setText(c->text);
    fitRowTexts();
    m_changeSign = c->sign;
    QPalette p = m_zdTxt->palette();
    p.setColor(QPalette::WindowText,
               c->sign > 0 ? riseColor() : c->sign < 0 ? fallColor() : qv::skinColor(QStringLiteral("kTheme_main_stop")));
    m_zdTxt->setPalette(p);
}
