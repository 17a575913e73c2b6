#pragma once

#include "data/push/DelayTimeModel.h"
#include "data/security/QVMarketTool.h"
#include "data/sort/QVSortRow.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class QVStockModel;

// One row of a market list: the row's quote snapshot, the blink colour and start time of each
// blinking cell (by column index) and the one timer that ends the row's blink 1.0 s after its
// last change. Rows are shared through a list's row cache (and by other list screens); the list
// owns them through shared pointers. Destroying a row cancels its pending blink. Main thread.
class QVMarketListBlinkModel : public qv::StockRowWrapper, public QVSortRow {
public:
    using Ptr = std::shared_ptr<QVMarketListBlinkModel>;
    static constexpr double kBlinkSeconds = 1.0;

    QVMarketListBlinkModel() = default;
    ~QVMarketListBlinkModel() override;
    QVMarketListBlinkModel(const QVMarketListBlinkModel&) = delete;
    QVMarketListBlinkModel& operator=(const QVMarketListBlinkModel&) = delete;

    static Ptr modelWithStockModel(std::shared_ptr<QVStockModel> stockModel);

    // Made empty on first access when the row has none.
    std::shared_ptr<QVStockModel> stockModel() const override;
    void setStockModel(std::shared_ptr<QVStockModel> model) { m_stockModel = std::move(model); }

    QHash<int, QColor>& dictBlinkBgColor() { return m_blinkColor; }
    const QHash<int, QColor>& dictBlinkBgColor() const { return m_blinkColor; }
    QHash<int, QDateTime>& dictBlinkBgDate() { return m_blinkDate; }
    const QHash<int, QDateTime>& dictBlinkBgDate() const { return m_blinkDate; }

    qint64 listIdx() const { return m_listIdx; }
    void setListIdx(qint64 v) { m_listIdx = v; }

    std::function<void()> blinkEndBlock() const { return m_blinkEndBlock; }
    void setBlinkEndBlock(std::function<void()> block) { m_blinkEndBlock = std::move(block); }

    // Ends the row's blink 1.0 s from now: a pending end is moved, otherwise one is scheduled.
    void blinkToNormalBgLatter();
    // The end of the blink: forgets the timer and runs blinkEndBlock.
    void _changeTableGridCellBgColor();
    bool isBlinkPending() const { return m_timer && m_timer->isDelaying(); }
    // When the pending blink ends, on the row's clock; invalid when none is pending.
    QDateTime blinkFireDate() const { return m_timer ? m_timer->fireDate() : QDateTime(); }
    // The clock of the blink timer (tests move it by hand).
    void setClock(DelayTimeModel::Clock clock);

    // By-name assignment: the row's own fields; every other name is ignored.
    void setValueForKey(const QVariant& value, const QString& key);
    QString description() const;

    // Sort row: the snapshot's fields.
    std::optional<QVariant> sortValueForKey(const QString& key) const override;
    const QVStockModel* sortQuoteModel() const override { return stockModel().get(); }
    bool sortWrapsQuoteModel() const override { return true; }

private:
    mutable std::shared_ptr<QVStockModel> m_stockModel;
    QHash<int, QColor> m_blinkColor;
    QHash<int, QDateTime> m_blinkDate;
    qint64 m_listIdx = 0;
    std::function<void()> m_blinkEndBlock;
    DelayTimeModel::Clock m_clock;
    std::unique_ptr<DelayTimeModel> m_timer;
};
