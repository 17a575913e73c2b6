#pragma once

// Keeps the columns of a sideways-scrolling table whole: a table whose fixed columns are wider
// than the room it has scrolls sideways, and a column that lies only partly inside the scroll
// view's viewport would show a sliver of its figures at the edge. Such a column (a child widget of
// the document) is hidden until it is scrolled wholly into view; children as wide as the document
// (a header, a row) are left alone, and a callback tells them which part of the document shows.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace qv {
class ScrollViewBase;
}

class QVWholeColumnsInView : public QObject {
    Q_OBJECT
public:
    // The document is the scroll view's document widget. `range` (may be empty) is called with the
    // document's x range [left, right) inside the viewport after every change.
    QVWholeColumnsInView(qv::ScrollViewBase* area, QWidget* document, std::function<void(int left, int right)> range = {});

    // Looks again (after the owner placed, added or removed cells).
    void refresh();

    // Whether a span [x, x + width) of the document lies wholly inside the viewport.
    bool isWhole(int x, int width) const;

    // The document's x range inside the viewport.
    int left() const;
    int right() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<qv::ScrollViewBase> m_area;
    QPointer<QWidget> m_document;
    std::function<void(int, int)> m_range;
    bool m_refreshing = false;
};
