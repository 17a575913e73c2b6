#pragma once

// The strip of controls right above the chart of the chart module. Two faces, of which the
// module shows the one that fits its chart type (currentView()):
// - the K-line bar (types 2 to 12): legends of superimposed stocks at the left; at the right the
//   log-axis mark, the price-adjustment chooser and the zoom-in and zoom-out buttons;
// - the time-sharing bar (types 0 and 1): "均线", the full-coordinate mark, the legends, the
//   coordinates-flip button and, for a US security on the time-sharing chart, the session switch
//   with the strip of the session's quote.
// The bar holds no chart data: it shows what the module sets and reports picks to its delegate.
// It owns one setting, the price adjustment ("SelectRevertRightsType"). Main thread only.

#include "ui/chart/QVStockSuperimposeTipsVC.h"
#include "data/security/QVStockItem.h"
#include "ui/common/WeakDelegate.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class HoverButton;
class KlineToolBarVC;
class QLabel;
class QMenu;
class QPushButton;
class QVBaseView;
class QVLabel;
class QVStockModel;
class QPaintEvent;
class QResizeEvent;

class KlineToolBarDelegate {
public:
    virtual ~KlineToolBarDelegate() = default;
    virtual void klineToolBarSelTimeTradeType(KlineToolBarVC*, qint64 type) { Q_UNUSED(type); }
    virtual void klineToolBarCloseSuperimposeStock(KlineToolBarVC*, const std::shared_ptr<QVStockItem>& stock)
    {
        Q_UNUSED(stock);
    }
    virtual void klineToolBarChooseRevertRightType(KlineToolBarVC*, qint64 type) { Q_UNUSED(type); }
    virtual void klineToolBarClickAdd(KlineToolBarVC*) {}
    virtual void klineToolBarClickMinus(KlineToolBarVC*) {}
};

class KlineToolBarVC : public QObject {
    Q_OBJECT
public:
    KlineToolBarVC(const QString& nibName, qint64 chartViewType, QObject* parent = nullptr);
    ~KlineToolBarVC() override;

    void setDelegate(KlineToolBarDelegate* delegate) { m_delegate.set(delegate); }
    // The bar of the chart family: the time-sharing bar for types 0 and 1, else the K-line bar.
    QWidget* currentView() const;
    QWidget* klineBar() const;
    QWidget* timeChartBar() const;
    void setBgColor(const QString& themeColor);
    // Lays the shown bar out when its size changed since the last time (or always with force).
    void layoutIfNeeded(bool force = false);
    void _layoutUI();

    void setChartViewType(qint64 type);
    qint64 chartViewType() const { return m_chartViewType; }
    void setStockEntity(const std::shared_ptr<QVStockModel>& model);
    const std::shared_ptr<QVStockModel>& stockEntity() const { return m_stockEntity; }
    void setIsFsFullCoordinate(bool on);
    bool isFsFullCoordinate() const { return m_isFsFullCoordinate; }
    void setKCoordsType(qint64 type);
    qint64 kCoordsType() const { return m_kCoordsType; }
    void setArrSuperimposeItems(const QList<std::shared_ptr<QVStockItem>>& items);
    const QList<std::shared_ptr<QVStockItem>>& arrSuperimposeItems() const { return m_items; }
    const QList<QVStockSuperimposeTipsVC*>& arrSuperimposeTipsViews() const { return m_rows; }
    void setChartReverState(bool on) { m_chartReverState = on; }
    bool chartReverState() const { return m_chartReverState; }
    void setFsCoordsReverseBlock(std::function<void()> block) { m_fsCoordsReverseBlock = std::move(block); }

    // ---- Price adjustment: 0 none, 1 forward, 2 backward ----
    void selectRevertRightsType(qint64 type);
    qint64 revRightsType() const { return m_revRightsType; }
    static QString fqTitle(qint64 type);
    QMenu* fqMenu();

    // The line colour of superimposed stock i in the family of the chart type.
    QColor superimposeColorWithIndex(qsizetype index) const;

    // ---- US session switch and strip ----
    // 0 pre-market, 1 regular, 2 after-hours, 3 overnight; -1 is stored as 1.
    void setTimeTradeType(qint64 type);
    qint64 timeTradeType() const { return m_timeTradeType; }
    QMenu* bfAftMenu();
    // The menu items' visibility and check marks for the shown security (what the platform
    // asks before the menu opens).
    void validateBfAftMenu();
    void selectBfAftMenuItem(qint64 tag);
    static QString sessionTitle(qint64 type);
    void _updateFSBfAftToolState();
    bool isBfAftSwitchShown() const;
    bool isBfAftStripShown() const;
    const QList<QVLabel*>& fsBfAftTipsArr() const { return m_tips; }
    const QList<QVLabel*>& fsBfAftValuesArr() const { return m_values; }

    // ---- Controls (for the module and for checks) ----
    QLabel* lblFq() const { return m_lblFq; }
    QLabel* lblKCoordinateType() const { return m_lblKCoordinateType; }
    QLabel* lblFsCoordinateType() const { return m_lblFsCoordinateType; }
    HoverButton* btnAdd() const { return m_btnAdd; }
    HoverButton* btnMinus() const { return m_btnMinus; }
    QPushButton* btnFq() const { return m_btnFq; }
    QPushButton* btnFsReverse() const { return m_btnFsReverse; }
    HoverButton* btnBfAft() const { return m_btnBfAft; }

    void clickExtendAction(bool add);
    void fsReverSuperimposeCoords();

    // Where the K-line bar's right-hand tools begin (the coordinates label when it shows, else the
    // adjustment button), in the bar's coordinates; and a call made each time they are laid out
    // again, as their texts change their width (the module keeps the overlay bar clear of them).
    int kToolsLeft() const;
    void setKToolsLaidOut(std::function<void()> laidOut) { m_kToolsLaidOut = std::move(laidOut); }

private:
    void buildViews();
    void _layoutKToolBarContent();
    void _updateSuperimposeLayout();
    void _updateReverseBtnState();
    void _reloadFsBfAftTipsValue();
    void _setupBfAftFsTipsUI();
    void _refreshBfAftFsTipsLeftPadding();
    void layoutTimeBar();
    void applyColors();
    // A new skin: colours, images and the strip's value colours again.
    void applySkin();

    qv::WeakDelegate<KlineToolBarDelegate> m_delegate;
    QSize m_recordedSize;
    QColor m_textColor, m_riseColor, m_fallColor, m_stopColor;
    bool m_isFsFullCoordinate = false;
    bool m_chartReverState = false;
    std::shared_ptr<QVStockModel> m_stockEntity;
    qint64 m_chartViewType = 0;
    qint64 m_timeTradeType = 0;
    qint64 m_kCoordsType = 0;
    QList<std::shared_ptr<QVStockItem>> m_items;
    std::function<void()> m_fsCoordsReverseBlock;
    QList<QVStockSuperimposeTipsVC*> m_rows;
    double m_btnMinusRightMargin = 34;
    QMenu* m_fqMenu = nullptr;
    QMenu* m_bfAftMenu = nullptr;
    qint64 m_revRightsType = 0;
    QList<QVLabel*> m_tips;
    QList<QVLabel*> m_values;
    bool m_stripShown = false;

    std::unique_ptr<QVBaseView> m_klineBar;
    std::unique_ptr<QVBaseView> m_timeBar;
    QLabel* m_lblFq = nullptr;
    QLabel* m_fqArrowImgView = nullptr;
    QPushButton* m_btnFq = nullptr;
    QLabel* m_lblKCoordinateType = nullptr;
    std::function<void()> m_kToolsLaidOut;
    HoverButton* m_btnAdd = nullptr;
    HoverButton* m_btnMinus = nullptr;
    QWidget* m_line1 = nullptr;
    QWidget* m_line3 = nullptr;
    QLabel* m_avgTitleTextField = nullptr;
    QLabel* m_lblFsCoordinateType = nullptr;
    QPushButton* m_btnFsReverse = nullptr;
    QVBaseView* m_bfAftBgView = nullptr;
    HoverButton* m_btnBfAft = nullptr;
    QLabel* m_bfAftArrowImg = nullptr;
};
