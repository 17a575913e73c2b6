/*
 * Shows a column header as one flat button that fills the widget, and turns clicks on it into a
 * sort direction. A click runs through sortBtnClick, which picks the next direction, into
 * setDirection, which stores it, redraws the arrow and reports to the delegate. The hidden flag
 * wins over the direction: while it is set no arrow is drawn, yet the direction is kept for the
 * next click.
 */
#include "strategy/similar/QVSimilarListSortView.h"

#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QIcon>
#include <QPushButton>

QVSimilarListSortView* QVSimilarListSortView::sortViewWithTitle(const QString& title, const QString& key,
                                                                QWidget* parent)
{
    return new QVSimilarListSortView(title, key, parent);
}

QVSimilarListSortView::QVSimilarListSortView(const QString& title, const QString& key, QWidget* parent)
    : QWidget(parent), m_sortKey(key)
{
    m_sortBtn = new QPushButton(this);
    m_sortBtn->setFlat(true);
    m_sortBtn->setCursor(Qt::PointingHandCursor);
    m_sortBtn->setLayoutDirection(Qt::RightToLeft); // the image right of the title
    QFont f = m_sortBtn->font();
    qv::setFontPixels(f, 12);
    m_sortBtn->setFont(f);
    connect(m_sortBtn, &QPushButton::clicked, this, &QVSimilarListSortView::sortBtnClick);
    setTitle(title);
    // The text colour is written into the style sheet and the arrow is a loaded image, so neither
    // follows a theme change by itself; both are made again here.
    qv::followTheme(this, [this] {
        setTitle(m_title);
        showArrow();
    });
}

void QVSimilarListSortView::setTitle(const QString& title)
{
    // An untitled header gets no style either: an alignment set before the first title is only
    // stored, and takes effect once a title comes.
    if (title.isEmpty())
        return;
    m_title = title;
    m_sortBtn->setText(title);
    m_sortBtn->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;color:%1;text-align:%2;}")
                                 .arg(qv::skinColor(QStringLiteral("kTheme_t_secondary")).name(),
                                      m_alignment & Qt::AlignLeft ? QStringLiteral("left") : QStringLiteral("right")));
}

int QVSimilarListSortView::fittingWidth() const
{
    // The button's own measure, with room for the arrow (its icon size and the 4-point gap the
    // button puts between icon and text) while none shows, so the width stays as arrows come and go.
    const int w = m_sortBtn->sizeHint().width();
    return m_sortBtn->icon().isNull() ? w + m_sortBtn->iconSize().width() + 4 : w;
}

void QVSimilarListSortView::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    setTitle(m_title);
}

void QVSimilarListSortView::setDirection(int direction)
{
    // The same direction set again is still reported. Under the hidden flag the report goes out
    // too, only the arrow stays away.
    m_sortDirection = direction;
    showArrow();
    if (auto* d = m_delegate.get())
        d->sortViewDidSortChangedWithKeyDirection(this, m_sortKey, m_sortDirection);
}

void QVSimilarListSortView::setHiddenSortImage(bool hidden)
{
    m_hiddenImage = hidden;
    if (hidden) {
        m_arrowName.clear();
        m_sortBtn->setIcon(QIcon());
    }
}

void QVSimilarListSortView::showArrow()
{
    if (m_hiddenImage)
        return;
    m_arrowName = m_sortDirection == 1    ? QStringLiteral("QVStock_fold_down")
                  : m_sortDirection == -1 ? QStringLiteral("QVStock_fold_up")
                                          : QString();
    m_sortBtn->setIcon(m_arrowName.isEmpty() ? QIcon() : QIcon(qv::skinImage(m_arrowName)));
}

void QVSimilarListSortView::sortBtnClick()
{
    int direction = m_sortDirection;
    // A hidden header resumes its own last direction: one left at -1 comes back as -1, not
    // flipped. The flag has to be cleared before setDirection, because showArrow draws nothing
    // while it is set.
    if (m_hiddenImage) {
        m_hiddenImage = false;
        if (direction == 0)
            direction = 1;
    } else {
        direction = direction == -1 ? 1 : -1;
    }
    setDirection(direction);
}

void QVSimilarListSortView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_sortBtn->setGeometry(rect());
}
