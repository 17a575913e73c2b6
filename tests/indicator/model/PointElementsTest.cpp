// Point elements held as values read as their variants read: every kind of entry a host hands
// (points, numbers, integers, flags, texts), built by kind or converted from the variants, gives
// the painter the same point, integer, number and flag, and comes back as the same variants.
#include "models/indicator/PointElements.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Appends v by its kind, as a host building the elements itself does.
void appendByKind(qv::PointElements& out, const QVariant& v)
{
    switch (v.userType()) {
    case QMetaType::QPointF: out.appendPoint(v.toPointF()); break;
    case QMetaType::Double: out.appendNumber(v.toDouble()); break;
    case QMetaType::Bool: out.appendFlag(v.toBool()); break;
    case QMetaType::QString: out.appendText(v.toString()); break;
    default: out.appendInteger(v.toLongLong()); break;
    }
}

TEST(PointElements, EveryKindReadsAsItsVariant)
{
    const QVariantList entries = {
        QPointF(1.5, -2.25), QPointF(), 2.7, -2.7, 0.0, -0.0, std::numeric_limits<double>::quiet_NaN(), 1e300,
        qint64(7), qint64(0), qint64(-3), QVariant(true), QVariant(false), QStringLiteral("6"),
        QStringLiteral("1e3"), QStringLiteral("-4.5x"), QStringLiteral("abc"), QString(),
    };
    qv::PointElements typed;
    typed.beginElement();
    for (const QVariant& v : entries)
        appendByKind(typed, v);
    const qv::PointElements converted(QVariantList{QVariant(entries)});
    ASSERT_EQ(typed.size(), 1);
    ASSERT_EQ(converted.size(), 1);
    const qv::PointElements::Element a = typed.at(0);
    const qv::PointElements::Element b = converted.at(0);
    ASSERT_EQ(a.size(), entries.size());
    ASSERT_EQ(b.size(), entries.size());
    for (qsizetype k = 0; k < entries.size(); ++k) {
        const QVariant& v = entries.at(k);
        const std::string what = "entry " + std::to_string(k) + " " + v.toString().toStdString();
        EXPECT_EQ(a.point(k), qv::kline::pointOf(v)) << what;
        EXPECT_EQ(a.integer(k), qv::kline::integerOf(v)) << what;
        EXPECT_EQ(a.flag(k), qv::kline::flagOf(v)) << what;
        const float n = qv::kline::floatOf(v);
        if (std::isnan(n))
            EXPECT_TRUE(std::isnan(a.number(k))) << what;
        else
            EXPECT_EQ(a.number(k), n) << what;
        // The conversion keeps the same readings.
        EXPECT_EQ(b.point(k), a.point(k)) << what;
        EXPECT_EQ(b.integer(k), a.integer(k)) << what;
        EXPECT_EQ(b.flag(k), a.flag(k)) << what;
        if (!std::isnan(n))
            EXPECT_EQ(b.number(k), a.number(k)) << what;
    }

    // Back as variants: same kinds and values (the NaN aside, which equals nothing).
    const QVariantList back = typed.toVariantList().at(0).toList();
    ASSERT_EQ(back.size(), entries.size());
    for (qsizetype k = 0; k < entries.size(); ++k) {
        if (k == 6)
            continue;
        EXPECT_EQ(back.at(k).userType(), entries.at(k).userType() == QMetaType::LongLong
                                             ? int(QMetaType::LongLong)
                                             : entries.at(k).userType())
            << k;
        EXPECT_EQ(back.at(k), entries.at(k)) << k;
    }
}

TEST(PointElements, ElementsKeepTheirOwnSizes)
{
    // An entry that is no list is an element without entries; short elements stay short.
    const QVariantList variants = {QVariant(QVariantList{QPointF(1, 2)}), QVariant(3.0),
                                   QVariant(QVariantList{QPointF(4, 5), 6.0, QStringLiteral("x")}), QVariant(QVariantList{})};
    const qv::PointElements e(variants);
    ASSERT_EQ(e.size(), 4);
    EXPECT_EQ(e.at(0).size(), 1);
    EXPECT_EQ(e.at(1).size(), 0);
    EXPECT_EQ(e.at(2).size(), 3);
    EXPECT_EQ(e.at(2).point(0), QPointF(4, 5));
    EXPECT_EQ(e.at(2).number(1), 6.0f);
    EXPECT_EQ(e.at(3).size(), 0);
    EXPECT_TRUE(qv::PointElements().isEmpty());
    EXPECT_TRUE(qv::PointElements().toVariantList().isEmpty());
}

} // namespace
