/*
 * Builds its key and value labels once, then only rewrites their texts and places. resetWithStock
 * starts the data path: a new code fills the rows from the security alone, a request goes out, and
 * futuresInfoCallBack hands a matching answer to reloadData. m_hasLoadedData decides whether a
 * later resetWithStock asks again. m_firstNoticeShown links reloadData with layoutUI, which skips
 * the hidden row. Keys, values and texts are matched by row index, so the three lists must keep
 * one order.
 */
#include "market/futures/QVFuturesInfoView.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/theme/QVSkinThemeManager.h"
#include "market/model/QVFuturesContractInfo.h"
#include "net/socket/QVOwnedAnswer.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/warrant_futures_quote.pb.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/windows/ModuleHeaderView.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPalette>

#include <cmath>

namespace fi = qv::futuresinfo;

namespace {

constexpr int kLeft = 10;
constexpr int kKeyWidth = 85;
constexpr int kGap = 4;
constexpr int kHoursKeyWidth = 60;

QFont labelFont(bool bold = false)
{
    QFont f = QApplication::font();
    qv::setFontPixels(f, 12);
    f.setBold(bold);
    return f;
}

QVLabel* tagLabel(const QString& text, Qt::Alignment alignment, const QString& colour, QWidget* parent)
{
    auto* l = new QVLabel(text, parent);
    l->setFont(labelFont());
    l->setAlignment(alignment | Qt::AlignVCenter);
    l->setTextColor(qv::ThemeColor::named(colour));
    // A starting size only; layoutUI sets the real place and width.
    l->setGeometry(0, 0, 100, QVFuturesInfoView::kRowHeight);
    return l;
}

// Chinese interfaces give the trading hours a narrower key and the whole width to the value.
bool chineseInterface()
{
    return QVClientConfig::shareClientConfig().localizedType() != 2;
}

} // namespace

QVFuturesInfoView::QVFuturesInfoView(QWidget* parent) : QVZView(parent)
{
    setObjectName(QStringLiteral("QVFuturesInfoView"));
    intUI();
}

QVFuturesInfoView::~QVFuturesInfoView()
{
    // The registered callback captures this, so the registration must not outlive the view.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

void QVFuturesInfoView::intUI()
{
    m_headerView = new ModuleHeaderView(this);
    m_lblTitle = new QVLabel(QVLocalizedString("期货合约资料"), m_headerView);
    m_lblTitle->setFont(labelFont(true));
    m_lblTitle->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_explain")));
    m_lblTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_tipsArr = fi::rowKeys();
    // m_stockItem is still empty here. Only the last text, the link's, is taken from these values;
    // the other rows start with the no-value mark.
    const QStringList values = fi::rowValues(m_stockItem, nullptr);
    for (int i = 0; i < fi::kRowCount; ++i) {
        QVLabel* key = tagLabel(m_tipsArr.at(i), Qt::AlignLeft, QStringLiteral("kTheme_t_explain"), this);
        key->setObjectName(QStringLiteral("futuresKey%1").arg(kKeyTagBase + i));
        QVLabel* value = tagLabel(QString::fromLatin1(fi::kNoValue), Qt::AlignRight, QStringLiteral("kTheme_t_main"), this);
        value->setObjectName(QStringLiteral("futuresValue%1").arg(kValueTagBase + i));
        value->setLineBreakMode(Qt::ElideRight);
        m_keys << key;
        m_values << value;
    }
    m_values.last()->setText(values.last());
    m_values.last()->addTarget(this, [this](QVLabel*) { jumpToExchangeSpecAction(); });
    exchangeSpecUI();
    // A new contract starts without its first notice day.
    m_keys.at(fi::kFirstNoticeRow)->hide();
    m_values.at(fi::kFirstNoticeRow)->hide();
    applySkin();
    qv::followTheme(this, [this] { applySkin(); });
    // Forced, so that the labels get their places whatever size the view has at this point.
    layoutUI(true);
}

void QVFuturesInfoView::applySkin()
{
    setDrawsBackground(true);
    setBackgroundColor(qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
    // The link's colour is read from the application palette as a fixed value, so it must be read
    // again when the theme changes.
    exchangeSpecUI();
    update();
}

void QVFuturesInfoView::exchangeSpecUI()
{
    QVLabel* link = m_values.isEmpty() ? nullptr : m_values.last();
    if (!link)
        return;
    QFont f = labelFont();
    f.setUnderline(true);
    link->setFont(f);
    link->setTextColor(QApplication::palette().color(QPalette::Active, QPalette::Highlight));
    link->setCursor(Qt::PointingHandCursor);
}

// A row outside the list gives nullptr, so a caller with an unchecked index has to test the
// result.
QVLabel* QVFuturesInfoView::keyLabel(int row) const
{
    return row >= 0 && row < m_keys.size() ? m_keys.at(row) : nullptr;
}

QVLabel* QVFuturesInfoView::valueLabel(int row) const
{
    return row >= 0 && row < m_values.size() ? m_values.at(row) : nullptr;
}

void QVFuturesInfoView::resizeEvent(QResizeEvent* event)
{
    QVZView::resizeEvent(event);
    layoutUI();
}

void QVFuturesInfoView::layoutUI(bool force)
{
    // An unchanged size needs no work, unless the set of visible rows has changed; reloadData
    // passes force for that case.
    if (!force && size() == m_currentSize)
        return;
    m_currentSize = size();
    const int W = width();
    m_headerView->setGeometry(0, 0, W, kHeaderHeight);
    m_lblTitle->setGeometry(kLeft, (kHeaderHeight - kRowHeight) / 2, 120, kRowHeight);
    m_lblTitle->adjustSize();
    m_lblTitle->move(kLeft, (kHeaderHeight - m_lblTitle->height()) / 2);
    const bool chinese = chineseInterface();
    // The keys' column holds its widest key whole ("Last Trading Day"), up to half the width.
    const QFontMetricsF metrics(labelFont());
    // Example in a view 300 wide: a widest key of 95.3 becomes 96 + 2 = 98, below the cap of 150,
    // so values start at 10 + 98 + 4 = 112 and are 300 - 10 - 112 = 178 wide.
    int keyWidth = kKeyWidth;
    for (int i = 0; i < fi::kRowCount; ++i)
        if (!(i == fi::kTradingHoursRow && chinese))
            keyWidth = qMax(keyWidth, int(std::ceil(metrics.horizontalAdvance(m_keys.at(i)->text()))) + 2);
    // The inner qMax keeps the cap from falling under the default: at a width of 160 half is 80,
    // yet the column stays 85.
    keyWidth = qMin(keyWidth, qMax(kKeyWidth, W / 2));
    int y = kHeaderHeight + 8;
    for (int i = 0; i < fi::kRowCount; ++i) {
        // Leaving before y advances closes the gap: the rows after the hidden one move up by one
        // kRowStep.
        if (i == fi::kFirstNoticeRow && !m_firstNoticeShown)
            continue;
        QVLabel* key = m_keys.at(i);
        QVLabel* value = m_values.at(i);
        if (i == fi::kTradingHoursRow && chinese) {
            key->setGeometry(kLeft, y, kHoursKeyWidth, kRowHeight);
            // Unlike the other rows this value keeps no right margin: in a view 300 wide it starts
            // at 70 and is 230 wide, up to the edge.
            value->setGeometry(kLeft + kHoursKeyWidth, y, qMax(0, W - kLeft - kHoursKeyWidth), kRowHeight);
        } else {
            const int vx = kLeft + keyWidth + kGap;
            key->setGeometry(kLeft, y, keyWidth, kRowHeight);
            value->setGeometry(vx, y, qMax(0, W - kLeft - vx), kRowHeight);
        }
        y += kRowStep;
    }
}

// Contracts are compared by code alone, so the same code with another name or data type keeps the
// stored item. A repeated call for the same code sends a new request as long as no answer has been
// accepted.
void QVFuturesInfoView::resetWithStock(const QVStockItem& stock)
{
    if (stock.securityCode() != m_stockItem.securityCode()) {
        m_hasLoadedData = false;
        m_stockItem = stock;
        // Without terms the rows fall back to what the security gives, which also removes the
        // previous contract's values and link address.
        reloadData(nullptr);
    }
    if (!m_hasLoadedData)
        reqFuturesInfo();
}

void QVFuturesInfoView::reqFuturesInfo()
{
    if (m_stockItem.securityCode().isEmpty() || m_stockItem.dataType().isEmpty())
        return;
    // Registered before sending, so the handler is in place when the answer comes.
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { futuresInfoCallBack(n); },
        QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, int(kContractInfoRequest)));
    HqFuturesContractInfoRequest request;
    request.set_securitycode(m_stockItem.securityCode().toStdString());
    request.set_datatype(m_stockItem.dataType().toStdString());
    request.set_lang(QVClientConfig::shareClientConfig().languageString().toStdString());
    // The id is made from this view, and futuresInfoCallBack gives the same pointer to ownedAnswer
    // to pick out its own answers.
    m_requestId = CommonTools::generalRequestID(this);
    if (m_sender)
        m_sender(QVSocketManager::Hq, kContractInfoRequest, request, m_requestId);
    else
        QVSocketManager::shareSocketManager().sendRequest(QVSocketManager::Hq, kContractInfoRequest, &request, m_requestId);
}

void QVFuturesInfoView::futuresInfoCallBack(const QVNotification& n)
{
    const auto answer = qv::ownedAnswer<HqFuturesContractInfoResponse>(n, this);
    // After a quick switch from contract A to B, the answer for A still belongs to this view; the
    // code comparison drops it, and m_hasLoadedData stays false until B's terms arrive.
    if (!answer || !answer->has_data() ||
        QString::fromStdString(answer->data().contractcode()) != m_stockItem.securityCode())
        return;
    m_hasLoadedData = true;
    reloadData(&answer->data());
}

// A null info stands for terms not yet received. The pointer is used only during the call and is
// not stored.
void QVFuturesInfoView::reloadData(const HqFuturesContractInfoVO* info)
{
    const QStringList values = fi::rowValues(m_stockItem, info);
    m_exchangeSpecUrl = fi::specificationUrl(info);
    const QFontMetricsF metrics(labelFont());
    for (int i = 0; i < fi::kRowCount && i < values.size(); ++i) {
        QVLabel* value = m_values.at(i);
        value->setText(values.at(i));
        // A text wider than its label shows whole in the tooltip.
        const bool cut = i != fi::kSpecRow && metrics.horizontalAdvance(values.at(i)) > value->width();
        value->setToolTip(cut ? values.at(i) : QString());
    }
    const bool firstNotice = fi::showsFirstNotice(info);
    m_keys.at(fi::kFirstNoticeRow)->setVisible(firstNotice);
    m_values.at(fi::kFirstNoticeRow)->setVisible(firstNotice);
    if (firstNotice != m_firstNoticeShown) {
        // Set before the layout, because layoutUI reads this flag to decide whether the row takes
        // up space.
        m_firstNoticeShown = firstNotice;
        layoutUI(true);
        // The tooltips follow the labels' new widths.
        for (int i = 0; i < fi::kSpecRow && i < values.size(); ++i)
            m_values.at(i)->setToolTip(metrics.horizontalAdvance(values.at(i)) > m_values.at(i)->width() ? values.at(i)
                                                                                                       : QString());
    }
    exchangeSpecUI();
}

void QVFuturesInfoView::jumpToExchangeSpecAction()
{
    // The address is empty until an accepted answer supplies one, and reloadData replaces it each
    // time, so a click cannot open the page of an earlier contract.
    if (m_exchangeSpecUrl.isEmpty())
        return;
    if (m_openUrl)
        m_openUrl(m_exchangeSpecUrl);
    else
        CommonToolsUI::openUrlOnSafari(m_exchangeSpecUrl);
}
