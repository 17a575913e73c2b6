// Fuzz target: the back end's signed-form reader (the body of every signed HTTPS request).
//
// The first input byte picks the Content-Encoding the body arrives with (none, gzip, identity,
// or an unknown one); the rest is the body. A form that parses is checked against a key the way
// every signed endpoint does.
#include "fuzz/FuzzSupport.h"
#include "backend/https/SignedForm.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    if (size == 0)
        return 0;
    static const QByteArray encodings[] = {QByteArray(), QByteArrayLiteral("gzip"), QByteArrayLiteral(" Identity "),
                                           QByteArrayLiteral("br")};
    const QByteArray& encoding = encodings[data[0] % 4];
    const QByteArray body = qvfuzz::bytes(data + 1, size - 1);

    (void)backend::SignedForm::decodeForm(body);
    backend::SignedForm form;
    QString error;
    const bool ok = form.parse(body, encoding, &error);
    if (ok == error.isEmpty())
        ; // a reason is given exactly when the form is refused
    else
        __builtin_trap();
    if (ok) {
        if (form.format() != u"json")
            __builtin_trap(); // only JSON forms are taken
        (void)form.verify(QByteArrayLiteral("fuzz-signing-key"));
        (void)form.base().value(u"sid");
        (void)form.buzz().size();
    }
    return 0;
}
