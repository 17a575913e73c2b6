#pragma once

#include "analysis/model/ipo/QVNewStockAnalyHeaderModel.h"
#include "core/common/QVDropDownMenuItem.h"
#include "net/socket/QVSocketManager.h"
#include "models/strategy/QVStrategyConditionModel.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class NewIpoPickResultResponse;
class NewIpoPickResultDetailResponse;
class StockRemindSignMapResponse;
class HqQueryIpoAnalyseIndexResponse;
class PickerConditionParam;
struct QVNotification;
class PBResponse;
namespace google::protobuf {
class Message;
}

class QVNewStockAnalyzerShareInfo;

// What an IPO screen hears from its analyzer data service. Every operation is optional (the
// default drops the answer); a payload that does not unpack as the answer arrives as null.
class QVNewStockAnalyzerShareInfoDelegate {
public:
    virtual ~QVNewStockAnalyzerShareInfoDelegate() = default;
    virtual void newStockAnalyzerInfoRequestListDataCallBackWithResonse(const NewIpoPickResultResponse*) {}
    virtual void newStockAnalyzerInfoRequestListDetailDataCallBackWithResonse(const NewIpoPickResultDetailResponse*) {}
    virtual void stockWarmingCallBackWithResponse(const StockRemindSignMapResponse*) {}
    virtual void newStockAnalyzerParamsCallbackWithResponse(const HqQueryIpoAnalyseIndexResponse*) {}
};

// One row of the analyzer's drop-down catalogue (the keys of the stock picker's catalogue
// dictionaries): a section header carries only its name.
struct QVNewStockAnalyzerDropSection {
    bool isSectionHeader = false;          // "kBaseInfoIsSetionHeader"
    QString identifier;                    // "kBaseInfoIdKey": also the screening key
    QString name;                          // "kBaseInfoNameKey"
    bool isMulti = false;                  // "kBaseInfoIsMutiKey"
    QList<QVDropDownMenuItem> items;       // "kBaseInfoItemsKey": the first is the default
    QString tipsText;                      // "kBaseInfoTipsTextKey"
    bool hasLetter = false;                // "kBaseInfoHasLetter"
};

// One row of the range catalogue: a section header or a range condition.
struct QVNewStockAnalyzerConditionSection {
    std::shared_ptr<QVNewStockAnalyHeaderModel> header;
    QVStrategyConditionModelPtr condition;
};

// One similar-IPO preset: the row it names ("kBaseInfoIdKey") and either the item ids to select
// ("kBaseInfoSelItemsKey") or the bounds of a range ("kBaseInfoValMinKey", "kBaseInfoValMaxKey";
// empty is open).
struct QVNewStockAnalyzerPreset {
    QString identifier;
    QStringList selectedItems;
    bool isRange = false;
    QString valMin;
    QString valMax;
    bool operator==(const QVNewStockAnalyzerPreset&) const = default;
};

// The new-stock analyzer's data service: past-IPO screening (10124), their detail rows (10125),
// the user's stock-alert marks (107) and one IPO's analysis indices (10131), each answer handed
// unchanged to the delegate; and the analyzer's filter catalogue. Every IPO screen that needs it
// owns one and is its delegate (held weakly). Answers are matched by this service's own request
// ids, so every answer to one of its requests is delivered in arrival order, a late one too.
// Main thread only.
class QVNewStockAnalyzerShareInfo : public QObject {
    Q_OBJECT
public:
    // Listing-year ids: this year, last year, two and three years ago, and before that.
    static inline const QString kThisYear = QStringLiteral("kAnalyzerSSNF_TY");
    static inline const QString kLastYear = QStringLiteral("kAnalyzerSSNF_LY");
    static inline const QString kTwoYearsAgo = QStringLiteral("kAnalyzerSSNF_BLY");
    static inline const QString kThreeYearsAgo = QStringLiteral("kAnalyzerSSNF_TYB");
    static inline const QString kBeforeThreeYears = QStringLiteral("kAnalyzerSSNF_B3Y");

    using Sender = std::function<void(QVSocketManager::Connection, quint32 requestType,
                                      const google::protobuf::Message& request, const QString& requestId)>;

    explicit QVNewStockAnalyzerShareInfo(QObject* parent = nullptr);
    ~QVNewStockAnalyzerShareInfo() override;

    QVNewStockAnalyzerShareInfoDelegate* delegate() const;
    void setDelegate(QVNewStockAnalyzerShareInfoDelegate* delegate);
    // Test seam: where requests go (default: the socket manager).
    void setSender(Sender sender) { m_sender = std::move(sender); }

    // Screening of every past Hong Kong IPO by the conditions; an empty sort key or order text
    // leaves that field unset (the server's default order).
    void requestNewStockListDataWithSortKey(const QString& sortKey, const QString& sortAsc,
                                            const QList<PickerConditionParam>& conditions);
    // Nothing is sent for an empty list or code.
    void requestNewStockListDetailDataWithStockCodes(const QStringList& codes);
    void requestStockWarmingWithStockCodes(const QStringList& codes);
    void requestNewStockParamsWithCode(const QString& code);

    // The similar-IPO presets of one IPO's indices (the year by the server clock's year).
    static QList<QVNewStockAnalyzerPreset> convertParamsWithResp(const HqQueryIpoAnalyseIndexResponse& resp);
    static QList<QVNewStockAnalyzerDropSection> getDropSections();
    static QList<QVNewStockAnalyzerConditionSection> getConditonSections();
    // The server clock's year (never the machine's); 0 while it has none.
    static int serverYear();
    // The year list for a year Y: 全部, Y .. Y-3, "Y-3以前".
    static QList<QVDropDownMenuItem> yearItems(int year);
    // "全部" and the configured sponsors in stored order, each run of equal index letters marked
    // on its first item (the English name's letter in English, else the pinyin's).
    static QList<QVDropDownMenuItem> sponsorItems();

    // Answer handlers (public for tests).
    void listDataCallback(const QVNotification& n);
    void listDetailDataCallback(const QVNotification& n);
    void stockWarmingCallback(const QVNotification& n);
    void paramsCallback(const QVNotification& n);

private:
    void send(QVSocketManager::Connection c, quint32 type, const google::protobuf::Message& m);
    // The answer when its id is this service's and its response code 0.
    std::shared_ptr<const PBResponse> takes(const QVNotification& n) const;

    QVNewStockAnalyzerShareInfoDelegate* m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;
    Sender m_sender;
};
