#pragma once

#include <QRect>
#include <QVariant>
#include <QWidget>

#include <functional>

class QPushButton;
class QVListWinVC;

// The list window: a small always-on-top window that can stand in for the main window, with the
// watchlist's list content (QVListWinVC) under a 20-point title bar of its own that carries the
// button to the mini window and the button back to the main window. It is placed from the
// per-account preference "QVOptionalListWindowFrameKey" and writes its frame back there when it
// closes; it may be resized between 332 x 460 and 492 points wide. The main window owns it;
// closing hides it.
class QVListWinWC : public QWidget {
    Q_OBJECT
public:
    static inline const QString kFrameKey = QStringLiteral("QVOptionalListWindowFrameKey");
    static inline const QString kWillListOrMiniKey = QStringLiteral("QVWillListOrMiniWindowKey");
    static constexpr int kWidth = 332;
    static constexpr int kHeight = 460;
    static constexpr int kMaxWidth = 492;
    static constexpr int kTitleBarHeight = 20;

    explicit QVListWinWC(QWidget* parent = nullptr);
    ~QVListWinWC() override;

    // The window's frame for a stored preference value and the screen (y down): four numbers
    // [left, top, width, height] give that frame, a width of 475 or more shrinking to 470 and a
    // width or height of 0 giving the default size; anything else puts the default size 498
    // points left of the screen's right edge and 92 below its top.
    static bool isUsableFrame(const QVariant& stored);
    static QRect frameFor(const QVariant& stored, const QRect& screen);
    // The stored form of a frame.
    static QVariantList storedFrame(const QRect& frame);

    // Places the window from the preference (writing the default entry when none was usable),
    // clears "QVWillListOrMiniWindowKey" and shows the window one level above normal windows.
    void openListWindow();
    // The main window's 3-second tick while the window is visible.
    void threeSecondRefreshEvent();
    int refreshes() const { return m_refreshes; }

    QVListWinVC* content() const { return m_content; }
    QWidget* barView() const { return m_barView; }
    QPushButton* miniBtn() const { return m_miniBtn; }
    QPushButton* backBtn() const { return m_backBtn; }
    QWidget* fengeView() const { return m_fengeView; }

    // Lays the title bar out for the window's width.
    void resetTitBarViewFrame();
    // The mini button: closes this window, opens the mini window and remembers it as the choice.
    void miniStyleAction();
    // The back button: brings the main window forward; this window stays.
    void backStyleAction();

    // Set by the main window (unset: nothing happens).
    std::function<void()> openMiniWindow;
    std::function<void()> showMainWindow;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setUpTitleBar();

    int m_refreshes = 0;
    QVListWinVC* m_content = nullptr;
    QWidget* m_barView = nullptr;
    QPushButton* m_miniBtn = nullptr;
    QPushButton* m_backBtn = nullptr;
    QWidget* m_fengeView = nullptr;
};
