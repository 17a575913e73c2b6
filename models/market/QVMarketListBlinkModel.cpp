/*
 * Wraps a stock's quote snapshot as a list row that can blink and be sorted. blinkToNormalBgLatter
 * makes the row's timer on first use and restarts its countdown on every call; when it runs out,
 * _changeTableGridCellBgColor runs the installed end block. Nothing here clears the blink colours
 * and dates at that point, so they stay until someone else changes them.
 */
#include "models/market/QVMarketListBlinkModel.h"

#include "data/security/QVStockModel.h"

QVMarketListBlinkModel::~QVMarketListBlinkModel() = default;

QVMarketListBlinkModel::Ptr QVMarketListBlinkModel::modelWithStockModel(std::shared_ptr<QVStockModel> stockModel)
{
    auto row = std::make_shared<QVMarketListBlinkModel>();
    row->setStockModel(std::move(stockModel));
    return row;
}

std::shared_ptr<QVStockModel> QVMarketListBlinkModel::stockModel() const
{
    if (!m_stockModel)
        m_stockModel = std::make_shared<QVStockModel>();
    return m_stockModel;
}

void QVMarketListBlinkModel::setClock(DelayTimeModel::Clock clock)
{
    // Kept as well as passed on, because the timer may not exist yet; blinkToNormalBgLatter hands
    // the clock over when it makes one.
    m_clock = std::move(clock);
    if (m_timer)
        m_timer->setClock(m_clock);
}

void QVMarketListBlinkModel::blinkToNormalBgLatter()
{
    if (!m_timer) {
        m_timer = std::make_unique<DelayTimeModel>();
        if (m_clock)
            m_timer->setClock(m_clock);
        m_timer->setBackBlock([this](const std::shared_ptr<void>&) { _changeTableGridCellBgColor(); });
    }
    // A pending end moves; a finished one starts again.
    m_timer->beginDelayAction(kBlinkSeconds);
}

void QVMarketListBlinkModel::_changeTableGridCellBgColor()
{
    if (m_timer)
        m_timer->cancelDelayAction();
    // The block may drop the last owner of this row; run a copy.
    if (const auto block = m_blinkEndBlock)
        block();
}

void QVMarketListBlinkModel::setValueForKey(const QVariant& value, const QString& key)
{
    if (key == QLatin1String("dictBlinkBgColor")) {
        m_blinkColor.clear();
        // The whole set is replaced, not merged. Map keys are text, so "3" becomes column 3, and a
        // key that is no number becomes column 0.
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            m_blinkColor.insert(it.key().toInt(), it.value().value<QColor>());
    } else if (key == QLatin1String("dictBlinkBgDate")) {
        m_blinkDate.clear();
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            m_blinkDate.insert(it.key().toInt(), it.value().toDateTime());
    } else if (key == QLatin1String("listIdx")) {
        m_listIdx = value.toLongLong();
    }
}

QString QVMarketListBlinkModel::description() const
{
    const auto s = stockModel();
    return QStringLiteral("code:%1 - name:%2").arg(s->securityCode(), s->name());
}

std::optional<QVariant> QVMarketListBlinkModel::sortValueForKey(const QString& key) const
{
    // stockModel() makes an empty snapshot when the row has none, so the dereference holds for a
    // new row too.
    return qv::QuoteSortRow(*stockModel()).sortValueForKey(key);
}
