#pragma once

#include "ui/controls/QVThemeColor.h"

#include <QRect>
#include <QWidget>

class QVBaseView;

// A row of the saved-plan list: an inset panel (10 from the left, 5 from the top, 20 narrower
// than the row, 70 high) whose background follows hover and selection.
class QVMyStrategyTableRowView : public QWidget {
    Q_OBJECT
public:
    explicit QVMyStrategyTableRowView(const QRect& frame, QWidget* parent = nullptr);

    bool isSelected() const { return m_isSelected; }
    void setIsSelected(bool selected);
    const qv::ThemeColor& hoverColor() const { return m_hoverColor; }
    void setHoverColor(const qv::ThemeColor& c) { m_hoverColor = c; }
    const qv::ThemeColor& selColor() const { return m_selColor; }
    void setSelColor(const qv::ThemeColor& c) { m_selColor = c; }
    const qv::ThemeColor& defBgColor() const { return m_defBgColor; }
    void setDefBgColor(const qv::ThemeColor& c) { m_defBgColor = c; m_hasDefBg = true; }
    QVBaseView* contentBgView() const { return m_contentBgView; }
    // The panel's current colour (for checks).
    QColor panelColor() const;

    void mouseEntered();
    void mouseExited();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setupContentView();
    void paintPanel(const qv::ThemeColor& color);

    QRect m_frame;
    bool m_isSelected = false;
    bool m_hasDefBg = false;
    qv::ThemeColor m_hoverColor;
    qv::ThemeColor m_selColor;
    qv::ThemeColor m_defBgColor;
    qv::ThemeColor m_panelColor;
    QVBaseView* m_contentBgView = nullptr;
};
