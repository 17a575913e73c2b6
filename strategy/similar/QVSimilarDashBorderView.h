#pragma once

#include "ui/controls/QVBaseView.h"

class QVLabel;

// The light-blue dashed border over a matched stretch of candles, tinted inside, with the
// stretch's first date at its bottom left and its last date at its bottom right. Used over the
// source chart of the similar-K-line window and over each list row's mini chart.
class QVSimilarDashBorderView : public QVBaseView {
    Q_OBJECT
public:
    static inline const QColor kDashColor = QColor(0x60, 0xB4, 0xF9);

    explicit QVSimilarDashBorderView(QWidget* parent = nullptr);

    void setStartTitle(const QString& title);
    void setEndTitle(const QString& title);
    const QString& startTitle() const { return m_startTitle; }
    const QString& endTitle() const { return m_endTitle; }
    QVLabel* startLabel() const { return m_startLabel; }
    QVLabel* endLabel() const { return m_endLabel; }

protected:
    void paintContent(QPainter& painter) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeLabels();

    QString m_startTitle;
    QString m_endTitle;
    QVLabel* m_startLabel = nullptr;
    QVLabel* m_endLabel = nullptr;
};
