#pragma once

#include "market/model/QVIndustryConceptRecords.h"
#include "market/sectors/QVIndustryConceptPanelListVc.h"

#include <QPointer>
#include <QVariantMap>
#include <QWidget>

class DrawViewBgColor;
class QLabel;
class QToolButton;
class QVIndustryConceptPanelVc;
class QVNewIPOEmptyVc;
struct QVNotification;

// What the workspace hears of an industry and concept card (each optional).
class QVIndustryConceptPanelVcDelegate {
public:
    virtual ~QVIndustryConceptPanelVcDelegate() = default;
    virtual void industryConceptPanelVcSavePreferenceWithVc(QVIndustryConceptPanelVc* vc, const QVariantMap& info)
    {
        (void)vc;
        (void)info;
    }
    virtual void industryConceptPanelVcJumpToStockWithVc(QVIndustryConceptPanelVc* vc,
                                                         const std::shared_ptr<QVStockModel>& stock)
    {
        (void)vc;
        (void)stock;
    }
    virtual void industryConceptPanelListVcClickEvent(QVIndustryConceptPanelVc* vc,
                                                      const std::shared_ptr<QVStockModel>& stock, bool isFirstSelect)
    {
        (void)vc;
        (void)stock;
        (void)isFirstSelect;
    }
};

// The industry and concept card of the panel workspace: the industry or concept boards of one
// market (0 Hong Kong, 1 A-share, 2 US) and, for a chosen board, its constituents, under a top bar
// with the title, the enter/back button and the close button. It keeps the column layout of both
// levels and the board left open in its saved record, reopens on the saved level, and shows an
// empty view in place of the list on a Hong Kong card while the user has no real-time quotes.
class QVIndustryConceptPanelVc : public QWidget, public QVIndustryConceptPanelListVcDelegate {
    Q_OBJECT
public:
    using Row = QVBaseMarketListModel::Row;
    static inline const QString kRemoveSubViewNotification = QStringLiteral("tradeRemoveSubViewNotification");
    static inline const QString kPermissionSwitch = QStringLiteral("KQVNotificationHqPermissionSwitch");
    static constexpr int kTopHeight = 30;
    static constexpr int kBackButtonSize = 25;

    static QVIndustryConceptPanelVc* industryConceptPanelVcWithMarketType(qint64 marketType, bool isIndustry,
                                                                          const QVariantMap& extraInfo,
                                                                          QWidget* parent = nullptr);
    QVIndustryConceptPanelVc(qint64 marketType, bool isIndustry, const QVariantMap& extraInfo,
                             QWidget* parent = nullptr);
    ~QVIndustryConceptPanelVc() override;

    void setDelegate(QVIndustryConceptPanelVcDelegate* delegate) { m_delegate = delegate; }
    void setIdentifier(const QString& id) { m_identifier = id; }
    QString identifier() const { return m_identifier; }
    qint64 marketType() const { return m_marketType; }
    bool isIndustry() const { return m_isIndustry; }

    // Loading: the permission observer, the views and the first request (once).
    void viewDidLoad();
    void refreshEvent();
    QVariantMap getSaveColumnsInfo() const;
    void removeSelfAction();
    void backBtnClick();
    void hqPermissionSwitch(int mask);
    // The copy data of the top bar: {"control": [...]}.
    QVariantMap copyData() const;

    // Blocked: a Hong Kong card while the user has no real-time Hong Kong quotes.
    bool isBlocked() const;
    int level() const { return m_level; }
    QVIndustryConceptPanelListVc* listVc();
    bool hasListVc() const { return bool(m_listVc); }
    QVNewIPOEmptyVc* emptyVc();
    QWidget* currentView() const { return m_currentView; }
    QLabel* titleLabel() const { return m_titleLabel; }
    QToolButton* backBtn() const { return m_backBtn; }
    QToolButton* closeBtn() const { return m_closeBtn; }
    DrawViewBgColor* topView() const { return m_topView; }
    Row selectItem() const { return m_selectItem; }
    Row secondItem() const { return m_secondItem; }
    Row lastSecondItem() const { return m_lastSecondItem; }
    const qv::industryconcept::ColumnRecords& firstListColumns() const { return m_firstListColumns; }
    const qv::industryconcept::ColumnRecords& secondListColumns() const { return m_secondListColumns; }

    // ---- QVIndustryConceptPanelListVcDelegate
    void industryConceptPanelListVcClickEventWithItem(const Row& item, bool isFirstSelect) override;
    void industryConceptPanelListVcDoubleClickEventWithItem(const Row& item, bool isSecondList) override;
    void industryConceptPanelListVcSaveInfo(QVIndustryConceptPanelListVc* list) override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setupUI();
    void setupTitleLabel();
    void setupTableView();
    void placeCurrentView();
    void changeListTypeWithNeedSavePreference(bool save);
    void saveColumnsInfo();
    void requestData();
    void applyTheme();

    qint64 m_marketType = 0;
    bool m_isIndustry = true;
    QVariantMap m_extraInfo;
    QVIndustryConceptPanelVcDelegate* m_delegate = nullptr;
    QString m_identifier;
    bool m_loaded = false;
    bool m_restoreRequested = false;
    int m_level = 1;
    DrawViewBgColor* m_topView = nullptr;
    QLabel* m_titleLabel = nullptr;
    QToolButton* m_closeBtn = nullptr;
    QToolButton* m_backBtn = nullptr;
    QVIndustryConceptPanelListVc* m_listVc = nullptr;
    QVNewIPOEmptyVc* m_emptyVc = nullptr;
    QPointer<QWidget> m_currentView;
    Row m_selectItem;
    Row m_secondItem;
    Row m_lastSecondItem;
    qv::industryconcept::ColumnRecords m_firstListColumns;
    qv::industryconcept::ColumnRecords m_secondListColumns;
    quint64 m_permissionObserver = 0;
};
