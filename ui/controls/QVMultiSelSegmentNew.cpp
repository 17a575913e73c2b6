/*
 * Lays out fixed-width toggle buttons in one row, section after section, with counts and titles
 * from the delegate. build creates them after construction; the tag given there carries the
 * section and row, and buttonDidClick and btnForIndexPath work from that same number. m_selected
 * holds the packed keys, while a button's state repeats the on/off value so that leaving the mouse
 * can restore its colour.
 */
#include "ui/controls/QVMultiSelSegmentNew.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

QVMultiSelSegmentNew::QVMultiSelSegmentNew(double segWidth, QVMultiSelSegmentNewDelegate* delegate, QWidget* parent)
    : QVBaseView(parent), m_segWidth(segWidth), m_delegate(delegate)
{
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    m_selectBgColor = qv::ThemeColor::named(QStringLiteral("kTheme_btnc_tabSelBg"));
    m_hoverColor = qv::ThemeColor::named(QStringLiteral("kTheme_btnc_over"));
}

void QVMultiSelSegmentNew::build()
{
    auto* d = m_delegate.get();
    if (!d)
        return;
    int x = 0;
    const int w = static_cast<int>(std::trunc(m_segWidth));
    const int sections = d->numberOfSection(this);
    for (int s = 0; s < sections; ++s) {
        const int rows = d->numberOfSegsInSection(this, s);
        for (int r = 0; r < rows; ++r) {
            auto* item = new QVButton(QString(), QPixmap(), true, this);
            // Section 2, row 3 packs to 2003 above the base. Rows have to stay below 1000, or row
            // 1000 of section 0 would share the key of row 0 in section 1.
            item->setTag(kItemTagBase + qint64(s) * 1000 + r);
            item->setDelegate(this);
            item->addTarget(this, [this](QVButton* b) { buttonDidClick(b); });
            item->setBackgroundColor(backgroundThemeColor());
            item->setGeometry(x, 0, w, height());
            x += w;
            d->multiSegmentSetObjValueAtIndexPath(this, item, {s, r});
            // A child added to a parent already on screen stays hidden until shown.
            item->show();
        }
        auto* more = new QVButton(QString(), QPixmap(), true, this);
        more->setTag(kMoreTagBase + s);
        more->hide();
    }
}

QVButton* QVMultiSelSegmentNew::btnForIndexPath(const QVSegIndexPath& path)
{
    return qobject_cast<QVButton*>(viewWithTag(kItemTagBase + key(path)));
}

bool QVMultiSelSegmentNew::isIdxPathSelected(const QVSegIndexPath& path) const
{
    return m_selected.contains(key(path));
}

QList<QVSegIndexPath> QVMultiSelSegmentNew::selIdxPathes() const
{
    QList<qint64> keys = m_selected.values();
    // A QSet has no order; sorted keys give section order, then row order.
    std::sort(keys.begin(), keys.end());
    QList<QVSegIndexPath> paths;
    for (qint64 k : keys)
        paths.append({static_cast<int>(k / 1000), static_cast<int>(k % 1000)});
    return paths;
}

void QVMultiSelSegmentNew::buttonDidClick(QVButton* item)
{
    // Undoes the packing: 2003 gives 2003 / 1000 = section 2 and 2003 % 1000 = row 3.
    const qint64 k = item->tag() - kItemTagBase;
    const QVSegIndexPath path{static_cast<int>(k / 1000), static_cast<int>(k % 1000)};
    const bool on = !m_selected.contains(k);
    if (on)
        m_selected.insert(k);
    else
        m_selected.remove(k);
    item->setState(on ? 1 : 0);
    item->setBackgroundColor(on ? m_selectBgColor : backgroundThemeColor());
    // Told last, so the delegate already sees the new selection.
    if (auto* d = m_delegate.get()) {
        if (on)
            d->multiSegmentDidSelectedIdxPath(this, path);
        else
            d->multiSegmentDidDeselectedIdxPath(this, path);
    }
}

void QVMultiSelSegmentNew::qvButtonMouseEntered(QVButton* button, QEvent*)
{
    button->setBackgroundColor(m_hoverColor);
}

void QVMultiSelSegmentNew::qvButtonMouseExited(QVButton* button, QEvent*)
{
    button->setBackgroundColor(button->state() == 1 ? m_selectBgColor : backgroundThemeColor());
}
