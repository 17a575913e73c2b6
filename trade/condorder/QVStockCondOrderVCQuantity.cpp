// The condition-order form's quantity presets: the pop-up of the quantity lock, the fill from a
// chosen preset row, and the default quantity taken from the side's maximum and the locked row.
#include "trade/condorder/QVStockCondOrderVC.h"

#include "trade/model/condorder/CondOrderInputRules.h"
#include "trade/model/rules/QVDealCommon.h"
#include "trade/quantity/QVDealNumLockPopVC.h"
#include "trade/ticket/QVTicketServices.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace {

constexpr int kNumPopWidth = 260;
constexpr int kNumPopMarginHeight = 202;
constexpr int kNumPopPlainHeight = 175;

} // namespace

QVDealNumLockPopVC* QVStockCondOrderVC::dealNumLockVC()
{
    if (!m_dealNumLockVC) {
        m_dealNumLockVC = new QVDealNumLockPopVC(this);
        m_dealNumLockVC->setObjectName(QStringLiteral("dealNumLockVC"));
        m_dealNumLockVC->hide();
        QPointer<QVStockCondOrderVC> self(this);
        m_dealNumLockVC->setNumLockBlock([self](bool margin, bool buy, int position) {
            if (self)
                self->dealNumLockFill(margin, buy, position);
        });
        m_dealNumLockVC->setSettingsHook([](const QVariantMap& info) {
            if (const auto& open = QVTicketServices::current().showTradeNumLockSet)
                open(info);
        });
    }
    return m_dealNumLockVC;
}

void QVStockCondOrderVC::openQuantityPresets()
{
    syncFormFromFields();
    const CondOrderForm& f = *m_form;
    QVDealNumLockPopVC* pop = dealNumLockVC();
    const QSize size(kNumPopWidth, f.isMargin ? kNumPopMarginHeight : kNumPopPlainHeight);
    pop->setIsShortDeal(false);
    pop->setTradeType(int(f.tradeType < 0 ? 0 : f.tradeType));
    pop->setIsBuy(f.isBuy);
    // Only known maxima go in: an empty text is no figure.
    pop->setQueryCanBuy(f.buyNum);
    pop->setMarginCanBuy(f.maxBuyNum);
    pop->setQueryCanSell(f.maxSellNum);
    pop->setStepPrice(f.lotSize);
    pop->setShowDataDict(QVDealCommon::preferenceNumValue(int(f.tradeType), true));
    if (!m_dealNumPopWc) {
        m_dealNumPopWc = new QVPopWindow(QRect(QPoint(), size), window());
        m_dealNumPopWc->setObjectName(QStringLiteral("dealNumPopWc"));
        m_dealNumPopWc->setNeedCornerRadius(true);
        m_dealNumPopWc->setContentView(pop);
    }
    m_dealNumPopWc->resize(size);
    // Under the quantity row, right-aligned with it; raised when it would leave the screen.
    QWidget* row = m_entrNumField;
    QPoint at = row->mapToGlobal(QPoint(row->width() - size.width(), row->height()));
    const QScreen* screen = row->screen() ? row->screen() : QGuiApplication::primaryScreen();
    if (screen && at.y() + size.height() > screen->availableGeometry().bottom())
        at.ry() -= kNumPopMarginHeight;
    m_dealNumPopWc->setFrameTopLeftPoint(at);
    m_dealNumPopWc->popUpWindow();
}

void QVStockCondOrderVC::dealNumLockFill(bool margin, bool buy, int position)
{
    CondOrderForm& f = *m_form;
    const QString value = buy ? (margin ? f.maxBuyNum : f.buyNum) : f.maxSellNum;
    if (value.isEmpty())
        return;
    syncFormFromFields();
    const bool edited = f.hasEditNumTxt;
    f.hasEditNumTxt = false;
    const QStringList styles =
        QVDealCommon::preferenceNumValue(int(f.tradeType), true).value(QStringLiteral("data")).toStringList();
    if (const std::optional<QString> text = CondOrderInputRules::fillTradeNumberStyle(f, value, position + 1, styles)) {
        m_entrNumField->setStringValue(*text);
        syncFormFromFields();
        m_orderAmount->setText(orderAmountText());
        m_spOrderAmount->setText(CondOrderInputRules::initialMarginResult(f));
    }
    f.hasEditNumTxt = edited;
    if (m_dealNumPopWc)
        m_dealNumPopWc->popDownWindow();
}

void QVStockCondOrderVC::fillEntrNumber()
{
    syncFormFromFields();
    CondOrderForm& f = *m_form;
    const QVariantMap prefs = QVDealCommon::preferenceNumValue(int(f.tradeType), true);
    const int row = prefs.value(QStringLiteral("selectRow")).toInt();
    const QStringList styles = prefs.value(QStringLiteral("data")).toStringList();
    if (const std::optional<QString> text =
            CondOrderInputRules::fillTradeNumberStyle(f, CondOrderInputRules::fillBase(f), row, styles)) {
        m_entrNumField->setStringValue(*text);
        syncFormFromFields();
        m_orderAmount->setText(orderAmountText());
        m_spOrderAmount->setText(CondOrderInputRules::initialMarginResult(f));
    }
    setInputFieldEnabled();
}

void QVStockCondOrderVC::lockClickActionCallBack(QVOrderTextFiledVC* field, int kind)
{
    Q_UNUSED(kind);
    if (field == m_entrNumField)
        openQuantityPresets();
    else if (field == m_entrPri1Field || field == m_entrPri2Field)
        stockDealTypeChange(field);
}
