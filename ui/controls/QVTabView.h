#pragma once

#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVButton.h"
#include "ui/common/WeakDelegate.h"

#include <QFont>
#include <QStringList>

class QVTabView;

// Selection reports of a QVTabView. Both optional.
class QVTabViewDelegate {
public:
    virtual ~QVTabViewDelegate() = default;
    // Before every selection, reported or not, also of the selected item; false cancels it.
    virtual bool tabViewShouldSelectIndex(QVTabView* view, int index)
    {
        Q_UNUSED(view);
        Q_UNUSED(index);
        return true;
    }
    // After currentIndex changed (reported selections only, also a repeated one), before the
    // items are recoloured.
    virtual void tabViewDidSelectIndex(QVTabView* view, int index)
    {
        Q_UNUSED(view);
        Q_UNUSED(index);
    }
};

// The kit's tab strip: a row (or a 64-point-high column) of QVButton items with 1-point
// separators (tags kItemTagBase + i and kLineTagBase + j, j up to count). currentIndex is -1
// until a selection, although item 0 is drawn selected at creation. Items can be hidden (they
// keep their index and stay selectable). With the keyboard focus, Left/Right (Up/Down when
// vertical) select the neighbouring visible item as a click does. The main window's side bar
// uses it vertically.
class QVTabView : public QVBaseView, public QVButtonProtocol {
    Q_OBJECT
public:
    static constexpr qint64 kItemTagBase = 1651797870; // "bton"
    static constexpr qint64 kLineTagBase = 1818848869; // "line"
    static constexpr int kVerticalItemHeight = 64;

    struct Style {
        QFont font;                      // unset: the application font at 14 points
        qv::ThemeColor fontColor;        // unselected titles; unset: white
        qv::ThemeColor selectColor;      // unset: yellow
        qv::ThemeColor backgroundColor;  // unselected items; unset: rgb(41, 41, 49)
        qv::ThemeColor selectBgColor;    // unset: backgroundColor
        QStringList images;              // image file paths or image names per item
        QStringList selectedImages;
        bool isVertical = false;
        double midGapMargin = 0;         // accepted, not used
        bool isSelfFitStyle = false;     // horizontal items sized to image + title + selfFitPadding
        double selfFitPadding = 30;
    };

    QVTabView(const QStringList& titles, const Style& style, QVTabViewDelegate* delegate, QWidget* parent = nullptr);

    void selectTab(int index);
    void selectTab(int index, bool trigger);
    void buttonDidClick(QVButton* item);
    void deselectAll();
    void hiddenTabViewWithIndexArr(const QList<int>& indexes, bool isHidden);
    void setSepLineColor(const qv::ThemeColor& color);
    void updateTitle(const QString& title, int index);
    void setHoverBgColor(const qv::ThemeColor& color);
    void setHoverFontColor(const qv::ThemeColor& color);

    int counts() const { return m_counts; }
    int currentIndex() const { return m_currentIndex; }
    bool isVertical() const { return m_isVertical; }
    bool isSelfFitStyle() const { return m_isSelfFitStyle; }
    const QList<QVButton*>& btnArray() const { return m_btnArray; }
    const QList<QVBaseView*>& lineViewArrM() const { return m_lineViewArrM; }
    QVButton* itemAt(int index) const { return m_btnArray.value(index); }
    void setDelegate(QVTabViewDelegate* delegate) { m_delegate = delegate; }
    QVTabViewDelegate* delegate() const { return m_delegate.get(); }
    QColor selectColor() const { return m_selectColor.color(); }

    // Lays the items and separators out for the current size.
    void layoutItems();

    void qvButtonMouseEntered(QVButton* button, QEvent* event) override;
    void qvButtonMouseExited(QVButton* button, QEvent* event) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPixmap imageAt(const QStringList& paths, int index) const;
    void showUnselected(QVButton* item, int index);

    QFont m_font;
    qv::ThemeColor m_defaultColor, m_selectColor, m_bgColor, m_selectBgColor;
    QStringList m_images, m_selImgs;
    bool m_isVertical = false;
    bool m_isSelfFitStyle = false;
    double m_selfFitPadding = 30;
    QList<QVButton*> m_btnArray;
    QList<QVBaseView*> m_lineViewArrM;
    int m_counts = 0;
    int m_currentIndex = -1;
    int m_previousIndex = 0;
    QSize m_currentSize{0, 0};
    qv::WeakDelegate<QVTabViewDelegate> m_delegate;
};
