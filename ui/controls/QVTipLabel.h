#pragma once

#include "ui/controls/QVDelayTimer.h"
#include "ui/controls/QVLabel.h"

#include <QPointer>

#include "ui/controls/QVPopWindow.h"

// A label that pops a small tip with a longer text below itself while the pointer is over it,
// closed on exit or 5 seconds after it was shown. Each shown tip has its own 5 seconds: a
// dismissal pending from an earlier tip never closes a newer one.
class QVTipLabel : public QVLabel {
    Q_OBJECT
public:
    QVTipLabel(const QString& title, const QString& tipText, QWidget* parent = nullptr);
    static QVTipLabel* tipLabelWithTitle(const QString& title, const QString& tipText, QWidget* parent = nullptr);
    ~QVTipLabel() override;

    // Stored only: the label's own text is set once at creation; a new tip text is used from
    // the next hover on.
    void setTitle(const QString& title) { m_title = title; }
    const QString& title() const { return m_title; }
    void setTipText(const QString& text) { m_tipText = text; }
    const QString& tipText() const { return m_tipText; }
    uint mouseState() const { return m_mouseState; }

    QVPopWindow* popWindow();
    QVTipLabel* tipLabel();
    const qv::DelayTimer& dismissTimer() const { return m_dismissTimer; }

    // The tip's size for a text: width + 10 by 16 up to 200 points, else 210 wide and wrapped.
    static QSize tipSize(const QString& text);

    void showTipText();
    void dismissTipText();

    static constexpr int kDismissMs = 5000;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QString m_title;
    QString m_tipText;
    QPointer<QVPopWindow> m_popWindow;
    QPointer<QVTipLabel> m_tipLabel;
    uint m_mouseState = 0;
    qv::DelayTimer m_dismissTimer;
};
