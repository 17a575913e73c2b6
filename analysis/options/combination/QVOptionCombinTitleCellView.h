// A text cell of the combination table: one label, filled by the table.
#pragma once

#include <QWidget>

class QVLabel;

class QVOptionCombinTitleCellView : public QWidget {
    Q_OBJECT
public:
    explicit QVOptionCombinTitleCellView(QWidget* parent = nullptr);
    QVLabel* titleLabel() const { return m_titleLabel; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QVLabel* m_titleLabel = nullptr;
};
