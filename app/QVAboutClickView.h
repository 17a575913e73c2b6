#pragma once

#include <QPoint>
#include <QWidget>

#include <functional>

// An invisible square that calls its callback on the sixth click of one quick series (each click
// within the double-click interval of the one before and near it, as the desktop counts double
// clicks). The clicks are not passed on.
class QVAboutClickView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kClicksToOpen = 6;

    explicit QVAboutClickView(QWidget* parent = nullptr);

    void setClickBlock(std::function<void()> block) { m_clickBlock = std::move(block); }
    bool hasClickBlock() const { return bool(m_clickBlock); }
    // The number of clicks in the current series.
    int clickCount() const { return m_count; }
    // The clock clicks are timed with, in milliseconds (tests pin it).
    void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void click(const QPoint& at);

    std::function<void()> m_clickBlock;
    std::function<qint64()> m_clock;
    qint64 m_last = 0;
    QPoint m_lastPos;
    int m_count = 0;
};
