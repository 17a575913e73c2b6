#pragma once

// The bar of list types above the market pages (and other screens that pick a list by its type):
// one button per type sized to its title, some with an expand arrow for a menu the owner opens,
// and a pair of scroll arrows at the right end when the buttons do not fit.

#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVScrollView.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSize>

class QPushButton;
class QVariantAnimation;
class QVMarketTabView;
class QVMarketTabViewBtnView;

class QVMarketTabViewBtnViewDelegate {
public:
    virtual ~QVMarketTabViewBtnViewDelegate() = default;
    virtual void marketTabViewBtnViewTitleBtnClickEventWithBtnView(QVMarketTabViewBtnView* view) = 0;
    virtual void marketTabViewBtnViewExpandBtnClickEventWithBtnView(QVMarketTabViewBtnView* view) = 0;
    virtual void mouseEnterWithBtnView(QVMarketTabViewBtnView* view) = 0;
};

// One button of the bar: its title, and for expandable types a 20-point arrow behind a separator.
class QVMarketTabViewBtnView : public QVBaseView, public QVButtonProtocol {
    Q_OBJECT
public:
    static constexpr int kExpandWidth = 20;

    QVMarketTabViewBtnView(bool needExpand, const QString& title, QWidget* parent = nullptr);

    // Types whose button carries an expand arrow.
    static bool currentBtnNeedExpandWithType(qint64 type);
    // Width of a title in the application font of the given size, within the height.
    static double getWidthWithString(const QString& text, double fontSize, double height);

    qint64 listType() const { return m_listType; }
    void setListType(qint64 type) { m_listType = type; }
    const QString& title() const { return m_title; }
    bool needExpand() const { return m_needExpand; }
    bool selected() const { return m_selected; }
    void setSelected(bool selected);
    bool isExpand() const { return m_isExpand; }
    void setIsExpand(bool expand);
    // A non-empty title replaces the shown one.
    void updateTitleBtnWithTitle(const QString& title);
    void clearHoverColor();
    void setBtnDelegate(QVMarketTabViewBtnViewDelegate* delegate) { m_delegate = delegate; }

    QVButton* titleBtn() const { return m_titleBtn; }
    QPushButton* expandBtn() const { return m_expandBtn; }
    // The hover background is on (plain buttons only).
    bool hovered() const { return m_hovered; }

    void qvButtonMouseEntered(QVButton* button, QEvent* event) override;
    void qvButtonMouseExited(QVButton* button, QEvent* event) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintContent(QPainter& painter) override;

private:
    void reloadImages();

    qint64 m_listType = 0;
    QString m_title;
    bool m_needExpand = false;
    bool m_selected = false;
    bool m_isExpand = false;
    bool m_hovered = false;
    QVButton* m_titleBtn = nullptr;
    QVBaseView* m_separator = nullptr;
    QPushButton* m_expandBtn = nullptr;
    QVMarketTabViewBtnViewDelegate* m_delegate = nullptr;
};

class QVMarketArrowViewDelegate {
public:
    virtual ~QVMarketArrowViewDelegate() = default;
    // 0 left, 1 right.
    virtual void arrowViewBtnClickWithDirection(int direction) = 0;
};

// The left and right scroll arrows at the right end of an overflowing bar.
class QVMarketArrowView : public QVBaseView {
    Q_OBJECT
public:
    explicit QVMarketArrowView(QWidget* parent = nullptr);
    QPushButton* leftBtn() const { return m_leftBtn; }
    QPushButton* rightBtn() const { return m_rightBtn; }
    void setArrowDelegate(QVMarketArrowViewDelegate* delegate) { m_delegate = delegate; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPushButton* m_leftBtn = nullptr;
    QPushButton* m_rightBtn = nullptr;
    QVMarketArrowViewDelegate* m_delegate = nullptr;
};

// A strip with a 1-point line along its top edge, put above such bars.
class QVMarketUpLineView : public QVBaseView {
    Q_OBJECT
public:
    explicit QVMarketUpLineView(QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QVBaseView* m_line = nullptr;
};

class QVMarketTabViewDelegate {
public:
    virtual ~QVMarketTabViewDelegate() = default;
    virtual void marketTabViewDidSelectIndex(QVMarketTabView* view, int index)
    {
        Q_UNUSED(view);
        Q_UNUSED(index);
    }
    // The arrow of a button was clicked; its isExpand() is the new state.
    virtual void marketTabViewClickExpandBtnWithBtnView(QVMarketTabView* view, QVMarketTabViewBtnView* button)
    {
        Q_UNUSED(view);
        Q_UNUSED(button);
    }
};

class QVMarketTabView : public QVBaseView,
                        public QVMarketTabViewBtnViewDelegate,
                        public QVScrollViewDelegate,
                        public QVMarketArrowViewDelegate {
    Q_OBJECT
public:
    static constexpr int kButtonHeight = 20;
    static constexpr int kArrowWidth = 30;
    static constexpr int kGap = 10;

    // One button per type titled from the dictionary; the first is selected; nothing is reported.
    QVMarketTabView(const QList<qint64>& types, const QHash<qint64, QString>& menuInfo, QWidget* parent = nullptr);

    void setDelegate(QVMarketTabViewDelegate* delegate) { m_delegate = delegate; }
    // Selects as a title click does (reported); an index outside the buttons does nothing.
    void selectTabAtIndex(int index);
    // A non-empty title relabels the button and selects it as a click does; the bar is laid out
    // again. An empty title changes nothing.
    void updateBtnViewTitleWithTitle(const QString& title, int index, bool needSelect = false);
    // Opens or folds the arrow of every button of the type, without a report.
    void setExpantWithExpant(bool expand, qint64 listType);
    void setScrollViewBgColor(const qv::ThemeColor& color);
    // Replaces the stored types only (the buttons stay); the next layout reads them.
    void setTypes(const QList<qint64>& types);
    bool currentBtnNeedExpandWithType(qint64 type) const { return QVMarketTabViewBtnView::currentBtnNeedExpandWithType(type); }

    const QList<qint64>& types() const { return m_types; }
    const QList<QVMarketTabViewBtnView*>& btnViews() const { return m_btnViews; }
    QWidget* documentView() const { return m_documentView; }
    QVScrollView* scrollView() const { return m_scrollView; }
    QVMarketArrowView* arrowView() const { return m_arrowView; }
    // Position of the selected button, -1 when none is.
    int selectedIndex() const;
    // Clears the selection (no report).
    void deselectAll();

    void layoutUI();
    // An arrow's scroll is under way.
    bool isScrolling() const;

    void marketTabViewBtnViewTitleBtnClickEventWithBtnView(QVMarketTabViewBtnView* view) override;
    void marketTabViewBtnViewExpandBtnClickEventWithBtnView(QVMarketTabViewBtnView* view) override;
    void mouseEnterWithBtnView(QVMarketTabViewBtnView* view) override;
    void arrowViewBtnClickWithDirection(int direction) override;
    void scrollViewDidScroll(QVScrollView* scrollView) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateArrowState();
    void scrollToX(int x);

    QList<qint64> m_types;
    QHash<qint64, QString> m_menuDict;
    QList<QVMarketTabViewBtnView*> m_btnViews;
    qv::WeakDelegate<QVMarketTabViewDelegate> m_delegate;
    QVScrollView* m_scrollView = nullptr;
    QWidget* m_documentView = nullptr;
    QVMarketArrowView* m_arrowView = nullptr;
    QVariantAnimation* m_scrollAnimation = nullptr;
    bool m_needLayout = true;
    QSize m_currentSize{-1, -1};
};
