#pragma once

#include <QFont>
#include <QSizeF>
#include <QWidget>

class QVLabel;

// The small window that shows a tip text next to a control (tips buttons, list headers). In the
// self-sizing mode (anewLayout) each new text sizes it: width + 10 by 18 up to 250 points,
// wrapped at 250 beyond; otherwise the owner gives the size. It never takes the focus; an empty
// text is never shown. Owners place it with setFrameTopLeftPoint and show it with showWindow.
class TipsWindow : public QWidget {
    Q_OBJECT
public:
    TipsWindow(const QSizeF& contentTipViewSize, const QString& tipText, bool anewLayout = false,
               QWidget* parent = nullptr);

    void setTipText(const QString& text);
    const QString& tipText() const { return m_tipText; }
    void setTipViewSize(const QSizeF& size);
    QSizeF tipViewSize() const { return m_tipViewSize; }
    void setAnewLayout(bool on) { m_anewLayout = on; }
    bool anewLayout() const { return m_anewLayout; }
    QVLabel* tipsTxt() const { return m_tipsTxt; }
    // The text field's width (the window's width - 6).
    int tipsTxtConstWidth() const { return m_tipsTxtConstWidth; }

    void setFrameTopLeftPoint(const QPoint& globalPoint) { move(globalPoint); }
    // Shows the window; an empty text closes it instead (false).
    bool showWindow();

    // A text's width on one line (isHeight false; length is the line height) or its height
    // wrapped at `length` (isHeight true), with room for the window's padding.
    static double getHeightLineWithString(const QString& text, double length, const QFont& font, bool isHeight);
    // The self-sizing rule for a text.
    static QSize anewLayoutSize(const QString& text);
    // The window's size for a size its owner asked for: that size, grown where the text would
    // not fit in it.
    static QSize fittedSize(const QSize& asked, const QString& text);
    static QFont tipFont();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applySize(const QSize& size);

    QString m_tipText;
    QSizeF m_tipViewSize;
    bool m_anewLayout = false;
    int m_tipsTxtConstWidth = 0;
    QVLabel* m_tipsTxt = nullptr;
};
