/*
 * Shows a note in one of two ways: painted from a text document, or through an edit field placed
 * over the chart. Both read and write the record's first tag, which holds the text and the font
 * size. Typing goes into the tag at once, while the chart is told only when the edit ends, through
 * one queued call. Losing the focus and clicking elsewhere both end in reportEdit, and
 * m_textEdited keeps them from reporting the same change twice. The field outlives an edit: it is
 * hidden and detached, then used again.
 */
#include "chart/drawing/QVKDrawTextView.h"

#include "chart/model/QVDrawGeometry.h"
#include "core/base/QVLocalized.h"
#include "ui/controls/QVPlaceHolderTextView.h"
#include "core/theme/QVAppFont.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QTextDocument>
#include <QTimer>

#include <cmath>
#include <functional>

namespace {

// Tells the note when its field loses the focus (the end of an edit).
class QVKDrawTextFocusWatcher : public QObject {
public:
    QVKDrawTextFocusWatcher(QObject* parent, std::function<void()> onEnd) : QObject(parent), m_onEnd(std::move(onEnd))
    {
    }

protected:
    // The event is only observed: the base returns false, so the field still handles its own focus
    // loss.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut && m_onEnd)
            m_onEnd();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onEnd;
};

// The note's text laid out at the wrap width in its font.
void layoutNoteDocument(QTextDocument& doc, const QString& text, const QFont& font)
{
    // No margin here: callers add the note's inset themselves, so the measured height is that of
    // the text alone.
    doc.setDocumentMargin(0);
    doc.setDefaultFont(font);
    doc.setPlainText(text);
    doc.setTextWidth(qv::kNoteWrapWidth);
}

} // namespace

QVKDrawTextView::QVKDrawTextView() = default;

QVKDrawTextView::~QVKDrawTextView()
{
    // The field's focus-out while it goes tells nothing any more.
    m_destroying = true;
    // After an edit the field has no parent, so it must be deleted here. If a parent deleted it
    // first, the QPointer is null and the delete does nothing.
    delete m_txtTips.data();
}

QFont QVKDrawTextView::noteFont() const
{
    QFont font = QApplication::font();
    const auto& item = drawItem();
    if (item && !item->tagsArray.isEmpty()) {
        // The size is stored as text: "14" sets 14 pixels, while "", "abc" and "0" leave the
        // application font as it is.
        bool ok = false;
        const int size = QString::fromStdString(item->tagsArray.first().textsize()).toInt(&ok);
        if (ok && size > 0)
            qv::setFontPixels(font, size);
    }
    return font;
}

QString QVKDrawTextView::noteText() const
{
    const auto& item = drawItem();
    if (item && !item->tagsArray.isEmpty())
        return QString::fromStdString(item->tagsArray.first().content());
    return QVLocalizedString(kDefaultText);
}

double QVKDrawTextView::measuredTextHeight() const
{
    const QString text = noteText();
    if (text.isEmpty())
        return 0;
    QTextDocument doc;
    layoutNoteDocument(doc, text, noteFont());
    return doc.size().height();
}

QRectF QVKDrawTextView::tipsFrameWithPoint(const QPointF& anchor) const
{
    return qv::noteBox(anchor, measuredTextHeight());
}

QVPlaceHolderTextView* QVKDrawTextView::txtTips()
{
    if (m_txtTips)
        return m_txtTips;
    auto* field = new QVPlaceHolderTextView();
    field->hide();
    field->setGeometry(0, 0, int(defaultTipsSize().width()), int(defaultTipsSize().height()));
    field->setLineWrapMode(QTextEdit::WidgetWidth);
    field->setFrameShape(QFrame::NoFrame);
    field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    field->document()->setDocumentMargin(qv::kNoteTextInset);
    QPalette pal = field->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, QColor(64, 64, 64));
    field->setPalette(pal);
    m_txtTips = field;

    const auto& item = drawItem();
    const QSignalBlocker quiet(field);
    if (item && !item->tagsArray.isEmpty()) {
        field->setFont(noteFont());
        field->setPlainText(noteText());
    } else {
        field->setPlainText(QVLocalizedString(kDefaultText));
        // The default goes into the record too, so that noteText and noteFont read from the tag
        // from now on.
        if (item) {
            Tag tag;
            tag.set_content(QVLocalizedString(kDefaultText).toStdString());
            tag.set_textsize(QString::number(qv::fontPixels(field->font())).toStdString());
            item->tagsArray << tag;
        }
    }
    // Connected only after the first text is in place, so filling the field does not count as an
    // edit. The watcher is a child of the field and goes with it.
    QObject::connect(field, &QTextEdit::textChanged, field, [this] { controlTextDidChange(); });
    field->installEventFilter(new QVKDrawTextFocusWatcher(field, [this] { controlTextDidEndEditing(); }));
    return field;
}

bool QVKDrawTextView::isPointInLine(const QPointF& point) const
{
    const auto& item = drawItem();
    // The box grows with the wrapped text, so the hit test needs the current height as well as the
    // record.
    return item && qv::drawBodyHit(*item, point, validRadius(), measuredTextHeight());
}

void QVKDrawTextView::drawRect(QPainter& painter)
{
    if (isDrawing()) {
        drawToolIcon(painter, QStringLiteral("QVStock_draw_Text"));
        return;
    }
    _drawTextTips(painter);
}

void QVKDrawTextView::placeField(const QRectF& viewBox)
{
    QVPlaceHolderTextView* field = txtTips();
    const QRect geometry = toChart(viewBox).toRect();
    // This runs on every draw, so geometry and palette are touched only when they differ.
    if (field->geometry() != geometry)
        field->setGeometry(geometry);
    if (field->palette().color(QPalette::Text) != lineColor()) {
        QPalette pal = field->palette();
        pal.setColor(QPalette::Text, lineColor());
        field->setPalette(pal);
    }
}

void QVKDrawTextView::_drawTextTips(QPainter& painter)
{
    txtTips(); // the first draw gives the record its tag
    const QPointF anchor = drawnPoint(0);
    const QRectF box = tipsFrameWithPoint(anchor);
    placeField(box);
    // During an edit the field shows the text; painting it as well would show it twice.
    if (!isEditing()) {
        QTextDocument doc;
        layoutNoteDocument(doc, noteText(), noteFont());
        const QRectF r = toChart(box.adjusted(qv::kNoteTextInset, qv::kNoteTextInset, -qv::kNoteTextInset,
                                              -qv::kNoteTextInset));
        painter.save();
        // r is in chart coordinates, so the view's transform is replaced, not extended. The origin
        // then moves to the text's top left corner, which is why the clip starts at (0, 0).
        // restore() brings the view's transform back for the circle below.
        painter.setTransform(chartTransform());
        painter.translate(r.topLeft());
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.palette.setColor(QPalette::Text, lineColor());
        ctx.clip = QRectF(0, 0, r.width(), r.height());
        painter.setClipRect(ctx.clip, Qt::IntersectClip);
        doc.documentLayout()->draw(&painter, ctx);
        painter.restore();
    }
    _drawLittleCircle(painter, anchor);
}

bool QVKDrawTextView::isEditing() const
{
    return drawItem() && drawItem()->editing;
}

void QVKDrawTextView::enterEditState()
{
    if (!drawItem())
        return;
    drawItem()->editing = true;
    QVPlaceHolderTextView* field = txtTips();
    // A field already on the chart is left in place. setParent hides a widget, so show() has to
    // follow it.
    if (field->parentWidget() != controlChart() && controlChart()) {
        field->setParent(controlChart());
        if (!drawItem()->spotsCoords.isEmpty())
            placeField(tipsFrameWithPoint(drawnPoint(0)));
        field->show();
        setNeedsDisplay();
    }
    // The focus is set on the next turn of the event loop. By then the field may be deleted or
    // hidden again by exitEditState, so both are checked.
    QPointer<QVPlaceHolderTextView> weak(field);
    QTimer::singleShot(0, field, [weak] {
        if (!weak || !weak->isVisible())
            return;
        weak->window()->activateWindow();
        weak->setFocus(Qt::OtherFocusReason);
    });
}

void QVKDrawTextView::exitEditState()
{
    if (drawItem())
        drawItem()->editing = false;
    // Reported before the field is hidden: the focus loss that hiding can cause then finds
    // m_textEdited false and queues no second report. An emptied text is still replaced in that
    // step, before the queued call runs.
    reportEdit();
    if (m_txtTips && m_txtTips->parentWidget()) {
        m_txtTips->hide();
        m_txtTips->setParent(nullptr);
        setNeedsDisplay();
    }
}

bool QVKDrawTextView::mouseDown(const QPointF& chartPoint, int clickCount)
{
    if (recordsCount() == 0)
        return true;
    // The hit test works in view coordinates, hence toView. While the note is still being placed,
    // a double click goes on to the base like any other click.
    if (clickCount >= 2 && !isDrawing() && isPointInLine(toView(chartPoint))) {
        enterEditState();
        return true;
    }
    exitEditState();
    return QVDrawView::mouseDown(chartPoint, clickCount);
}

void QVKDrawTextView::controlTextDidChange()
{
    if (m_destroying || !m_txtTips)
        return;
    m_textEdited = true;
    _updateTipsString(m_txtTips->toPlainText());
}

void QVKDrawTextView::controlTextDidEndEditing()
{
    if (m_destroying || !m_txtTips)
        return;
    // The record is written directly and the field is then filled with its signals blocked, so
    // controlTextDidChange does not run and the replacement does not count as a new edit.
    if (m_txtTips->toPlainText().isEmpty()) {
        _updateTipsString(QString::fromLatin1(kEmptiedText));
        const QSignalBlocker quiet(m_txtTips.data());
        m_txtTips->setPlainText(QString::fromLatin1(kEmptiedText));
    }
    reportEdit();
}

void QVKDrawTextView::reportEdit()
{
    if (!m_textEdited || !m_txtTips)
        return;
    // Cleared before the call is queued: two ends of the same edit give one report, and typing
    // after this point sets the flag again for the next one.
    m_textEdited = false;
    // Later, not inside the field's own event: the chart may rebuild its views when it stores
    // them. The field is the timer's context, so a view gone by then reports nothing.
    QTimer::singleShot(0, m_txtTips.data(), [this] {
        if (QVDrawViewDataDelegate* d = delegate())
            d->drawViewDragFinished(this);
    });
}

void QVKDrawTextView::_updateTipsString(const QString& text)
{
    const auto& item = drawItem();
    if (!item)
        return;
    // A record without tags gets an empty one first, since first() needs an element.
    if (item->tagsArray.isEmpty())
        item->tagsArray << Tag();
    Tag& tag = item->tagsArray.first();
    tag.set_content(text.toStdString());
    const int size = m_txtTips ? qv::fontPixels(m_txtTips->font()) : qv::fontPixels(noteFont());
    tag.set_textsize(QString::number(size).toStdString());
    setNeedsDisplay();
}
