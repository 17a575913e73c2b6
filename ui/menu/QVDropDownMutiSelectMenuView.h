#pragma once

#include "ui/common/WeakDelegate.h"
#include "ui/menu/QVDropDownMenuItem.h"

#include <QList>
#include <QWidget>

class QCheckBox;
class QVDropDownMutiSelectMenuView;
class QVLabel;
class QVScrollView;

class QVDropDownMutiSelectMenuViewDelegate {
public:
    virtual ~QVDropDownMutiSelectMenuViewDelegate() = default;
    // After every click on a box: the chosen entries, last entry first.
    virtual void dropMutiViewItemStateChanged(QVDropDownMutiSelectMenuView* view, const QList<QVDropDownMenuItem>& selectItems) = 0;
};

// The scrolling list of check boxes a drop-down shows when several entries may be chosen, with
// an "all" box (the entry titled with "全部") that checks or clears every other box; style 1
// puts a bold index letter before each entry. The boxes are made once, at the first layout with
// entries, and keep their states; all start checked.
class QVDropDownMutiSelectMenuView : public QWidget {
    Q_OBJECT
public:
    explicit QVDropDownMutiSelectMenuView(QWidget* parent = nullptr);
    QVDropDownMutiSelectMenuView(uint style, const QList<QVDropDownMenuItem>& items, QWidget* parent = nullptr);
    ~QVDropDownMutiSelectMenuView() override;

    static constexpr uint kLetterStyle = 1;
    static constexpr int kBoxHeight = 18;
    static constexpr int kBoxGap = 3;
    static float listHeight(int count);

    uint style() const { return m_style; }
    void setStyle(uint style) { m_style = style; }
    // An empty list keeps the old entries.
    void setItems(const QList<QVDropDownMenuItem>& items);
    const QList<QVDropDownMenuItem>& items() const { return m_items; }
    const QList<QVDropDownMenuItem>& exceptAllItems() const { return m_exceptAllItems; }
    void setDelegate(QVDropDownMutiSelectMenuViewDelegate* delegate) { m_delegate.set(delegate); }

    void updateMenuViewWithItems(const QList<QVDropDownMenuItem>& items);
    void selectAll();
    void cancelAll();
    void selectTitlesWithItems(const QList<QVDropDownMenuItem>& items, bool isSelectAll);

    QVScrollView* scrollView() const { return m_scroll; }
    QWidget* documentView() const { return m_document; }
    QCheckBox* allButton() const { return m_allBtn; }
    const QList<QCheckBox*>& buttons() const { return m_buttons; }
    const QList<QVLabel*>& letterLabels() const { return m_letters; }

    static QString allTitle();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void layoutBoxes();
    void placeBoxes();
    void boxClicked(QCheckBox* box);

    uint m_style = 0;
    QList<QVDropDownMenuItem> m_items;
    QList<QVDropDownMenuItem> m_exceptAllItems;
    qv::WeakDelegate<QVDropDownMutiSelectMenuViewDelegate> m_delegate;
    QVScrollView* m_scroll = nullptr;
    QWidget* m_document = nullptr;
    QList<QCheckBox*> m_buttons;
    QList<QCheckBox*> m_allBoxes; // every box in entry order ("all" included)
    QList<QVLabel*> m_letters;
    QCheckBox* m_allBtn = nullptr;
};
