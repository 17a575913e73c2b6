#pragma once

#include "data/security/QVStockItem.h"

#include <QVariant>
#include <QWidget>

#include <functional>

// The market module's page in the main window until the market home pages exist: it names the
// module, says what it will show and keeps the market tab and list it was asked for, reporting
// them as its place like the finished page will. The main window owns it.
class QVMarketModuleView : public QWidget {
    Q_OBJECT
public:
    // Where the page is: module 0, market tab, list type, third menu (empty), second item.
    using PageCacheReport = std::function<void(int module, const QVariant& firstMenu, const QVariant& secondMenu,
                                               const QVariant& thirdMenu, const QVariant& model)>;
    using StockBlock = std::function<void(const QVStockItem& stock)>;

    explicit QVMarketModuleView(QWidget* parent = nullptr);

    void setPageCacheReport(PageCacheReport report) { m_report = std::move(report); }
    // A security the user opens, and a security the user wants to trade.
    void setMarkBlock(StockBlock block) { m_markBlock = std::move(block); }
    void setMarkDealBlock(StockBlock block) { m_markDealBlock = std::move(block); }

    // The 3-second refresh of the visible market page.
    void refreshStock();
    // Reports the current place.
    void savePreferenceData();
    // Market tab ("1" Hong Kong, "2" US, "3" A-share ...), list type, optional second item.
    void selectViewWithMarketType(const QString& marketType, const QString& subType, const QVariant& secondInfo);

    QString marketType() const { return m_marketType; }
    QString subType() const { return m_subType; }
    QVariant secondInfo() const { return m_secondInfo; }
    int refreshCount() const { return m_refreshCount; }
    QString title() const;
    QString description() const;

    // What a finished page does when the user opens or trades a security.
    void openStock(const QVStockItem& stock);
    void tradeStock(const QVStockItem& stock);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PageCacheReport m_report;
    StockBlock m_markBlock;
    StockBlock m_markDealBlock;
    QString m_marketType = QStringLiteral("1");
    QString m_subType;
    QVariant m_secondInfo;
    int m_refreshCount = 0;
};
