#pragma once

#include "ui/menu/QVMenuItemDrawing.h"

#include <QWidget>

// A separator of the drawn menu: 11 high, as wide as the menu, a 1-point line 6 points above its
// bottom edge.
class QVMenuSeparator : public QWidget, public QVMenuItemDrawing {
    Q_OBJECT
public:
    explicit QVMenuSeparator(qint64 tag = 0, QWidget* parent = nullptr);
    ~QVMenuSeparator() override;

    static constexpr int kHeight = 11;
    qint64 tag() const { return m_tag; }
    void setTag(qint64 tag) { m_tag = tag; }

    void redrawIfNeeded(QObject* highlighted) override;
    bool isSeparator() const override { return true; }
    // A separator is never chosen: the first only redraws, the second does nothing.
    void activateIfContainsPoint(const QPoint& point);
    void fireIfContainsPoint(const QPoint& point) { (void)point; }
    static QColor lineColor();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qint64 m_tag = 0;
};
