#pragma once

#include <QWidget>

class QLabel;

// The description cell of the shortcuts page: the entry's description, left-aligned.
class QVHotKeySettingDescCellView : public QWidget {
    Q_OBJECT
public:
    explicit QVHotKeySettingDescCellView(QWidget* parent = nullptr);
    QLabel* titleLabel() const { return m_titleLabel; }

private:
    QLabel* m_titleLabel;
};
