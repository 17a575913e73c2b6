#pragma once

// The marker of one of the user's trades or orders on a chart: a coloured circle with its letter
// ("B" buy, "S" sell, "T") and a triangular pointer that touches the price, a half-coloured circle
// for an order waiting on a cancel or amendment, or a plain dot. Kinds 0 to 8; any other kind (-1
// after creation) draws nothing. The marker knows nothing of trades: its owner sets the kind, the
// frame, the object it stands for and the record index, and hears of the pointer entering and
// leaving it (without hover callbacks the pointer passes on to the views below).
//
// The drawing is also a routine of its own (paintMarker), so a chart with many bars can paint the
// markers of its visible tags itself and hit-test them, without a widget per tag.

#include "models/chart/KTimeTradeInfoObj.h"
#include "ui/controls/QVThemeColor.h"

#include <QWidget>

#include <functional>
#include <memory>

class QPainter;

class KTimeTradeInfoView : public QWidget {
    Q_OBJECT
public:
    explicit KTimeTradeInfoView(QWidget* parent = nullptr);

    qint64 tradeType() const { return m_tradeType; }
    // Stores the kind; a new kind takes its fill colour.
    void setTradeType(qint64 kind);
    // The buy side: kinds 0, 2, 4 and 6.
    static bool isBuy(qint64 kind);
    bool isBuy() const { return isBuy(m_tradeType); }

    const std::shared_ptr<KTimeEntrustInfoObj>& obj() const { return m_obj; }
    void setObj(std::shared_ptr<KTimeEntrustInfoObj> obj) { m_obj = std::move(obj); }
    qsizetype recordIdx() const { return m_recordIdx; }
    void setRecordIdx(qsizetype index) { m_recordIdx = index; }

    // The marker's circle, in the view's coordinates (y down); owners place pop-ups beside it.
    QRectF circleRect() const;

    QColor fillColor() const { return m_fillColor; }
    void setFillColor(const QColor& c) { m_fillColor = c; update(); }
    QColor buyColor() const { return m_buyColor.color(); }
    void setBuyColor(const qv::ThemeColor& c) { m_buyColor = c; }
    QColor sellColor() const { return m_sellColor.color(); }
    void setSellColor(const qv::ThemeColor& c) { m_sellColor = c; }
    QColor fillAssGreyColor() const { return m_greyColor; }
    void setFillAssGreyColor(const QColor& c) { m_greyColor = c; }
    QColor txtColor() const { return m_txtColor; }
    void setTxtColor(const QColor& c) { m_txtColor = c; }
    // The fill of the current kind (the stored fill colour).
    QColor tagColor() const { return m_fillColor; }

    std::function<void(KTimeTradeInfoView*)> hoverEnter;
    std::function<void(KTimeTradeInfoView*)> hoverExit;

    // The colours a marker is painted with.
    struct Colours {
        QColor fill;
        QColor grey = QColor(0x9E, 0xA9, 0xB8);
        QColor text = Qt::white;
    };
    // The fill colour of a kind in the current skin (invalid for a kind that draws nothing).
    static QColor kindFillColor(qint64 kind);
    // Paints a marker of `kind` into `frame` (the painter's coordinates, y down).
    static void paintMarker(QPainter& p, const QRectF& frame, qint64 kind, const Colours& colours);
    // The circle of a marker of `kind` in `frame` (the painter's coordinates).
    static QRectF circleRectIn(const QRectF& frame, qint64 kind);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    qint64 m_tradeType = -1;
    std::shared_ptr<KTimeEntrustInfoObj> m_obj;
    qsizetype m_recordIdx = 0;
    QColor m_fillColor;
    // The strong side colours follow the skin.
    qv::ThemeColor m_buyColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_buy"));
    qv::ThemeColor m_sellColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_sell"));
    QColor m_greyColor = QColor(0x9E, 0xA9, 0xB8);
    QColor m_txtColor = Qt::white;
};
