#pragma once

#include "analysis/model/ccass/QVHistoryStockItemModel.h"
#include "ui/controls/QVTipLabel.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

class QVStockIndicatorViewItem;

// What an entry tells its legend: it was clicked, with its line's rankIndex.
class QVStockIndicatorViewItemDelegate {
public:
    virtual ~QVStockIndicatorViewItemDelegate() = default;
    virtual void stockIndicatorViewItemDidSelectWithIndex(QVStockIndicatorViewItem*, qint64 index) { Q_UNUSED(index); }
};

// One entry of the history chart legend: a colour marker (a short line, or a square for bar
// series), the line's name (with its code when asked) and its value. The record belongs to the
// legend's host; the entry re-reads it on every setModel. Main thread only.
class QVStockIndicatorViewItem : public QWidget {
    Q_OBJECT
public:
    static constexpr double kMarkerWidth = 12;
    static constexpr double kNameX = 16;
    static constexpr double kValueGap = 6;
    static inline const QString kOffMarkerColor = QStringLiteral("#FF8A93A1");
    static inline const QString kOffSquareFill = QStringLiteral("#FF1E2B3B");

    explicit QVStockIndicatorViewItem(QWidget* parent = nullptr);
    static QVStockIndicatorViewItem* indicatorViewItem(QWidget* parent = nullptr);

    // Shows a record (null clears the entry).
    void setModel(QVHistoryStockItemModel* model);
    QVHistoryStockItemModel* model() const { return m_model; }
    void setDelegate(QVStockIndicatorViewItemDelegate* delegate) { m_delegate = delegate; }
    // The entry's own compact flag: 11-point text instead of 12.
    void setThumbStyle(bool on) { m_thumbStyle = on; }
    bool thumbStyle() const { return m_thumbStyle; }

    // The legend's compact look: both texts in the secondary colour at 11 points, no value.
    void applyThumbLook();
    // The normal look: the value label is visible (its width still decides whether it shows).
    void applyNormalLook();

    QString nameText() const { return m_nameText; }
    QString valueText() const { return m_valueText; }
    // The value shows: the value label is visible and its width above 0.
    bool valueShown() const { return m_valueVisible && m_valueWidth > 0; }
    double valueWidth() const { return m_valueWidth; }
    double markerHeight() const { return m_markerHeight; }
    double markerBorderWidth() const { return m_markerBorderWidth; }
    QColor markerFill() const { return m_markerFill; }
    QColor markerBorder() const { return m_markerBorder; }
    QColor nameColor() const;
    QColor valueColor() const;
    double fontPixelSize() const { return m_fontSize; }
    // The name as typeset in its label (the compact legend sizes entries by it).
    double nameTextWidth() const;
    // The label over the name that pops the record's hoverString while the pointer is on it.
    QVTipLabel* codeAndNameLabel() const { return m_codeAndNameLabel; }
    // Where the name is drawn, as far as the value leaves room for it.
    QRectF nameRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeNameLabel();

    QPointer<QVTipLabel> m_codeAndNameLabel;
    QVHistoryStockItemModel* m_model = nullptr;
    QVStockIndicatorViewItemDelegate* m_delegate = nullptr;
    bool m_thumbStyle = false;
    QString m_nameText = QStringLiteral("--");
    QString m_valueText;
    // Colours by skin name, so that a skin switch shows at the next paint.
    QString m_nameColorName = QStringLiteral("kTheme_t_main");
    QString m_valueColorName = QStringLiteral("kTheme_t_main");
    QColor m_valueColorOverride;
    double m_fontSize = 12;
    bool m_valueVisible = true;
    double m_valueWidth = 0;
    double m_markerHeight = 2;
    double m_markerBorderWidth = 0;
    QColor m_markerFill = Qt::red;
    QColor m_markerBorder;
};
