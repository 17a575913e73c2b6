#pragma once

#include "ui/controls/QVBaseView.h"

#include "indicator/painter/kLine.h"

// A series painter as a view, for hosts that want one widget per series: the painter fills the
// view, repaints when it asks to (updatePoints, setNeedsDisplay) and paints outlined rectangles
// with the view's background colour. Hosts that paint many series in one pass use kLine itself.
class kLineView : public QVBaseView {
    Q_OBJECT
public:
    explicit kLineView(QWidget* parent = nullptr);
    ~kLineView() override;

    kLine& line() { return m_line; }
    const kLine& line() const { return m_line; }

protected:
    void paintContent(QPainter& painter) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    kLine m_line;
};
