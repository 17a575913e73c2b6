#pragma once

#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVButton.h"

#include <QFont>
#include <QList>
#include <QStringList>

#include <functional>

class QVHotMarketTabView;

// Told about the strip's selections and double clicks (both optional).
class QVHotMarketTabViewDelegate {
public:
    virtual ~QVHotMarketTabViewDelegate() = default;
    virtual void widthSelfFitTabViewDidSelectIndex(QVHotMarketTabView* tabView, int index) { (void)tabView, (void)index; }
    virtual void tableViewDoubleClickIndex(QVHotMarketTabView* tabView, int index) { (void)tabView, (void)index; }
};

// A row of text buttons whose widths fit their titles: 16 points wider than the text, 10 apart,
// from 4 points at the left, centred in a holder of the given height. The first tab starts
// selected; a press selects (a press on the selected tab does nothing), the delegate hears of it
// before the buttons are recoloured, and a second press of a double click reports the double
// click. The dashboards' panels, the warrant lists and other tables use it for their tab rows.
class QVHotMarketTabView : public QVBaseView, public QVButtonProtocol {
    Q_OBJECT
public:
    static constexpr qint64 kTagBase = 1651797870; // 0x62746F6E
    static constexpr double kMaxTextWidth = 220;
    static constexpr double kSelectedCornerRadius = 2;

    // Unset colours and an unset font take the defaults: system font 14, white titles, a yellow
    // selected title, background RGB 41, 41, 49, the selected background the background.
    QVHotMarketTabView(const QStringList& titles, const QFont& font, const qv::ThemeColor& fontColor,
                       const qv::ThemeColor& selectColor, const qv::ThemeColor& backgroundColor,
                       const qv::ThemeColor& selectBgColor, QVHotMarketTabViewDelegate* delegate,
                       double superViewHeight, double selfHeight, QWidget* parent = nullptr);
    ~QVHotMarketTabView() override;

    int currentIndex() const { return m_currentIndex; }
    int preIndex() const { return m_preIndex; }
    int count() const { return m_count; }
    double selfHeight() const { return m_selfHeight; }
    QVHotMarketTabViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QVHotMarketTabViewDelegate* delegate) { m_delegate.set(delegate); }

    void selectTab(int index) { selectTab(index, true); }
    void selectTab(int index, bool trigger);
    // Replaces a title; widths and places stay.
    void updateTitle(const QString& title, int index);
    // A separator line (background "kTheme_f_main") added to the strip for the caller to place.
    QVBaseView* getLine();

    QVButton* buttonAt(int index) const;
    // The width the strip's buttons need (last right edge).
    int contentWidth() const;

    void buttonDidClick(QVButton* button, bool trigger = true);
    void qvButtonMouseDown(QVButton* button, QMouseEvent* event) override;

    // Text width in a font, inside a box kMaxTextWidth wide (tests give fixed widths).
    using Measure = std::function<double(const QString& text, const QFont& font)>;
    static void setMeasureForTesting(Measure measure);
    static double measure(const QString& text, const QFont& font);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void paintButton(QVButton* button, bool selected);
    // The buttons at their titles' widths when the strip holds them; else narrowed alike, their
    // titles shortened (never inside a figure) with the whole title in the tip.
    void fitButtons();

    qv::WeakDelegate<QVHotMarketTabViewDelegate> m_delegate;
    int m_currentIndex = 0;
    int m_preIndex = 0;
    int m_count = 0;
    QStringList m_titles;   // in full
    QList<QRect> m_natural; // each button at its title's width
    QFont m_font;
    qv::ThemeColor m_defaultColor, m_selectColor, m_bgColor, m_selectBgColor;
    double m_selfHeight = 0;
    QList<QVButton*> m_buttons;
};
