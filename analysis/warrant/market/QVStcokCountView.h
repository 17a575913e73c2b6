#pragma once

#include "ui/controls/QVBaseView.h"

#include <QColor>
#include <QString>

// A plain coloured bar (the rise and fall bars of the warrant counters): it shows only the
// background colour it is given. Its text, text colour and arrow position are kept for its
// host but not drawn.
class QVStcokCountView : public QVBaseView {
    Q_OBJECT
public:
    explicit QVStcokCountView(QWidget* parent = nullptr) : QVBaseView(parent) {}

    double arrowX() const { return m_arrowX; }
    void setArrowX(double x);
    const QString& string() const { return m_string; }
    void setString(const QString& text);
    const QColor& stringColor() const { return m_stringColor; }
    void setStringColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_arrowX = 0;
    QString m_string;
    QColor m_stringColor;
};
