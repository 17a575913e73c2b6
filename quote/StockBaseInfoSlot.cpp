/*
 * Keeps one security's quote subscribed through a push manager and paints six of its fields in
 * three columns. refreshWithStock sends the request; the manager answers through the two delegate
 * callbacks, which schedule a repaint and pass the snapshot to the refresh block. Painting reads
 * the manager's current snapshot, not a copy held here, and shows dashes while there is none.
 */
#include "quote/StockBaseInfoSlot.h"

#include "chart/model/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/common/TextNumber.h"
#include "data/push/QVStockSubscribeSubPushManager.h"
#include "data/security/QVStockModel.h"
#include "data/theme/QVSkinThemeManager.h"

#include <QPainter>

namespace qv {

namespace {

QColor skin(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

} // namespace

StockBaseInfoSlot::StockBaseInfoSlot(QWidget* parent)
    : QWidget(parent), m_manager(std::make_unique<QVStockSubscribeSubPushManager>())
{
    setObjectName(QStringLiteral("StockBaseInfoSlot"));
    m_manager->setDelegate(this);
    m_manager->setDelayRefresh(true);
}

StockBaseInfoSlot::~StockBaseInfoSlot()
{
    // The delegate goes first, so nothing that the cancelling sets off can call into a slot being
    // destroyed.
    m_manager->setDelegate(nullptr);
    m_manager->unSubscribeStockInfo();
}

int StockBaseInfoSlot::heightForFields(int count)
{
    // Adding 2 rounds the rows up: 6 fields give 8 / 3 = 2 rows and 59 points, 7 give 3 rows and
    // 79.
    return (count + 2) / 3 * kRowHeight + 19;
}

std::shared_ptr<QVStockModel> StockBaseInfoSlot::stockEntity() const
{
    return m_manager->stockEntity();
}

void StockBaseInfoSlot::refreshWithStock(const QVStockItem& stock, bool isAutoRefresh)
{
    if (!QVStockItem::isEffective(&stock))
        return;
    // Must be worked out before m_stock is overwritten below.
    const bool other = stock.securityCode() != m_stock.securityCode();
    if (other)
        m_manager->unSubscribeStockInfo();
    m_stock = QVStockItem::itemWithItem(stock);
    // An automatic refresh of the same security asks again only where supportAutoRefresh allows
    // it; a new security or an explicit refresh asks regardless.
    if (other || !isAutoRefresh || KLineCommon::supportAutoRefresh(m_stock))
        m_manager->requestBasicDataWithItem(m_stock);
}

void StockBaseInfoSlot::unSubscribeStockInfo()
{
    m_manager->unSubscribeStockInfo();
}

void StockBaseInfoSlot::stockSubRecvBaseStockInfo(QVStockSubscribePushManager*, QVStockModel*)
{
    update();
    // Passes the manager's shared pointer, not the raw argument, so the receiver can keep the
    // snapshot.
    if (m_refreshBlock)
        m_refreshBlock(m_manager->stockEntity(), false, false);
}

void StockBaseInfoSlot::stockSubRecvPushCallBack(QVStockSubscribePushManager*, QVStockModel*)
{
    update();
    if (m_refreshBlock)
        m_refreshBlock(m_manager->stockEntity(), true, false);
}

void StockBaseInfoSlot::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), skin("kTheme_kmain_bg"));
    const std::shared_ptr<QVStockModel> m = m_manager->stockEntity();
    struct Field {
        const char* title;
        QString value;
        bool price;
    };
    // A price that parses to zero counts as missing and shows as dashes.
    const auto price = [&](const QString& text) -> QString {
        if (!m || text.isEmpty() || qv::textDoubleValue(text) == 0)
            return QStringLiteral("--");
        return KLineCommon::floatPriceToString(qv::textDoubleValue(text), m->marketType(), m->stockType(),
                                               m->securityCode());
    };
    // Unlike a price, a zero volume or turnover is a value and goes through the formatter.
    const auto amount = [&](const QString& text) -> QString {
        return !m || text.isEmpty() ? QStringLiteral("--") : KLineCommon::fourSignificantFigures(qv::textDoubleValue(text));
    };
    const QList<Field> fields{
        {"今开", m ? price(m->openPrice()) : QStringLiteral("--"), true},
        {"最高", m ? price(m->highPrice()) : QStringLiteral("--"), true},
        {"最低", m ? price(m->lowPrice()) : QStringLiteral("--"), true},
        {"昨收", m ? price(m->preClosePrice()) : QStringLiteral("--"), false},
        {"成交量", m ? amount(m->volume()) : QStringLiteral("--"), false},
        {"成交额", m ? amount(m->turnOver()) : QStringLiteral("--"), false},
    };
    QFont f = font();
    f.setPointSizeF(12);
    p.setFont(f);
    const double pre = m ? qv::textDoubleValue(m->preClosePrice()) : 0;
    const int colW = width() / 3;
    for (int i = 0; i < fields.size(); ++i) {
        // At a width of 300, field 4 falls in column 1, row 1: x = 110, y = 30, 84 wide.
        const QRect cell((i % 3) * colW + 10, 10 + (i / 3) * kRowHeight, colW - 16, kRowHeight);
        p.setPen(skin("kTheme_t_secondary"));
        p.drawText(cell, Qt::AlignVCenter | Qt::AlignLeft, QVLocalizedString(fields[i].title));
        QColor color = skin("kTheme_t_main");
        // With a previous close of 10.00, 10.20 takes the rise colour, 9.80 the fall colour and
        // 10.00 the stop colour. Dashes keep the main text colour.
        if (fields[i].price && fields[i].value != u"--") {
            const double v = qv::textDoubleValue(fields[i].value);
            color = v > pre ? skin("kTheme_main_rise") : v < pre ? skin("kTheme_main_fall") : skin("kTheme_main_stop");
        }
        p.setPen(color);
        p.drawText(cell, Qt::AlignVCenter | Qt::AlignRight, fields[i].value);
    }
}

} // namespace qv
