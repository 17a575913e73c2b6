#pragma once

// One investment note of the member: title, day, free text with stock tags, and the tags listed
// in Keys. A note is stored on the server as one member attribute (type 2) whose key is its Guid
// and whose value is the JSON text written by storedForm(); the text travels as hexadecimal GBK.
// Plain value; the notes screen's store owns the lists of them.

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

class QVNotesModel {
public:
    // The member names are also the keys of the stored JSON.
    QString Guid;
    QString Status; // "1": no content yet (never sent); "0": a note with content
    QString Title;
    QString Date;   // year, month and day, separated by "-" or "/"
    QString Cont;
    QString Keys;   // stock tags joined by "^", in insertion order

    static inline const QString kStatusEmpty = QStringLiteral("1");
    static inline const QString kStatusContent = QStringLiteral("0");

    // A new identifier: 36 characters, 8-4-4-4-12 upper-case hexadecimal digits with hyphens.
    static QString get_ONLYID();
    // True when the text holds hexadecimal digits only (the empty text included).
    static bool validateNumberString(const QString& text);
    // The stored text read as a dictionary, its "Cont" decoded from hexadecimal GBK where it is
    // that; a null text gives an empty dictionary, unreadable JSON nothing.
    static std::optional<QVariantMap> dictionaryWithJsonString(const QString& text);
    // A record from a dictionary: known keys only, numbers as their decimal text.
    static QVNotesModel fromDictionary(const QVariantMap& map);
    // A record from its stored text, or nothing when the text is unreadable.
    static std::optional<QVNotesModel> fromStoredText(const QString& text);

    // The stored JSON: the six members in order, Status as a bare number, Cont as hexadecimal
    // GBK. Nothing when the text has characters GBK cannot write (they would be lost).
    std::optional<QString> storedForm() const;

    // "$name(code)$".
    static QString tagWith(const QString& name, const QString& securityCode);
    // The security code inside a tag: after its last "(" up to the next ")".
    static QString codeOfTag(const QString& tag);
    // Keys with the tag added at the end, unless it is there already.
    static QString keysAddingTag(const QString& keys, const QString& tag);
    // Keys without the tags that no longer occur in the text (each with one adjoining "^").
    static QString keysPrunedForText(const QString& keys, const QString& text);
    // Newest day first; equal or unreadable days keep their order (stable exchange sort).
    static void dataSort(QList<QVNotesModel>& notes);
};
