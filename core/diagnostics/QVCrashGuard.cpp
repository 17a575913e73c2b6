/*
 * Handles faults in two ways. Caught errors become notices, built on the calling thread and passed
 * to one listener on the main thread. Fatal signals and std::terminate write a text report into a
 * folder that installCrashHandler() opened beforehand; storedReport() later parses such a file and
 * crashReportText() formats it for reading. The signal handler takes no lock: it works on static
 * buffers and atomics that the install step and setCrashUserSection() fill, so those must run
 * before a crash for their data to be in the report.
 */
#include "core/diagnostics/QVCrashGuard.h"

#include "core/diagnostics/QVAnalysisExtraData.h"
#include "core/base/QVLogging.h"
#include "core/base/QVThreadHop.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QMutex>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>

#include <atomic>
#include <csignal>
#include <cstring>
#include <cxxabi.h>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// ---------------------------------------------------------------- guards

QMutex g_listenerMutex;
// Built on first use, so it exists whatever the order in which static objects are set up. Callers
// hold g_listenerMutex while they use the reference.
QVCrashGuard::NoticeListener& listenerSlot()
{
    static QVCrashGuard::NoticeListener l;
    return l;
}

// Turns a compiler's symbol name into readable form, for example "_Z3foov" into "foo()". A name
// that cannot be demangled comes back unchanged, and null gives an empty text.
QString demangle(const char* name)
{
    if (!name)
        return {};
    int status = 0;
    char* d = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    QString out = QString::fromUtf8(status == 0 && d ? d : name);
    // The demangler allocates its result with malloc, so it needs free and not delete; free also
    // accepts the null of a failed call.
    std::free(d);
    return out;
}

// Takes the place of the routine name when no stack frame qualifies in errorPlace().
const QString kPlaceFailed = QStringLiteral("崩溃方法定位失败,请您查看函数调用栈来排查错误原因");

// ---------------------------------------------------------------- crash reporter state
// Everything the signal handler touches is prepared beforehand and never freed.

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP};
constexpr size_t kUserSectionSize = 16 * 1024;
constexpr size_t kNameSize = 256;

// Serialises the install, the folder setting and the writers of the user section. The signal
// handler must not take it: the crashed thread could be the one holding it.
QMutex g_installMutex;
QString g_crashFolder;
std::atomic<bool> g_installed{false};
// Kept open from install on, so that the handler can create its files relative to it without
// building a path. A negative value means that no report is written.
int g_dirFd = -1;
// Set by the first fatal event, whether a signal or std::terminate; whoever finds it set writes no
// report.
std::atomic<bool> g_handling{false};
std::atomic<unsigned> g_counter{0};

// Two copies of the user text: the handler reads the one g_userSectionIndex names while
// setCrashUserSection() fills the other.
char g_userSection[2][kUserSectionSize];
std::atomic<int> g_userSectionIndex{0};
std::atomic<size_t> g_userSectionLength[2];
char g_processName[kNameSize];
struct sigaction g_previous[sizeof(kSignals) / sizeof(kSignals[0])];

// ---- async-signal-safe text helpers
size_t safeLength(const char* s)
{
    size_t n = 0;
    while (s[n])
        ++n;
    return n;
}

// write() may take only part of the data, so the loop goes on from where it stopped. On an error
// or a zero result it gives up and the report goes on with its next piece.
void safeWrite(int fd, const char* data, size_t length)
{
    while (length > 0) {
        const ssize_t n = ::write(fd, data, length);
        if (n <= 0)
            return;
        data += n;
        length -= static_cast<size_t>(n);
    }
}

void safeWrite(int fd, const char* text)
{
    safeWrite(fd, text, safeLength(text));
}

// Writes the decimal (or hexadecimal) digits of v into buf; returns the text.
const char* safeNumber(char* buf, size_t size, unsigned long long v, unsigned base = 10)
{
    // Digits are filled in from the end of the buffer backwards: 255 in base 16 puts down "f",
    // then another "f" before it, giving "ff". The do loop makes 0 come out as "0". The returned
    // pointer lies inside buf, so the text must be used before the buffer is filled again.
    char* p = buf + size - 1;
    *p = '\0';
    do {
        const unsigned d = static_cast<unsigned>(v % base);
        *--p = static_cast<char>(d < 10 ? '0' + d : 'a' + d - 10);
        v /= base;
    } while (v && p > buf);
    return p;
}

// Appends what fits and keeps one byte for the terminator. With size 4 and 2 characters used,
// "abc" adds just the "a" and the terminator lands at index 3.
void safeAppend(char* out, size_t size, size_t* used, const char* text)
{
    while (*text && *used + 1 < size)
        out[(*used)++] = *text++;
    out[*used] = '\0';
}

const char* signalName(int sig)
{
    switch (sig) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGABRT: return "SIGABRT";
    case SIGTRAP: return "SIGTRAP";
    default: return "";
    }
}

// Writes one report. Async-signal-safe apart from backtrace(), which is primed at install time
// so that it needs no loading at crash time.
void writeReport(int sig, const void* address, const char* exceptionName, const char* exceptionReason)
{
    if (g_dirFd < 0)
        return;
    char num[32];
    char name[128];
    // Builds "crash-<time>-<pid>-<counter>": at second 1000 in process 42 the first report is
    // "crash-1000-42-0". The counter tells apart reports of the same process within one second.
    size_t used = 0;
    name[0] = '\0';
    safeAppend(name, sizeof(name), &used, "crash-");
    safeAppend(name, sizeof(name), &used, safeNumber(num, sizeof(num), static_cast<unsigned long long>(::time(nullptr))));
    safeAppend(name, sizeof(name), &used, "-");
    safeAppend(name, sizeof(name), &used, safeNumber(num, sizeof(num), static_cast<unsigned long long>(::getpid())));
    safeAppend(name, sizeof(name), &used, "-");
    safeAppend(name, sizeof(name), &used, safeNumber(num, sizeof(num), g_counter.fetch_add(1)));
    char tmpName[140];
    size_t tmpUsed = 0;
    tmpName[0] = '\0';
    // Copied while name still has no extension, so the two names differ only in their ending.
    safeAppend(tmpName, sizeof(tmpName), &tmpUsed, name);
    safeAppend(tmpName, sizeof(tmpName), &tmpUsed, ".part");
    safeAppend(name, sizeof(name), &used, ".qvcrash");

    // The report grows under the ".part" name and is renamed once complete, so storedReportIds(),
    // which lists "*.qvcrash", does not pick up a half-written one. O_EXCL refuses an existing
    // file instead of overwriting it, and mode 0600 leaves it to the owner alone.
    const int fd = ::openat(g_dirFd, tmpName, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    // The format is a contract with storedReport(): it checks the start of this first line, splits
    // the following lines at ": " and switches parts at the "--- user" and "--- backtrace" lines.
    safeWrite(fd, "QVCrashReport 1\nsignal: ");
    safeWrite(fd, safeNumber(num, sizeof(num), static_cast<unsigned long long>(sig)));
    safeWrite(fd, "\nsignalName: ");
    safeWrite(fd, signalName(sig));
    safeWrite(fd, "\naddress: 0x");
    safeWrite(fd, safeNumber(num, sizeof(num), reinterpret_cast<unsigned long long>(address), 16));
    safeWrite(fd, "\ntime: ");
    safeWrite(fd, safeNumber(num, sizeof(num), static_cast<unsigned long long>(::time(nullptr))));
    safeWrite(fd, "\npid: ");
    safeWrite(fd, safeNumber(num, sizeof(num), static_cast<unsigned long long>(::getpid())));
    safeWrite(fd, "\nprocessName: ");
    safeWrite(fd, g_processName);
    // Only onTerminate() passes a name. Both texts must already be free of line breaks, or they
    // would spill into further header lines.
    if (exceptionName) {
        safeWrite(fd, "\nexceptionName: ");
        safeWrite(fd, exceptionName);
        safeWrite(fd, "\nexceptionReason: ");
        safeWrite(fd, exceptionReason ? exceptionReason : "");
    }
    safeWrite(fd, "\n--- user\n");
    // Read once, so that the text and its length come from the same buffer even if another thread
    // switches in between.
    const int idx = g_userSectionIndex.load();
    safeWrite(fd, g_userSection[idx], g_userSectionLength[idx].load());
    safeWrite(fd, "--- backtrace\n");
    void* frames[64];
    const int n = ::backtrace(frames, 64);
    // Writes the lines straight to the file, whereas backtrace_symbols() would allocate memory,
    // which a crashed heap may not survive.
    if (n > 0)
        ::backtrace_symbols_fd(frames, n, fd);
    ::close(fd);
    ::renameat(g_dirFd, tmpName, g_dirFd, name);
}

void onFatalSignal(int sig, siginfo_t* info, void*)
{
    // exchange() returns the old value, so only the first caller gets to write. A different fatal
    // signal raised inside writeReport() finds the flag set and goes on to the default action
    // instead of starting a second report.
    if (!g_handling.exchange(true))
        writeReport(sig, info ? info->si_addr : nullptr, nullptr, nullptr);
    // Hand the signal to the default action: the process ends as it would have without us.
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

// Puts a text on one line so that it fits the report format; unescape() is the reverse.
// Backslashes are doubled first, otherwise those added for the line breaks would be doubled too.
std::string oneLine(const QString& text)
{
    QString t = text;
    t.replace(u'\\', QStringLiteral("\\\\")).replace(u'\n', QStringLiteral("\\n")).replace(u'\r', QStringLiteral("\\r"));
    return t.toStdString();
}

void onTerminate()
{
    QString name = QStringLiteral("std::terminate");
    QString reason = QStringLiteral("terminate called without an active exception");
    // Null when std::terminate was called with no exception in flight; the two default texts above
    // then stand.
    if (std::exception_ptr ep = std::current_exception()) {
        try {
            // Throwing it again is the way to get at the type and message of an exception held by
            // pointer.
            std::rethrow_exception(ep);
        } catch (const std::exception& e) {
            name = demangle(typeid(e).name());
            reason = QString::fromUtf8(e.what());
        } catch (...) {
            // The type is known even for a thrown value that is no std::exception: a thrown int is
            // named "int".
            name = demangle(abi::__cxa_current_exception_type() ? abi::__cxa_current_exception_type()->name()
                                                                : "unknown");
            reason = QStringLiteral("a non-standard exception");
        }
    }
    if (!g_handling.exchange(true)) {
        const std::string n = oneLine(name), r = oneLine(reason);
        // Filed under SIGABRT, the signal the process is about to end with. There is no fault
        // address, so the report shows 0x0.
        writeReport(SIGABRT, nullptr, n.c_str(), r.c_str());
    }
    ::signal(SIGABRT, SIG_DFL);
    std::abort();
}

// ---- alternate signal stacks
// The handler runs on the faulting thread's alternate stack when the thread has one, so that a
// stack overflow still leaves room to write the report. A thread that already has an alternate
// stack (one its runtime or a library set up) keeps it and the handler uses it: that stack is
// never replaced or freed here. A thread without one gets the reporter's own, which the thread
// gives back (the previous state restored, the memory unmapped) before it ends.
constexpr size_t kAltStackSize = 64 * 1024;

// Manages the alternate signal stack of one thread. Its methods act on the calling thread, because
// sigaltstack() does, so an object must stay with the thread that uses it. A non-null m_mapping
// marks a stack of ours that is still to be given back.
class ThreadAltStack {
public:
    ThreadAltStack() = default;
    // A copy would unmap the same memory a second time.
    ThreadAltStack(const ThreadAltStack&) = delete;
    ThreadAltStack& operator=(const ThreadAltStack&) = delete;
    ~ThreadAltStack() { release(); }

    // True when the thread has an alternate stack in force afterwards (its own or ours).
    bool ensure()
    {
        // With null as the new stack the call only asks for the current state.
        stack_t current = {};
        if (::sigaltstack(nullptr, &current) != 0)
            return false;
        if (!(current.ss_flags & SS_DISABLE))
            return true; // the thread's own stack, or ours from an earlier call
        if (m_mapping) {
            // Ours was switched off since: put it back rather than map another.
            stack_t ours = {};
            ours.ss_sp = m_stack;
            ours.ss_size = kAltStackSize;
            return ::sigaltstack(&ours, nullptr) == 0;
        }
        const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
        // One page more than the stack itself: with pages of 4096 bytes that is 65536 + 4096 =
        // 69632 bytes. The stack starts one page in and grows down towards the guard page.
        const size_t length = kAltStackSize + page;
        void* mapping = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapping == MAP_FAILED)
            return false;
        // A guard page below the stack: an overflow of the handler itself faults instead of
        // writing over whatever lies beneath.
        ::mprotect(mapping, page, PROT_NONE);
        stack_t ours = {};
        ours.ss_sp = static_cast<char*>(mapping) + page;
        ours.ss_size = kAltStackSize;
        stack_t previous = {};
        if (::sigaltstack(&ours, &previous) != 0) {
            ::munmap(mapping, length);
            return false;
        }
        // Recorded only once the system has accepted the stack, so release() has nothing to undo
        // after a failed ensure().
        m_mapping = mapping;
        m_length = length;
        m_stack = ours.ss_sp;
        m_previous = previous;
        return true;
    }

    // Puts back what the thread had before ensure() installed ours and frees ours. Where another
    // stack has replaced ours in the meantime, that one stays and ours is left mapped: whoever
    // replaced it may still hand it back.
    void release()
    {
        if (!m_mapping)
            return;
        stack_t current = {};
        if (::sigaltstack(nullptr, &current) != 0)
            return;
        if (current.ss_flags & SS_ONSTACK)
            return; // running on an alternate stack now: nothing may change under it
        if (!(current.ss_flags & SS_DISABLE) && current.ss_sp != m_stack) {
            // Clearing the pointer gives up ownership: owns() turns false and the destructor
            // leaves the memory alone.
            m_mapping = nullptr; // another stack is in force: ours stays mapped, never reused
            return;
        }
        // When ours is already switched off there is nothing to put back, and just the memory
        // remains to be freed.
        if (!(current.ss_flags & SS_DISABLE))
            ::sigaltstack(&m_previous, nullptr);
        // Comes last: while the system still has the stack registered, a signal would run the
        // handler on unmapped memory.
        forget();
    }

    bool owns() const { return m_mapping != nullptr; }

private:
    void forget()
    {
        ::munmap(m_mapping, m_length);
        m_mapping = nullptr;
        m_stack = nullptr;
    }

    void* m_mapping = nullptr;
    size_t m_length = 0;
    void* m_stack = nullptr;
    stack_t m_previous = {};
};

// Each thread gets its own object on its first call here. The destructor runs when that thread
// ends and gives the stack back.
ThreadAltStack& threadAltStack()
{
    thread_local ThreadAltStack stack;
    return stack;
}

bool isMainThread()
{
#ifdef __linux__
    // On Linux the main thread's id equals the process id, so this works even before there is a
    // QCoreApplication.
    return ::gettid() == ::getpid();
#else
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
#endif
}

QString defaultCrashFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/QVCrashReports");
}

QString unescape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\\' && i + 1 < text.size()) {
            const QChar n = text.at(++i);
            // "\n" and "\r" become the breaks they stand for; any other character after a
            // backslash stands for itself, so two backslashes give one. A single backslash at the
            // very end is kept.
            out += n == u'n' ? QChar(u'\n') : n == u'r' ? QChar(u'\r') : n;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

// ---------------------------------------------------------------- guards

void QVCrashGuard::setNoticeListener(NoticeListener listener)
{
    QMutexLocker lock(&g_listenerMutex);
    // An empty listener switches the notices off.
    listenerSlot() = std::move(listener);
}

bool QVCrashGuard::hasNoticeListener()
{
    QMutexLocker lock(&g_listenerMutex);
    return static_cast<bool>(listenerSlot());
}

QStringList QVCrashGuard::callStackSymbols()
{
    void* frames[64];
    const int n = ::backtrace(frames, 64);
    QStringList out;
    if (n <= 0)
        return out;
    char** symbols = ::backtrace_symbols(frames, n);
    if (!symbols)
        return out;
    for (int i = 0; i < n; ++i)
        out.append(QString::fromUtf8(symbols[i]));
    // The pointers and the texts share one block, so a single free releases them all, after the
    // texts have been copied.
    std::free(symbols);
    return out;
}

QString QVCrashGuard::errorPlace(const QStringList& frames)
{
    // A frame reads "binary(symbol+0xoffset) [0xaddress]". The program's own code is the
    // executable itself; shared libraries (the system's, Qt's) do not count.
    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    // From "app(_Z3foov+0x1a) [0x55]" this takes "app" as the binary and "_Z3foov" as the symbol,
    // which leads to the result "Error Place:foo()". In "app(+0x1a) [0x55]" the symbol is empty
    // and the frame is skipped.
    static const QRegularExpression re(QStringLiteral("^(.*)\\(([^+)]*)\\+?[^)]*\\)\\s*\\[[^]]*\\]$"));
    // The first two frames are callStackSymbols() and makeNotice() when the list comes from there.
    for (qsizetype i = 2; i < frames.size(); ++i) {
        const auto m = re.match(frames.at(i));
        if (!m.hasMatch() || m.captured(2).isEmpty())
            continue;
        const QString binary = QFileInfo(m.captured(1)).canonicalFilePath();
        // Both paths are canonical, so starting the program through a symbolic link does not spoil
        // the match. When the path of the executable is unknown, frames of every binary are let
        // through.
        if (!exe.isEmpty() && binary != exe)
            continue;
        const QString routine = demangle(m.captured(2).toUtf8().constData());
        // Passes over the reporting methods of this class, so that the place found is the code
        // that called them.
        if (routine.startsWith(u"QVCrashGuard::"))
            continue;
        return QStringLiteral("Error Place:") + routine;
    }
    return QStringLiteral("Error Place:") + kPlaceFailed;
}

QVariantMap QVCrashGuard::makeNotice(const QString& name, const QString& reason, const QString& defaultToDo)
{
    // Taken directly in this method, because errorPlace() counts on exactly two leading frames of
    // the guard itself.
    const QStringList stack = callStackSymbols();
    QString cleanReason = reason;
    cleanReason.remove(QStringLiteral("[QVCrashGuard]"));
    return {
        {QStringLiteral("Hardware Model"), QVAnalysisExtraData::hardwareModel()},
        {QStringLiteral("OS Version"), QVAnalysisExtraData::systemVersion()},
        {QStringLiteral("Identifier"), QCoreApplication::organizationDomain().isEmpty()
                                           ? QCoreApplication::applicationName()
                                           : QCoreApplication::organizationDomain() + u'.'
                                                 + QCoreApplication::applicationName()},
        {QStringLiteral("App Version"), QCoreApplication::applicationVersion()},
        {QStringLiteral("CrashTime"),
         QVAnalysisExtraData::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss:zzz"))},
        {QStringLiteral("errorName"), name},
        {QStringLiteral("errorReason"), cleanReason},
        {QStringLiteral("errorPlace"), errorPlace(stack)},
        {QStringLiteral("defaultToDo"), defaultToDo},
        {QStringLiteral("exception"),
         QVariantMap{{QStringLiteral("name"), name}, {QStringLiteral("reason"), cleanReason}}},
        {QStringLiteral("callStackSymbols"), stack},
    };
}

void QVCrashGuard::reportCaughtError(const QString& name, const QString& reason, const QString& defaultToDo)
{
    qCWarning(lcCore).noquote() << "caught:" << name << "-" << defaultToDo;
    // Copied under the lock and called without it, so that the listener may itself set or query
    // the listener without a deadlock.
    NoticeListener listener;
    {
        QMutexLocker lock(&g_listenerMutex);
        listener = listenerSlot();
    }
    // Leaves before the notice is made, as gathering and resolving the stack would be wasted with
    // nobody to receive it.
    if (!listener)
        return;
    // Built here and not in the posted call, where the stack would be that of the main thread's
    // event loop. The posted call keeps its own copy of the listener, so a notice under way still
    // reaches a listener replaced meanwhile.
    const QVariantMap notice = makeNotice(name, reason, defaultToDo);
    qv::ThreadHop::postToMain([listener, notice] { listener(notice); });
}

void QVCrashGuard::reportCaughtException(const std::exception& e, const QString& defaultToDo)
{
    // typeid on a reference gives the actual type thrown, so a std::runtime_error caught as
    // std::exception is still reported under its own name.
    reportCaughtError(demangle(typeid(e).name()), QString::fromUtf8(e.what()), defaultToDo);
}

// ---------------------------------------------------------------- crash reporter

void QVCrashGuard::setCrashFolder(const QString& folder)
{
    // To be called before installCrashHandler(): an installed handler keeps writing to the folder
    // it opened, while crashFolder() and the methods that read reports follow the new setting at
    // once.
    QMutexLocker lock(&g_installMutex);
    g_crashFolder = folder;
}

QString QVCrashGuard::crashFolder()
{
    QMutexLocker lock(&g_installMutex);
    return g_crashFolder.isEmpty() ? defaultCrashFolder() : g_crashFolder;
}

bool QVCrashGuard::installCrashHandler()
{
    QMutexLocker lock(&g_installMutex);
    if (g_installed.load())
        return true;
    // Repeats the choice made in crashFolder(), which cannot be called here: it locks the same
    // non-recursive mutex and would block forever.
    const QString folder = g_crashFolder.isEmpty() ? defaultCrashFolder() : g_crashFolder;
    if (!QDir().mkpath(folder)) {
        qCWarning(lcCore) << "crash folder unusable:" << folder;
        return false;
    }
    g_dirFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (g_dirFd < 0) {
        qCWarning(lcCore) << "crash folder cannot be opened:" << folder;
        return false;
    }
    const QByteArray process = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8();
    // Copies at most 255 bytes into a zero-filled static buffer, so the last byte remains as
    // terminator.
    std::strncpy(g_processName, process.constData(), kNameSize - 1);
    // The first backtrace() loads what it needs; at crash time it must not.
    void* frames[4];
    ::backtrace(frames, 4);

    // From the first sigaction() call on, a crash can enter the handler, so the folder, the
    // process name and the first backtrace() have to be ready before this point.
    struct sigaction sa = {};
    sa.sa_sigaction = onFatalSignal;
    // SA_SIGINFO supplies the fault address and SA_ONSTACK selects the alternate stack where there
    // is one. SA_RESETHAND restores the default action on entry, so the same signal cannot enter
    // the handler twice.
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&sa.sa_mask);
    for (size_t i = 0; i < sizeof(kSignals) / sizeof(kSignals[0]); ++i)
        ::sigaction(kSignals[i], &sa, &g_previous[i]);
    // Needed besides the signals: by the time abort() raises SIGABRT, the handler could not tell
    // which exception led to it.
    std::set_terminate(onTerminate);
    g_installed.store(true);
    // The main thread is where a runaway recursion is most likely: it gets an alternate stack
    // (unless it has one). Installed from another thread, the main thread sets its own up as soon
    // as its event loop runs.
    if (isMainThread()) {
        threadAltStack().ensure();
    } else {
        // threadAltStack() is evaluated inside the posted call, so it picks the main thread's
        // object and not that of the installing thread.
        qv::ThreadHop::postToMain([] { threadAltStack().ensure(); });
    }
    return true;
}

// For threads other than the main one, which installCrashHandler() takes care of; it must be
// called on the thread concerned. After a false result a stack overflow there leaves the handler
// no stack to run on.
bool QVCrashGuard::useAlternateStackOnThisThread()
{
    return threadAltStack().ensure();
}

void QVCrashGuard::releaseAlternateStackOfThisThread()
{
    threadAltStack().release();
}

bool QVCrashGuard::ownsAlternateStackOfThisThread()
{
    return threadAltStack().owns();
}

bool QVCrashGuard::isInstalled()
{
    return g_installed.load();
}

void QVCrashGuard::setCrashUserSection(const QVariantMap& fields)
{
    QMutexLocker lock(&g_installMutex);
    std::string text;
    // Keys and values are escaped to one line each, since storedReport() reads one field per line.
    for (auto it = fields.begin(); it != fields.end(); ++it)
        text += oneLine(it.key()) + ": " + oneLine(it.value().toString()) + "\n";
    if (text.size() > kUserSectionSize - 1)
        text.resize(kUserSectionSize - 1);
    // Fill the buffer the handler is not reading, then switch to it.
    const int next = 1 - g_userSectionIndex.load();
    std::memcpy(g_userSection[next], text.data(), text.size());
    // The length is stored before the index changes, so a handler that sees the new index also
    // finds the text and length that belong to it.
    g_userSectionLength[next].store(text.size());
    g_userSectionIndex.store(next);
}

QStringList QVCrashGuard::storedReportIds()
{
    QDir dir(crashFolder());
    QStringList ids = dir.entryList({QStringLiteral("*.qvcrash")}, QDir::Files, QDir::Name);
    // Cuts off the 8 characters of ".qvcrash": "crash-1000-42-0.qvcrash" gives the id
    // "crash-1000-42-0", which storedReport() extends again.
    for (QString& id : ids)
        id.chop(8);
    return ids;
}

QVariantMap QVCrashGuard::storedReport(const QString& id)
{
    // The id becomes part of a path, so one that could lead out of the crash folder is refused
    // with an empty result.
    if (id.contains(u'/') || id.contains(QStringLiteral("..")))
        return {};
    QFile f(crashFolder() + u'/' + id + QStringLiteral(".qvcrash"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    if (lines.isEmpty() || !lines.first().startsWith(u"QVCrashReport"))
        return {};
    QVariantMap report;
    QVariantMap user;
    QStringList backtrace;
    enum { Header, User, Backtrace } part = Header;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (line == u"--- user") {
            part = User;
            continue;
        }
        if (line == u"--- backtrace") {
            part = Backtrace;
            continue;
        }
        // Kept as they are and not split, because a frame may contain ": " itself.
        if (part == Backtrace) {
            if (!line.isEmpty())
                backtrace.append(line);
            continue;
        }
        // Splits at the first ": ", so "signal: 11" gives "signal" and "11", and a value may
        // contain the separator again. Lines without it or with an empty key are skipped.
        const qsizetype colon = line.indexOf(QStringLiteral(": "));
        if (colon <= 0)
            continue;
        const QString key = unescape(line.left(colon));
        const QString value = unescape(line.mid(colon + 2));
        if (part == User)
            user.insert(key, value);
        else
            report.insert(key, value);
    }
    // Added after the parsing, so these three keys replace header lines of the same name.
    report.insert(QStringLiteral("user"), user);
    report.insert(QStringLiteral("backtrace"), backtrace);
    report.insert(QStringLiteral("id"), id);
    return report;
}

QString QVCrashGuard::crashReportText(const QVariantMap& report)
{
    const QVariantMap user = report.value(QStringLiteral("user")).toMap();
    const QDateTime when = QDateTime::fromSecsSinceEpoch(report.value(QStringLiteral("time")).toLongLong());
    // writeReport() writes no such field, so the type line of its reports starts with 0, as in "0
    // (SIGSEGV)". If the signal name is empty, the number stands in the brackets instead.
    const QString machine = report.value(QStringLiteral("machineException")).toString();
    QString text;
    text += QStringLiteral("Process:               %1 [%2]\n")
                .arg(report.value(QStringLiteral("processName")).toString(), report.value(QStringLiteral("pid")).toString());
    // Name, version and system are those of the program now running; the process, time and signal
    // lines come from the report.
    text += QStringLiteral("Identifier:            %1\n").arg(QCoreApplication::applicationName());
    text += QStringLiteral("Version:               %1\n").arg(QCoreApplication::applicationVersion());
    text += QStringLiteral("Date/Time:             %1\n").arg(when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    text += QStringLiteral("OS Version:            %1\n\n").arg(QSysInfo::prettyProductName());
    text += QStringLiteral("Exception Type:        %1 (%2)\n")
                .arg(machine.isEmpty() ? QStringLiteral("0") : machine,
                     report.value(QStringLiteral("signalName")).toString().isEmpty()
                         ? report.value(QStringLiteral("signal")).toString()
                         : report.value(QStringLiteral("signalName")).toString());
    text += QStringLiteral("Exception Codes:       at %1\n").arg(report.value(QStringLiteral("address")).toString());
    text += QStringLiteral("Crashed Thread:        0\n\n");
    if (report.contains(QStringLiteral("exceptionName"))) {
        text += QStringLiteral("Application Specific Information:\n");
        // Both texts go in with one arg() call, so a "%2" within the exception name is not taken
        // for a placeholder.
        text += QStringLiteral("*** Terminating app due to uncaught exception '%1', reason: '%2'\n\n")
                    .arg(report.value(QStringLiteral("exceptionName")).toString(),
                         report.value(QStringLiteral("exceptionReason")).toString());
    }
    text += QStringLiteral("Thread 0 Crashed:\n");
    const QStringList frames = report.value(QStringLiteral("backtrace")).toStringList();
    for (qsizetype i = 0; i < frames.size(); ++i)
        text += QStringLiteral("%1  %2\n").arg(i, -3).arg(frames.at(i));
    if (!user.isEmpty()) {
        text += QStringLiteral("\nUser Info:\n");
        for (auto it = user.begin(); it != user.end(); ++it)
            text += QStringLiteral("%1: %2\n").arg(it.key(), it.value().toString());
    }
    return text;
}

void QVCrashGuard::purgeStoredReports()
{
    QDir dir(crashFolder());
    // Includes the ".part" files left behind when a report was cut short.
    for (const QString& name : dir.entryList({QStringLiteral("*.qvcrash"), QStringLiteral("*.part")}, QDir::Files))
        dir.remove(name);
}

void QVCrashGuard::resetForTesting()
{
    setNoticeListener({});
    QMutexLocker lock(&g_installMutex);
    g_crashFolder.clear();
    // The handlers stay; they write nothing until the next install opens a folder again.
    if (g_installed.exchange(false)) {
        const int fd = g_dirFd;
        // Cleared before the descriptor is closed, so that a handler starting now does not write
        // to a closed or reused one.
        g_dirFd = -1;
        ::close(fd);
    }
    // Lets the first crash after the next install write a report again.
    g_handling.store(false);
}
