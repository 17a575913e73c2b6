#pragma once

// What the tick list and the tick detail page share: the auto-switch preference of the US
// extended sessions, their skin colours and title labels, the wiring of the tick feed and the
// observer of the tick settings.

#include "core/base/QVNotificationCenter.h"
#include "data/push/QVPerTradeSubscribePushSubManager.h"
#include "quote/model/PerTradeRules.h"

#include <QColor>
#include <QPalette>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>

class QAbstractButton;
class QLabel;
class QWidget;

namespace qv::ticks {

// The preference that lets the list follow the US session by itself, and its change notice.
inline const QString kAutoSwitchKey = QStringLiteral("QVUSFsBfAftAutoSwitchState");
inline const QString kAutoSwitchNoty = QStringLiteral("QVStockUSFsBfAftAutoSwitchNoty");

// Whether the list follows the US session by itself (on when never set).
bool autoSwitchPreference();

// The skin colour of that name.
QColor skinColorNamed(const char* name);

// Sets one colour role of a widget's palette (nothing without a widget).
void setPaletteColor(QWidget* widget, QPalette::ColorRole role, const QColor& color);

// A 12-point label, left-aligned and vertically centred, in `color`.
QLabel* titleLabel(QWidget* parent, const QString& text, const QColor& color);

// A left click released on `title` clicks `button` while the button is shown: the period title
// opens the period menu as its small arrow beside it does.
void clickThroughTitle(QLabel* title, QAbstractButton* button);

// Hands the feed's pages and pushes to the page while it lives.
template <class Page>
void connectTradeFeed(QVPerTradeSubscribePushSubManager* manager, QPointer<Page> self)
{
    manager->setRecvRefreshBlock([self](const HqTradeDataResponse& page, qint32 type, qint64 market, qint64 period) {
        if (self)
            self->refreshPerTradeDataBlockWithData(page, type, market, period);
    });
    manager->setRecvPushBlock([self](const QList<HqTradeDataVO>& ticks, const QVStockItem& stock, qint64 period) {
        if (self)
            self->recvPushBlockWithData(ticks, stock, period);
    });
}

// Applies changed tick settings to the page after the window that saved them has returned.
template <class Page>
void observeTickSettings(Page* page)
{
    QPointer<Page> self(page);
    QVNotificationCenter::defaultCenter().addObserver(page, kPerDealSettingChangedNoty, [self](const QVNotification&) {
        QTimer::singleShot(0, self, [self] {
            if (self)
                self->settingPerferenceChangedNotyEvent();
        });
    });
}

} // namespace qv::ticks
