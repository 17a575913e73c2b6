#pragma once

#include <QWidget>

namespace qv {

// A titled empty area of the single-stock page that holds the place of a component whose screen
// is not built yet (tick list, broker queue, bottom tabs ...), at the height the page gives it.
class StockPageStandIn : public QWidget {
    Q_OBJECT
public:
    explicit StockPageStandIn(const QString& title, QWidget* parent = nullptr);
    const QString& title() const { return m_title; }
    // A small control kept at the right end of the title bar.
    void setAccessory(QWidget* accessory);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString m_title;
    QWidget* m_accessory = nullptr;
};

} // namespace qv
