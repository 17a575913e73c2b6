#pragma once

#include <QDateTime>
#include <QWidget>

#include <functional>

class QPushButton;

namespace qv {

// A titled empty area of the single-stock page that holds the place of a component whose screen
// is not built yet (tick list, broker queue, bottom tabs ...), at the height the page gives it.
class StockPageStandIn : public QWidget {
    Q_OBJECT
public:
    explicit StockPageStandIn(const QString& title, QWidget* parent = nullptr);
    const QString& title() const { return m_title; }
    // A small control kept at the right end of the title bar.
    void setAccessory(QWidget* accessory);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString m_title;
    QWidget* m_accessory = nullptr;
};

// The quote-permission banner over the lower right column or the order-book tab: says that the
// user sees no real-time quotes of the security and offers a refresh (at most once per 1.2 s)
// and the quote-level switch for its banner type (at most once per 2 s, through the page's hook).
class StockPermissionBanner : public QWidget {
    Q_OBJECT
public:
    StockPermissionBanner(qint64 switchType, QWidget* parent = nullptr);
    qint64 switchType() const { return m_switchType; }
    void setBmpBlock(std::function<void()> block) { m_bmpBlock = std::move(block); }
    QPushButton* refreshButton() const { return m_refresh; }
    QPushButton* switchButton() const { return m_switch; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    qint64 m_switchType = 0;
    std::function<void()> m_bmpBlock;
    QPushButton* m_refresh = nullptr;
    QPushButton* m_switch = nullptr;
    QDateTime m_lastRefresh, m_lastSwitch;
};

} // namespace qv
