#pragma once

#include "ui/common/WeakDelegate.h"
#include "ui/pickers/QVIndicatorItemView.h"

#include <QList>
#include <QWidget>

#include <vector>

class QVIndicatorPickView;
class QVScrollView;

// Told after every switch of a legend entry, with all entries.
class QVIndicatorPickViewDelegate {
public:
    virtual ~QVIndicatorPickViewDelegate() = default;
    virtual void indicatorViewSelectChangeWithDataArr(QVIndicatorPickView* view,
                                                      const QList<QVIndicatorModelPtr>& dataArr)
    {
        Q_UNUSED(view); Q_UNUSED(dataArr);
    }
};

// The clickable legend of the analysis charts: one item per model, laid out in rows (vertical
// scrolling) or columns (horizontal scrolling) of one item size. Clicking an item switches its
// line; at least leastCount selectable lines stay on (the last ones cannot be switched off).
// Styles: 0 marker and title, 1 title only, 2 marker, title and value. The owner calls
// reloadData after changing the models or the style; item views are reused across reloads.
class QVIndicatorPickView : public QWidget, public QVIndicatorItemViewDelegate {
    Q_OBJECT
public:
    enum ScrollDirection { Vertical = 0, Horizontal = 1 };

    explicit QVIndicatorPickView(QWidget* parent = nullptr);
    ~QVIndicatorPickView() override;
    // A pick view of a style with font size 12.
    static QVIndicatorPickView* indicatorPickViewWithStyle(unsigned style, QWidget* parent = nullptr);

    bool cancelSelect() const { return m_cancelSelect; }
    void setCancelSelect(bool on) { m_cancelSelect = on; }
    double fontSize() const { return m_fontSize; }
    void setFontSize(double size) { m_fontSize = size; }
    const QList<QVIndicatorModelPtr>& dataArr() const { return m_dataArr; }
    void setDataArr(QList<QVIndicatorModelPtr> models) { m_dataArr = std::move(models); }
    qint64 leastCount() const { return m_leastCount; }
    void setLeastCount(qint64 count) { m_leastCount = count; }
    void setDelegate(QVIndicatorPickViewDelegate* delegate) { m_delegate = delegate; }
    QVIndicatorPickViewDelegate* delegate() const { return m_delegate.get(); }
    unsigned style() const { return m_style; }
    void setStyle(unsigned style) { m_style = style; }

    // Spacing between lines of items / between items of a line, item size and scroll
    // direction: applied at once.
    void setHItemSpace(double space);
    double hItemSpace() const { return m_hItemSpace; }
    void setVItemSpace(double space);
    double vItemSpace() const { return m_vItemSpace; }
    void setItemSize(const QSize& size);
    QSize itemSize() const { return m_itemSize; }
    void setScrollDirection(int direction);
    int scrollDirection() const { return m_scrollDirection; }

    // Recounts the selection, then rebuilds the items.
    void reloadData();
    // Item callback: reload, then tell the delegate.
    void itemViewSelectChangedWithModel(const QVIndicatorModelPtr& model) override;

    // The item views on show, one per model.
    QList<QVIndicatorItemView*> itemViews() const;
    QVScrollView* scrollView() const { return m_scrollView; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void saveSelectNum();
    void configureItem(QVIndicatorItemView* item, int index);
    void layoutItems();

    bool m_cancelSelect = true;
    double m_fontSize = 12.0;
    QList<QVIndicatorModelPtr> m_dataArr;
    qint64 m_leastCount = 0;
    qv::WeakDelegate<QVIndicatorPickViewDelegate> m_delegate;
    double m_hItemSpace = 0.0;
    double m_vItemSpace = 0.0;
    int m_scrollDirection = Vertical;
    unsigned m_style = 0;
    QSize m_itemSize{90, 24};
    QVScrollView* m_scrollView = nullptr;
    QWidget* m_content = nullptr;
    std::vector<QVIndicatorItemView*> m_items;
};
