#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QVTechIndexBaseModel;
class QVTechIdxReqHandel;

// What a preference synchroniser reports after a download; every method is optional. Type lists
// are indicator codes; the selection lists keep the order of the server's list.
class QVTechIdxReqHandelDelegate {
public:
    virtual ~QVTechIdxReqHandelDelegate() = default;
    // Main-chart (or sub-chart) types whose downloaded parameters were applied to the local models.
    virtual void reqHandelDidRecvMainTechIdxParam(QVTechIdxReqHandel* handel, const QList<qint64>& types)
    {
        Q_UNUSED(handel);
        Q_UNUSED(types);
    }
    virtual void reqHandelDidRecvVolTechIdxParam(QVTechIdxReqHandel* handel, const QList<qint64>& types)
    {
        Q_UNUSED(handel);
        Q_UNUSED(types);
    }
    virtual void reqHandelDidRecvKlineSelectedTechIdx(QVTechIdxReqHandel* handel, const QList<qint64>& mainTypes,
                                                      const QList<qint64>& volTypes)
    {
        Q_UNUSED(handel);
        Q_UNUSED(mainTypes);
        Q_UNUSED(volTypes);
    }
    virtual void reqHandelDidRecvFSSelectedTechIdx(QVTechIdxReqHandel* handel, const QList<qint64>& volTypes)
    {
        Q_UNUSED(handel);
        Q_UNUSED(volTypes);
    }
};

// Keeps the account's indicator preferences in step with the member preference service (signed
// HTTPS on the main REST host): the parameters of the main-chart indicators (preference type 96)
// and of the sub-chart indicators (97) through "/memberpref/queryGraphIndex", "setGraphIndex" and
// "setGraphIndexBatch", and the indicators selected on time-sharing (91) and K-line charts (92)
// through "/memberpref/queryPref" and "setPref". Downloads apply what they get to the settings
// store's models (in memory; the store archives them at its next save) and report to the
// delegate; when the service holds nothing usable, the local state is uploaded in its place, so
// the first client that asks seeds the service. An answer whose "respCode" is not "0000" changes,
// reports and uploads nothing; transport failures are dropped. Parameter records and network keys
// are the ones of QVTechIdxParamEncoding.cpp. Stateless besides its delegate; main thread only.
//
// Owners: the indicator selector bar and the settings window each own one; the dialog router
// owns one for the full download after each main-window set-up.
class QVTechIdxReqHandel : public QObject {
    Q_OBJECT
public:
    static constexpr int kMainParamPrefType = 96;
    static constexpr int kVolParamPrefType = 97;
    static constexpr int kFsSelectionPrefType = 91;
    static constexpr int kKlineSelectionPrefType = 92;

    explicit QVTechIdxReqHandel(QObject* parent = nullptr);
    static std::unique_ptr<QVTechIdxReqHandel> reqHandelWithDelegate(QVTechIdxReqHandelDelegate* delegate);

    // Held weakly: a QObject delegate that has gone away is never called; any other must outlive
    // the handler or be cleared.
    QVTechIdxReqHandelDelegate* delegate() const;
    void setDelegate(QVTechIdxReqHandelDelegate* delegate);

    // ---- Downloads ----
    void reqGetMainTechIdxParam();
    void reqGetVolTechIdxParam();
    void reqGetSingleMainTechIdxParam(qint64 type);
    void reqGetSingleVolTechIdxParam(qint64 type);
    void reqGetKlineSelectedTechIdx();
    void reqGetFSSelectedTechIdx();

    // ---- Uploads (nothing is reported) ----
    void reqSetKlineSelectedTechIdx();
    void reqSetFsSelectedTechIdx();
    void reqSetSingleMainTechIdxParam(qint64 type);
    void reqSetSingleVolTechIdxParam(qint64 type);
    void setAllMainTechIdxParam();
    void setAllVolTechIdxParam();

    // ---- Parameter encoding ----
    // The network key of a type: "TR", "PER", "PBR", "PSR" for 15 to 18, else the engine name.
    static QString _techTypeNetKey(qint64 type);
    // The type of a network key (or engine name), -1 when it names no indicator.
    static qint64 techTypeWithKey(const QString& key);
    // {network key: record} of the type's current model; nothing without a model or for a type
    // that has no record (-1, 9000, unknown codes).
    static std::optional<QJsonObject> _getTechIdxParamsForType(qint64 type);
    // The record of a model of the type (every member present); nothing for a type without record.
    static std::optional<QJsonObject> recordFromModel(qint64 type, const QVTechIndexBaseModel& model);
    // Applies a downloaded record to the type's current model and files it in the store; the
    // model, or nothing when the type has no model. Every member of the type is assigned: a
    // missing one sets 0, off or the clear colour; a member of a kind that fits no field
    // (null, an object, a list, a number for a colour) leaves its field as it was.
    static std::shared_ptr<QVTechIndexBaseModel> _saveTechIdxParamsToLocal(const QJsonObject& record, qint64 type);
    static void applyRecordToModel(const QJsonObject& record, qint64 type, QVTechIndexBaseModel& model);

    static bool _isResponseSuccess(const QJsonValue& answer);

    // What a download of all parameters of a family made of the service's answer: refused (a
    // "respCode" other than "0000": nothing done), nothing usable (the local state is to be
    // uploaded), or the types whose records were applied to the local models. Member names are
    // read without their spaces; members that name no indicator, hold no JSON text of a non-empty
    // object or belong to the other family are skipped one by one.
    struct ParamAnswer {
        bool accepted = false;
        bool seedService = false;
        QList<qint64> applied;
    };
    static ParamAnswer _applyTechIdxParamAnswer(bool main, const QJsonValue& answer);
    // What a selection download (K-line or time-sharing) made of the service's answer: refused,
    // nothing usable (a "data" that is no JSON text of a list: the local selection is to be
    // uploaded), or the types its keys name in the list's order. K-line: main-chart types (a key
    // of no indicator reads -1 there) and sub-chart types; time-sharing: sub-chart types only.
    struct SelectionAnswer {
        bool accepted = false;
        bool seedService = false;
        QList<qint64> mainTypes;
        QList<qint64> volTypes;
    };
    static SelectionAnswer _readTechIdxSelectionAnswer(bool kline, const QJsonValue& answer);

    // The host of the requests (the environment's "kHost"); tests may point it elsewhere.
    static void setHostForTesting(const QString& host);

private:
    using Success = std::function<void(const QJsonValue& answer)>;

    static QString host();
    static void _reqGetTechIdxDatas(int prefType, const QString& idxTypes, bool techIdxParam, Success success);
    static void _reqSetTechIdxDatas(int prefType, const QJsonValue& prefValues, const QString& indexType,
                                    bool techIdxParam, Success success);
    static void _reqSetTechIdxParams(int prefType, const QList<qint64>& types, Success success);
    static void uploadAll(int prefType);
    static void uploadKlineSelection();
    static void uploadFsSelection();
    static void uploadSingle(int prefType, qint64 type);

    void downloadAll(bool main);
    void downloadSingle(bool main, qint64 type);
    void report(bool main, const QList<qint64>& types);

    QVTechIdxReqHandelDelegate* m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;
};
