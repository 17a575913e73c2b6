#include "app/dialogs/QVFastDealAccountView.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/config/QVClientConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "trade/model/facade/QVTradeDataRequest.h"
#include "trade/model/rules/QVDealCommon.h"
#include "ui/common/ThemeLookup.h"

#include <QApplication>
#include <QtGlobal>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

namespace {

QColor themed(const char* name)
{
    return qv::themeColor(QString::fromLatin1(name));
}

// Grouped with two decimals; an absent or unreadable value reads "0.00".
QString grouped2(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("0.00");
    return QVDealCommon::changeValuePattern(text, 2).value_or(QStringLiteral("0.00"));
}

bool marginStatusOf(int tradeType)
{
    const UserModel& u = UserModel::currentUser();
    switch (tradeType) {
    case 0:
        return u.hkMarginStatus() == u"1";
    case 1:
        return u.agtMarginStatus() == u"1";
    case 2:
        return u.usMarginStatus() == u"1";
    default:
        return true;
    }
}

// The risk level of a margin record: its text and colour ("--" without a ratio).
std::pair<QString, QColor> riskLevel(const QVTradeModel* model)
{
    const std::optional<QVRiskControlModel> risk = model ? model->riskControlModel() : std::nullopt;
    if (!risk || risk->marginRatio().trimmed().isEmpty())
        return {QStringLiteral("--"), themed("kTheme_t_main")};
    const QString code = risk->marginAccStatus();
    if (code == u"2")
        return {QVLocalizedString("警示"), QColor(QStringLiteral("#60B4F9"))};
    if (code == u"3")
        return {QVLocalizedString("危险"), QColor(QStringLiteral("#FAB843"))};
    if (code == u"4")
        return {QVLocalizedString("平仓"), QColor(QStringLiteral("#FF3D3D"))};
    return {QVLocalizedString("安全"), QColor(QStringLiteral("#00CE7D"))};
}

// The rows as the scroller's content.
class RowsCanvas : public QWidget {
public:
    RowsCanvas(const QVFastDealAccountView* owner, QWidget* parent) : QWidget(parent), m_owner(owner) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        m_owner->paintRows(p, width(), height());
    }

private:
    const QVFastDealAccountView* m_owner;
};

} // namespace

QVFastDealAccountView::QVFastDealAccountView(int tradeType, QWidget* parent)
    : QWidget(parent), m_tradeType(tradeType), m_isMargin(marginStatusOf(tradeType))
{
    setObjectName(QStringLiteral("QVFastDealAccountView"));
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->setWidgetResizable(false);
    m_canvas = new RowsCanvas(this, m_scroll);
    m_canvas->setObjectName(QStringLiteral("accountRows"));
    m_scroll->setWidget(m_canvas);
    m_gate = [](int type) { return QVDealCommon::currentDealStateAllowShowData(type); };
    // The lock state decides between figures and placeholders for as long as the view lives.
    auto& centre = QVNotificationCenter::defaultCenter();
    auto relock = [this](const QVNotification&) {
        if (canShowData())
            requestDataAction(true);
        else
            reloadData();
    };
    centre.addObserver(this, QStringLiteral("QVRefreshDealLockKey"), relock);
    centre.addObserver(this, QString::fromLatin1(QVDealLockScreenKey), relock);
    reloadData();
}

QVFastDealAccountView::~QVFastDealAccountView() = default;

QList<uint> QVFastDealAccountView::rowKinds(int tradeType, bool margin)
{
    QList<uint> kinds{0};
    if (tradeType == 3) {
        kinds << QList<uint>{9, 4, 5, 16, 17, 12, 13, 14, 15, 18, 19};
    } else if (!margin) {
        kinds << (tradeType == 1 ? QList<uint>{1, 4, 5, 7} : QList<uint>{1, 4, 5, 6, 7});
    } else if (tradeType == 1) {
        kinds << QList<uint>{1, 4, 5, 7, 8, 9, 10, 12, 13, 14, 15};
    } else {
        for (uint k = 1; k <= 15; ++k)
            kinds << k;
    }
    return kinds;
}

QString QVFastDealAccountView::rowTitle(uint kind, int tradeType)
{
    static const char* const kTitles[] = {
        nullptr,                QT_TRID_NOOP("证券市值"),   QT_TRID_NOOP("多头市值"),     QT_TRID_NOOP("空头市值"),
        QT_TRID_NOOP("现金"),   QT_TRID_NOOP("冻结资金"),   QT_TRID_NOOP("IPO在途资金"),  QT_TRID_NOOP("现金可取"),
        QT_TRID_NOOP("本月累计利息"), QT_TRID_NOOP("最大购买力"), QT_TRID_NOOP("现金购买力"), QT_TRID_NOOP("沽空购买力"),
        QT_TRID_NOOP("风险状态"), QT_TRID_NOOP("初始保证金"), QT_TRID_NOOP("维持保证金"), QT_TRID_NOOP("追缴保证金"),
        QT_TRID_NOOP("未实现盈亏"), QT_TRID_NOOP("已实现盈亏")};
    if (kind == 0) {
        switch (tradeType) {
        case 1:
            return QVLocalizedString("资产净值(人民币)");
        case 2:
            return QVLocalizedString("资产净值(美元)");
        default:
            return QVLocalizedString("资产净值(港币)");
        }
    }
    if (kind < std::size(kTitles))
        return QVLocalizedString(kTitles[kind]);
    if (kind == 18 || kind == 19)
        return QVLocalizedString("汇率") + (kind == 18 ? QStringLiteral("(USD/HKD)") : QStringLiteral("(CNH/HKD)"));
    return {};
}

QString QVFastDealAccountView::rowValue(uint kind, const QVTradeModel* model)
{
    const std::optional<QVAssetInfoModel> assets = model ? model->assetInfoModel() : std::nullopt;
    const std::optional<QVRiskControlModel> risk = model ? model->riskControlModel() : std::nullopt;
    auto asset = [&](QString (QVAssetInfoModel::*field)() const) { return grouped2(assets ? ((*assets).*field)() : QString()); };
    auto margin = [&](QString (QVRiskControlModel::*field)() const) { return grouped2(risk ? ((*risk).*field)() : QString()); };
    switch (kind) {
    case 0: return asset(&QVAssetInfoModel::totalAssetsValue);
    case 1: return asset(&QVAssetInfoModel::totalMarketCap);
    case 2: return asset(&QVAssetInfoModel::longMarketValue);
    case 3: return asset(&QVAssetInfoModel::shortMarketValue);
    case 4: return asset(&QVAssetInfoModel::cash);
    case 5: return asset(&QVAssetInfoModel::frozenBalance);
    case 6: return asset(&QVAssetInfoModel::ipoWayBalance);
    case 7: return asset(&QVAssetInfoModel::gfFetchBalanceT);
    case 8: return asset(&QVAssetInfoModel::fineIntegral);
    case 9: return asset(&QVAssetInfoModel::buyPower);
    case 10: return asset(&QVAssetInfoModel::buyPowerMoney);
    case 11: return asset(&QVAssetInfoModel::buyPowerShortMarket);
    case 12: return riskLevel(model).first;
    case 13: return margin(&QVRiskControlModel::totalInitMargin);
    case 14: return margin(&QVRiskControlModel::totalMaintenMargin);
    case 15: return margin(&QVRiskControlModel::marginCall);
    default: return {};
    }
}

bool QVFastDealAccountView::canShowData() const
{
    return !m_gate || m_gate(m_tradeType);
}

QColor QVFastDealAccountView::riskColor() const
{
    return riskLevel(m_model.get()).second;
}

void QVFastDealAccountView::reloadData()
{
    const bool shown = canShowData();
    QList<QVAccountBalanceModel> rows;
    for (uint kind : rowKinds(m_tradeType, m_isMargin)) {
        QString value = shown ? rowValue(kind, m_model.get()) : kMasked;
        QColor colour = kind == 12 && shown ? riskColor() : themed("kTheme_t_main");
        rows.append(QVAccountBalanceModel(rowTitle(kind, m_tradeType), value, kind, 12, colour));
    }
    m_rows = rows;
    resizeEvent(nullptr);
    m_canvas->update();
    emit rowsChanged();
}

void QVFastDealAccountView::refreshData()
{
    // The Hong Kong figures need a Hong Kong quote level (their quotes come with them).
    if (m_tradeType == 0 && !UserModel::currentUser().canReadLv2())
        return;
    if (canShowData())
        requestDataAction(false);
    else
        reloadData();
}

void QVFastDealAccountView::requestDataAction(bool force)
{
    if (!canShowData() || m_tradeType == 3)
        return;
    if (!m_dataRequest) {
        m_dataRequest = std::make_unique<QVTradeDataRequest>();
        m_dataRequest->setDealDataDelegate(this);
    }
    const QString exchange = QVDealCommon::getTradeExchangeType(m_tradeType);
    const QVClientConfig& config = QVClientConfig::shareClientConfig();
    QString interval = config.holdingsRefreshInterval();
    if (interval.isEmpty())
        interval = QStringLiteral("3");
    if (m_counter == 0)
        m_dataRequest->reqForUnitedBuyPowerInfo(exchange, false);
    m_counter += 3;
    if (m_counter >= interval.toInt())
        m_counter = 0;
    const bool ignoreUnitPower =
        QVPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(PositionsAccountedKey)).toBool();
    ++m_holdingsRequests;
    m_dataRequest->reqForHoldsListAccountInfoWithExchangeType(
        exchange, true, true, true, QVDealCommon::currentDealMarketSupShortWithTradeType(m_tradeType), true, true,
        ignoreUnitPower, force);
}

void QVFastDealAccountView::takeHoldingsAnswer(const QVTradeModelPtr& model)
{
    // A failed request carries no record; another market's answer is not ours.
    if (!model || model->exchangeType() != QVDealCommon::getTradeExchangeType(m_tradeType))
        return;
    // An answer without a part keeps the part of the last answer.
    auto merged = std::make_shared<QVTradeModel>(m_model ? *m_model : QVTradeModel());
    merged->setExchangeType(model->exchangeType());
    if (model->assetInfoModel())
        merged->setAssetInfoModel(model->assetInfoModel());
    if (model->riskControlModel())
        merged->setRiskControlModel(model->riskControlModel());
    if (model->holdList())
        merged->setHoldList(model->holdList());
    if (model->quotesList())
        merged->setQuotesList(model->quotesList());
    m_model = merged;
    reloadData();
}

void QVFastDealAccountView::observeWhileShown()
{
    auto& centre = QVNotificationCenter::defaultCenter();
    centre.removeObserver(this, QString::fromLatin1(QVRefreshAccountOrderListKey));
    centre.removeObserver(this, QStringLiteral("dealOrderBuySell"));
    centre.addObserver(this, QString::fromLatin1(QVRefreshAccountOrderListKey), [this](const QVNotification& n) {
        takeHoldingsAnswer(n.userInfo.value(QStringLiteral("object")).value<QVTradeModelPtr>());
    });
    centre.addObserver(this, QStringLiteral("dealOrderBuySell"), [this](const QVNotification&) {
        m_counter = 0;
        if (canShowData())
            requestDataAction(true);
        else
            reloadData();
    });
}

void QVFastDealAccountView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    observeWhileShown();
    reloadData();
    requestDataAction(true);
}

void QVFastDealAccountView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    auto& centre = QVNotificationCenter::defaultCenter();
    centre.removeObserver(this, QString::fromLatin1(QVRefreshAccountOrderListKey));
    centre.removeObserver(this, QStringLiteral("dealOrderBuySell"));
}

void QVFastDealAccountView::resizeEvent(QResizeEvent* event)
{
    if (event)
        QWidget::resizeEvent(event);
    m_scroll->setGeometry(rect());
    const int rowsHeight = int(m_rows.size()) * kRowHeight;
    const bool scrolls = rowsHeight > height();
    const int barWidth = scrolls ? m_scroll->verticalScrollBar()->sizeHint().width() : 0;
    m_canvas->resize(std::max(0, width() - barWidth), std::max(rowsHeight, height()));
}

void QVFastDealAccountView::paintRows(QPainter& p, int w, int h) const
{
    p.fillRect(QRect(0, 0, w, h), themed("kTheme_kmain_bg"));
    const QColor grid = themed("kTheme_l_grid");
    QFont f = QApplication::font();
    f.setPointSizeF(12);
    p.setFont(f);
    for (int i = 0; i < m_rows.size(); ++i) {
        const QVAccountBalanceModel& row = m_rows.at(i);
        const int y = i * kRowHeight;
        p.setPen(themed("kTheme_t_secondary"));
        // A long title (the net-assets title with its currency) takes a smaller font to fit.
        QFont titleFont = f;
        while (QFontMetrics(titleFont).horizontalAdvance(row.title()) > kTitleWidth - 10 && titleFont.pointSizeF() > 8)
            titleFont.setPointSizeF(titleFont.pointSizeF() - 0.5);
        p.setFont(titleFont);
        p.drawText(QRect(6, y, kTitleWidth - 8, kRowHeight), Qt::AlignVCenter | Qt::AlignLeft, row.title());
        p.setFont(f);
        p.setPen(row.textColor());
        p.drawText(QRect(kTitleWidth + 4, y, w - kTitleWidth - 12, kRowHeight), Qt::AlignVCenter | Qt::AlignRight,
                   row.detailInfo());
        p.fillRect(QRect(0, y + kRowHeight - 1, w, 1), grid);
    }
    p.fillRect(QRect(kTitleWidth, 0, 1, h), grid);
}
