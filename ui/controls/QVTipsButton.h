#pragma once

#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVDelayTimer.h"

#include <QPointer>
#include <QSizeF>

#include <functional>

class QVLabel;
class QVMobileImgView;
#include "ui/controls/TipsWindow.h"

// A small image or title that explains something: while the pointer rests on it the shared
// tip window hangs 6 points below it (or sits on top of it), moved left at the right edge of
// the main screen. The tip closes on exit, click, any key press (the key still reaches its
// target), after delayCloseSecond seconds, and, for buttons made with a title or plainly, when
// the window moves or resizes. A click calls clickBlock. Disabled (setIsEnabled(false)), the
// button is covered by a mask that takes the clicks and it shows no tip.
class QVTipsButton : public QVBaseView {
    Q_OBJECT
public:
    // Plain: frame changes close the tip.
    explicit QVTipsButton(QWidget* parent = nullptr);
    // Image style: the image by file path or name.
    QVTipsButton(const QRect& frame, const QString& imageName, const QString& tipViewTxt, const QSizeF& tipViewSize,
                 QWidget* parent = nullptr);
    // Title style (font size 10 unless given); frame changes close the tip.
    QVTipsButton(const QRect& frame, const QString& labelTitle, double labelFontSize, const QString& tipViewTxt,
                 const QSizeF& tipViewSize, bool displayLabel, const qv::ThemeColor& titleColor,
                 QWidget* parent = nullptr);
    QVTipsButton(const QRect& frame, const QString& labelTitle, const QString& tipViewTxt, const QSizeF& tipViewSize,
                 bool displayLabel, const qv::ThemeColor& titleColor, QWidget* parent = nullptr);
    ~QVTipsButton() override;

    void setText(const QString& text);
    const QString& text() const { return m_text; }
    void setTipViewSize(const QSizeF& size);
    QSizeF tipViewSize() const { return m_tipViewSize; }
    void setNeedAnewLayout(bool on);
    bool needAnewLayout() const { return m_needAnewLayout; }
    void setImageName(const QString& name);
    const QString& imageName() const { return m_imageName; }
    void setHoverImageName(const QString& name) { m_hoverImageName = name; }
    void setNeedHover(bool on) { m_needHover = on; }
    bool needHover() const { return m_needHover; }
    void setPlayTipsInTop(bool on) { m_playTipsInTop = on; }
    bool playTipsInTop() const { return m_playTipsInTop; }
    void setHiddenPopWindow(bool on) { m_hiddenPopWindow = on; }
    bool hiddenPopWindow() const { return m_hiddenPopWindow; }
    void setNeedChangeToHand(bool on);
    bool needChangeToHand() const { return m_needChangeToHand; }
    void setDelayCloseSecond(int seconds) { m_delayCloseSecond = seconds; }
    int delayCloseSecond() const { return m_delayCloseSecond; }
    using ClickBlock = std::function<void(QVTipsButton*)>;
    void setClickBlock(ClickBlock block) { m_clickBlock = std::move(block); }
    void setState(qint64 state) { m_state = state; }
    qint64 state() const { return m_state; }
    void setTitleColor(const qv::ThemeColor& color) { m_titleColor = color; }
    void setLabelTitle(const QString& title);
    const QString& labelTitle() const { return m_labelTitle; }
    bool isTitleStyle() const { return m_titleStyle; }
    // Tips and clicks on or off (the widget itself stays enabled: the mask takes the clicks).
    void setIsEnabled(bool on);
    bool tipsEnabled() const { return m_isEnabled; }
    QRect frameRect() const { return m_frameRect; }

    QVLabel* displayLabel() const { return m_displayLabel; }
    QVMobileImgView* imageView() const { return m_imageView; }
    QWidget* overLayView() const { return m_overLayView; }
    // The tip window, made on first use.
    TipsWindow* tipWindow();
    bool hasTipWindow() const { return m_tipWindow != nullptr; }
    bool isTipShown() const;
    const qv::DelayTimer& closeTimer() const { return m_closeTimer; }

    // An image from a file path, else by skin or common image name.
    static QPixmap imgForName(const QString& name);
    // Where the tip's top-left corner goes (global, y down): 6 right of the button's left edge,
    // 6 below its bottom edge or with the tip's bottom on its top edge, moved left so that its
    // right edge meets the screen's right edge.
    static QPoint tipTopLeft(const QRect& buttonGlobal, const QSize& tipSize, const QRect& screen, bool inTop);

    void showTipText();
    void closeWindow();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void init(bool titleStyle, bool observeFrame);
    void updateUI();
    void delayCloseWindow();
    void exitAction();
    void observeWindow();

    QString m_text, m_imageName, m_hoverImageName, m_labelTitle;
    QSizeF m_tipViewSize;
    qv::ThemeColor m_titleColor;
    double m_titleFontSize = 10.0;
    bool m_titleStyle = false;
    bool m_needAnewLayout = false;
    bool m_needHover = false;
    bool m_playTipsInTop = false;
    bool m_hiddenPopWindow = false;
    bool m_isEnabled = true;
    bool m_needChangeToHand = false;
    bool m_observeFrame = false;
    int m_delayCloseSecond = 5;
    ClickBlock m_clickBlock;
    qint64 m_state = 0;
    QRect m_frameRect;
    QSize m_recordedSize{0, 0};
    QVLabel* m_displayLabel = nullptr;
    QVMobileImgView* m_imageView = nullptr;
    QPointer<TipsWindow> m_tipWindow;
    QWidget* m_overLayView = nullptr;
    QPointer<QWidget> m_observedWindow;
    bool m_keyFilter = false;
    qv::DelayTimer m_closeTimer;
};
