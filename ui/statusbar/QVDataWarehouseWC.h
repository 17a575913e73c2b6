#pragma once

#include "ui/statusbar/QVStatusBarServices.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;

// One large share transfer in the member's holdings, as the platform lists it.
struct QVTransferTip {
    QString shareCode;
    QString shareName;
    QString holdType; // "1" or "2"
    QString dataType;
    QString tradeDate; // yyyy-MM-dd
};

// The notice of large share transfers in the member's holdings: one line per tip ("您持仓的",
// the code button, "有大额股份转移", "查看明细"), first the tips of hold type "1", then of "2";
// "知道了" closes it. The clock keeps one instance and refills it for every showing.
class QVDataWarehouseWC : public QWidget {
    Q_OBJECT
public:
    explicit QVDataWarehouseWC(QWidget* parent = nullptr);

    void setServices(QVStatusBarServices services) { m_services = std::move(services); }
    // Stores the list and builds the lines (the previous lines are removed).
    void setDataArray(const QList<QVTransferTip>& tips);
    // Sizes the window for n tips (500 x 25n + 90) and shows it centred, above normal windows.
    void showWithTips(const QList<QVTransferTip>& tips);

    // A line's buttons: tag 0 opens the stock page of the last tip with that code; tag n >= 1
    // opens the counting analysis of the first tip with that code over line n's date.
    void btnJump(const QString& identifier, int tag);
    // The date of the last check (preference "MemberHoldTransferTips") decides the range; tag 0
    // stands for hold type "1", any other for "2".
    void checkTheDetailsAction(int tag);

    const QList<QVTransferTip>& dataArray() const { return m_dataArray; }
    const QStringList& dateArray() const { return m_dateArray; }
    // The line widgets, in creation order (four per line).
    const QList<QWidget*>& subViews() const { return m_subViews; }
    QPushButton* knowBtn() const { return m_knowBtn; }

private:
    QLabel* setupTextField(const QString& text);
    QPushButton* setButton(const QString& title, const QString& identifier, int tag);
    static QVStockItem stockOfTip(const QVTransferTip& tip, bool defaultDataType);

    QVStatusBarServices m_services;
    QList<QVTransferTip> m_dataArray;
    QStringList m_dateArray;
    QList<QWidget*> m_subViews;
    QPushButton* m_knowBtn = nullptr;
};
