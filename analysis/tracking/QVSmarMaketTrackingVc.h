#pragma once

#include "analysis/model/tracking/QVTrackingModels.h"
#include "analysis/tracking/QVSmartMarketTrackingSettingWc.h"
#include "analysis/tracking/QVSmartMarketTrackingTabDelegate.h"
#include "analysis/tracking/QVTrackingTabServices.h"
#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVTabView.h"

#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <limits>

class DrawViewBgColor;
class QVButton;
class QVLabel;
class QVSmarMaketTrackingVc;
class QVSmartMarketTrackingAllMarketVc;
class QVSmartMarketTrackingCustomVc;
class QVSmartMarketTrackingOptionalVc;
class QVTipsButton;

// What the workspace card host hears of a smart tracking card. All optional.
class QVSmarMaketTrackingVcDelegate {
public:
    virtual ~QVSmarMaketTrackingVcDelegate() = default;
    // The card's state changed: the host stores `info` as the card's settings.
    virtual void smartMarketTrackingVcSavaPreferenceWithTrackingVc(QVSmarMaketTrackingVc* card, const QVariantMap& info,
                                                                   bool isCodeChanged)
    {
        (void)card, (void)info, (void)isCodeChanged;
    }
    // A click in one of the card's lists: the host selects the card.
    virtual void smartMarketTrackingVcClickEventWithVc(QVSmarMaketTrackingVc* card) { (void)card; }
    // A double click on an event: the page's linked modules follow that security.
    virtual void smartMarketTrackingVcDoubleClickEventWithVc(QVSmarMaketTrackingVc* card, const QVStockItem& item)
    {
        (void)card, (void)item;
    }
};

// A host's delegate made of three blocks, owned by the card it serves.
class QVSmarMaketTrackingBlockDelegate : public QObject, public QVSmarMaketTrackingVcDelegate {
public:
    explicit QVSmarMaketTrackingBlockDelegate(QObject* parent) : QObject(parent) {}
    std::function<void(const QVariantMap& info)> save;
    std::function<void()> click;
    std::function<void(const QVStockItem& item)> doubleClick;
    void smartMarketTrackingVcSavaPreferenceWithTrackingVc(QVSmarMaketTrackingVc*, const QVariantMap& info, bool) override
    {
        if (save)
            save(info);
    }
    void smartMarketTrackingVcClickEventWithVc(QVSmarMaketTrackingVc*) override
    {
        if (click)
            click();
    }
    void smartMarketTrackingVcDoubleClickEventWithVc(QVSmarMaketTrackingVc*, const QVStockItem& item) override
    {
        if (doubleClick)
            doubleClick(item);
    }
};

// The smart tracking card of the trade and panel workspace: a top bar (title, settings, close),
// three scope tabs ("全市场", "自选", "自定义") and the selected tab's event list. It owns the
// condition configuration, hands it and a scope record built from its saved state to the tab
// selected, opens the condition settings window, and reports its state changes and list clicks
// to the host. The host creates it with its stored dictionary, sets identifier and delegate and
// calls viewDidLoad(). Main thread.
class QVSmarMaketTrackingVc : public QWidget,
                              public QVTabViewDelegate,
                              public QVSmartMarketTrackingSettingWcDelegate,
                              public QVSmartMarketTrackingTabDelegate {
    Q_OBJECT
public:
    static constexpr quint64 kNoType = std::numeric_limits<quint64>::max();
    static constexpr int kTopHeight = 26;
    static constexpr int kTabHeight = 27;
    static inline const QString kClassName = QStringLiteral("QVSmarMaketTrackingVc");
    static inline const QString kRemoveNotification = QStringLiteral("tradeRemoveSubViewNotification");

    static QVSmarMaketTrackingVc* smartMarketTrackingVcWithDict(const QVariant& dict, QWidget* parent = nullptr);
    explicit QVSmarMaketTrackingVc(const QVariant& dict, QWidget* parent = nullptr);
    ~QVSmarMaketTrackingVc() override;

    // Set before viewDidLoad (tests give fakes).
    QVTrackingTabServices& services() { return m_services; }
    void viewDidLoad();

    void setDelegate(QVSmarMaketTrackingVcDelegate* delegate) { m_delegate = delegate; }
    const QString& identifier() const { return m_identifier; }
    void setIdentifier(const QString& identifier) { m_identifier = identifier; }

    QVariantMap getSaveInfo();
    void refreshData();
    quint64 currentType() const { return m_currentType; }
    const QVariantMap& saveDict() const { return m_saveDict; }
    const QVTrackingSections& locSettingConfigs() const { return m_settings.locSettingConfigs(); }
    // The copy data of the top bar's right-click menu.
    QVariantMap copyData();

    QVTabView* marketTabMenu() const { return m_marketTabMenu; }
    QVTipsButton* settingBtn() const { return m_settingBtn; }
    QVButton* cloeseBtn() const { return m_cloeseBtn; }
    DrawViewBgColor* topView() const { return m_topView; }
    QVLabel* topTitleLabel() const { return m_topTitleLabel; }
    QWidget* currentView() const { return m_currentView; }
    QVSmartMarketTrackingAllMarketVc* allMarketVc();
    QVSmartMarketTrackingOptionalVc* optionalMaketVc();
    QVSmartMarketTrackingCustomVc* customVc();
    QVSmartMarketTrackingSettingWc* settingWc();
    bool hasSettingWc() const { return m_settingWc != nullptr; }

    // Tab strip and settings window.
    void tabViewDidSelectIndex(QVTabView* view, int index) override;
    void settingStatusHaveChangedWithSettingWc(QVSmartMarketTrackingSettingWc* window) override;
    // From the tabs.
    void smartMarketTrackingVcSavaPreferenceWithCodeChanged(bool codeChanged) override;
    void listViewClickEvent() override;
    void listVcDoubleClickEventWithSelectItem(const QVStockItem& item) override;
    // Buttons.
    void settingBtnClickEvent();
    void removeselfAction();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QVariantMap defaultSaveDict() const;
    QVariantMap allMarketRecord() const;
    QVariantMap groupRecord() const;
    QVariantMap customRecord() const;
    QWidget* tabWidget(quint64 type);
    void layoutContent();
    void handleSuccessConfigServerSetting();

    QVTrackingTabServices m_services = QVTrackingTabServices::defaults();
    qv::WeakDelegate<QVSmarMaketTrackingVcDelegate> m_delegate;
    QString m_identifier;
    DrawViewBgColor* m_topView = nullptr;
    QVLabel* m_topTitleLabel = nullptr;
    QVTipsButton* m_settingBtn = nullptr;
    QVButton* m_cloeseBtn = nullptr;
    QVTabView* m_marketTabMenu = nullptr;
    QVSmartMarketTrackingAllMarketVc* m_allMarketVc = nullptr;
    QVSmartMarketTrackingOptionalVc* m_optionalMaketVc = nullptr;
    QVSmartMarketTrackingCustomVc* m_customVc = nullptr;
    quint64 m_currentType = kNoType;
    QPointer<QWidget> m_currentView;
    QVariant m_givenDict;
    QVariantMap m_saveDict;
    QVSmartMarketTrackingSettingWc* m_settingWc = nullptr;
    QVSmarMaketTrackingSettings m_settings;
    bool m_loaded = false;
};
