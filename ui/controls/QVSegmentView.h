#pragma once

#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVButton.h"
#include "ui/common/WeakDelegate.h"

#include <QFont>
#include <QStringList>

class QVSegmentView;

// Selection reports of a QVSegmentView. Both optional.
class QVSegmentViewDelegate {
public:
    virtual ~QVSegmentViewDelegate() = default;
    // Before a reported change; false cancels it.
    virtual bool segmentViewShouldSelectIndex(QVSegmentView* view, int index)
    {
        Q_UNUSED(view);
        Q_UNUSED(index);
        return true;
    }
    // After currentIndex changed, before the items are recoloured.
    virtual void segmentViewDidSelectIndex(QVSegmentView* view, int index)
    {
        Q_UNUSED(view);
        Q_UNUSED(index);
    }
};

// The single-select segmented bar: one QVButton item per title (tag kItemTagBase + index), one
// of them selected. Items share the width equally, or (adaptive) take the width of their text
// plus a margin. Clicking the selected item does nothing. With the keyboard focus, Left/Right
// select the neighbour through the same reported path as a click.
class QVSegmentView : public QVBaseView, public QVButtonProtocol {
    Q_OBJECT
public:
    static constexpr qint64 kItemTagBase = 1933735022; // "sBtn"

    struct Style {
        QFont font;                     // unset: the application font at 14 points
        qv::ThemeColor fontColor;       // unselected titles; unset: white
        qv::ThemeColor selectColor;     // selected title; unset: black
        qv::ThemeColor backgroundColor; // the bar and unselected items; unset: "#090c10"
        qv::ThemeColor selectBackgroundColor; // unset: the colour configuration's yellow
        QStringList images;             // image names per item (skin images)
        QStringList selectedImages;
        double borderWidth = 0;         // unset (0): 0.5; kept, nothing draws with it
        qv::ThemeColor borderColor;     // hover background; unset: the configuration's main text colour
        bool isAdaptiveSize = false;
        QSizeF superViewSize;           // adaptive items: their height and vertical placement
        double marginWidth = 0;         // adaptive items: extra width
    };

    QVSegmentView(const QStringList& titles, const Style& style, QVSegmentViewDelegate* delegate,
                  QWidget* parent = nullptr);

    void selectSegment(int index, bool trigger);
    // As a click on the item.
    void selectSeg(int index);
    QVButton* buttonWithIndex(int index);
    void updateTitle(const QString& title, int index);
    int currentIndex() const { return m_currentIndex; }
    int count() const { return m_count; }
    void setDelegate(QVSegmentViewDelegate* delegate) { m_delegate = delegate; }
    QVSegmentViewDelegate* delegate() const { return m_delegate.get(); }

    QColor selectColor() const { return m_selectColor.color(); }
    QColor selectBgColor() const { return m_selectBgColor.color(); }
    QColor defaultColor() const { return m_defaultColor.color(); }
    QColor borderColor() const { return m_borderColor.color(); }
    double borderWidth() const { return m_borderWidth; }
    bool isAdaptiveSize() const { return m_isAdaptiveSize; }

    // The adaptive frames (x, y, width, height, whole points) of items whose text measures
    // textSizes, in a bar of the given reference size and margin.
    static QList<QRect> adaptiveFrames(const QList<QSizeF>& textSizes, const QList<double>& imageWidths,
                                       const QSizeF& superViewSize, double marginWidth);

    void buttonDidClick(QVButton* item);
    void qvButtonMouseEntered(QVButton* button, QEvent* event) override;
    void qvButtonMouseExited(QVButton* button, QEvent* event) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void layoutEqual();
    void adaptiveLayout();
    QPixmap imageAt(const QStringList& names, int index) const;

    QFont m_font;
    qv::ThemeColor m_defaultColor, m_selectColor, m_selectBgColor, m_borderColor;
    QStringList m_images, m_selImgs;
    double m_borderWidth = 0.5;
    bool m_isAdaptiveSize = false;
    QSizeF m_superViewSize;
    double m_marginWidth = 0;
    int m_count = 0;
    int m_currentIndex = 0;
    int m_previousIndex = 0;
    qv::WeakDelegate<QVSegmentViewDelegate> m_delegate;
};
