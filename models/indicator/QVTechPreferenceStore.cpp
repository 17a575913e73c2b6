/*
 * Builds the built-in parameter models, keeps the working set that lookups read and change, and
 * turns that set into a JSON archive and back. The first real lookup fills the working dictionary,
 * from the stored bytes through unarchive or from copies of the defaults, and later lookups answer
 * from memory. Filing and saving do nothing until that load has happened. Because lookups share
 * pointers with the dictionary, a change made by a caller is already in the set that the next save
 * archives.
 */
#include "models/indicator/QVTechPreferenceStore.h"

#include "core/base/QVSingleton.h"
#include "data/prefs/QVPreferenceManager.h"
#include "models/indicator/QVTechIndexModels.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcTechStore, "qv.indicator.store")

const QString kArchiveFormat = QStringLiteral("QVTechIndexSettingV1");
// Written into each archive and also the upper bound that unarchive accepts. Raising it keeps the
// lower numbers readable, but their entries go through the same decode call as the new ones.
constexpr int kArchiveVersion = 1;

using qv::techIndexColour;

// A model made with its name text as display name and its help text.
template <class M>
std::shared_ptr<M> named(const QString& name)
{
    // M must derive from QVTechIndexBaseModel, since the helpers below pass the result to setLines
    // as a base reference.
    auto m = std::make_shared<M>();
    m->setIndexName(name);
    m->setInfo(qv::techIndexHelpText(name));
    return m;
}

// n: the number of lines; periods, switches and colours by field name.
void setLines(QVTechIndexBaseModel& m, const QStringList& periods, const QList<qint64>& values,
              const QStringList& switches, const QList<bool>& on, const QStringList& colours)
{
    // Pairs the two lists by position, so values needs at least as many items as periods; a
    // shorter list would be indexed past its end. The same holds for on and switches in the next
    // loop.
    for (int i = 0; i < periods.size(); ++i)
        m.setValueForKey(qlonglong(values[i]), periods[i]);
    for (int i = 0; i < switches.size(); ++i)
        m.setValueForKey(on[i], switches[i]);
    // Colour numbers start at 1 while the list starts at 0: the first field gets colour 1, the
    // third colour 3. The count is independent of the periods and switches.
    for (int i = 0; i < colours.size(); ++i)
        m.setValueForKey(techIndexColour(i + 1), colours[i]);
}

// Puts 1 to count in place of %1, so "mavol%1Color" with 3 gives mavol1Color, mavol2Color and
// mavol3Color. The results must match the model's field names, because they are used as keys in
// setValueForKey.
QStringList numbered(const QString& pattern, int count)
{
    QStringList out;
    for (int n = 1; n <= count; ++n)
        out << pattern.arg(n);
    return out;
}

// The seven-line main-chart averages (MA, EMA).
template <class M>
std::shared_ptr<M> sevenLines(const QString& name, const QString& switchPrefix, const QString& colourPrefix)
{
    auto m = named<M>(name);
    // Every line gets a period and a colour, but only the first four are switched on. For MA that
    // means haveMA1 to haveMA4 (5, 10, 20, 60) are true, while haveMA5 to haveMA7 (120, 250, 500)
    // start false.
    setLines(*m, numbered(QStringLiteral("movingAvgPeriod%1"), 7), {5, 10, 20, 60, 120, 250, 500},
             numbered(switchPrefix + QStringLiteral("%1"), 7), {true, true, true, true, false, false, false},
             numbered(colourPrefix + QStringLiteral("%1Color"), 7));
    return m;
}

// The volume models (VOL, VOLV): three averages and the column switch and colour.
template <class M>
std::shared_ptr<M> volume(const QString& name, const QString& columnSwitch, const QString& columnColour)
{
    auto m = named<M>(name);
    setLines(*m, numbered(QStringLiteral("movingAvgPeriod%1"), 3), {5, 10, 20},
             numbered(QStringLiteral("haveMAVOL%1"), 3), {true, true, false},
             numbered(QStringLiteral("mavol%1Color"), 3));
    // The column fields have no number in their names, so they are set apart from the lists. The
    // averages took colours 1 to 3, which leaves 4 as the next one for the column.
    m->setValueForKey(true, columnSwitch);
    m->setValueForKey(techIndexColour(4), columnColour);
    return m;
}

// A model whose lines are all on, coloured yellow, blue, pink ... in order.
template <class M>
std::shared_ptr<M> allOn(const QString& name, const QStringList& periods, const QList<qint64>& values,
                         const QStringList& switches, const QStringList& colours)
{
    auto m = named<M>(name);
    // The switch list is sized from the names, so the two cannot differ in length. The periods
    // list may also carry other numeric fields, such as stdMultiple for BOLL or upperValue and
    // lowerValue for RSI and WR.
    setLines(*m, periods, values, switches, QList<bool>(switches.size(), true), colours);
    return m;
}

// Keeps the order given, which setLines relies on to match names with values and colours. The text
// is read as Latin-1, so it suits the ASCII field names; the Chinese indicator names go through
// QStringLiteral instead.
QStringList L(std::initializer_list<const char*> names)
{
    QStringList out;
    for (const char* n : names)
        out << QString::fromLatin1(n);
    return out;
}

} // namespace

QVTechPreferenceStore& QVTechPreferenceStore::shareStore()
{
    return qv::Singleton<QVTechPreferenceStore>::instance();
}

void QVTechPreferenceStore::resetForTesting()
{
    qv::Singleton<QVTechPreferenceStore>::resetForTesting();
}

const QVTechPreferenceStore::DefaultDict& QVTechPreferenceStore::configDefaultTechInfo()
{
    // Later calls return the same dictionary, so the reference stays valid as long as the store
    // does. The models are held as pointers to const, which makes the compiler refuse a change
    // through them.
    if (m_defaults)
        return *m_defaults;
    DefaultDict d;
    d.insert(QStringLiteral("ARBR"), allOn<QVTechIndexARBRModel>(QStringLiteral("ARBR"), L({"countPeriod"}), {26},
                                                                 L({"haveAR", "haveBR"}), L({"arColor", "brColor"})));
    // Traced through setLines: countPeriod becomes 20 and stdMultiple 2, the three switches become
    // true, and midColor, upperColor and lowerColor take colours 1, 2 and 3.
    d.insert(QStringLiteral("BOLL"),
             allOn<QVTechIndexBOLLModel>(QStringLiteral("BOLL"), L({"countPeriod", "stdMultiple"}), {20, 2},
                                         L({"haveMID", "haveUPPER", "haveLOWER"}),
                                         L({"midColor", "upperColor", "lowerColor"})));
    d.insert(QStringLiteral("CCI"), allOn<QVTechIndexCCIModel>(QStringLiteral("CCI"), L({"countPeriod"}), {14},
                                                               L({"haveCCI"}), L({"cciColor"})));
    d.insert(QStringLiteral("DMA"),
             allOn<QVTechIndexDMAModel>(QStringLiteral("DMA"), L({"shortPeriod", "longPeriod", "movingAveragePeriod"}),
                                        {10, 50, 10}, L({"haveDIF", "haveDIFMA"}), L({"difColor", "difmaColor"})));
    d.insert(QStringLiteral("KDJ"),
             allOn<QVTechIndexKDJModel>(QStringLiteral("KDJ"), L({"countPeriod", "movingAvgPeriod1", "movingAvgPeriod2"}),
                                        {9, 3, 3}, L({"haveK", "haveD", "haveJ"}), L({"kColor", "dColor", "jColor"})));
    d.insert(QStringLiteral("MA"), sevenLines<QVTechIndexMAModel>(QStringLiteral("MA"), QStringLiteral("haveMA"),
                                                                  QStringLiteral("ma")));
    d.insert(QStringLiteral("MACD"),
             allOn<QVTechIndexMACDModel>(QStringLiteral("MACD"), L({"shortPeriod", "longPeriod", "movingAvgPeriod"}),
                                         {12, 26, 9}, L({"haveDIF", "haveDEA", "haveMACD"}),
                                         L({"difColor", "deaColor", "macdColor"})));
    // Five numbers but three lines: the periods 6, 12 and 24 each have a switch and a colour,
    // while the bounds 80 and 20 have neither.
    d.insert(QStringLiteral("RSI"),
             allOn<QVTechIndexRSIModel>(
                 QStringLiteral("RSI"),
                 L({"movingAvgPeriod1", "movingAvgPeriod2", "movingAvgPeriod3", "upperValue", "lowerValue"}),
                 {6, 12, 24, 80, 20}, L({"haveRSI1", "haveRSI2", "haveRSI3"}),
                 L({"rsi1Color", "rsi2Color", "rsi3Color"})));
    d.insert(QStringLiteral("VOL"),
             volume<QVTechIndexVOLModel>(QStringLiteral("VOL"), QStringLiteral("haveVOL"), QStringLiteral("volColor")));
    d.insert(QStringLiteral("VOLV"), volume<QVTechIndexVOLVModel>(QStringLiteral("VOLV"), QStringLiteral("haveVOLTDX"),
                                                                  QStringLiteral("volTdxColor")));
    d.insert(QStringLiteral("EMV"),
             allOn<QVTechIndexEMVModel>(QStringLiteral("EMV"), L({"movingAvgPeriod1", "movingAvgPeriod2"}), {14, 9},
                                        L({"haveEMV", "haveEMVA"}), L({"emvColor", "emvaColor"})));
    d.insert(QStringLiteral("EMA"), sevenLines<QVTechIndexEMAModel>(QStringLiteral("EMA"), QStringLiteral("haveEMA"),
                                                                    QStringLiteral("ema")));
    d.insert(QStringLiteral("WR"),
             allOn<QVTechIndexWRModel>(QStringLiteral("WR"),
                                       L({"countPeriod1", "countPeriod2", "upperValue", "lowerValue"}), {10, 6, 80, 20},
                                       L({"haveWR1", "haveWR2"}), L({"wr1Color", "wr2Color"})));
    d.insert(QStringLiteral("MTM"),
             allOn<QVTechIndexMTMModel>(QStringLiteral("MTM"), L({"countPeriod", "movingAveragePeriod"}), {12, 6},
                                        L({"haveMTM", "haveMTMMA"}), L({"mtmColor", "mtmmaColor"})));
    d.insert(QStringLiteral("OBV"), allOn<QVTechIndexOBVModel>(QStringLiteral("OBV"), L({"countPeriod"}), {30},
                                                               L({"haveOBV", "haveMAOBV"}), L({"obvColor", "maobvColor"})));
    d.insert(QStringLiteral("PSY"),
             allOn<QVTechIndexPSYModel>(QStringLiteral("PSY"), L({"countPeriod", "movingAveragePeriod"}), {12, 6},
                                        L({"havePSY", "havePSYMA"}), L({"psyColor", "psymaColor"})));
    d.insert(QStringLiteral("VR"),
             allOn<QVTechIndexVRModel>(QStringLiteral("VR"), L({"countPeriod", "movingAveragePeriod"}), {26, 6},
                                       L({"haveVR", "haveVRMA"}), L({"vrColor", "vrmaColor"})));
    // No numeric fields here: with both lists empty the period loop does not run, and just the one
    // switch and its colour are set.
    d.insert(QStringLiteral("换手率"),
             allOn<QVTechIndexHSLModel>(QStringLiteral("换手率"), {}, {}, L({"haveHSL"}), L({"hslColor"})));
    // From here the model classes supply their own default values, so setLines plays no part and a
    // changed default belongs in the class concerned.
    d.insert(QStringLiteral("市盈率ᵀᵀᴹ"), QVTechIndexSYLModel::defaultTechIdxModel());
    d.insert(QStringLiteral("市净率MRQ"), QVTechIndexSJLModel::defaultTechIdxModel());
    d.insert(QStringLiteral("市销率ᵀᵀᴹ"), QVTechIndexSXLModel::defaultTechIdxModel());
    d.insert(QStringLiteral("DMI"), QVTechIndexDMIModel::defaultTechIdxModel());
    d.insert(QStringLiteral("ATR"), QVTechIndexATRModel::defaultTechIdxModel());
    d.insert(QStringLiteral("HV"), QVTechIndexHVModel::defaultTechIdxModel());
    d.insert(QStringLiteral("IV"), QVTechIndexIVModel::defaultTechIdxModel());
    d.insert(QStringLiteral("VWAP"), QVTechIndexVWAPModel::defaultTechIdxModel());
    d.insert(QStringLiteral("BBI"), QVTechIndexBBIModel::defaultTechIdxModel());
    d.insert(QStringLiteral("SAR"), QVTechIndexSARModel::defaultTechIdxModel());
    // Uses the base class itself rather than a subclass, so the name and help text have to be set
    // here by hand.
    auto chips = QVTechIndexBaseModel::defaultTechIdxModel();
    chips->setIndexName(QStringLiteral("筹码"));
    chips->setInfo(qv::techIndexHelpText(QStringLiteral("筹码")));
    d.insert(QStringLiteral("筹码"), chips);
    // Stored only when complete, so the check at the top sees either no defaults or the full set.
    m_defaults = std::move(d);
    return *m_defaults;
}

qint64 QVTechPreferenceStore::getTechIndexEnumFromTechIndexName(const QString& name)
{
    // Covers the same 29 names as the default dictionary; a new indicator needs an entry in both.
    // The codes fall into three groups: 0 to 21, 1000 to 1005, and 9000.
    static const QHash<QString, qint64> codes{
        {QStringLiteral("VOL"), 0},      {QStringLiteral("MACD"), 1},       {QStringLiteral("KDJ"), 2},
        {QStringLiteral("RSI"), 3},      {QStringLiteral("ARBR"), 4},       {QStringLiteral("CCI"), 5},
        {QStringLiteral("DMA"), 6},      {QStringLiteral("DMI"), 7},        {QStringLiteral("VOLV"), 8},
        {QStringLiteral("EMV"), 9},      {QStringLiteral("WR"), 10},        {QStringLiteral("MTM"), 11},
        {QStringLiteral("OBV"), 12},     {QStringLiteral("PSY"), 13},       {QStringLiteral("VR"), 14},
        {QStringLiteral("换手率"), 15},  {QStringLiteral("市盈率ᵀᵀᴹ"), 16}, {QStringLiteral("市净率MRQ"), 17},
        {QStringLiteral("市销率ᵀᵀᴹ"), 18}, {QStringLiteral("ATR"), 19},     {QStringLiteral("HV"), 20},
        {QStringLiteral("IV"), 21},      {QStringLiteral("MA"), 1000},      {QStringLiteral("EMA"), 1001},
        {QStringLiteral("BOLL"), 1002},  {QStringLiteral("SAR"), 1003},     {QStringLiteral("VWAP"), 1004},
        {QStringLiteral("BBI"), 1005},   {QStringLiteral("筹码"), 9000},
    };
    // 0 is a real code (VOL), so callers must test for a negative result, not for zero. Case
    // counts: "macd" gives -1.
    return codes.value(name, -1);
}

// Copies each model rather than the pointers, so that changes to the working dictionary leave the
// defaults as they were built.
QVTechPreferenceStore::ModelDict QVTechPreferenceStore::copiesOfDefaults()
{
    ModelDict out;
    const DefaultDict& d = configDefaultTechInfo();
    for (auto it = d.cbegin(); it != d.cend(); ++it)
        out.insert(it.key(), it.value()->copy());
    return out;
}

QVTechPreferenceStore::Model QVTechPreferenceStore::getTechPerferenceInfoByModelKey(const QString& name)
{
    // Answered before the dictionary is touched, so asking for this name does not trigger the
    // first load.
    if (name == u"关闭")
        return nullptr;
    // The stored preference is read only while no dictionary is set. Once one is loaded, a name it
    // lacks falls through to the defaults below without reading the preference again.
    if (m_dictTechInfo) {
        if (const Model m = m_dictTechInfo->value(name))
            return m;
    } else {
        const QVariant stored =
            QVPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(QVPreferenceManager::kTechIndexSettingV1));
        // An invalid variant means nothing is stored; the dictionary then stays unset and the
        // check further down fills it from the defaults.
        if (stored.isValid()) {
            m_dictTechInfo = unarchive(stored.toByteArray());
            // Unreadable data is replaced in memory only. The stored bytes stay as they are until
            // saveTechPreferInfo writes over them.
            if (!m_dictTechInfo) {
                qCWarning(lcTechStore) << "stored indicator settings unreadable; the defaults stand in";
                m_dictTechInfo = copiesOfDefaults();
            }
        }
    }
    // Also catches a dictionary that is set but empty, for instance from an archive whose "models"
    // object has no usable entry.
    if (!m_dictTechInfo || m_dictTechInfo->isEmpty())
        m_dictTechInfo = copiesOfDefaults();
    if (const Model m = m_dictTechInfo->value(name))
        return m;
    // An archive written before this indicator existed: its default, not filed.
    const auto d = configDefaultTechInfo().value(name);
    // Each such call makes a fresh copy, so a caller's changes to it are lost unless the model is
    // passed to setTechInfoDictObject and then saved.
    return d ? d->copy() : nullptr;
}

void QVTechPreferenceStore::setTechInfoDictObject(const Model& model, const QString& name)
{
    // Filing into an unset or empty dictionary would leave it holding a single model, and the next
    // lookup would then take it as loaded and skip both the stored archive and the full set of
    // defaults.
    if (!model || name.isEmpty() || !m_dictTechInfo || m_dictTechInfo->isEmpty())
        return;
    // Replaces the model filed under that name. The pointer is shared, so what the caller changes
    // in the model afterwards is saved too, while holders of the former model no longer affect the
    // dictionary.
    m_dictTechInfo->insert(name, model);
}

void QVTechPreferenceStore::saveTechPreferInfo()
{
    // Without a loaded dictionary there is nothing to write, and the archive already stored must
    // not be overwritten with an empty one.
    if (!m_dictTechInfo)
        return;
    QVPreferenceManager::setPreferenceValue(archive(*m_dictTechInfo),
                                            QString::fromLatin1(QVPreferenceManager::kTechIndexSettingV1));
}

QByteArray QVTechPreferenceStore::archive(const ModelDict& dict)
{
    QJsonObject models;
    for (auto it = dict.cbegin(); it != dict.cend(); ++it) {
        // A null model has no class name or entries to write, so its name is absent from the
        // archive and a later lookup gives the default.
        if (!it.value())
            continue;
        // The class name is what lets unarchive choose the type to rebuild through decode;
        // renaming a class therefore affects archives already stored.
        models.insert(it.key(), QJsonObject{{QStringLiteral("class"), it.value()->className()},
                                            {QStringLiteral("entries"), it.value()->encodeEntries()}});
    }
    const QJsonObject root{{QStringLiteral("format"), kArchiveFormat},
                           {QStringLiteral("version"), kArchiveVersion},
                           {QStringLiteral("models"), models}};
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

std::optional<QVTechPreferenceStore::ModelDict> QVTechPreferenceStore::unarchive(const QByteArray& data)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(data, &error);
    // Refuses empty bytes, broken JSON and a top level that is not an object, such as an array.
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject root = doc.object();
    if (root.value(u"format").toString() != kArchiveFormat)
        return std::nullopt;
    const QJsonValue version = root.value(u"version");
    // With the current version only the number 1 passes: 0, 2 and the text "1" are refused. A
    // fraction such as 1.5 is refused as well, because toInteger then gives 0.
    if (!version.isDouble() || version.toInteger() < 1 || version.toInteger() > kArchiveVersion)
        return std::nullopt;
    const QJsonValue models = root.value(u"models");
    // A missing "models" makes the archive unreadable, whereas an empty object is accepted and
    // yields an empty dictionary.
    if (!models.isObject())
        return std::nullopt;
    ModelDict out;
    const QJsonObject o = models.toObject();
    for (auto it = o.constBegin(); it != o.constEnd(); ++it) {
        // A value that is not an object turns into an empty one here, so decode is called with an
        // empty class name and no entries.
        const QJsonObject entry = it.value().toObject();
        const auto model = QVTechIndexBaseModel::decode(entry.value(u"class").toString(),
                                                        entry.value(u"entries").toObject());
        // One model that cannot be decoded does not cost the user the others. Its name is missing
        // from the result, so lookups answer with a default copy, and the next save writes the
        // archive without it.
        if (model)
            out.insert(it.key(), model);
        else
            qCWarning(lcTechStore) << "stored indicator model" << it.key() << "of an unknown kind left out";
    }
    return out;
}
