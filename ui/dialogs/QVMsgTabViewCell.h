#pragma once

#include "ui/dialogs/QVTbHoverLineCell.h"

#include <QIcon>

// One category tab of the message centre: its icon, its title and a red dot while the category
// has unread messages. The row's background (selected or by its index) is painted by the cell
// from the colours the message centre gives it.
class QVMsgTabViewCell : public QVTbHoverLineCell {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 60;
    static constexpr int kDotSize = 8;

    explicit QVMsgTabViewCell(QWidget* parent = nullptr);

    void setIconName(const QString& name);
    QString iconName() const { return m_iconName; }
    void setTitle(const QString& title);
    QString title() const { return m_title; }
    void setDotVisible(bool visible);
    bool isDotVisible() const { return m_dot; }
    void setBackgroundColor(const QColor& color);
    QColor backgroundColor() const { return m_background; }
    // Where the red dot is drawn (beside the title's end).
    QRect dotRect() const;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_iconName;
    QIcon m_icon;
    QString m_title;
    bool m_dot = false;
    QColor m_background;
};
