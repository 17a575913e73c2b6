#pragma once

#include <QList>
#include <QWidget>

class QVColorSwatchMatrix;
class QVColorWell;

// The content of the colour well's popover: the swatch grid with a 5-point margin of the skin's pop-up ground.
class QVColorPickerView : public QWidget {
    Q_OBJECT
public:
    QVColorPickerView(const QList<QColor>& colors, int numberOfRows, int numberOfColumns, const QSize& swatchSize,
                      QVColorWell* targetColorWell, QWidget* parent = nullptr);

    QVColorSwatchMatrix* matrix() const { return m_matrix; }
    QSize sizeHint() const override { return size(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVColorSwatchMatrix* m_matrix = nullptr;
};
