#pragma once

#include <QString>

namespace qv {

// The encodings that make texts given as web addresses loadable. Each leaves an escape already
// in the text ("%" and two hex digits) as it stands, so an encoded address is never encoded
// twice (a refresh of a stored address reloads that same address).

// The web windows' rule: every character outside the set allowed in a URL query (letters,
// digits and "!$&'()*+,-./:;=?@_~") is escaped as UTF-8, except "#", which keeps the fragment.
QString webQueryEncode(const QString& text);

// The web view's rule for the addresses it loads: every character outside 7-bit ASCII and every
// character of "!*'();@+$,~`_|^%[]" is escaped.
QString webAddressEncode(const QString& text);

// The web view's rule for an address that travels whole as one parameter of another address:
// every character outside 7-bit ASCII and every character of "!*'();@+$,~`_|^%[]&" is escaped,
// "%" included, so that the receiving page gets the address back by decoding once.
QString webParameterEncode(const QString& text);

} // namespace qv
