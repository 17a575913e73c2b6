#pragma once

#include "ui/controls/QVBaseView.h"

#include <QColor>
#include <QList>
#include <QPointer>

#include <functional>
#include <memory>

class QLabel;
class QPropertyAnimation;
class QTimer;
class QVStockModel;
class QVCycleView;

// Told the row a slide (or a restart) has just brought into view.
class QVCycleViewDelegate {
public:
    virtual ~QVCycleViewDelegate() = default;
    virtual void cycleViewDidScrollWithCurrentItem(QVCycleView* view, const std::shared_ptr<QVStockModel>& item) = 0;
};

// One row of the mini window's strip: market badge, name (or the user's remark name) and
// "price change%" in the change's colour (light grey for a security that cannot trade).
class QVMiniRollView : public QVBaseView {
    Q_OBJECT
public:
    explicit QVMiniRollView(QWidget* parent = nullptr);

    const std::shared_ptr<QVStockModel>& model() const { return m_model; }
    void setModel(const std::shared_ptr<QVStockModel>& model);

    // The badge image name of a row ("" for none; `previous` when an A-share code matches none).
    static QString badgeNameFor(const QVStockModel& model, const QString& previous);
    static QString nameTextFor(const QVStockModel& model);
    static QString priceTextFor(const QVStockModel& model);

    QString badgeName() const { return m_badgeName; }
    QLabel* nameLabel() const { return m_nameLabel; }
    QLabel* priceLabel() const { return m_priceLabel; }
    QColor priceColor() const { return m_priceColor; }
    // Room kept free at the row's right end (for a button the host lays over the strip).
    void setTrailingInset(int inset);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutParts();

    std::shared_ptr<QVStockModel> m_model;
    QLabel* m_badge = nullptr;
    QLabel* m_nameLabel = nullptr;
    QLabel* m_priceLabel = nullptr;
    QString m_badgeName;
    QString m_nameText;
    QColor m_priceColor;
    int m_trailingInset = 0;
};

// The mini window's rotating strip: one watchlist row at a time, the next one sliding up every
// 4 seconds, held while the pointer rests on it and while the user has paused it; a double click
// opens the row on the main window's stock page. The owner hands it the rows and tells it the
// user's pause. Main thread only.
class QVCycleView : public QVBaseView {
    Q_OBJECT
public:
    using StockPtr = std::shared_ptr<QVStockModel>;
    using Stocks = QList<StockPtr>;
    static constexpr double kInterval = 4.0;
    static constexpr int kRowHeight = 35;
    static constexpr int kSlideMs = 400;

    explicit QVCycleView(const QSize& size, std::function<void()> refreshBlock = {}, QWidget* parent = nullptr);
    ~QVCycleView() override;

    // ---- Rotation
    void setupTimer();
    void pauseTimer();
    void invalidateTimer();
    void cleanData();
    void setDataArrM(const Stocks& rows);
    const Stocks& dataArrM() const { return m_dataArrM; }
    void reloadDataArrWithDataArr(const Stocks& rows, const StockPtr& currentItem);
    // New rows (and quotes) from the next slide on; nothing is redrawn now.
    void refreshData(const Stocks& rows) { m_dataArrM = rows; }
    void reload();
    void reloadCurrentStockDataWhenMouseHover();
    // One slide (the timer's action): with animations off the slide completes at once.
    void timerScroll();

    qint64 currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(qint64 index) { m_currentIndex = index; }
    qint64 nextIndex();
    bool isMouseHover() const { return m_isMouseHover; }
    bool pauseTimerManual() const { return m_pauseTimerManual; }
    void setPauseTimerManual(bool paused) { m_pauseTimerManual = paused; }

    std::function<void()> refreshBlock;
    std::function<void(bool inside)> mouseBlock;
    // Double click on the shown row (the host opens it on the stock page).
    std::function<void(const StockPtr& row)> openStockBlock;
    // The pointer left the strip (the host's own exit handling).
    std::function<void()> exitedBlock;
    void setDelegate(QVCycleViewDelegate* delegate) { m_delegate = delegate; }
    // Both rows keep `inset` points free at their right end.
    void setTrailingInset(int inset);

    // ---- Pointer (also called by tests)
    void mouseEntered();
    void mouseExited();
    void doubleClicked();

    // ---- For checks
    QTimer* timer() const { return m_timer; }
    // Whether the timer is armed to fire (running, not paused, not invalidated).
    bool timerRunning() const;
    // Slides animate (0.4 s) unless switched off.
    static void setAnimationsEnabled(bool on);
    QVMiniRollView* firstRollView() const { return m_firstRollView; }
    QVMiniRollView* secondRollView() const { return m_secondRollView; }
    QWidget* contentView() const { return m_contentView; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void finishSlide();
    void timerFired(const QVariant&);

    Stocks m_dataArrM;
    qint64 m_currentIndex = -1;
    qint64 m_nextIndex = -1;
    bool m_isMouseHover = false;
    bool m_pauseTimerManual = false;
    QPointer<QTimer> m_timer;
    QWidget* m_contentView = nullptr;
    QVMiniRollView* m_firstRollView = nullptr;
    QVMiniRollView* m_secondRollView = nullptr;
    QPointer<QPropertyAnimation> m_animation;
    QVCycleViewDelegate* m_delegate = nullptr;
};
