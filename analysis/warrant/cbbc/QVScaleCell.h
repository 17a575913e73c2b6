#pragma once

#include <QWidget>

// The last row of the CBBC street distribution table: the quantity scale under the bars (ticks
// s, 2s, 3s and 4s at each quarter of the bars' full length) and the bull and bear legend.
class QVScaleCell : public QWidget {
    Q_OBJECT
public:
    explicit QVScaleCell(QWidget* parent = nullptr);
    void setScale(qint64 step);
    qint64 scale() const { return m_scale; }
    // The tick texts, left to right.
    QStringList tickTexts() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qint64 m_scale = 0;
};
