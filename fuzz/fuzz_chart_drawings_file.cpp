// Fuzz target: the back end's file of the members' saved chart drawings, as a restart reads it.
//
// The input is the file's text. Whatever it holds, reading ends with a state or an error; a state
// read is written again and read back to the same drawings and a next id beyond every id.
#include "backend/market/ChartDrawingsFile.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    const QString path = qvfuzz::writeScratchFile(QStringLiteral("chart-drawings.json"), qvfuzz::bytes(data, size));
    backend::ChartDrawingsState state;
    QString error;
    if (!backend::readChartDrawings(path, &state, &error))
        return 0;
    qsizetype count = 0;
    for (auto m = state.drawings.cbegin(); m != state.drawings.cend(); ++m)
        for (const auto& [id, d] : m.value()) {
            if (id <= 0 || id != d.id() || id >= state.nextId)
                __builtin_trap(); // every drawing read has its own id below the next one
            ++count;
        }
    const QString again = qvfuzz::scratch() + QStringLiteral("/chart-drawings-again.json");
    if (!backend::writeChartDrawings(again, state, &error))
        __builtin_trap();
    backend::ChartDrawingsState back;
    if (!backend::readChartDrawings(again, &back, &error))
        __builtin_trap();
    qsizetype backCount = 0;
    for (auto m = back.drawings.cbegin(); m != back.drawings.cend(); ++m)
        backCount += qsizetype(m.value().size());
    if (backCount != count || back.nextId != state.nextId)
        __builtin_trap();
    return 0;
}
