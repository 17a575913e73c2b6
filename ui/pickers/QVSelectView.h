#pragma once

#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/pickers/QVSelectModel.h"

#include <QFont>
#include <QList>
#include <QWidget>

#include <vector>

class QAction;
class QMenu;
class QVButton;
class QVScrollView;
class QVSelectCollectionViewItem;
class QVSelectView;
class QVariantAnimation;

// Told when the user chose an option (by the strip, the keys or the menu).
class QVSelectViewDelegate {
public:
    virtual ~QVSelectViewDelegate() = default;
    virtual void selectViewSelectChanged(QVSelectView* view, int index) { Q_UNUSED(view); Q_UNUSED(index); }
};

// A single-choice strip of text tabs, one per option, with a button at its right end that drops
// down a menu of all options (so options scrolled out of the strip stay reachable); the button
// can be hidden to make a plain tab strip. The chosen option is drawn in the focus colour.
// With the focus, Left and Right choose the neighbouring option. Owners set the options, call
// reloadData, then selectItem.
class QVSelectView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kOptionHeight = 20;
    static constexpr int kTitlePadding = 23;
    static constexpr int kButtonWidth = 20;
    static constexpr int kButtonMargin = 24;
    // How long the strip takes to scroll to an option chosen in the drop-down menu.
    static constexpr int kScrollAnimationMs = 100;

    explicit QVSelectView(QWidget* parent = nullptr);
    ~QVSelectView() override;
    static QVSelectView* selectView(QWidget* parent = nullptr);

    // Stores the options; nothing changes on screen until reloadData.
    void setModelArr(QList<QVSelectModelPtr> models) { m_modelArr = std::move(models); }
    const QList<QVSelectModelPtr>& modelArr() const { return m_modelArr; }
    // Rebuilds the strip and the drop-down menu from the options.
    void reloadData();
    // Marks the option chosen (every other not), without scrolling or telling the delegate. An
    // index past the options leaves none chosen and is still stored.
    void selectItem(int index);
    // The stored choice; -1 for none.
    int selIndexPath() const { return m_selIndex; }
    // Hides the drop-down button; the strip reaches the right edge.
    void hiddenDropBtn();
    bool isDropBtnHidden() const { return m_dropHidden; }
    // Stored for the flow of the strip; each option's own size decides its tab.
    void setItemSize(const QSize& size) { m_itemSize = size; }
    QSize itemSize() const { return m_itemSize; }
    // Background of the strip; an unset colour is ignored.
    void setBgColor(const qv::ThemeColor& color);
    const qv::ThemeColor& bgColor() const { return m_bgColor; }
    void setTColor(const qv::ThemeColor& color) { m_tColor = color; }
    const qv::ThemeColor& tColor() const { return m_tColor; }
    void setTFocColor(const qv::ThemeColor& color) { m_tFocColor = color; }
    const qv::ThemeColor& tFocColor() const { return m_tFocColor; }
    void setTFont(const QFont& font) { m_tFont = font; }
    const QFont& tFont() const { return m_tFont; }
    void setDelegate(QVSelectViewDelegate* delegate) { m_delegate = delegate; }
    QVSelectViewDelegate* delegate() const { return m_delegate.get(); }

    // The tab size of an option: its title's width + 23 by 20; 0 by 20 past the options.
    QSize sizeForItem(int index) const;
    // Shows the drop-down menu right-aligned below the view.
    void expandBtnClick();
    // A menu entry was chosen.
    void menuItemSelect(QAction* item);
    // A tab of the strip was clicked.
    void didSelectItem(int index);

    QVScrollView* scrollView() const { return m_scrollView; }
    QVButton* expandBtn() const { return m_expandBtn; }
    // The drop-down menu, made on first use.
    QMenu* expandMenu();
    QList<QVSelectCollectionViewItem*> items() const;
    // A tab's frame in the strip's document.
    QRect itemFrame(int index) const;

    QSize sizeHint() const override { return {300, 30}; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void markSelected(int index);
    void reloadItems();
    void layoutStrip();
    // Shows the tabs wholly inside the strip's visible part and hides those its edges would cut.
    void showWholeItems();
    // The least scroll that shows the option (the keys).
    void scrollToItem(int index);
    // Scrolls so that the option ends at the strip's right edge (a menu choice).
    void scrollToItemAtTrailingEdge(int index);
    void choose(int index);

    QList<QVSelectModelPtr> m_modelArr;
    int m_selIndex = -1;
    bool m_dropHidden = false;
    QSize m_itemSize{120, 30};
    qv::ThemeColor m_bgColor;
    qv::ThemeColor m_tColor;
    qv::ThemeColor m_tFocColor;
    QFont m_tFont;
    qv::WeakDelegate<QVSelectViewDelegate> m_delegate;
    QVScrollView* m_scrollView = nullptr;
    QVariantAnimation* m_scrollAnimation = nullptr;
    QWidget* m_strip = nullptr;
    QVButton* m_expandBtn = nullptr;
    QMenu* m_expandMenu = nullptr;
    std::vector<QVSelectCollectionViewItem*> m_items;
};
