// Fuzz target: the back end's crash-report upload: the multipart form and the zip archive in it.
//
// The first input byte picks what the rest is: odd, the uploaded archive (read entry by entry
// and every entry name judged the way the upload does); even, the multipart body, with the
// content type on its first line when bit 1 is set and a fixed one otherwise.
#include "fuzz/FuzzSupport.h"
#include "backend/report/ReportService.h"
#include "core/diagnostics/QVZipArchive.h"

namespace {
void judge(const QList<qv::ZipEntry>& entries)
{
    const QString folder = QStringLiteral("/reports/report-1");
    for (const qv::ZipEntry& e : entries) {
        if (e.isLink || !backend::ReportService::isSafeEntryName(e.name))
            continue;
        // A name judged safe stays inside the report folder.
        const QString target = QDir::cleanPath(folder + u'/' + e.name);
        if (!target.startsWith(folder + u'/') && target != folder)
            __builtin_trap();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    if (size == 0)
        return 0;
    QByteArray input = qvfuzz::bytes(data + 1, size - 1);
    if (data[0] & 1) {
        const QString path = qvfuzz::writeScratchFile(QStringLiteral("upload.zip"), input);
        QList<qv::ZipEntry> entries;
        QString error;
        const bool ok = qv::readZipEntries(path, &entries, &error, 4 * 1024 * 1024);
        if (ok == !error.isEmpty())
            __builtin_trap(); // a reason is given exactly when the archive is refused
        judge(entries);
        return 0;
    }
    QByteArray contentType = QByteArrayLiteral("multipart/form-data; boundary=----qvfuzz");
    if (data[0] & 2) {
        const qsizetype eol = input.indexOf('\n');
        contentType = eol < 0 ? input : input.left(eol);
        input = eol < 0 ? QByteArray() : input.mid(eol + 1);
    }
    QList<backend::ReportService::Part> parts;
    if (backend::ReportService::parseMultipart(contentType, input, &parts)) {
        for (const auto& p : parts) {
            if (p.body.size() > input.size())
                __builtin_trap(); // a part is a piece of the body
        }
    }
    return 0;
}
