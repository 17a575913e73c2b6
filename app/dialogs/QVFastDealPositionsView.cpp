#include "app/dialogs/QVFastDealPositionsView.h"

#include "ui/grid/QVNumberColumns.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "net/trade/QVTradeDataRequestBase.h"
#include "trade/model/facade/QVTradeDataRequest.h"
#include "trade/model/rules/QVDealCommon.h"
#include "ui/common/ThemeLookup.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

QColor themed(const char* name)
{
    return qv::themeColor(QString::fromLatin1(name));
}

QString grouped2(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("--");
    return QVDealCommon::changeValuePattern(text, 2).value_or(text);
}

// The least width of the name column; the numbers give up room to it below that.
constexpr int kMinPositionNameWidth = 90;
// The column kinds after the name: held and sellable quantities, cost and last price, market
// value and profit (the trade list kinds of the same texts).
const char* const kPositionNumberColumns[] = {"entrustAmount", "businessAmount", "entrustPrice", "businessPrice",
                                      "businessBalance", "businessBalance"};

QFont positionsCellFont()
{
    QFont f = QApplication::font();
    f.setPointSizeF(10.5);
    return f;
}

} // namespace

QVFastDealPositionsView::QVFastDealPositionsView(int tradeType, QWidget* parent) : QWidget(parent), m_tradeType(tradeType)
{
    setObjectName(QStringLiteral("QVFastDealPositionsView"));
    m_gate = [](int type) { return QVDealCommon::currentDealStateAllowShowData(type); };
    // Every answer of the market counts, also those the summary asked for while this tab was
    // not shown, so the tab opens on the latest holdings.
    QVNotificationCenter::defaultCenter().addObserver(
        this, QString::fromLatin1(QVRefreshAccountOrderListKey), [this](const QVNotification& n) {
            takeHoldingsAnswer(n.userInfo.value(QStringLiteral("object")).value<QVTradeModelPtr>());
        });
}

QVFastDealPositionsView::~QVFastDealPositionsView() = default;

QStringList QVFastDealPositionsView::columnTitles()
{
    return {QVLocalizedString("名称/代码"), QVLocalizedString("持仓"), QVLocalizedString("可卖"),
            QVLocalizedString("成本价"),    QVLocalizedString("现价"), QVLocalizedString("市值"),
            QVLocalizedString("盈亏")};
}

QStringList QVFastDealPositionsView::rowTexts(const QVHoldListModel& h)
{
    const QString code = h.codeShowed().isEmpty() ? QVHoldListModel::displayCode(h.stockCode()) : h.codeShowed();
    return {QStringLiteral("%1 %2").arg(h.stockName(), code).trimmed(),
            h.currentAmount(),
            h.enableAmount(),
            h.costPrice(),
            h.lastPrice(),
            grouped2(h.marketValue()),
            grouped2(h.holdingProfit().isEmpty() ? h.incomeBalance() : h.holdingProfit())};
}

QList<int> QVFastDealPositionsView::columnWidths(int width) const
{
    // Each number at the width of its widest value (4 points between columns), the name the rest.
    // Where the row is too narrow for that, every number keeps at least the width of the texts its
    // rows show now (and of its title), and the rest of the room goes to the numbers in proportion
    // to what they lack of their widest; only when even the texts shown do not fit do the numbers
    // share the room in proportion, drawn a font step smaller by their cells.
    const QFont font = positionsCellFont();
    const QFontMetricsF metrics(font);
    const QStringList titles = columnTitles();
    QList<double> wants, needs;
    double wanted = 0, needed = 0;
    for (int c = 0; c < int(std::size(kPositionNumberColumns)); ++c) {
        double need = metrics.horizontalAdvance(titles.value(c + 1));
        for (const QVHoldListModel& h : m_holdings)
            need = std::max(need, metrics.horizontalAdvance(rowTexts(h).value(c + 1)));
        need = std::ceil(need + 2) + 4;
        const double want = std::max(need, qv::numberColumnWidth(qv::tradeColumnPatterns(QString::fromLatin1(kPositionNumberColumns[c]), m_tradeType), font, 0) + 4);
        wants << want;
        needs << need;
        wanted += want;
        needed += need;
    }
    const double room = std::max(0, width - kMinPositionNameWidth);
    QList<int> out{0};
    int used = 0;
    for (qsizetype c = 0; c < wants.size(); ++c) {
        double w = wants[c];
        if (wanted > room && needed <= room)
            w = needs[c] + (wanted > needed ? (room - needed) * (wants[c] - needs[c]) / (wanted - needed) : 0);
        else if (wanted > room)
            w = needs[c] * room / needed;
        out << int(std::floor(w));
        used += out.last();
    }
    out[0] = std::max(0, width - used);
    return out;
}

bool QVFastDealPositionsView::canShowData() const
{
    return !m_gate || m_gate(m_tradeType);
}

void QVFastDealPositionsView::refreshPositionsList()
{
    if (!canShowData()) {
        if (!m_holdings.isEmpty()) {
            m_holdings.clear();
            update();
        }
        return;
    }
    if (!m_dataRequest)
        m_dataRequest = std::make_unique<QVTradeDataRequest>();
    // The account summary asks for the same answer; the holdings service lets one request of a
    // kind per market through every 500 ms, and the answer reaches both.
    m_dataRequest->reqForHoldsListAccountInfoWithExchangeType(
        QVDealCommon::getTradeExchangeType(m_tradeType), true, true, true,
        QVDealCommon::currentDealMarketSupShortWithTradeType(m_tradeType), true, true,
        QVPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(PositionsAccountedKey)).toBool(), false);
}

void QVFastDealPositionsView::takeHoldingsAnswer(const QVTradeModelPtr& model)
{
    if (!model || model->exchangeType() != QVDealCommon::getTradeExchangeType(m_tradeType) || !canShowData())
        return;
    // An answer without holding details (another screen's request) keeps the rows.
    if (!model->holdList())
        return;
    m_holdings.clear();
    for (const QVHoldListModel& h : *model->holdList())
        if (h.currentAmount().toDouble() != 0 || !h.stockCode().isEmpty())
            m_holdings.append(h);
    update();
}

QVariantMap QVFastDealPositionsView::fillRecord(int row) const
{
    if (row < 0 || row >= m_holdings.size())
        return {};
    const QVHoldListModel& h = m_holdings.at(row);
    const QVStockItem item = QVStockItem::itemWithCode(h.stockCode(), h.stockName(), h.dataType());
    return {{QStringLiteral("kStockItemKey"), QVariant::fromValue(item)},
            {QStringLiteral("kStockDireKey"), 2},
            {QStringLiteral("kStockDealAllKey"), true},
            {QStringLiteral("kStockTradeTypeKey"), m_tradeType}};
}

int QVFastDealPositionsView::rowAt(const QPoint& point) const
{
    if (point.y() < kHeaderHeight)
        return -1;
    const int row = (point.y() - kHeaderHeight) / kRowHeight;
    return row < m_holdings.size() ? row : -1;
}

void QVFastDealPositionsView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QVariantMap record = fillRecord(rowAt(event->position().toPoint()));
    if (!record.isEmpty())
        emit fillPlaceOrderRequested(record);
}

void QVFastDealPositionsView::paintEvent(QPaintEvent*)
{
    const qv::ElidedNumberPaintScope counting(this);
    QPainter p(this);
    p.fillRect(rect(), themed("kTheme_kmain_bg"));
    p.setFont(positionsCellFont());
    const QStringList titles = columnTitles();
    const QList<int> widths = columnWidths(width() - 16);
    auto cell = [&](int column, int y, int h) {
        int x = 8;
        for (int c = 0; c < column; ++c)
            x += widths.value(c);
        return QRect(x, y, widths.value(column) - 4, h);
    };
    p.fillRect(QRect(0, 0, width(), kHeaderHeight), themed("kTheme_kmain_bg2"));
    p.setPen(themed("kTheme_t_secondary"));
    for (int c = 0; c < titles.size(); ++c)
        p.drawText(cell(c, 0, kHeaderHeight), Qt::AlignVCenter | (c == 0 ? Qt::AlignLeft : Qt::AlignRight), titles.at(c));
    if (m_holdings.isEmpty()) {
        p.setPen(themed("kTheme_t_gray"));
        p.drawText(rect().adjusted(0, kHeaderHeight, 0, 0), Qt::AlignCenter, QVLocalizedString("暂无数据"));
        return;
    }
    for (int r = 0; r < m_holdings.size(); ++r) {
        const int y = kHeaderHeight + r * kRowHeight;
        if (y > height())
            break;
        const QVHoldListModel& h = m_holdings.at(r);
        const QStringList texts = rowTexts(h);
        const double profit = (h.holdingProfit().isEmpty() ? h.incomeBalance() : h.holdingProfit()).toDouble();
        for (int c = 0; c < texts.size(); ++c) {
            QColor colour = themed("kTheme_t_main");
            if (c == texts.size() - 1 && profit != 0)
                colour = themed(profit > 0 ? "kTheme_main_rise" : "kTheme_main_fall");
            p.setPen(colour);
            const QRect r = cell(c, y, kRowHeight);
            qv::drawFittedText(p, r, Qt::AlignVCenter | (c == 0 ? Qt::AlignLeft : Qt::AlignRight), texts.at(c));
        }
        p.fillRect(QRect(0, y + kRowHeight - 1, width(), 1), themed("kTheme_l_grid"));
    }
}
