#pragma once

// The text note (type 11): a text in a box 180 points wide right of its anchor. The text and its
// font size live in the record's first tag. A double click on the note (or the edit bar's edit
// button, through enterEditState) opens it for editing: a text field over the chart, the
// view's only widget, shown only while editing and removed by the next other click.

#include "chart/drawing/QVDrawView.h"

#include <QFont>
#include <QPointer>
#include <QSizeF>
#include <QtGlobal>

class QVPlaceHolderTextView;

class QVKDrawTextView : public QVDrawView {
public:
    QVKDrawTextView();
    ~QVKDrawTextView() override;

    static constexpr const char* kDefaultText = QT_TRID_NOOP("备注");
    static constexpr const char* kEmptiedText = "Text";

    // The edit field, made on first use; the first time it also gives a record without tags its
    // first tag ("备注" at the field's font size).
    QVPlaceHolderTextView* txtTips();
    static QSizeF defaultTipsSize() { return {180, 26}; }
    // The note's box for an anchor (view coordinates).
    QRectF tipsFrameWithPoint(const QPointF& anchor) const;
    // The height of the note's text wrapped at 172 points (0 for no text).
    double measuredTextHeight() const;
    // The note's font: the system font at the first tag's textSize (the standard size when it
    // is missing or no number).
    QFont noteFont() const;
    QString noteText() const;

    void enterEditState();
    void exitEditState();
    bool isEditing() const;

    bool isPointInLine(const QPointF& point) const override;
    // A double click on the note opens it; any other click closes it and goes to the base.
    bool mouseDown(const QPointF& chartPoint, int clickCount) override;

    // The field's text changed: written into the record.
    void controlTextDidChange();
    // Editing ended: an emptied note becomes "Text". A note whose text changed is then reported
    // to the chart as a finished drawing (on the next turn of the event loop), so that the chart
    // stores it: typing alone would otherwise be lost with the next reload of the drawings.
    void controlTextDidEndEditing();
    void _updateTipsString(const QString& text);

protected:
    void drawRect(QPainter& painter) override;

private:
    void _drawTextTips(QPainter& painter);
    void placeField(const QRectF& viewBox);

    void reportEdit();

    QPointer<QVPlaceHolderTextView> m_txtTips;
    // The text changed since the chart was last told.
    bool m_textEdited = false;
    bool m_destroying = false;
};
