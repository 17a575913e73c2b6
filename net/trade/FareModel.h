#pragma once

#include <QMetaType>
#include <QString>
#include <QVariantMap>

// The fee breakdown of one order or fill: one text per fee kind, named by its suffix.
class FareModel {
    Q_GADGET
    Q_PROPERTY(QString fare0 MEMBER fare0)
    Q_PROPERTY(QString fare1 MEMBER fare1)
    Q_PROPERTY(QString fare2 MEMBER fare2)
    Q_PROPERTY(QString fare3 MEMBER fare3)
    Q_PROPERTY(QString fare4 MEMBER fare4)
    Q_PROPERTY(QString fare5 MEMBER fare5)
    Q_PROPERTY(QString fare6 MEMBER fare6)
    Q_PROPERTY(QString fare7 MEMBER fare7)
    Q_PROPERTY(QString fare8 MEMBER fare8)
    Q_PROPERTY(QString farex MEMBER farex)
    Q_PROPERTY(QString faret MEMBER faret)
public:
    QString fare0, fare1, fare2, fare3, fare4, fare5, fare6, fare7, fare8, farex, faret;

    // Fills the fee fields from a record; unknown keys are ignored.
    static FareModel fromMap(const QVariantMap& values);

    bool operator==(const FareModel&) const = default;
};

Q_DECLARE_METATYPE(FareModel)
