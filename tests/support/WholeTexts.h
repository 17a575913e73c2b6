#pragma once

// Whether the texts of a form's labels, buttons and check boxes are whole where they stand: each
// text within its widget (a check box's after its indicator), each widget within its parent's
// rectangle, and no two shown texts of one parent over each other. Answers one line per fault,
// naming the widget and its text; empty when every text reads whole.

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <algorithm>

namespace qvtest {

// The advance of a text's widest line.
inline double widestLine(const QFontMetricsF& fm, const QString& text)
{
    double widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

struct ShownText {
    const QWidget* widget = nullptr;
    QString text;
    QRectF inParent; // where the glyphs stand, in the parent's coordinates
};

// The text a widget shows and the room its glyphs have, in its own coordinates; false for a widget
// without a text of its own.
inline bool shownText(const QWidget* w, QString& text, QRectF& room, double& need)
{
    const QFontMetricsF fm(w->font());
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty() || label->wordWrap() || label->textFormat() == Qt::RichText)
            return false;
        text = label->text();
        room = label->contentsRect().adjusted(label->margin(), 0, -label->margin(), 0);
        need = widestLine(fm, text);
        return true;
    }
    if (const auto* box = qobject_cast<const QCheckBox*>(w)) {
        if (box->text().isEmpty())
            return false;
        text = box->text();
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
        need = widestLine(fm, text);
        return true;
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        if (button->text().isEmpty())
            return false;
        text = button->text();
        room = QRectF(button->rect());
        need = widestLine(fm, text) + 4; // at least two pixels clear of each edge
        return true;
    }
    return false;
}

inline QStringList textsNotWhole(const QWidget& root)
{
    QStringList faults;
    QList<ShownText> shown;
    const QList<QWidget*> all = root.findChildren<QWidget*>();
    for (const QWidget* w : all) {
        if (!w->isVisibleTo(&root) || w->isWindow())
            continue;
        QString text;
        QRectF room;
        double need = 0;
        if (!shownText(w, text, room, need))
            continue;
        const QString name = w->objectName() + QStringLiteral(" \"") + text + u'"';
        if (need > room.width() + 0.5)
            faults << QStringLiteral("%1 needs %2 of %3").arg(name).arg(need).arg(room.width());
        const QRect parentRect = w->parentWidget()->rect();
        const QRect at = w->geometry();
        // The glyphs' rectangle: the room's, as wide as the text (aligned by the widget).
        const Qt::Alignment align = qobject_cast<const QLabel*>(w) ? qobject_cast<const QLabel*>(w)->alignment()
                                                                     : Qt::Alignment(Qt::AlignHCenter);
        double left = room.left();
        const double width = std::min(need, room.width());
        if (align & Qt::AlignRight)
            left = room.right() - width;
        else if (align & Qt::AlignHCenter)
            left = room.left() + (room.width() - width) / 2;
        const QRectF glyphs(at.x() + left, at.y() + room.top(), width, room.height());
        if (glyphs.left() < parentRect.left() - 0.5 || glyphs.right() > parentRect.right() + 1.5)
            faults << QStringLiteral("%1 runs past its parent %2").arg(name, w->parentWidget()->objectName());
        shown.append({w, text, glyphs});
    }
    for (qsizetype i = 0; i < shown.size(); ++i)
        for (qsizetype j = i + 1; j < shown.size(); ++j) {
            const ShownText& a = shown[i];
            const ShownText& b = shown[j];
            if (a.widget->parentWidget() != b.widget->parentWidget())
                continue;
            const QRectF overlap = a.inParent.intersected(b.inParent);
            if (overlap.width() > 0.5 && overlap.height() > 2)
                faults << QStringLiteral("%1 \"%2\" over %3 \"%4\"")
                              .arg(a.widget->objectName(), a.text, b.widget->objectName(), b.text);
        }
    return faults;
}

} // namespace qvtest
