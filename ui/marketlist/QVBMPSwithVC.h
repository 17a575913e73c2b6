#pragma once

#include "data/push/DelayTimeModel.h"
#include "ui/controls/QVButton.h"

#include <QColor>
#include <QDateTime>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QVBMPSwitchHandle;

// The quote-permission banner above a list or a quote page: what kind of restricted quotes the
// screen shows (Hong Kong basic market price, US delayed, OTC, futures, US options, Cboe indices)
// and a switch button that hands the banner type to its own switch handler; the Hong Kong banner
// also has a refresh button that calls back its host. One row (module values other than 1) or
// stacked (module 1, the single-stock page). Presses are guarded: the switch accepts one press per
// 2.0 s, the refresh one per 1.2 s. Owned by its host.
class QVBMPSwithVC : public QWidget, public QVButtonProtocol {
    Q_OBJECT
public:
    using Clock = DelayTimeModel::Clock;
    static constexpr qint64 kSwitchGuardMs = 2000;
    static constexpr qint64 kRefreshGuardMs = 1200;
    static constexpr double kSwitchWidth = 150;
    static constexpr double kSwitchWidthEnglish = 230;
    static constexpr double kMaxOneRowTipsHeight = 36;
    // The refresh button's narrowest width in the one-row band.
    static constexpr double kRefreshWidth = 80;

    static std::unique_ptr<QVBMPSwithVC> BMPSwitchViewWithType(qint64 type, qint64 module, QWidget* parent = nullptr);
    explicit QVBMPSwithVC(QWidget* parent = nullptr);
    ~QVBMPSwithVC() override;

    qint64 switchType() const { return m_switchType; }
    void setSwitchType(qint64 type);
    qint64 moduleType() const { return m_moduleType; }
    void setModuleType(qint64 module);
    std::function<void(QVBMPSwithVC*)> bmpBlock() const { return m_bmpBlock; }
    void setBmpBlock(std::function<void(QVBMPSwithVC*)> block) { m_bmpBlock = std::move(block); }
    bool isHKLv2SwitchType() const { return m_switchType == 1; }

    // The presses are accepted again once their guard time has passed on this clock.
    void setClock(Clock clock) { m_clock = std::move(clock); }
    bool allowClick() const;
    bool allowRefresh() const;
    // What the switch button does with the banner type (the switch handler by default).
    void setSwitchAction(std::function<void(qint64 type)> action) { m_switchAction = std::move(action); }
    QVBMPSwitchHandle& bmpSwitchHandle();

    QString mainTips() const;
    // The one-row refresh button's width: its icon and title whole, 80 points at least.
    double refreshButtonWidth() const;
    QString switchBtnTips() const;
    void refreshUITips();
    void refreshAction();
    void switchBMPAction();

    // The height the one-row band needs at this width for its whole text (at least 50).
    int neededHeight(int width) const;
    QLabel* lblTips() const { return m_lblTips; }
    QVButton* btnRefresh() const { return m_btnRefresh; }
    QVButton* btnSwitch() const { return m_btnSwitch; }
    // The one-row switch button's width: 150 points (230 in English), wider for a longer title.
    double switchButtonWidth() const;
    // Lays the texts and buttons out for the current size.
    void bmpLayoutFrame();

    // The pressed look.
    void qvButtonMouseDown(QVButton* button, QMouseEvent* event) override;
    void qvButtonMouseUp(QVButton* button, QMouseEvent* event) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QDateTime now() const;
    void setupColor();
    void setupButton(QVButton* button, const QString& title, const QColor& colour);

    qint64 m_switchType = 0;
    qint64 m_moduleType = 0;
    std::function<void(QVBMPSwithVC*)> m_bmpBlock;
    std::function<void(qint64)> m_switchAction;
    Clock m_clock;
    QDateTime m_clickLockedUntil;
    QDateTime m_refreshLockedUntil;
    QColor m_refreshColor, m_switchColor, m_txtColor, m_bgColor, m_lineColor;
    QLabel* m_lblTips = nullptr;
    QVButton* m_btnRefresh = nullptr;
    QVButton* m_btnSwitch = nullptr;
    QWidget* m_fengeView = nullptr;
    std::unique_ptr<QVBMPSwitchHandle> m_bmpSwitchHandle;
    QSize m_currentSize;
};
