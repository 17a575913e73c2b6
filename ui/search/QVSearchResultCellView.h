#pragma once

#include <QWidget>

class QLabel;

// The one-label cell of search-result lists, for lists that place cell widgets; the stock search
// result list paints the same look through its item delegate.
class QVSearchResultCellView : public QWidget {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("QVSearchResultCellView");

    explicit QVSearchResultCellView(QWidget* parent = nullptr);
    QLabel* titleLabel() const { return m_titleLabel; }

private:
    QLabel* m_titleLabel = nullptr;
};
