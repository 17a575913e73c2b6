/*
 * Keeps one row's model, pushes and painted texts in step with the security last given to
 * refreshWithStock(). That call swaps in the model and requests the basic quote; the answer is
 * parsed into the same model and, while the box is visible, leads to the push subscription. Pushes
 * write into that model too, so a redraw, immediate or delayed, reads the newest values.
 * updateStockInfo() turns the model into texts, and dynamicLayoutUI() measures them into the
 * rectangles that painting and clicking use. m_orderedItem is set exactly while a subscription is
 * held, and the show, hide and refresh paths decide by it.
 */
#include "quote/related/QVStockRelatedStockVC.h"

#include "models/chart/ChartVIewDataRequestHandel.h"
#include "models/chart/KLineCommon.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/basic_data.pb.h"
#include "proto/push.pb.h"
#include "quote/related/RelatedPaint.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVTipsButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace {

const QString kRelatedStockTopic = QStringLiteral("11");

// Adding and removing the push observer must use the same name, so both take it from here.
QString relatedStockPushName()
{
    return QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, 0);
}

constexpr double kRelatedLeft = 10;
constexpr double kRelatedGap = 6;
constexpr double kRelatedHelpSize = 20;
// The least size a row's texts step down to before its name is cut.
constexpr int kLeastRowPixels = 10;

} // namespace

using namespace qv::RelatedInfoRules;

// Only the settlement index gets a help button, so m_tipsButton stays null for the other kinds and
// must be tested before use.
QVStockRelatedStockVC::QVStockRelatedStockVC(quint64 type, QWidget* parent) : QWidget(parent), m_type(type)
{
    setObjectName(QStringLiteral("QVStockRelatedStockVC"));
    m_delayModel.setDate(DelayTimeModel::distantPast());
    if (m_type == SettlementIndex) {
        m_tipsButton = new QVTipsButton(QRect(0, 0, int(kRelatedHelpSize), int(kRelatedHelpSize)),
                                        QStringLiteral("QVStock_help"), QString(), QSizeF(20, 20), this);
        m_tipsButton->setObjectName(QStringLiteral("tipsButton"));
        m_tipsButton->setClickBlock([this](QVTipsButton*) { openHelp(); });
        configHelpTip();
    }
    qv::followTheme(this);
}

// The notify centre holds lambdas that capture this box, so its observers must go before the
// object does. Unsubscribing comes first because it still needs m_orderedItem to name the
// security.
QVStockRelatedStockVC::~QVStockRelatedStockVC()
{
    m_delayModel.cancelDelayAction();
    unSubscribeStockInfo();
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

// The returned pointer owns the box even when a parent is given. As a Qt parent deletes its
// children too, the caller must release the pointer or destroy the box before the parent goes.
std::unique_ptr<QVStockRelatedStockVC> QVStockRelatedStockVC::relatedStockVcWithType(quint64 type, QWidget* parent)
{
    return std::make_unique<QVStockRelatedStockVC>(type, parent);
}

// Made on first use and parented to the box, so it goes with it. Setting the delegate here is what
// routes quote answers to chartDataHandlerDidRecvStockDetailReqId().
ChartVIewDataRequestHandel& QVStockRelatedStockVC::reqHandle()
{
    if (!m_reqHandle) {
        m_reqHandle = new ChartVIewDataRequestHandel(this);
        m_reqHandle->setDelegate(this);
    }
    return *m_reqHandle;
}

void QVStockRelatedStockVC::setHideTypeLbl(bool hide)
{
    m_hideTypeLbl = hide;
    dynamicLayoutUI();
    update();
}

bool QVStockRelatedStockVC::helpShown() const
{
    return m_type == SettlementIndex;
}

// Sameness is judged by the security code alone. A new code replaces the model and redraws at
// once, before any quote is asked; the same code goes straight to the choice between pushes and
// polling.
void QVStockRelatedStockVC::refreshWithStock(const QVStockItem& stock, bool isAutoRefresh)
{
    const QVStockItem item = QVStockItem::itemWithCode(stock.securityCode(), stock.name(), stock.dataType());
    const bool same = m_stockItem && m_stockItem->securityCode() == item.securityCode();
    if (!same) {
        m_stockEntity = QVDataCenter::shareInstance().getStockWithStockCode(item.securityCode(), item.dataType());
        m_stockItem = item;
        m_marketType = item.marketType();
        m_stockType = item.stockType();
        // A pending redraw of the previous security's quote goes with it.
        m_delayModel.cancelDelayAction();
        configHelpTip();
        updateStockInfo();
    }
    if (KLineCommon::supportHQPush(*m_stockItem)) {
        // With the subscription in place pushes keep the row current, so the owner's periodic
        // refresh costs no request. Without one, a new request is made and its answer subscribes.
        if (same && m_orderedItem)
            return;
        // m_orderedItem may still name the previous security here, and its pushes must stop before
        // the new quote is asked.
        unSubscribeStockInfo();
        reqBaseStockInfo();
        return;
    }
    unSubscribeStockInfo();
    // An automatic refresh of the same security is skipped where polling is not supported. A new
    // security, or a refresh that is not automatic, still asks.
    if (same && isAutoRefresh && !KLineCommon::supportAutoRefresh(*m_stockItem))
        return;
    reqBaseStockInfo();
}

void QVStockRelatedStockVC::reqBaseStockInfo()
{
    if (m_stockItem && QVStockItem::isEffective(&*m_stockItem))
        reqHandle().reqBaseStockInfo(m_stockItem->securityCode(), m_stockItem->dataType());
}

// Takes the basic quote and moves the box on to pushes. The order matters: the model is filled
// before the texts are made from it.
void QVStockRelatedStockVC::chartDataHandlerDidRecvStockDetailReqId(ChartVIewDataRequestHandel*,
                                                                     const HqBasicDataVo& record, const QString&)
{
    // An answer for the security shown before can arrive after a switch; its values must not land
    // in the new model.
    if (!m_stockEntity || QString::fromStdString(record.securitycode()) != m_stockEntity->securityCode())
        return;
    KLineCommon::parseStockInfo(KLineCommon::basicDataDictionary(record), m_stockEntity.get());
    m_delayModel.setEntityModel(m_stockEntity);
    // The push interval is measured from this stamp, so a push that follows the answer closely is
    // delayed like one that follows another push.
    m_delayModel.setDate(m_delayModel.now());
    KLineCommon::adjustStockInfoEntity(m_stockEntity.get());
    // A box out of sight (its page away, its row folded or dropped from the chain) takes no pushes
    // for it: it asks again, and subscribes, when it comes into view.
    if (isVisible())
        reqOrderStockInfo();
    else
        m_subscribeWhenShown = true;
    updateStockInfo();
}

// Subscribes the model's security unless it is already the one ordered, so repeated quote answers
// do not subscribe again.
void QVStockRelatedStockVC::reqOrderStockInfo()
{
    if (!m_stockEntity || m_stockEntity->securityCode().isEmpty())
        return;
    // Cleared before the check below, because an existing subscription also settles what the flag
    // was waiting for.
    m_subscribeWhenShown = false;
    if (m_orderedItem && m_orderedItem->securityCode() == m_stockEntity->securityCode())
        return;
    // Drops the earlier security's subscription and its push observer, so that only one of each is
    // held.
    unSubscribeStockInfo();
    m_orderedItem = QVStockItem::itemWithCode(m_stockEntity->securityCode(), m_stockEntity->name(),
                                              m_stockEntity->dataType());
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { pushCallback(n); }, relatedStockPushName());
    QVSocketManager::shareSocketManager().subscribePbPushWithSocketType(
        0, kRelatedStockTopic,
        QVariantList{QVariant(QVariantList{m_orderedItem->securityCode(), m_orderedItem->dataType()})},
        CommonTools::generalRequestID(this), this);
}

// Does nothing when no subscription is held, so callers need not check first.
void QVStockRelatedStockVC::unSubscribeStockInfo()
{
    if (!m_orderedItem)
        return;
    // The item is copied because the cancel request must name the same code and data type that
    // were subscribed, while the member is cleared before the calls below.
    const QVStockItem ordered = *m_orderedItem;
    m_orderedItem.reset();
    QVSocketNotifyCenter::defaultCenter().removeObserver(this, relatedStockPushName());
    QVSocketManager::shareSocketManager().cancelPbSubscribeWithSocketType(
        0, kRelatedStockTopic, QVariantList{QVariant(QVariantList{ordered.securityCode(), ordered.dataType()})},
        CommonTools::generalRequestID(this), this);
}

// A push is parsed into the model at once and only the redraw is held back. With an interval of
// 0.3 s, a push 0.1 s after the last stamp redraws 0.2 s later, with whatever later pushes have
// written by then.
void QVStockRelatedStockVC::pushCallback(const QVNotification& notification)
{
    const QVPBAnyPtr any = QVSocketNotifyCenter::payloadOf(notification);
    StatisticsNotify push;
    // The observer is registered by push name, not by security, so pushes for other codes have to
    // be filtered out here.
    if (!m_stockEntity || !any || !any->UnpackTo(&push) || !m_orderedItem
        || QString::fromStdString(push.stockcode()) != m_orderedItem->securityCode())
        return;
    KLineCommon::parsePushStockInfo(push, m_stockEntity.get());
    const double interval = std::max(QVClientConfig::shareClientConfig().pushFrequencyNum(), kPushFloor);
    const double elapsed = double(m_delayModel.date().msecsTo(m_delayModel.now())) / 1000.0;
    if (elapsed >= interval) {
        // This redraw already shows the newest values, so a pending one would only repeat it.
        m_delayModel.cancelDelayAction();
        updateStockInfo();
        m_delayModel.setDate(m_delayModel.now());
        return;
    }
    // The delayed block can outlive the box; the guarded pointer then reads null and the redraw is
    // dropped.
    QPointer<QVStockRelatedStockVC> self(this);
    m_delayModel.setBackBlock([self](const std::shared_ptr<void>&) {
        if (self)
            self->updateStockInfo();
    });
    // The delayed redraw stamps the model's date itself, which is what the next push measures.
    m_delayModel.beginDelayAction(interval - elapsed);
}

// A change of the market's open type asks the basic quote again, but only while a subscription is
// held. The answer finds the same security ordered and leaves the subscription as it is.
void QVStockRelatedStockVC::fetchPushBaseStockInfo(const QVNotification& notification)
{
    const int openType = QVSocketNotifyCenter::objectOf(notification).toInt();
    if (CommonTools::shouldReloadDataWithMarketTypeStockTypeOpenType(int(m_marketType), int(m_stockType), openType)
        && m_orderedItem && KLineCommon::supportHQPush(*m_orderedItem))
        reqBaseStockInfo();
}

// The texts must be made before the layout, which measures them. The price block is called on each
// redraw, whether or not the price differs from the last one.
void QVStockRelatedStockVC::updateStockInfo()
{
    if (!m_stockEntity)
        return;
    ++m_redrawCount;
    m_texts = relatedStockTexts(*m_stockEntity, m_type, m_marketType, m_stockType);
    if (m_priceChanged)
        m_priceChanged(m_texts.price);
    dynamicLayoutUI();
    update();
}

void QVStockRelatedStockVC::dynamicLayoutUI()
{
    // Before the box has been given a height, the fixed row height stands in so that the
    // rectangles are usable.
    const double h = height() > 0 ? height() : kRowHeight;
    const double roleWidth = m_hideTypeLbl || m_texts.role.isEmpty() ? 0 : qv::related::textWidth(m_texts.role, 12);
    const double roleMaxX = kRelatedLeft + roleWidth;
    // Centred vertically: in a row 22 high the 20-point button starts at y = 1.
    m_helpRect = helpShown() ? QRectF(roleMaxX, (h - kRelatedHelpSize) / 2, kRelatedHelpSize, kRelatedHelpSize)
                             : QRectF();
    // With the button, the name starts 22 after the role label: 20 for the button and 2 of space.
    const double leading = helpShown() ? 22 : 3;
    const double nameX = roleMaxX + leading;
    const double nameWidth = qv::related::textWidth(m_texts.name, 12);
    // The width of everything right of the name at a given font size. It must add up the same gaps
    // that paintEvent() walks through, or the figures would run past the edge.
    const auto trailingAt = [this](double points) {
        double t = kRelatedGap + std::ceil(qv::related::textWidth(m_texts.priceLine, points));
        if (m_texts.showsPremium)
            t += kRelatedGap + std::ceil(qv::related::textWidth(m_texts.premiumWord, points)) + 3
                + std::ceil(qv::related::textWidth(m_texts.premiumValue, points));
        return t;
    };
    m_fit = fitName(nameX, nameWidth, trailingAt(12), width(), false);
    // A name the row would cut reads whole at a smaller step of the row's font (a whole pixel at a
    // time, down to 10) where that holds it with the figures; only then is it cut.
    if (m_fit.width + 0.5 < nameWidth) {
        // The figures shrink with the name, so both are measured again at each step. Say the name
        // starts at 63 in a row 260 wide, which leaves the limit at 255. At 11, 92 + 105 ends at
        // 260 and fails; at 10, 84 + 96 ends at 243, so the name gets 84 at size 10.
        for (int step = 11; step >= kLeastRowPixels; --step) {
            const double whole = std::ceil(qv::related::textWidth(m_texts.name, step));
            if (nameX + whole + trailingAt(step) <= width() - 5) {
                m_fit = {whole, step};
                break;
            }
        }
    }
    // The figures and the premium are never cut: when the row is squeezed (the smaller font), the
    // name gives up what the figures still need, below its usual minimum if it must.
    const double room = width() - 5 - nameX - trailingAt(m_fit.fontSize);
    // In a row 200 wide with the name at 63 and figures of 110, the room is 200 - 5 - 63 - 110 =
    // 22, so a name fitted at 40 is cut to 22. Negative room gives a width of zero.
    if (m_fit.width > room)
        m_fit.width = std::max(0.0, room);
    m_nameRect = QRectF(nameX, 0, m_fit.width, h);
    if (m_tipsButton) {
        // Beside the role label, centred on the name's line.
        m_tipsButton->setGeometry(m_helpRect.toRect());
        m_tipsButton->setVisible(true);
    }
    const double shownWidth = m_fit.fontSize == 12 ? nameWidth : qv::related::textWidth(m_texts.name, m_fit.fontSize);
    // The full name is offered as a tooltip only when it is cut. The half-point tolerance keeps a
    // rounding difference from counting as a cut.
    setToolTip(m_fit.width + 0.5 < shownWidth ? m_texts.name : QString());
}

void QVStockRelatedStockVC::clickStockName()
{
    if (m_click && m_stockEntity)
        m_click(QVStockItem::itemWithCode(m_stockEntity->securityCode(), m_stockEntity->name(),
                                          m_stockEntity->dataType()));
}

void QVStockRelatedStockVC::openHelp()
{
    const auto item = QVClientConfig::shareClientConfig().urls().positionItem(kHelpPosition);
    if (item && !item->currentRedirectUrl().isEmpty())
        CommonToolsUI::openUrlOnSafari(item->currentRedirectUrl());
}

// Sets the tip's text and sizes its bubble: the text is measured at a width of 238, and 10 is
// added to the height. Called again for each new security, so a text that was not there at
// construction is picked up later.
void QVStockRelatedStockVC::configHelpTip()
{
    if (!m_tipsButton)
        return;
    // The explanation comes with the client configuration, which may arrive after the box.
    const auto item = QVClientConfig::shareClientConfig().urls().positionItem(kHelpPosition);
    const QString text = item ? item->currentContent() : QString();
    if (text == m_tipsButton->text() && !text.isEmpty())
        return;
    m_tipsButton->setText(text);
    const QSizeF size = CommonTools::getSizeWithStringSizeFontLineSpacing(text, QSizeF(238, 100000), 11, 3);
    m_tipsButton->setTipViewSize(QSizeF(238, size.height() + 10));
}

// Draws from left to right, each part starting where the previous one ended. The role label stays
// at 12 while the name and figures use the fitted size.
void QVStockRelatedStockVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
    const double h = height();
    const double fs = m_fit.fontSize;
    if (!m_hideTypeLbl && !m_texts.role.isEmpty())
        qv::related::drawText(p, QRectF(kRelatedLeft, 0, m_nameRect.left(), h), m_texts.role,
                              QStringLiteral("kTheme_t_main"), 12);
    qv::related::drawText(p, m_nameRect, m_texts.name, QStringLiteral("kTheme_t_link"), fs);
    double x = m_nameRect.right() + kRelatedGap;
    x += qv::related::drawText(p, QRectF(x, 0, std::max(0.0, width() - x), h), m_texts.priceLine, m_texts.priceColor,
                               fs);
    if (m_texts.showsPremium) {
        x += kRelatedGap;
        x += qv::related::drawText(p, QRectF(x, 0, std::max(0.0, width() - x), h), m_texts.premiumWord,
                                   QStringLiteral("kTheme_t_main"), fs)
            + 3;
        qv::related::drawText(p, QRectF(x, 0, std::max(0.0, width() - x), h), m_texts.premiumValue,
                              m_texts.premiumColor, fs);
    }
}

void QVStockRelatedStockVC::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // Only the name acts as a link, up to its fitted width; a left press elsewhere in the row does
    // nothing.
    if (m_nameRect.contains(event->position()))
        clickStockName();
}

void QVStockRelatedStockVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    dynamicLayoutUI();
}

void QVStockRelatedStockVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The open-type observer lives only while the box is visible; hideEvent() removes it by the
    // same name.
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { fetchPushBaseStockInfo(n); },
        QString::fromLatin1(KSMarketOpenTypeNotification));
    // A subscription kept while hidden gets a fresh quote; its answer keeps the subscription. A
    // quote answered while hidden is asked again: its answer subscribes now.
    if ((m_orderedItem && KLineCommon::supportHQPush(*m_orderedItem)) || m_subscribeWhenShown)
        reqBaseStockInfo();
}

void QVStockRelatedStockVC::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    QVSocketNotifyCenter::defaultCenter().removeObserver(this, QString::fromLatin1(KSMarketOpenTypeNotification));
    // For market type 0 and a user without Lv2 the subscription survives hiding, and its pushes go
    // on updating the model. Otherwise it is cancelled, and for a security with push support the
    // next refreshWithStock() asks the quote and subscribes again.
    if (!(m_marketType == 0 && !UserModel::currentUser().canReadLv2()))
        unSubscribeStockInfo();
}
