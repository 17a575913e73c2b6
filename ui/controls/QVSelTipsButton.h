#pragma once

#include "ui/controls/QVTipsButton.h"

// A tips button that also paints a background for its normal, hovered and selected states
// (the drawing tools' buttons).
class QVSelTipsButton : public QVTipsButton {
    Q_OBJECT
public:
    using QVTipsButton::QVTipsButton;

    void setSelectState();
    void cleanSelectState();
    void setDefBgColor(const qv::ThemeColor& color);
    void setHoverBgColor(const qv::ThemeColor& color);
    void setSelBgColor(const qv::ThemeColor& color) { m_selBgColor = color; }
    bool isMouseIn() const { return m_isMouseIn; }
    void setMyTag(qint64 tag) { m_myTag = tag; }
    qint64 myTag() const { return m_myTag; }

    // The colour the background is filled with now; invalid when nothing is filled.
    QColor fillColor() const;

protected:
    void paintContent(QPainter& painter) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    qv::ThemeColor m_defBgColor, m_hoverBgColor, m_selBgColor;
    bool m_isMouseIn = false;
    qint64 m_myTag = 0;
};
