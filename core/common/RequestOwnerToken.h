#pragma once

#include <QString>
#include <QtGlobal>

class QObject;

namespace qv {

// The identity that request ids name. Every token takes the next value of one process-wide
// counter that only goes up, so no later object can ever hold the token of an earlier one (an
// address can be reused, a token cannot). An object keeps its token as a member; a copy of the
// object is a new object and gets a new token.
class RequestOwnerToken {
public:
    RequestOwnerToken();
    RequestOwnerToken(const RequestOwnerToken&);
    RequestOwnerToken& operator=(const RequestOwnerToken&) { return *this; } // keeps its own token

    quint64 value() const { return m_value; }
    // "0x" and the value in lower-case hexadecimal: the owner part of request ids (never holds "_").
    QString text() const;

    // The token a QObject carries (given on first use, kept for the object's life).
    static quint64 tokenOfObject(const QObject* object);
    static QString textOfValue(quint64 value);

private:
    static quint64 next();
    quint64 m_value;
};

} // namespace qv
