// The condition-order form's price and quantity inputs: typing and stepping, the tip against a
// field (tick multiple, reference price, estimated profit or loss), the maximum query after a
// quiet time, the quantity presets (the pop-up of the quantity lock, the fill from a chosen preset
// row) and the default quantity taken from the side's maximum and the locked row.
#include "trade/condorder/QVStockCondOrderVC.h"

#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/session/UserModel.h"
#include "trade/condorder/QVGridCondOrderVC.h"
#include "trade/confirm/QVGridCondPopVC.h"
#include "trade/model/condorder/CondOrderCodes.h"
#include "trade/model/condorder/CondOrderInputRules.h"
#include "models/trade/rules/QVDealCommon.h"
#include "trade/quantity/QVDealNumLockPopVC.h"
#include "trade/quantity/QVMaxCanBuySellView.h"
#include "trade/ticket/QVTicketServices.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

#include <cmath>

namespace {

// Preset pop-up sizes in pixels: 202 high for a margin form, 175 otherwise. openQuantityPresets
// picks the height by isMargin on each opening, but raises either size by the taller 202 when the
// screen has no room below the row.
constexpr int kNumPopWidth = 260;
constexpr int kNumPopMarginHeight = 202;
constexpr int kNumPopPlainHeight = 175;

using InputField = CondOrderInputRules::Field;

} // namespace

// ---------------------------------------------------------------- typing and stepping

void QVStockCondOrderVC::controlTextFiledDidChange(QVOrderTextFiledVC* field)
{
    // Set around writes that must not count as typing. Without it, putting a trimmed or stepped
    // text back would run this handler again from inside itself.
    if (m_settingFields)
        return;
    CondOrderForm& f = *m_form;
    if (field == m_codeField) {
        codeTextChanged();
        return;
    }
    // For order type 5 the cost field holds the code of the tracked security, not a price, so it
    // must leave before the decimal trimming and the form sync below.
    if (field == m_costField && f.orderType == 5) {
        // Another tracked security is being typed: the chosen one is forgotten.
        f.assCondStockItem = QVStockItem();
        if (field->stringValue().isEmpty() && !m_associated.isEmpty()) {
            m_resultArr.clear();
            // A code that the data centre can't resolve is skipped, so the list can be shorter
            // than m_associated.
            for (const QString& code : m_associated)
                if (auto m = QVDataCenter::shareInstance().getStockWithStockCode(code))
                    m_resultArr.append(m);
            popSearchWindow(field);
        } else {
            m_searchIndex = -1;
            accordInputContentSearchCodeList(field, false);
        }
        return;
    }
    const bool firstPrice = field == m_entrPri1Field;
    // A US option's price keeps the decimals of its tick at that price.
    const InputField which = field == m_costField       ? InputField::Cost
                             : field == m_proPriField   ? InputField::Trigger
                             : field == m_lossPriField  ? InputField::Loss
                             : field == m_entrPri2Field ? InputField::Price2
                             : firstPrice               ? InputField::Price1
                                                        : InputField::Quantity;
    // A field that matches none of the price inputs counts as the quantity and keeps its text
    // untrimmed.
    if (which != InputField::Quantity) {
        const QString typed = field->stringValue();
        const QString cut = CondOrderInputRules::cutToTickDecimals(f, which, typed, field->needPercent());
        if (cut != typed) {
            m_settingFields = true;
            field->setStringValue(cut);
            m_settingFields = false;
        }
    }
    // Typing in the first order price also marks the quantity as edited, the same as typing in the
    // quantity itself. The second price doesn't.
    if (firstPrice || field == m_entrNumField)
        f.hasEditNumTxt = true;
    // Everything below reads m_form rather than the fields, so the sync has to come first; before
    // it, the amount and the tips would be worked out from the previous text.
    syncFormFromFields();
    // Type 2 starts no maximum query from here, and neither does a form without a chosen security.
    // Typing queries for buy and sell alike, while a step in dealTextFiledMinAddAction queries for
    // a buy only.
    if (firstPrice && f.orderType != 2 && !f.stockItem.securityCode().isEmpty())
        fireReqBiggestSellOrBuy();
    if (field == m_proPriField || field == m_lossPriField)
        stopProLossAddMinAction(field);
    showEntryResults(field);
}

// Reads m_form for all its results, so callers must have run syncFormFromFields with the new text
// in place, as both typing and stepping do.
void QVStockCondOrderVC::showEntryResults(QVOrderTextFiledVC* field)
{
    // What an entry changes besides its field: the amount, the initial margin, the order price's
    // tick check and its tip.
    m_orderAmount->setText(orderAmountText());
    m_spOrderAmount->setText(CondOrderInputRules::initialMarginResult(*m_form));
    if (field == m_entrPri1Field || field == m_entrPri2Field)
        putInPriceCheckoutSpread(field);
    popPriceResult(field);
}

// Changes the label only. The tracked security itself is cleared in controlTextFiledDidChange when
// the text changes.
void QVStockCondOrderVC::deleteBackward(QVOrderTextFiledVC* field)
{
    // Editing the tracked security's code: its name goes until another one is chosen.
    if (field == m_costField && m_form->orderType == 5)
        m_trackTxt->setText(QVLocalizedString("股票名称"));
}

// One step of a field's value. The button code is read differently by kind of field: 3 makes the
// flag true for stepQuantity, 1 makes it true for stepPrice, and any other code gives false.
void QVStockCondOrderVC::dealTextFiledMinAddAction(QVOrderTextFiledVC* field, int code)
{
    CondOrderForm& f = *m_form;
    syncFormFromFields();
    std::optional<QString> next;
    const bool quantity = field == m_entrNumField;
    if (quantity) {
        next = CondOrderInputRules::stepQuantity(f, field->stringValue(), code == 3);
    } else {
        const InputField which = field == m_costField       ? InputField::Cost
                                 : field == m_proPriField   ? InputField::Trigger
                                 : field == m_lossPriField  ? InputField::Loss
                                 : field == m_entrPri2Field ? InputField::Price2
                                                            : InputField::Price1;
        next = CondOrderInputRules::stepPrice(f, which, field->stringValue(), code == 1);
    }
    // No value means no step: the field, the tips and the edited mark stay as they were.
    if (!next)
        return;
    const bool firstPrice = field == m_entrPri1Field;
    // The guard keeps controlTextFiledDidChange out, so what it would have done for typed text
    // (edited mark, sync, tips, query) is done by hand below.
    m_settingFields = true;
    field->setStringValue(*next);
    m_settingFields = false;
    // A stepped quantity or order price is the user's: no maximum answer overwrites the quantity.
    if (quantity || firstPrice)
        f.hasEditNumTxt = true;
    // A second sync: the one at the top took the text from before the step, and the results below
    // need the stepped one.
    syncFormFromFields();
    // Must run before showEntryResults. For type 2 it closes the tip when an order price was
    // stepped; in the reverse order it would close the tick tip that showEntryResults had just
    // opened.
    stopProLossAddMinAction(field);
    showEntryResults(field);
    if (firstPrice && f.isBuy && f.orderType != 2 && !f.stockItem.securityCode().isEmpty())
        fireReqBiggestSellOrBuy();
}

// Handles typing in the code field. Shortening the text gives up the chosen security, while longer
// text or a replacement of equal length leaves it; the search runs in each case.
void QVStockCondOrderVC::codeTextChanged()
{
    CondOrderForm& f = *m_form;
    const QString text = m_codeField->stringValue();
    // The text before this change: the history kept by the field's change signal, whichever of
    // the two signals came first.
    const QString before = m_codeTextNow == text ? m_oldCodeStr : m_codeTextNow;
    m_searchIndex = -1;
    // Example: "700" cut to "70". If the change signal came first, m_codeTextNow is already "70"
    // and m_oldCodeStr gives "700"; otherwise m_codeTextNow still holds "700". Both ways before
    // has 3 characters against 2, and the security is dropped.
    if (text.size() < before.size() && !f.stockItem.securityCode().isEmpty())
        dropChosenSecurity();
    if (text.isEmpty())
        setInputFieldEnabled();
    m_oldCodeStr = before;
    // Storing the text here makes the textChanged handler return early if its signal comes second,
    // so the history doesn't advance twice for one change.
    m_codeTextNow = text;
    accordInputContentSearchCodeList(m_codeField, false);
}

// Takes the form back to having no security: the item, the values derived from it, its labels, the
// maxima and any waiting query go together, so nothing of the old security stays beside a new
// code.
void QVStockCondOrderVC::dropChosenSecurity()
{
    CondOrderForm& f = *m_form;
    // Takes no argument, so it runs while the form still holds the old security; one line later
    // that item is empty.
    reqUnorderStock();
    f.stockItem = QVStockItem();
    f.assCondStockItem = QVStockItem();
    m_time->stockItem = f.stockItem;
    f.lotSize = 0;
    f.isSupportT1 = false;
    f.currentAmount.clear();
    m_costPrice.clear();
    m_codeName->setText(QVLocalizedString("股票名称"));
    hiddenGrayOrAfBfIcon();
    setGreyOrderCondAndAfbfCond();
    clearScreenDate();
    CondOrderInputRules::forgetMaxima(f);
    if (m_maxPanel)
        m_maxPanel->initScreenData();
    // Stops a query still in its quiet time, which would otherwise go out for a form with no
    // security.
    m_maxTimer.stop();
    // Unguarded, clearing the cost field under order type 5 would count as typing an empty code
    // and could open the list of associated securities. The guard also skips the sync, so
    // costPriText is cleared separately below.
    m_settingFields = true;
    m_costField->setStringValue(QString());
    m_settingFields = false;
    f.costPriText.clear();
    if (f.orderType == 6)
        resetGridForm();
    layoutRows();
}

void QVStockCondOrderVC::fireReqBiggestSellOrBuy()
{
    // One query 0.5 s after the last keystroke or step: a new trigger moves the pending one.
    maxCanBuySellView();
    m_maxTimer.start();
}

// ---------------------------------------------------------------- the input tip

void QVStockCondOrderVC::buildInputTip()
{
    // Needs m_codeField to exist already, since the text history below starts from its content and
    // connects to its line edit.
    m_txtPopVC = new QVGridCondPopVC(false, this);
    m_txtPopVC->setObjectName(QStringLiteral("txtPopVC"));
    m_txtPopVC->setDrawsBorder(true);
    // The tip lies over a neighbouring row; clicks there reach that row.
    m_txtPopVC->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_txtPopVC->hide();
    m_codeTextNow = m_codeField->stringValue();
    // QLineEdit emits textChanged for text set by code as well as typed text, so the history also
    // follows writes for which controlTextFiledDidChange returns early.
    connect(m_codeField->field(), &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text == m_codeTextNow)
            return;
        m_oldCodeStr = m_codeTextNow;
        m_codeTextNow = text;
    });
}

// Also answers before buildInputTip has run, when there is no tip widget yet.
bool QVStockCondOrderVC::inputTipShown() const
{
    return m_txtPopVC && m_txtPopVC->isVisible();
}

QString QVStockCondOrderVC::inputTipText() const
{
    return inputTipShown() ? m_txtPopVC->showInfo() : QString();
}

// Places the tip one pixel above or below the field, inside the form. The text may use the form's
// width less 16, but no less than 60.
void QVStockCondOrderVC::showInputTip(QVOrderTextFiledVC* field, const QString& text, bool above)
{
    if (!m_txtPopVC || !field)
        return;
    const QSizeF size = m_txtPopVC->getCurrentShowInfoWithSize(text, std::max(60, width() - 16));
    const int w = int(std::ceil(size.width()));
    const int h = int(std::ceil(size.height()));
    const QRect g = field->geometry();
    // Keeps 4 pixels free at both sides: in a form 300 wide, a tip of 120 for a field at x 200
    // lands at 176. The inner max keeps the upper bound from falling below 4, since std::clamp
    // needs ordered bounds.
    const int x = std::clamp(g.x(), 4, std::max(4, width() - w - 4));
    // QRect::bottom() is y + height - 1, so + 2 leaves one free pixel below. Above, a field at y
    // 100 and a tip 20 high give 79, and the tip ends at 98.
    const int y = above ? g.y() - h - 1 : g.bottom() + 2;
    m_txtPopVC->setGeometry(x, std::max(0, y), w, h);
    m_tipField = field;
    m_txtPopVC->show();
    m_txtPopVC->raise();
}

void QVStockCondOrderVC::closeInputTip()
{
    if (m_txtPopVC)
        m_txtPopVC->hide();
    m_tipField = nullptr;
}

// Shows the tick tip above the field, while the trigger tips go below. A valid price closes the
// tip only if it belongs to this field or to none, so another field's tip survives.
void QVStockCondOrderVC::putInPriceCheckoutSpread(QVOrderTextFiledVC* field)
{
    if (const std::optional<QString> tip = CondOrderInputRules::putInPriceCheckoutSpread(*m_form, field->stringValue()))
        showInputTip(field, *tip, true);
    else if (m_tipField == field || !m_tipField)
        closeInputTip();
}

void QVStockCondOrderVC::popPriceResult(QVOrderTextFiledVC* field)
{
    if ((m_form->orderType != 3 && m_form->orderType != 4) || field != m_proPriField)
        return;
    // The tracked extreme is the number the label shows (its placeholder text reads 0).
    CondOrderForm f = *m_form;
    // Set on the copy, so the label's text reaches the calculation without changing trackTxt in
    // the live form.
    f.trackTxt = m_trackTxt->text();
    if (const std::optional<QString> tip = CondOrderInputRules::popPriceResult(f, InputField::Trigger))
        showInputTip(field, *tip, false);
    else
        closeInputTip();
}

// Acts for order type 2 only. There, any field other than the two triggers closes the tip,
// whichever field it was shown for.
void QVStockCondOrderVC::stopProLossAddMinAction(QVOrderTextFiledVC* field)
{
    CondOrderForm& f = *m_form;
    if (f.orderType != 2)
        return;
    if (field != m_proPriField && field != m_lossPriField) {
        closeInputTip();
        return;
    }
    CondOrderInputRules::stopProfitLossTriggers(f);
    const std::optional<QString> tip = CondOrderInputRules::stopProLossAddMinAction(
        f, field == m_proPriField ? InputField::Trigger : InputField::Loss,
        QVClientConfig::shareClientConfig().befAfterMarketType(),
        UserModel::currentUser().marketPermission().displayUSMarket);
    if (tip)
        showInputTip(field, *tip, false);
    else
        closeInputTip();
}

// Closes a foreign tip first, then syncs, then lets the new field open its own, so that focusing a
// trigger shows its result before anything is typed.
void QVStockCondOrderVC::inputFieldFocused(QVOrderTextFiledVC* field)
{
    // The tip belongs to the field it was shown for: focusing another one closes it.
    if (m_tipField && m_tipField != field)
        closeInputTip();
    syncFormFromFields();
    popPriceResult(field);
    if (m_form->orderType == 2 && (field == m_proPriField || field == m_lossPriField))
        stopProLossAddMinAction(field);
}

// Creates the pop-up's content on first use and keeps it for later openings. The fill callback
// holds a QPointer, so a call after the form is gone does nothing.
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

// Hands the current side, maxima, lot size and stored presets to the pop-up on every opening,
// because the same content object is reused and would otherwise show the previous state.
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
    // The window is created once, but isMargin can differ between openings, so its size is set
    // again each time.
    m_dealNumPopWc->resize(size);
    // Under the quantity row, right-aligned with it; raised when it would leave the screen.
    QWidget* row = m_entrNumField;
    QPoint at = row->mapToGlobal(QPoint(row->width() - size.width(), row->height()));
    const QScreen* screen = row->screen() ? row->screen() : QGuiApplication::primaryScreen();
    // Example for a margin form: with the row's lower edge at 900 and the screen's bottom at 1079,
    // 900 + 202 exceeds it and the pop-up moves to 698. Its lower edge then meets the row's lower
    // edge.
    if (screen && at.y() + size.height() > screen->availableGeometry().bottom())
        at.ry() -= kNumPopMarginHeight;
    m_dealNumPopWc->setFrameTopLeftPoint(at);
    m_dealNumPopWc->popUpWindow();
}

// Fills the quantity from a clicked preset row. A buy takes the margin or the plain maximum, a
// sell ignores the margin flag. With no known maximum it returns early and the pop-up stays open.
void QVStockCondOrderVC::dealNumLockFill(bool margin, bool buy, int position)
{
    CondOrderForm& f = *m_form;
    const QString value = buy ? (margin ? f.maxBuyNum : f.buyNum) : f.maxSellNum;
    if (value.isEmpty())
        return;
    syncFormFromFields();
    const bool edited = f.hasEditNumTxt;
    // Lowered only for this fill, so the rule sees a quantity not marked as edited when the user
    // picks a row. The old value is restored afterwards, whatever the write to the field set
    // meanwhile.
    f.hasEditNumTxt = false;
    const QStringList styles =
        QVDealCommon::preferenceNumValue(int(f.tradeType), true).value(QStringLiteral("data")).toStringList();
    // The clicked position goes in one higher, so the first row (0) is passed as 1; fillEntrNumber
    // passes the stored selectRow unchanged.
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

// Default fill from the stored row. Unlike dealNumLockFill it leaves hasEditNumTxt as it is, so
// the rule sees whether the user has edited. Without a result the quantity stays, but the fields'
// enabled state is still refreshed.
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

// The field alone decides: the quantity's lock opens the presets, a lock on either order price
// goes to stockDealTypeChange, and other fields do nothing.
void QVStockCondOrderVC::lockClickActionCallBack(QVOrderTextFiledVC* field, int kind)
{
    Q_UNUSED(kind);
    if (field == m_entrNumField)
        openQuantityPresets();
    else if (field == m_entrPri1Field || field == m_entrPri2Field)
        stockDealTypeChange(field);
}
