#pragma once

// The related warrants of a US security in the related-securities column: one row per warrant
// (code and name as a link, the market-phase tag, the price line), and while the server marks the
// list as warrants, the caption "相关窝轮" with a help icon at the top left. The column fetches
// the rows (10130), sizes the view (22 points a row) and opens a clicked row's security.

#include "data/security/QVStockItem.h"

#include <QList>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <memory>

class QVStockModel;
class QVTipsButton;

// One row's content: what QVStockRelatedWarrantCell shows.
struct QVStockRelatedWarrantCell {
    QString link;          // "code name"
    QString phaseTag;      // "盘前", "盘后" or empty (no tag)
    QString priceLine;
    QString priceColor;
    double priceWidth = 0; // the price line's width, at most 150 points at the font's scale
    static QVStockRelatedWarrantCell cellForModel(const QVStockModel& model, qint64 befAfterMarketType);
};

class QVStockRelatedWarrantView : public QWidget {
    Q_OBJECT
public:
    using ClickBlock = std::function<void(const QVStockItem&)>;
    static constexpr double kRowHeight = 22;
    static constexpr double kCaptionWidth = 70;
    static constexpr double kLeft = 10;

    explicit QVStockRelatedWarrantView(QWidget* parent = nullptr);

    void setDataArr(const QList<std::shared_ptr<QVStockModel>>& rows) { m_dataArr = rows; }
    const QList<std::shared_ptr<QVStockModel>>& dataArr() const { return m_dataArr; }
    void setIsWarrantType(bool on);
    bool isWarrantType() const { return m_isWarrantType; }
    void setClickBlock(ClickBlock block) { m_click = std::move(block); }
    void reloadData();

    // The caption strip's width: 70, or what the caption's text and the help icon need when that
    // is more (a larger font, another language).
    double captionWidth() const;
    // Where the rows start (10 without the caption, 10 and the caption strip with it) and the
    // cells shown.
    double tableX() const { return kLeft + (m_isWarrantType ? captionWidth() : 0); }
    const QList<QVStockRelatedWarrantCell>& cells() const { return m_cells; }
    int layoutCount() const { return m_layoutCount; }
    QVTipsButton* helpButton() const { return m_hoverBtn; }
    void clickRow(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutUI();

    QList<std::shared_ptr<QVStockModel>> m_dataArr;
    QList<QVStockRelatedWarrantCell> m_cells;
    QList<QRectF> m_linkRects;
    bool m_isWarrantType = false;
    bool m_needsLayout = true;
    QSize m_laidOutSize;
    int m_layoutCount = 0;
    ClickBlock m_click;
    QVTipsButton* m_hoverBtn = nullptr;
};
