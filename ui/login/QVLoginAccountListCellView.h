#pragma once

#include <QColor>
#include <QWidget>

class QLabel;
class QToolButton;

// One row of the remembered-account drop-down: the account text and a delete button, filled
// with its highlight colour while the pointer is over it or the row is chosen.
class QVLoginAccountListCellView : public QWidget {
    Q_OBJECT
public:
    explicit QVLoginAccountListCellView(QWidget* parent = nullptr);

    bool highlighted() const { return m_highlighted; }
    void setHighlighted(bool on);
    QColor bgColor() const { return m_bgColor; }
    void setBgColor(const QColor& c) { m_bgColor = c; update(); }
    QColor highLightBgColor() const { return m_highLightBgColor; }
    void setHighLightBgColor(const QColor& c) { m_highLightBgColor = c; update(); }
    QLabel* label() const { return m_label; }
    QToolButton* deleteBtn() const { return m_deleteBtn; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool m_highlighted = false;
    QColor m_bgColor = Qt::white;
    QColor m_highLightBgColor;
    QLabel* m_label = nullptr;
    QToolButton* m_deleteBtn = nullptr;
};
