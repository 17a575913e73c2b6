#pragma once

#include "data/push/DelayTimeModel.h"
#include "watchlist/compact/QVAppMiniWC.h"

#include <QPointer>
#include <QTimeZone>

// The bubble chart's hover pop-up window: a small floating window that holds the quote card.
// It opens at once and closes 0.3 s after the last close request, so a pointer passing from
// bubble to bubble keeps it up.
class QVHoverPopWC : public QVAppMiniWC {
    Q_OBJECT
public:
    static constexpr double kCloseDelaySeconds = 0.3;

    QVHoverPopWC(const QRect& windowFrame, QVAppMiniWCDelegate* delegate, QObject* parent = nullptr);
    ~QVHoverPopWC() override;

    // Cancels a pending delayed close; shows the window (with the keyboard) when hidden.
    void openWindow();
    void delayCloseWindow();
    // Only when visible: detached from its parent window and closed.
    void closeWindow();
    DelayTimeModel& closeDelayer();

private:
    QPointer<DelayTimeModel> m_closeDelayer;
};
