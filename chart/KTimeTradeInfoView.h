#pragma once

// The round tag of one of the user's orders or fills on a time-sharing chart: a small disc in the
// buy or sell text colour with its letter ("B", "S" or "T"). It reports the pointer entering and
// leaving it, so the chart's host can show the order's pop-up. Owned by its chart.

#include "chart/model/KTimeTradeInfoObj.h"
#include "ui/controls/QVThemeColor.h"

#include <QWidget>

#include <functional>
#include <memory>

class KTimeTradeInfoView : public QWidget {
    Q_OBJECT
public:
    explicit KTimeTradeInfoView(QWidget* parent = nullptr);

    qint64 tradeType() const { return m_tradeType; }
    void setTradeType(qint64 kind);
    const std::shared_ptr<KTimeEntrustInfoObj>& obj() const { return m_obj; }
    void setObj(std::shared_ptr<KTimeEntrustInfoObj> obj) { m_obj = std::move(obj); }
    qsizetype recordIdx() const { return m_recordIdx; }
    void setRecordIdx(qsizetype index) { m_recordIdx = index; }
    // The disc, in the view's coordinates.
    QRectF circleRect() const;
    QColor buyColor() const { return m_buyColor.color(); }
    QColor sellColor() const { return m_sellColor.color(); }
    QColor tagColor() const;

    std::function<void(KTimeTradeInfoView*)> hoverEnter;
    std::function<void(KTimeTradeInfoView*)> hoverExit;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    qint64 m_tradeType = 0;
    std::shared_ptr<KTimeEntrustInfoObj> m_obj;
    qsizetype m_recordIdx = 0;
    qv::ThemeColor m_buyColor = qv::ThemeColor::named(QStringLiteral("kTheme_Deal_buyBg"));
    qv::ThemeColor m_sellColor = qv::ThemeColor::named(QStringLiteral("kTheme_Deal_sellBg"));
};
