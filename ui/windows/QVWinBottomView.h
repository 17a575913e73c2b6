#pragma once

#include <QColor>
#include <QWidget>

// A bottom bar with rounded bottom corners (radius 5) and square top corners (the main window's
// bottom background).
class QVWinBottomView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCornerRadius = 5;

    explicit QVWinBottomView(QWidget* parent = nullptr);
    ~QVWinBottomView() override;

    // Invalid paints nothing.
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_backgroundColor;
};
