#pragma once

#include "ui/common/WeakDelegate.h"

#include <QPixmap>
#include <QPushButton>
#include <QWidget>

// Told which zoom button was pressed: true for zoom in, false for zoom out.
class QVChartZoomDelegate {
public:
    virtual ~QVChartZoomDelegate() = default;
    virtual void clickZoomAction(bool zoomIn) { Q_UNUSED(zoomIn); }
};

// A pair of zoom buttons (plus above minus) laid over a chart; the owner passes the presses on
// to the chart, which widens or narrows its visible range. Background and images are the skin's.
class QVChartZoomVC : public QWidget {
    Q_OBJECT
public:
    explicit QVChartZoomVC(QWidget* parent = nullptr);

    QPushButton* addBtn() const { return m_addBtn; }
    QPushButton* minusBtn() const { return m_minusBtn; }
    void setDelegate(QVChartZoomDelegate* delegate) { m_delegate = delegate; }
    QVChartZoomDelegate* delegate() const { return m_delegate.get(); }

    // The first image goes to the zoom-in button, the last to the zoom-out button; these then
    // replace the skin's images (an empty list changes nothing).
    void customImageStyle(const QList<QPixmap>& images);
    void clickScalingAction(QObject* sender);

    QSize sizeHint() const override { return QSize(24, 48); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void loadSkinImages();

    QPushButton* m_addBtn = nullptr;
    QPushButton* m_minusBtn = nullptr;
    bool m_customImages = false;
    qv::WeakDelegate<QVChartZoomDelegate> m_delegate;
};
