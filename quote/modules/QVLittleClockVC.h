#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariantMap>
#include <QWidget>

#include <functional>

class DrawViewBgColor;
class QLabel;
class QMenu;
class QAction;
class QPushButton;
class QVTimestamper;
class QVTipsButton;

// The texts of the little clock: Beijing and US Eastern time of day and date, and what shows.
struct QVLittleClockModel {
    QString currentTime, currentUSTime;
    QString currentDate, currentUSDate;
    QString currentShowTime;
    QString currentShowDate;
};

// The little clock's state: the zone shown and a 0.2-second timer that reads the server clock.
class QVLittleClockViewModel : public QObject {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 200;

    // clock: the server clock to read (none: the shared one).
    explicit QVLittleClockViewModel(QVTimestamper* clock = nullptr, QObject* parent = nullptr);
    ~QVLittleClockViewModel() override;

    bool isUSTime() const { return m_isUSTime; }
    const QVLittleClockModel& model() const { return m_model; }
    void updateTime();
    void toggleClock(bool isUSTime);
    void turnOnTimer();
    void turnOffTimer();
    bool timerRunning() const { return m_timer != nullptr; }
    // The copy descriptor (no zone).
    static QVariantMap getUserBehavior();
    std::function<void()> updateViewBlock;

private:
    QVTimestamper& clock() const;
    QVTimestamper* m_clock = nullptr;
    bool m_isUSTime = false;
    QVLittleClockModel m_model;
    QTimer* m_timer = nullptr;
};

// The little clock module of the panel cards: the server clock's time in large digits as Beijing
// or US Eastern time, the date and zone on a button under it (a click switches the zone), and the
// same choice in a menu behind the style button of the title row. Nothing of it is saved.
class QVLittleClockVC : public QWidget {
    Q_OBJECT
public:
    static inline const QString kRemoveSubViewNotification = QStringLiteral("tradeRemoveSubViewNotification");

    explicit QVLittleClockVC(QVTimestamper* clock = nullptr, QWidget* parent = nullptr);
    ~QVLittleClockVC() override;
    static QVLittleClockVC* createLittleClockVC(qint64 marketType, QWidget* parent = nullptr);

    void setIdentifier(const QString& id) { m_identifier = id; }
    QString identifier() const { return m_identifier; }
    // The time font's size for a module of w x h points.
    static int timeFontSize(double w, double h);

    void additemAction(QAction* item);
    void clockQuickChangeAction();
    void changeStyleAction();
    void clockRemoveAction();
    QMenu* popMenu();
    // The pointer moved to a point of the module.
    void pointerMovedTo(const QPoint& point);

    QVLittleClockViewModel* viewModel() const { return m_viewModel; }
    DrawViewBgColor* topView() const { return m_topView; }
    QLabel* clockResultTxt() const { return m_clockResultTxt; }
    QPushButton* clockQuickChangeBtn() const { return m_clockQuickChangeBtn; }
    DrawViewBgColor* lineView() const { return m_lineView; }
    QVTipsButton* setStyleBtn() const { return m_setStyleBtn; }
    QPushButton* clockRemoveBtn() const { return m_clockRemoveBtn; }
    QAction* tempItem() const { return m_tempItem; }
    bool hasPopMenu() const { return m_popMenu != nullptr; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void redraw();
    void applyTheme();
    void checkItem(QAction* item);

    QString m_identifier;
    QVLittleClockViewModel* m_viewModel = nullptr;
    DrawViewBgColor* m_topView = nullptr;
    DrawViewBgColor* m_lineView = nullptr;
    QLabel* m_clockImg = nullptr;
    QLabel* m_clockTit = nullptr;
    QLabel* m_clockResultTxt = nullptr;
    QPushButton* m_clockRemoveBtn = nullptr;
    QPushButton* m_clockQuickChangeBtn = nullptr;
    QVTipsButton* m_setStyleBtn = nullptr;
    QPointer<QMenu> m_popMenu;
    QAction* m_tempItem = nullptr;
};
