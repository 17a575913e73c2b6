#pragma once

#include <QString>
#include <QVariant>

// An entry of a drop-down list: its title, its id (an entry without a non-empty id is the
// "all" entry) and the letter shown in the letter-indexed style.
struct QVDropDownMenuItem {
    QString title;
    QVariant itemID;
    QVariant indexLetter;

    bool hasItemID() const { return itemID.typeId() == QMetaType::QString && !itemID.toString().isEmpty(); }
    QString shownIndexLetter() const
    {
        return indexLetter.typeId() == QMetaType::QString ? indexLetter.toString() : QString();
    }
    bool operator==(const QVDropDownMenuItem& other) const = default;
};
