#pragma once

#include <QWidget>

class QVLabel;

// One option tab of a select view: a title label filling the item.
class QVSelectCollectionViewItem : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kIdentifier = "QVSelectCollectionViewItem";

    explicit QVSelectCollectionViewItem(QWidget* parent = nullptr);
    QVLabel* titleLabel() const { return m_titleLabel; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QVLabel* m_titleLabel = nullptr;
};
