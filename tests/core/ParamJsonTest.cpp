#include "core/diagnostics/GuardReport.h"
#include "core/diagnostics/ParamJson.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using qv::OrderedParams;

QVariant nested(const OrderedParams& p)
{
    return QVariant::fromValue(p);
}

TEST(ParamJson, FormatTable)
{
    struct Case {
        const char* name;
        OrderedParams params;
        const char* expected;
    } cases[] = {
        {"first member compact, later non-texts spaced",
         {{"count", 20}, {"market", "HK"}, {"list", QVariantList{1, 2}}},
         R"("count":20,"market":"HK","list" : [1,2])"},
        {"nested object",
         {{"stockCode", "00700.HK"},
          {"pageNo", 1},
          {"filter", nested({{"type", "2"}, {"min", 5}})},
          {"flag", true}},
         R"("stockCode":"00700.HK","pageNo" : 1,"filter" : {"type":"2","min" : 5},"flag" : true)"},
        {"one number", {{"pageNo", 1}}, R"("pageNo":1)"},
        {"empty list", {{"codes", QVariantList{}}}, R"("codes":[])"},
        {"later number", {{"a", "x"}, {"key", 1}}, R"("a":"x","key" : 1)"},
        {"null and empty object", {{"a", QVariant()}, {"b", QVariantMap{}}, {"c", QVariant::fromValue(nullptr)}},
         R"("a":null,"b" : {},"c" : null)"},
        {"first member object keeps its inner spacing", {{"f", nested({{"min", 5}})}}, R"("f":{"min" : 5})"},
        {"list of objects", {{"l", QVariantList{nested({{"a", 1}, {"b", "t"}})}}}, R"("l":[{"a" : 1,"b":"t"}])"},
        {"doubles", {{"p", 2.5}, {"q", -0.125}}, R"("p":2.5,"q" : -0.125)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qv::toFormatJson(c.params).toStdString(), std::string(c.expected)) << c.name;
}

TEST(ParamJson, ValuesAreNeverAltered)
{
    const OrderedParams p{{"text", "a  b   c"},
                          {"colon", "x : y"},
                          {"quoted", "say \" : \"hi"},
                          {"line", "one\ntwo"},
                          {"key : with", "v"},
                          {"中文", "价格  10"}};
    const QString text = qv::toFormatJson(p);
    EXPECT_EQ(text, QStringLiteral(R"("text":"a  b   c","colon":"x : y","quoted":"say \" : \"hi","line":"one\ntwo",)"
                                   R"("key : with":"v","中文":"价格  10")"));
    // Wrapped in braces as callers send it, the text is valid JSON with the values intact.
    const QJsonObject o = QJsonDocument::fromJson((u'{' + text + u'}').toUtf8()).object();
    EXPECT_EQ(o.value(u"text").toString(), QStringLiteral("a  b   c"));
    EXPECT_EQ(o.value(u"quoted").toString(), QStringLiteral("say \" : \"hi"));
    EXPECT_EQ(o.value(u"line").toString(), QStringLiteral("one\ntwo"));
}

TEST(ParamJson, EmptyAndOtherContainers)
{
    EXPECT_EQ(qv::toFormatJson(OrderedParams{}), QStringLiteral(""));
    EXPECT_EQ(qv::toFormatJson(QVariantMap{}), QStringLiteral(""));
    EXPECT_EQ(qv::toFormatJson(QJsonObject{}), QStringLiteral(""));
    // Maps are written in their own (sorted) order.
    EXPECT_EQ(qv::toFormatJson(QVariantMap{{"b", 1}, {"a", "x"}}), QStringLiteral(R"("a":"x","b" : 1)"));
    EXPECT_EQ(qv::toFormatJson(QJsonObject{{"n", 3}, {"arr", QJsonArray{1, "s"}}}),
              QStringLiteral(R"("arr":[1,"s"],"n" : 3)"));
}

struct GuardReports : ::testing::Test {
    int reports = 0;
    QString lastNote;
    void SetUp() override
    {
        qv::setGuardReporter([this](const QString&, const QString&, const QString& note) {
            ++reports;
            lastNote = note;
        });
    }
    void TearDown() override { qv::setGuardReporter(nullptr); }
};

TEST_F(GuardReports, JsonParseGuard)
{
    EXPECT_TRUE(qv::JSONObjectWithData(QByteArray()).isNull());
    EXPECT_EQ(reports, 1);
    QJsonParseError error;
    EXPECT_TRUE(qv::JSONObjectWithData(QByteArray("{"), &error).isNull());
    EXPECT_NE(error.error, QJsonParseError::NoError);
    EXPECT_EQ(reports, 1) << "malformed text is not a caught fault";
    EXPECT_TRUE(qv::JSONObjectWithData(QByteArray(R"({"a":1})"), &error).isObject());
}

TEST_F(GuardReports, PathGuardsRefuseNonFinitePoints)
{
    QPainterPath path;
    qv::guardedMoveTo(path, QPointF(1, 2));
    qv::guardedLineTo(path, QPointF(NAN, 3));
    qv::guardedLineTo(path, QPointF(4, INFINITY));
    qv::guardedLineTo(path, QPointF(5, 6));
    EXPECT_EQ(path.elementCount(), 2);
    EXPECT_EQ(reports, 2);
    EXPECT_TRUE(lastNote.contains(QStringLiteral("4.00"))) << lastNote.toStdString();
    qv::guardedMoveTo(path, QPointF(INFINITY, 0));
    EXPECT_EQ(reports, 3);
}

TEST(MoveObjects, Table)
{
    struct Case {
        QList<qsizetype> indexes;
        qsizetype to;
        const char* expected;
    } cases[] = {
        {{0}, 3, "BCDAE"},    {{0, 1}, 3, "CDABE"}, {{3}, 1, "ADBCE"},  {{0, 4}, 2, "BCAED"},
        {{1}, 4, "ACDEB"},    {{1}, 99, "ACDEB"},   {{}, 2, "ABCDE"},   {{4, 0}, 2, "BCAED"},
        {{2, 2}, 0, "CABDE"}, {{7}, 1, "ABCDE"},    {{0}, -3, "ABCDE"},
    };
    for (const Case& c : cases) {
        QList<QChar> list{u'A', u'B', u'C', u'D', u'E'};
        qv::moveObjectsAtIndexesToIndex(list, c.indexes, c.to);
        EXPECT_EQ(QString(list.constData(), list.size()), QLatin1String(c.expected)) << "to " << c.to;
    }
}

class Sample : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString empty READ empty CONSTANT)
    Q_PROPERTY(int count READ count CONSTANT)
    Q_PROPERTY(QVariantList items READ items CONSTANT)
    Q_PROPERTY(QVariant nothing READ nothing CONSTANT)
    Q_PROPERTY(QVariant nullValue READ nullValue CONSTANT)
public:
    QString name() const { return QStringLiteral("n"); }
    QString empty() const { return QString(); }
    int count() const { return 3; }
    QVariantList items() const { return {QStringLiteral(""), 1, QVariantMap{}, QVariantList{QStringLiteral("x")}}; }
    QVariant nothing() const { return QVariant(); }
    QVariant nullValue() const { return QVariant::fromValue(nullptr); }
};

TEST(PropertyMap, OwnDeclaredPropertiesCleaned)
{
    Sample s;
    const QVariantMap map = qv::qv_noNullKeyValues(&s);
    EXPECT_EQ(map.value(QStringLiteral("name")).toString(), QStringLiteral("n"));
    EXPECT_FALSE(map.contains(QStringLiteral("empty")));
    EXPECT_FALSE(map.contains(QStringLiteral("nothing")));
    EXPECT_FALSE(map.contains(QStringLiteral("objectName"))) << "an ancestor's property";
    EXPECT_EQ(map.value(QStringLiteral("count")).toInt(), 3);
    EXPECT_EQ(map.value(QStringLiteral("nullValue")).toMap(), QVariantMap());
    const QVariantList items = map.value(QStringLiteral("items")).toList();
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0].toString(), QStringLiteral("")) << "empty texts stay inside lists";
    EXPECT_EQ(items[3].toList().value(0).toString(), QStringLiteral("x"));

    EXPECT_EQ(qv::idFromObject(5).metaType().id(), QMetaType::Nullptr);
    EXPECT_EQ(qv::idFromObject(QVariantMap{}).toMap(), QVariantMap());
    EXPECT_EQ(qv::idFromObject(QVariantMap{}).metaType().id(), QMetaType::QVariantMap);
    EXPECT_EQ(qv::idFromObject(QVariant()).metaType().id(), QMetaType::Nullptr);
    EXPECT_EQ(qv::qv_noNullKeyValues(nullptr), QVariantMap());
}

} // namespace

#include "ParamJsonTest.moc"
