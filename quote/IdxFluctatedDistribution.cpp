/*
 * Requests the counts of rising and falling constituents by change range and paints them as two
 * tables with bars. A request registers this widget for the answer's notification and then goes
 * out; zdfDistrCallback checks the answer, turns its eight counts into rows of label, count and
 * ratio, and schedules a repaint. paintEvent and barRect take their data from those two row lists.
 * An answer that fails a check leaves the rows as they were.
 */
#include "quote/IdxFluctatedDistribution.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVLogging.h"
#include "core/common/CommonTools.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/envelope.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "core/theme/QVAppFont.h"

#include <QPainter>

#include <algorithm>

Q_LOGGING_CATEGORY(lcIdxDistribution, "qv.quote.distribution")

namespace {

QColor skin(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

} // namespace

// The caller owns the returned view, which has no parent yet. Its request is already sent, and it
// paints the constructor's zero rows until an answer arrives.
std::unique_ptr<IdxFluctatedDistribution> IdxFluctatedDistribution::fluctationViewWith(const QVStockItem& stock)
{
    auto view = std::make_unique<IdxFluctatedDistribution>();
    view->setStockItem(stock);
    view->reqZdfDistribution();
    return view;
}

IdxFluctatedDistribution::IdxFluctatedDistribution(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("IdxFluctatedDistribution"));
    m_upArray = placeholderRows();
    m_downArray = placeholderRows();
}

IdxFluctatedDistribution::~IdxFluctatedDistribution()
{
    // The registered callback holds a raw this, so the registration must end before the widget
    // does.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

QList<IdxFluctatedDistribution::Row> IdxFluctatedDistribution::placeholderRows()
{
    return {{QStringLiteral("0-3%"), QStringLiteral("0"), QStringLiteral("0")},
            {QStringLiteral("3-5%"), QStringLiteral("0"), QStringLiteral("0")},
            {QStringLiteral("5-7%"), QStringLiteral("0"), QStringLiteral("0")},
            {QStringLiteral("7-10%"), QStringLiteral("0"), QStringLiteral("0")},
            {QStringLiteral(">10%"), QStringLiteral("0"), QStringLiteral("0")}};
}

void IdxFluctatedDistribution::setStockItem(const QVStockItem& stock)
{
    m_stockItem = QVStockItem::itemWithCode(stock.securityCode(), stock.name(), stock.dataType());
}

void IdxFluctatedDistribution::refreshWithStock(const QVStockItem& stock)
{
    // On another code the old rows go before the request, so the former index's counts do not
    // stand under the new one; until the answer, each table has just its heading. With the same
    // code the present rows stay until new ones replace them.
    if (stock.securityCode() != m_stockItem.securityCode()) {
        setStockItem(stock);
        m_upArray.clear();
        m_downArray.clear();
        update();
    }
    reqZdfDistribution();
}

void IdxFluctatedDistribution::reqZdfDistribution()
{
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { zdfDistrCallback(n); },
        QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, kRequestType));
    HqRealTimeFluctuationDistributionRequest request;
    request.set_securitycode(m_stockItem.securityCode().toStdString());
    request.set_datatype(m_stockItem.dataType().toStdString());
    ++m_requestCount;
    QVSocketManager& manager = QVSocketManager::shareSocketManager();
    manager.getPbDataWithHost(manager.hqSocket(), 1, 1, kRequestType, &request, CommonTools::generalRequestID(this));
}

QString IdxFluctatedDistribution::verifyString(const QString& value)
{
    if (value.isEmpty() || value == u"null")
        return QStringLiteral("0");
    return value;
}

void IdxFluctatedDistribution::zdfDistrCallback(const QVNotification& notification)
{
    const QVPBResponsePtr response = QVSocketNotifyCenter::responseOf(notification);
    // The notification name depends on the request type alone, so answers to other requesters of
    // that type arrive here too; the request ID made from this object picks out its own.
    if (!response || !CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(response->requestid()), this))
        return;
    if (QString::number(response->responsecode()) != u"0")
        return;
    HqDistributionIndexDataResponse answer;
    if (!response->payload().UnpackTo(&answer)) {
        qCWarning(lcIdxDistribution) << "distribution answer does not unpack; ignored";
        return;
    }
    if (!answer.has_data())
        return;
    const HqDistributionIndexDataVO& d = answer.data();
    const auto text = [](const std::string& v) { return verifyString(QString::fromStdString(v)); };
    const QStringList up{text(d.up0_3()), text(d.up3_5()), text(d.up5_7()), text(d.up7_())};
    const QStringList down{text(d.down0_3()), text(d.down3_5()), text(d.down5_7()), text(d.down7_())};
    // The largest count of both directions together is the scale, so bars in the two tables
    // compare directly. It stays 0 when the counts are all 0 or not numbers, since toFloat then
    // gives 0.
    float m = 0;
    for (const QString& c : up + down)
        m = std::max(m, c.toFloat());
    // With a largest count of 200, a count of 50 gives 0.25 and 200 gives 1.00. A largest count of
    // 0 is handled apart, as the division would be 0 by 0.
    const auto ratio = [m](const QString& c) {
        return m == 0 ? QStringLiteral("0") : QString::asprintf("%.2f", double(c.toFloat() / m));
    };
    const QStringList labels{QStringLiteral("0-3%"), QStringLiteral("3-5%"), QStringLiteral("5-7%"),
                             QStringLiteral(">7%")};
    m_upArray.clear();
    m_downArray.clear();
    for (int i = 0; i < 4; ++i) {
        m_upArray.append({labels[i], up[i], ratio(up[i])});
        m_downArray.append({labels[i], down[i], ratio(down[i])});
    }
    update();
}

QRect IdxFluctatedDistribution::tableRect(bool up) const
{
    // The pixel column at half belongs to neither table; paintEvent draws the divider there. At
    // width 401 the tables cover 0 to 199 and 201 to 400.
    const int half = width() / 2;
    return up ? QRect(0, kTitleHeight, half, height() - kTitleHeight)
              : QRect(half + 1, kTitleHeight, width() - half - 1, height() - kTitleHeight);
}

QRect IdxFluctatedDistribution::barRect(bool up, int row) const
{
    const QList<Row>& rows = up ? m_upArray : m_downArray;
    if (row < 0 || row >= rows.size() || rows[row].size() < 3)
        return {};
    const QRect t = tableRect(up);
    // Range column 40 % of the table; in the count column the bar runs up to the count label.
    const int barLeft = t.x() + int(t.width() * 0.4) + 6;
    const int countLeft = t.right() - 40;
    const double ratio = rows[row][2].toFloat();
    // At width 401 the rise table is 200 wide: barLeft is 86 and countLeft 159, so a ratio of 0.50
    // takes 34 of the 69 pixels between. The minimum of 1 leaves a thin mark for a zero count and
    // keeps the width positive in a very narrow table.
    const int w = std::max(1, int(ratio * (countLeft - 4 - barLeft)));
    const int y = t.y() + kRowHeight * (row + 1);
    return QRect(barLeft, y + 5, w, kRowHeight - 10);
}

void IdxFluctatedDistribution::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), skin("kTheme_kmain_bg"));
    const QColor tips = skin("kTheme_t_main");
    QFont f = font();
    qv::setFontPixels(f, 12);
    p.setFont(f);
    p.fillRect(QRect(0, 0, width(), kTitleHeight), skin("kTheme_kmain_bg2"));
    p.fillRect(QRect(0, kTitleHeight - 1, width(), 1), skin("kTheme_f_main"));
    p.setPen(skin("kTheme_module_tit"));
    p.drawText(QRect(10, 0, width() - 20, kTitleHeight), Qt::AlignVCenter | Qt::AlignLeft, QVLocalizedString("涨跌分布"));
    p.fillRect(QRect(width() / 2, kTitleHeight, 1, height() - kTitleHeight), skin("kTheme_f_main"));
    for (bool up : {true, false}) {
        const QRect t = tableRect(up);
        const QList<Row>& rows = up ? m_upArray : m_downArray;
        const int rangeW = int(t.width() * 0.4);
        p.setPen(tips);
        p.drawText(QRect(t.x(), t.y(), rangeW, kRowHeight), Qt::AlignCenter,
                   up ? QVLocalizedString("涨幅") : QVLocalizedString("跌幅"));
        p.drawText(QRect(t.x() + rangeW, t.y(), t.width() - rangeW, kRowHeight), Qt::AlignCenter,
                   QVLocalizedString("数量"));
        for (int i = 0; i < rows.size(); ++i) {
            const QRect r(t.x(), t.y() + kRowHeight * (i + 1), t.width(), kRowHeight);
            // Row i starts at 24 + 20 * (i + 1), so in a widget 124 high four rows fit and a
            // fifth, starting at 124, is left out.
            if (r.top() >= height())
                break;
            p.fillRect(r, skin(i % 2 ? "kTheme_grid_item" : "kTheme_grid_item_ex"));
            p.setPen(tips);
            p.drawText(QRect(r.x(), r.y(), rangeW, kRowHeight), Qt::AlignCenter, rows[i].value(0));
            if (rows[i].size() < 3)
                continue;
            p.fillRect(barRect(up, i), skin(up ? "kTheme_main_rise" : "kTheme_main_fall"));
            p.drawText(QRect(t.right() - 40, r.y(), 36, kRowHeight), Qt::AlignVCenter | Qt::AlignRight, rows[i][1]);
        }
    }
}
