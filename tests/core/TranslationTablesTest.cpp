// Every text the program looks up must be written in both translation tables.
//
// The sources are scanned for the texts given to a lookup: QVLocalizedString("…") (also with
// QStringLiteral, u"…" or QString::fromUtf8 around the text), qtTrId("…") and QT_TRID_NOOP("…"),
// which marks a text kept in a table of the code and looked up later. Every table of i18n/
// (one pair per area: <area>_zh_HK.ts and <area>_en.ts) is read, whatever areas exist. A text
// missing from either language, or present but unfinished or empty there, is listed by the test
// with the file that uses it.
#include "core/base/QVLocalized.h"
#include "tests/support/BuildPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

const QString kSourceDir = qvtest::sourceDir();

// The text with comments replaced by blanks; string and character literals are kept as they are
// (so "http://…" is not a comment).
QString withoutComments(const QString& text)
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = text.at(i);
        if (c == u'"' || c == u'\'') {
            qsizetype j = i + 1;
            while (j < n && text.at(j) != c && text.at(j) != u'\n')
                j += text.at(j) == u'\\' ? 2 : 1;
            j = std::min(j + 1, n);
            out += text.mid(i, j - i);
            i = j;
        } else if (text.mid(i, 2) == u"//") {
            while (i < n && text.at(i) != u'\n')
                ++i;
        } else if (text.mid(i, 2) == u"/*") {
            const qsizetype end = text.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            out += u' ';
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// A C++ string literal's content with its escapes resolved (the ones a text could use).
QString unescape(const QString& literal)
{
    QString out;
    for (qsizetype i = 0; i < literal.size(); ++i) {
        if (literal.at(i) != u'\\' || i + 1 == literal.size()) {
            out += literal.at(i);
            continue;
        }
        const QChar e = literal.at(++i);
        out += e == u'n' ? QChar(u'\n') : e == u't' ? QChar(u'\t') : e;
    }
    return out;
}

// The looked-up texts of one source text: the text given to a lookup, pieces of a literal split
// over lines joined ("一" "二"), both texts of a choice between two (QVLocalizedString(buy ? "买入"
// : "卖出")); a file's own one-line helper that only hands its text to the lookup
// (QString loc(const char* text) { return QVLocalizedString(text); }) counts as a lookup.
QStringList lookedUpTexts(const QString& source)
{
    static const QString literal = QStringLiteral(R"re("((?:[^"\\\n]|\\.)*)")re");
    static const QRegularExpression helper(QStringLiteral(
        R"re(\bQString\s+(\w+)\s*\(\s*const\s+char\s*\*\s*(\w+)\s*\)\s*\{\s*return\s+QVLocalizedString\s*\(\s*\2\s*\)\s*;\s*\})re"));
    static const QRegularExpression given(QStringLiteral(
        R"re(\s*(?:(?:QStringLiteral|QLatin1String|QString::fromUtf8)\s*\(\s*)?(?:u8|u)?)re") + literal
                                          + QStringLiteral(R"re(((?:\s*)re") + literal + QStringLiteral(")*)"));
    static const QRegularExpression choice(QStringLiteral(R"re([^;"()]*\?\s*)re") + literal + QStringLiteral(R"re(\s*:\s*)re")
                                           + literal);
    static const QRegularExpression piece(literal);
    const QString text = withoutComments(source);
    QStringList names{QStringLiteral("QVLocalizedString"), QStringLiteral("qtTrId"), QStringLiteral("QT_TRID_NOOP")};
    for (auto it = helper.globalMatch(text); it.hasNext();)
        names << it.next().captured(1);
    const QRegularExpression lookup(QStringLiteral("\\b(?:%1)\\s*\\(").arg(names.join(u'|')));
    QStringList texts;
    for (auto it = lookup.globalMatch(text); it.hasNext();) {
        const qsizetype at = it.next().capturedEnd();
        if (const QRegularExpressionMatch m = given.match(text, at, QRegularExpression::NormalMatch,
                                                          QRegularExpression::AnchorAtOffsetMatchOption);
            m.hasMatch()) {
            QString whole = unescape(m.captured(1));
            for (auto p = piece.globalMatch(m.captured(2)); p.hasNext();)
                whole += unescape(p.next().captured(1));
            texts << whole;
        } else if (const QRegularExpressionMatch c = choice.match(text, at, QRegularExpression::NormalMatch,
                                                                 QRegularExpression::AnchorAtOffsetMatchOption);
                   c.hasMatch()) {
            texts << unescape(c.captured(1)) << unescape(c.captured(2));
        }
    }
    return texts;
}

// Text -> the source files (relative paths) that look it up, over the program's own folders.
QMap<QString, QStringList> scanSources()
{
    static const QSet<QString> notProgram = {QStringLiteral("tests"), QStringLiteral("backend"),
                                             QStringLiteral("fuzz"),  QStringLiteral("bench"),
                                             QStringLiteral("i18n"),  QStringLiteral("scripts"),
                                             QStringLiteral("cmake"), QStringLiteral("proto")};
    QMap<QString, QStringList> uses;
    const QDir root(kSourceDir);
    for (const QString& top : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (notProgram.contains(top) || top.startsWith(QStringLiteral("build")))
            continue;
        QDirIterator it(root.filePath(top), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            for (const QString& text : lookedUpTexts(QString::fromUtf8(f.readAll())))
                uses[text] << root.relativeFilePath(path);
        }
    }
    return uses;
}

struct Entry {
    QString translation;
    bool finished = false;
    QString file;
};
// Language ("zh_HK", "en") -> text -> its entries over all tables of that language.
using Tables = QHash<QString, QHash<QString, QList<Entry>>>;

Tables readTables(QStringList* problems)
{
    Tables tables;
    const QDir dir(kSourceDir + QStringLiteral("/i18n"));
    const QStringList files = dir.entryList({QStringLiteral("*.ts")}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        QString language;
        if (name.endsWith(QStringLiteral("_zh_HK.ts")))
            language = QStringLiteral("zh_HK");
        else if (name.endsWith(QStringLiteral("_en.ts")))
            language = QStringLiteral("en");
        else if (name.endsWith(QStringLiteral("_zh_CN.ts")))
            language = QStringLiteral("zh_CN");
        else {
            *problems << name + QStringLiteral(": not named <area>_zh_HK.ts, <area>_en.ts or <area>_zh_CN.ts");
            continue;
        }
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) {
            *problems << name + QStringLiteral(": unreadable");
            continue;
        }
        QXmlStreamReader xml(&f);
        QString id;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == u"message") {
                id = xml.attributes().value(QStringLiteral("id")).toString();
                if (id.isEmpty())
                    *problems << name + QStringLiteral(": a message without an id (line %1)").arg(xml.lineNumber());
            } else if (xml.name() == u"translation" && !id.isEmpty()) {
                const QString type = xml.attributes().value(QStringLiteral("type")).toString();
                Entry e;
                e.translation = xml.readElementText();
                e.finished = type.isEmpty() && !e.translation.trimmed().isEmpty();
                e.file = name;
                tables[language][id] << e;
                id.clear();
            }
        }
        if (xml.hasError())
            *problems << name + QStringLiteral(": %1 (line %2)").arg(xml.errorString()).arg(xml.lineNumber());
    }
    return tables;
}

std::string joined(const QStringList& lines)
{
    return lines.join(u'\n').toStdString();
}

} // namespace

TEST(TranslationTables, TheScanFindsEveryLookupFormAndSkipsComments)
{
    const QString source = QStringLiteral(R"src(
        label->setText(QVLocalizedString("一"));
        box->setTitle(QVLocalizedString(QStringLiteral("二")));
        static const char* names[] = {QT_TRID_NOOP("三"), QT_TRID_NOOP( "四" )};
        const QString a = qtTrId("五"), b = QVLocalizedString(u"六");
        const QString url = QStringLiteral("https://example.com/a"); QVLocalizedString("七\"引号\"");
        // QVLocalizedString("注释里的")
        /* QVLocalizedString("块注释里的") */
        QVLocalizedString(key); QVLocalizedString(QString::fromUtf8(name));
        QString loc(const char* text) { return QVLocalizedString(text); }
        title->setText(loc("八")); tip->setText(QVLocalizedString("九，"
                                                                  "续"));
        side->setText(loc(buy ? "买" : "卖")); other(loc2("不算"));
    )src");
    EXPECT_EQ(lookedUpTexts(source), (QStringList{QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"),
                                                  QStringLiteral("四"), QStringLiteral("五"), QStringLiteral("六"),
                                                  QStringLiteral("七\"引号\""), QStringLiteral("八"),
                                                  QStringLiteral("九，续"), QStringLiteral("买"), QStringLiteral("卖")}));
}

TEST(TranslationTables, EveryLookedUpTextIsTranslatedInBothLanguages)
{
    QStringList problems;
    const Tables tables = readTables(&problems);
    const QMap<QString, QStringList> uses = scanSources();
    ASSERT_GT(uses.size(), 100) << "the scan found almost no texts: is qvtest::sourceDir() right?";
    for (auto it = uses.cbegin(); it != uses.cend(); ++it) {
        const QString where = it.value().first();
        for (const QString& language : {QStringLiteral("zh_HK"), QStringLiteral("en")}) {
            const QList<Entry> entries = tables.value(language).value(it.key());
            if (entries.isEmpty())
                problems << QStringLiteral("missing in %1: \"%2\" (%3)").arg(language, it.key(), where);
            for (const Entry& e : entries) {
                if (!e.finished)
                    problems << QStringLiteral("unfinished in %1: \"%2\" (%3)").arg(e.file, it.key(), where);
            }
        }
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.size() << " texts lack a translation:\n" << joined(problems);
}

TEST(TranslationTables, NoTextHasTwoDifferentTranslationsInOneLanguage)
{
    // All tables of a language are installed together: which of two differing entries shows
    // would depend on the order they were installed in.
    QStringList problems;
    const Tables tables = readTables(&problems);
    for (auto lang = tables.cbegin(); lang != tables.cend(); ++lang) {
        for (auto it = lang.value().cbegin(); it != lang.value().cend(); ++it) {
            for (const Entry& e : it.value()) {
                if (e.translation != it.value().first().translation)
                    problems << QStringLiteral("\"%1\": \"%2\" in %3 but \"%4\" in %5")
                                    .arg(it.key(), it.value().first().translation, it.value().first().file,
                                         e.translation, e.file);
            }
        }
    }
    EXPECT_TRUE(problems.isEmpty()) << joined(problems);
}

TEST(TranslationTables, TheInstalledTablesAnswerEveryText)
{
    // What the program shows comes from the compiled tables: every entry of the sources' tables
    // must come back through the lookup once its language is chosen.
    QStringList problems;
    const Tables tables = readTables(&problems);
    const QList<std::pair<int, QString>> languages = {{QVLocalizer::TraditionalChinese, QStringLiteral("zh_HK")},
                                                      {QVLocalizer::English, QStringLiteral("en")},
                                                      {QVLocalizer::SimplifiedChinese, QStringLiteral("zh_CN")}};
    for (const auto& [language, name] : languages) {
        ASSERT_TRUE(QVLocalizer::setLanguage(language));
        const auto& table = tables.value(name);
        ASSERT_FALSE(table.isEmpty()) << name.toStdString();
        for (auto it = table.cbegin(); it != table.cend(); ++it) {
            const QString shown = QVLocalizedString(it.key());
            if (it.value().first().finished && shown != it.value().first().translation)
                problems << QStringLiteral("%1: \"%2\" shows \"%3\", the table says \"%4\"")
                                .arg(name, it.key(), shown, it.value().first().translation);
        }
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
    EXPECT_EQ(QVLocalizedString("确定"), QStringLiteral("确定"));
    EXPECT_TRUE(problems.isEmpty()) << joined(problems);
}

TEST(TranslationTables, KeysWithAMarkerDigitHaveTheirSimplifiedWording)
{
    // A key such as "方向1" names a wording of its own; without a simplified-Chinese entry the
    // default language would show the digit.
    QStringList problems;
    const Tables tables = readTables(&problems);
    const QRegularExpression marked(QStringLiteral("^\\p{Han}+\\d$"));
    const auto& hk = tables.value(QStringLiteral("zh_HK"));
    for (auto it = hk.cbegin(); it != hk.cend(); ++it) {
        if (!marked.match(it.key()).hasMatch() || it.value().first().translation.back().isDigit())
            continue;
        if (!tables.value(QStringLiteral("zh_CN")).contains(it.key()))
            problems << it.key();
    }
    EXPECT_TRUE(problems.isEmpty()) << "no simplified wording for: " << joined(problems);
}

TEST(TranslationTables, EnglishTextsAreWrittenWithoutChinese)
{
    // An English screen reads English throughout, the firm's name too; only the language picker
    // names the two Chinese languages in their own script.
    QStringList problems;
    const Tables tables = readTables(&problems);
    const QSet<QString> ownScript = {QStringLiteral("简体中文"), QStringLiteral("繁體中文")};
    const QRegularExpression han(QStringLiteral("\\p{Han}"));
    const auto& en = tables.value(QStringLiteral("en"));
    for (auto it = en.cbegin(); it != en.cend(); ++it) {
        const Entry& e = it.value().first();
        if (e.finished && !ownScript.contains(it.key()) && e.translation.contains(han))
            problems << QStringLiteral("%1: \"%2\"").arg(e.file, e.translation);
    }
    EXPECT_TRUE(problems.isEmpty()) << joined(problems);
}
