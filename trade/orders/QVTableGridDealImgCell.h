#pragma once

#include "ui/grid/QVTableGridCell.h"

#include <QIcon>
#include <QList>

// A grid text cell with small marker icons at its right end: the alarm or grid-order marker of
// an order row, the tags of a held security (overnight, margin, delayed, halted or called back),
// the alarm marker of a condition order. One object serves a column; the owning list sets its
// properties for each row before the row is drawn and shows the hover tips itself. The cell
// keeps no row data, decides nothing about orders and never takes a click.
class QVTableGridDealImgCell : public QVTableGridCell {
public:
    using CellBlock = std::function<void(qint64 column, qint64 row, QMouseEvent* event, const QRectF& cellFrame)>;
    using MarkerBlock = std::function<void(const QRectF& markerRect)>;

    // Layouts; any other value draws nothing, not even the text.
    static constexpr quint64 kOrderMarker = 0;
    static constexpr quint64 kSecurityTags = 1;
    static constexpr quint64 kCondMarker = 2;

    enum class Image { Ting, Shou, Alarm, GridSheet, Yan, OverNight, Margin };
    struct Placed {
        Image image;
        QRectF rect;
    };

    explicit QVTableGridDealImgCell(const QString& text = QString());

    using QVTableGridCell::drawWithFrame;
    void drawWithFrame(QPainter& painter, const QRectF& frame, QWidget* view) override;
    void drawInteriorWithFrame(QPainter& painter, const QRectF& frame, QWidget* view) override;
    // Never takes the click: the grid's own click handling runs.
    bool trackMouse(QMouseEvent* event, qint64 column, qint64 row, const QRectF& cellFrame, QWidget* view) override;
    bool trackMouseMoved(QMouseEvent* event, qint64 column, qint64 row, const QRectF& cellFrame, QWidget* view) override;

    // What the current properties draw in a frame: the markers, and the text rectangle (empty
    // when no text is drawn).
    QList<Placed> imagesForFrame(const QRectF& frame) const;
    QRectF imgTextRectForFrame(const QRectF& frame, double textHeight) const;
    bool drawsText() const;

    quint64 listType() const { return m_listType; }
    void setListType(quint64 type) { m_listType = type; }
    QString cellType() const { return m_cellType; }
    void setCellType(const QString& type) { m_cellType = type; }
    QString status() const { return m_status; }
    void setStatus(const QString& status) { m_status = status; }
    QString remarkType() const { return m_remarkType; }
    void setRemarkType(const QString& type) { m_remarkType = type; }
    QString isRealTime() const { return m_isRealTime; }
    void setIsRealTime(const QString& value) { m_isRealTime = value; }
    QString supportFlag() const { return m_supportFlag; }
    void setSupportFlag(const QString& value) { m_supportFlag = value; }
    bool supportOverNightDeal() const { return m_supportOverNightDeal; }
    void setSupportOverNightDeal(bool value) { m_supportOverNightDeal = value; }

    CellBlock mouseMovedBlock() const { return m_mouseMoved; }
    void setMouseMovedBlock(CellBlock block) { m_mouseMoved = std::move(block); }
    MarkerBlock gridFirPopBlock() const { return m_gridFirPop; }
    void setGridFirPopBlock(MarkerBlock block) { m_gridFirPop = std::move(block); }

    QIcon imageFor(Image image) const { return m_images[int(image)]; }
    // Replaces one image (tests draw with a plain square to find it, or without one).
    void setImage(Image image, const QIcon& icon) { m_images[int(image)] = icon; }

private:
    quint64 m_listType = kOrderMarker;
    QString m_cellType, m_status, m_remarkType, m_isRealTime, m_supportFlag;
    bool m_supportOverNightDeal = false;
    CellBlock m_mouseMoved;
    MarkerBlock m_gridFirPop;
    QIcon m_images[7];
};
