#pragma once

#include <QRect>
#include <QVariant>
#include <QWidget>

// The compact list window in its least form: a small window that will carry the watchlist's
// live list, placed from the per-account preference "QVOptionalListWindowFrameKey" and writing
// its frame back there when it closes. Its content says what will appear. The main window owns
// it; closing hides it.
class QVListWinWC : public QWidget {
    Q_OBJECT
public:
    static inline const QString kFrameKey = QStringLiteral("QVOptionalListWindowFrameKey");
    static inline const QString kWillListOrMiniKey = QStringLiteral("QVWillListOrMiniWindowKey");
    static constexpr int kWidth = 332;
    static constexpr int kHeight = 460;

    explicit QVListWinWC(QWidget* parent = nullptr);

    // The window's frame for a stored preference value and the screen (y down): four numbers
    // [left, top, width, height] give that frame, a width of 475 or more shrinking to 470; anything
    // else puts the default size 498 points left of the screen's right edge and 92 below its top.
    static bool isUsableFrame(const QVariant& stored);
    static QRect frameFor(const QVariant& stored, const QRect& screen);
    // The stored form of a frame.
    static QVariantList storedFrame(const QRect& frame);

    // Places the window from the preference (writing the default entry when none was usable) and
    // shows it one level above normal windows.
    void openListWindow();
    void threeSecondRefreshEvent() { ++m_refreshes; }
    int refreshes() const { return m_refreshes; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_refreshes = 0;
};
