// Replays fuzz targets' corpora: `fuzz_replay <target> <folder or file>...` feeds every file under
// the given folders (or the given files) to the named target once. Built with any compiler, so
// that ctest keeps every corpus passing; the targets' entries are named qvfuzz_<target> here.
#include <QByteArray>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstdio>
#include <cstring>

#define QV_FUZZ_TARGET(name) extern "C" int qvfuzz_##name(const uint8_t* data, size_t size);
#include "targets.inc"
#undef QV_FUZZ_TARGET

namespace {

struct ReplayTarget {
    const char* name;
    int (*run)(const uint8_t* data, size_t size);
};

#define QV_FUZZ_TARGET(name) {#name, qvfuzz_##name},
constexpr ReplayTarget kReplayTargets[] = {
#include "targets.inc"
};
#undef QV_FUZZ_TARGET

} // namespace

int main(int argc, char** argv)
{
    const ReplayTarget* target = nullptr;
    for (const ReplayTarget& t : kReplayTargets)
        if (argc > 1 && std::strcmp(argv[1], t.name) == 0)
            target = &t;
    if (!target) {
        std::fprintf(stderr, "usage: %s <target> <folder or file>...; targets:", argv[0]);
        for (const ReplayTarget& t : kReplayTargets)
            std::fprintf(stderr, " %s", t.name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    int files = 0;
    for (int i = 2; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        QStringList inputs;
        if (QFileInfo(path).isDir()) {
            QDirIterator it(path, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                inputs << it.next();
        } else {
            inputs << path;
        }
        for (const auto& input : inputs) {
            QFile f(input);
            if (!f.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(input));
                return 1;
            }
            const QByteArray bytes = f.readAll();
            target->run(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
            ++files;
        }
    }
    std::printf("replayed %d inputs of %s\n", files, target->name);
    return files > 0 ? 0 : 1;
}
