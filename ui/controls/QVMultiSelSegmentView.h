#pragma once

#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVDelayTimer.h"
#include "ui/common/WeakDelegate.h"

#include <QFont>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <limits>

#include <QMenu>
class QVMultiSelSegmentView;

// On/off reports of a QVMultiSelSegmentView, only for reported changes. Both optional.
class QVMultiSegmentViewDelegate {
public:
    virtual ~QVMultiSegmentViewDelegate() = default;
    virtual void multiSegViewDidSelectedIndex(QVMultiSelSegmentView* view, int index) { Q_UNUSED(view); Q_UNUSED(index); }
    virtual void multiSegViewDidDeselectedIndex(QVMultiSelSegmentView* view, int index) { Q_UNUSED(view); Q_UNUSED(index); }
};

// An entry of reload(): its title and whether it makes an item.
struct QVMultiSelSegmentEntry {
    QString name;
    bool isSelected = false;
};

// A bar of toggle items sized to their titles. Items that do not fit are taken out and a
// "更多" item at the right end opens a menu with them. reload() rebuilds the items and turns the
// ones that were on back on 0.12 s later (reported). With the keyboard focus, Left/Right move
// between items and Space/Return toggle the one under the keyboard.
class QVMultiSelSegmentView : public QVBaseView, public QVButtonProtocol {
    Q_OBJECT
public:
    static constexpr qint64 kItemTagBase = 1933735022;
    static constexpr qint64 kAllFit = std::numeric_limits<qint64>::max();
    static constexpr int kMoreWidth = 58;
    static constexpr int kReselectDelayMs = 120;

    struct Style {
        QFont font;                   // unset: the application font at 14 points
        qv::ThemeColor fontColor;     // off titles; unset: the configuration's main text colour
        qv::ThemeColor selectColor;   // on titles; unset: the configuration's highlight colour
        qv::ThemeColor backgroundColor; // the bar and off items; unset: kTheme_kmain_bg
        qv::ThemeColor selectBackgroundColor; // on items; unset stays unset
    };

    QVMultiSelSegmentView(const QStringList& titles, double segWidth, const Style& style,
                          QVMultiSegmentViewDelegate* delegate, QWidget* parent = nullptr);

    void selectSegs(const QList<int>& indexes, bool trigger);
    void deselectSegs(const QList<int>& indexes, bool trigger);
    void deselectAll(bool trigger);
    void reload(const QList<QVMultiSelSegmentEntry>& entries);

    void buttonDidClick(QVButton* item);
    // Shows the overflow menu at the pointer (nothing while everything fits).
    void buttonMoreClick(QVButton* item);
    // Builds the overflow menu afresh: the hidden items from hideIdx on, checked when on, the
    // index as data. Null while everything fits.
    QMenu* prepareMoreMenu();
    void menuClick(int index);

    double totalBtnLength() const { return m_totalBtnLength; }
    QList<int> selectedIndexes() const;
    const QList<QVButton*>& arrBtn() const { return m_arrBtn; }
    QVButton* btnMore() const { return m_btnMore; }
    qint64 hideIdx() const { return m_hideIdx; }
    QMenu* menuMore() const { return m_menuMore; }
    double segWidth() const { return m_segWidth; }
    void setSegWidth(double width) { m_segWidth = width; }
    void setDelegate(QVMultiSegmentViewDelegate* delegate) { m_delegate = delegate; }
    QVMultiSegmentViewDelegate* delegate() const { return m_delegate.get(); }
    bool isOn(int index) const { return m_selected.contains(index); }

    // The layout of items of the given widths in a bar of width W: each item's x, whether it
    // stays in the bar, the first index taken out (kAllFit when none) and whether the more
    // item shows.
    struct Layout {
        QList<int> x;
        QList<bool> shown;
        qint64 hideIdx = kAllFit;
        bool moreShown = false;
        int moreX = 0;
    };
    static Layout computeLayout(const QList<double>& widths, double barWidth);

    void qvButtonMouseEntered(QVButton* button, QEvent* event) override;
    void qvButtonMouseExited(QVButton* button, QEvent* event) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QVButton* makeItem(const QString& title, qint64 tag);
    double itemWidth(QVButton* item) const;
    void layoutFrame();
    void turnOn(int index, bool report);
    void turnOff(int index, bool report);

    QFont m_font;
    qv::ThemeColor m_defaultColor, m_selectColor, m_selectBgColor, m_hoverColor;
    QList<QVButton*> m_arrBtn;
    QList<double> m_widths;
    double m_totalBtnLength = 0;
    QSet<int> m_selected;
    double m_segWidth = 0;
    QVButton* m_btnMore = nullptr;
    qint64 m_hideIdx = kAllFit;
    QPointer<QMenu> m_menuMore;
    QSize m_currentSize{0, 0};
    int m_keyIndex = -1;
    QList<int> m_pendingReselect;
    qv::DelayTimer m_reselectTimer;
    qv::WeakDelegate<QVMultiSegmentViewDelegate> m_delegate;
};
