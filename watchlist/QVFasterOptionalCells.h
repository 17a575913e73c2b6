#pragma once

// The cells and row view of the compact watchlist table: one cell per column (name and code with
// the thumbnail area, last price, change), the row view that draws the one-second price blink,
// and the holder of one stock's intraday thumbnail chart. Cells are painted objects: the list
// fills one for a row and paints it; they keep what they show so that the list (and its tests)
// can read it back. Colours come from the skin by name, images from the skin's resources.
#include "data/security/QVStockItem.h"
#include "ui/common/NameFit.h"
#include "ui/common/WeakDelegate.h"
#include "ui/controls/RestartableTimer.h"
#include "ui/table/QVTableRowView.h"

#include "chart/module/KLineTimeChartFactory.h"

#include <QColor>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QPainter;
class QVStockModel;

// One text of a cell: what it says, its colour and point size, its alignment and whether it shows.
struct QVFastCellText {
    QString text;
    QColor color;
    double fontSize = 12;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool hidden = false;
};

// The base of the three cells.
class QVFastOptionBaseCell {
public:
    virtual ~QVFastOptionBaseCell() = default;
    virtual void paint(QPainter& painter, const QRectF& rect) const = 0;
    // How many texts the cells have measured or fitted so far (each once per font, text and room).
    static qint64 textMeasureCount();

protected:
    static void drawText(QPainter& painter, const QRectF& rect, const QVFastCellText& text, bool bold = false);
};

// The last price, and the extended-hours price under it.
class QVFastOptionalLastPriceCellView : public QVFastOptionBaseCell {
public:
    QVFastCellText lastPriceLabel;
    // Vertical offset of the price: 0, or -8 when the extended line shows.
    double lastPriMargin = 0;
    QVFastCellText zdfPriTxt;

    void paint(QPainter& painter, const QRectF& rect) const override;
};

class QVFastOptionalZdfCellView;
class QVFastOptionalZdfCellViewDelegate {
public:
    virtual ~QVFastOptionalZdfCellViewDelegate() = default;
    virtual void zdCellView(QVFastOptionalZdfCellView* cell, qint64 row) { (void)cell, (void)row; }
};

// The change (percent or amount) in its block, and the extended session's tip and change under it.
class QVFastOptionalZdfCellView : public QVFastOptionBaseCell {
public:
    static constexpr double kCornerRadius = 2;
    static constexpr double kBlockHeight = 22;

    QVFastCellText titleLabel;
    // Vertical offset of the block: 0, or -8 when the extended line shows.
    double zdfCenterYMargin = 0;
    QVFastCellText lblBfAftZd;
    QVFastCellText lblBfAftTips;
    QString imgBfAftTips;
    bool imgBfAftTipsHidden = true;
    double widthImgBfAftTips = 0;
    // Stretched behind the tip text, or drawn at its own size (the 24-hour mark).
    bool imgBfAftTipsScaled = true;
    // The block colour (transparent: no block).
    QColor bgColor = Qt::transparent;
    qint64 row = -1;

    void setDelegate(QVFastOptionalZdfCellViewDelegate* delegate) { m_delegate.set(delegate); }
    QVFastOptionalZdfCellViewDelegate* delegate() const { return m_delegate.get(); }
    void updateBfAftTipsLayout();
    // The block button's click.
    void btnClickEvent();
    // The block's frame in a cell of that frame.
    QRectF zdfBgBtnRect(const QRectF& cell) const;
    void paint(QPainter& painter, const QRectF& rect) const override;

private:
    qv::WeakDelegate<QVFastOptionalZdfCellViewDelegate> m_delegate;
};

// The name (or the user's remark), the display code, the delayed-quote mark, the market icon in
// the style without charts, and the area of the thumbnail chart.
class QVFastOptionalCodeNameCellView : public QVFastOptionBaseCell {
public:
    static constexpr double kChartWidth = 55;

    QVFastOptionalCodeNameCellView();

    QVFastCellText nameLabel;
    // The whole name, shown as the name's hover tip.
    QString nameToolTip;
    QVFastCellText codeLabel;
    bool delayImageHidden = true;
    bool tipsBtnHidden = true;
    QString tipsBtnText;
    QString marketTypeIcon;
    bool marketTypeIconHidden = true;
    bool chartBgViewHidden = true;
    double codeLeftMarginConstraint = 10;
    double chartBgViewWidthConstraint = kChartWidth;
    qint64 optionalStyle = 0;
    qint64 marketType = 0;
    qint64 stockType = 0;
    QColor yellowColor, txtColor, codeColor;

    // The name and code colours of the skin on screen.
    void loadColors();
    void setOptionalStyle(qint64 style) { optionalStyle = style; }
    void setModel(const std::shared_ptr<QVStockModel>& model);
    // Where the name is drawn in a cell of that frame, and how it is shown there with the view's
    // font: whole (maybe a step smaller) or cut after a whole word, wanting nameToolTip as a tip.
    QRectF nameRectIn(const QRectF& cell) const;
    qv::NameFit nameFit(const QRectF& cell, const QFont& base) const;
    std::shared_ptr<QVStockModel> model() const { return m_model; }
    // The chart area in a cell of that frame (at the right end of the name column).
    QRectF chartBgViewRect(const QRectF& cell) const;
    // The delayed-quote mark in a cell of that frame.
    QRectF delayImageRect(const QRectF& cell) const;
    void paint(QPainter& painter, const QRectF& rect) const override;

    // Whether a code is in the user's watchlist (the session's watchlist manager unless set).
    static void setWatchlistProbe(std::function<bool(const QString& code)> probe);

private:
    std::shared_ptr<QVStockModel> m_model;
};

// The row view of every row: resting, chosen and hover colours from its base, and the blink: a
// horizontal gradient from the start colour (until 20 %) to the rise or fall colour that stays
// until one second after the last push, after which the row rests on defBgColor.
class QVOptioanalRowView : public QVTableRowView {
public:
    static constexpr int kBlinkMs = 1000;
    using TimerFactory = std::function<std::unique_ptr<qv::RestartableTimer>()>;

    QVOptioanalRowView(double rowHeight, bool isCellNoneSpace);
    ~QVOptioanalRowView() override;

    void setGradientBeginColor(const QColor& color) { m_gradientBeginColor = color; }
    QColor gradientBeginColor() const { return m_gradientBeginColor; }
    // Starts a blink with that colour (the gradient's end).
    void setBackGroundColor(const QColor& color);
    // Ends the blink one second from now (or moves a pending end there).
    void changeBgLater();
    bool isBlinking() const { return m_blinking; }
    QColor blinkColor() const { return m_blinkColor; }
    // The background the row rests on, or the chosen colour; the row's own background otherwise.
    void setRowBackground(const QColor& color) { m_rowBackground = color; }
    QColor rowBackground() const;
    // Called when the row's look changed (the table repaints the row).
    void setChangedCallback(std::function<void()> changed) { m_changed = std::move(changed); }
    void paint(QPainter& painter, const QRectF& rect) const;

    // Tests fire the one-second timers by hand.
    static void setTimerFactory(TimerFactory factory);

private:
    struct Look {
        QColor background, gradientBegin, blink;
        bool blinking = false, chosen = false;
        bool operator==(const Look&) const = default;
    };
    Look look() const;
    // Calls the changed callback unless the row looks as it did at the last call.
    void notifyIfChanged();
    void _changeQVTableCellBgColor();

    Look m_notifiedLook;
    bool m_notified = false;
    QColor m_gradientBeginColor;
    QColor m_blinkColor;
    bool m_blinking = false;
    QColor m_rowBackground;
    std::unique_ptr<qv::RestartableTimer> m_timer;
    std::function<void()> m_changed;
};

// The intraday thumbnail of one stock: the single-chart factory's time-sharing chart with volume
// in its list-thumbnail mode, on a clear background. It outlives the cells and moves into
// whichever name cell shows its stock.
class QVOptionChartView : public QWidget {
    Q_OBJECT
public:
    explicit QVOptionChartView(QWidget* parent = nullptr);
    explicit QVOptionChartView(const QVStockItem& stock, QWidget* parent = nullptr);
    ~QVOptionChartView() override;

    void setStockItem(const QVStockItem& stock);
    const QVStockItem& stockItem() const { return m_stockItem; }
    void reloadData();
    void forceReloadData();
    KLineTimeChartFactory* fsView() const { return m_fsView; }
    // Where the chart is made (tests replace it; unset: the time-sharing factory).
    using ChartFactory = std::function<KLineTimeChartFactory*(const QVStockItem& stock, QWidget* parent)>;
    static void setChartFactory(ChartFactory factory);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void loadData();

    QVStockItem m_stockItem;
    QPointer<KLineTimeChartFactory> m_fsView;
    QSize m_currentSize;
};
