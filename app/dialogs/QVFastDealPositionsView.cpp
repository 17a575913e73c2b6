#include "app/dialogs/QVFastDealPositionsView.h"

#include "ui/grid/QVNumberColumns.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "net/trade/QVTradeDataRequestBase.h"
#include "trade/model/accounts/QVAccountFigures.h"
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

QVFastDealPositionsView::QVFastDealPositionsView(int tradeType, QWidget* parent)
    : QWidget(parent), m_tradeType(tradeType), m_model(std::make_unique<QVAccountsListModel>(tradeType, tradeType, true))
{
    setObjectName(QStringLiteral("QVFastDealPositionsView"));
    connect(m_model.get(), &QVAccountsListModel::rowsChanged, this, qOverload<>(&QWidget::update));
    m_model->viewDidLoad();
}

void QVFastDealPositionsView::setGate(std::function<bool(int tradeType)> gate)
{
    m_model->environment().allowShowData = [gate = std::move(gate)](int type) { return !gate || gate(type); };
}

void QVFastDealPositionsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_model->viewDidAppear();
}

void QVFastDealPositionsView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_model->viewDidDisappear();
}

QVFastDealPositionsView::~QVFastDealPositionsView() = default;

QStringList QVFastDealPositionsView::columnTitles()
{
    return {QVLocalizedString("名称/代码"), QVLocalizedString("持仓"), QVLocalizedString("可卖"),
            QVLocalizedString("成本价"),    QVLocalizedString("现价"), QVLocalizedString("市值"),
            QVLocalizedString("盈亏")};
}

QStringList QVFastDealPositionsView::rowTexts(const QVPositionModel& h)
{
    const QString code = h.codeShowed().isEmpty() ? QVHoldListModel::displayCode(h.stockCode()) : h.codeShowed();
    const QString name = QStringLiteral("%1 %2").arg(h.stockName(), code).trimmed();
    // A futures row: the signed contracts, the position's average price and its P/L from the
    // live price.
    if (!h.currentQty().isEmpty() && h.currentAmount().isEmpty())
        return {name, h.currentQty(), h.currentQty(), h.costPrice(), h.lastPrice(), QStringLiteral("--"),
                grouped2(h.profitLoss())};
    return {name, h.currentAmount(), h.enableAmount(), h.costPrice(), h.lastPrice(), grouped2(h.marketValue()),
            grouped2(h.incomeBalance())};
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
        for (const QVPositionModel& h : holdings())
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

void QVFastDealPositionsView::refreshPositionsList()
{
    m_model->refreshPositionsList();
}

QVariantMap QVFastDealPositionsView::fillRecord(int row) const
{
    if (row < 0 || row >= holdings().size())
        return {};
    const QVPositionModel& h = holdings().at(row);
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
    return row < holdings().size() ? row : -1;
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
    if (holdings().isEmpty()) {
        p.setPen(themed("kTheme_t_gray"));
        p.drawText(rect().adjusted(0, kHeaderHeight, 0, 0), Qt::AlignCenter, QVLocalizedString("暂无数据"));
        return;
    }
    for (int r = 0; r < holdings().size(); ++r) {
        const int y = kHeaderHeight + r * kRowHeight;
        if (y > height())
            break;
        const QVPositionModel& h = holdings().at(r);
        const QStringList texts = rowTexts(h);
        const double profit = qv::accounts::number(h.currentAmount().isEmpty() ? h.profitLoss() : h.incomeBalance());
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
