/*
 * Runs the SQLite wrapper against real files, each test in its own temporary directory. The tests
 * follow values from binding to reading, a transaction from its scope to the rows it leaves, and a
 * file from opening to recovery. Statements and transactions work on an open database, so each
 * test opens its own first.
 */
#include "data/storage/SqliteDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using qv::SqliteDatabase;
using qv::SqliteStatement;

namespace {

class SqliteDatabaseTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without a
    // directory.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir m_dir;
};

TEST_F(SqliteDatabaseTest, BoundValuesAreStoredLiterallyAndReadBackByKind)
{
    SqliteDatabase db(path("a.db"));
    ASSERT_EQ(db.open(), SqliteDatabase::OpenResult::Ok);
    db.setShouldCacheStatements(true);
    ASSERT_TRUE(db.exec("CREATE TABLE t(k text PRIMARY KEY, b BLOB, n int)"));
    const QString hostile = QStringLiteral("x'); DROP TABLE t; --");
    for (int round = 0; round < 2; ++round) {
        // The second round takes the statement from the cache.
        SqliteStatement st = db.prepare(QStringLiteral("INSERT OR REPLACE INTO t(k, b, n) VALUES(?, ?, ?)"));
        // Parameters count from 1, while the columns read below count from 0. The explicit length
        // 2 keeps the blob's leading zero byte from cutting it short.
        st.bind(1, hostile).bindBlob(2, QByteArray("\0\1", 2)).bind(3, 7 + round);
        ASSERT_TRUE(st.exec());
    }
    SqliteStatement st = db.prepare(QStringLiteral("SELECT k, b, n, NULL AS z FROM t"));
    ASSERT_TRUE(st.next());
    EXPECT_EQ(st.text(0), hostile);
    EXPECT_EQ(st.blob(1), QByteArray("\0\1", 2));
    // Both rounds write the same primary key, so REPLACE leaves one row, holding 7 + 1 = 8.
    EXPECT_EQ(st.int64(2), 8);
    EXPECT_TRUE(st.isNumber(2));
    EXPECT_TRUE(st.text(QStringLiteral("z")).isNull());
    EXPECT_FALSE(st.blob(3).has_value());
    EXPECT_FALSE(st.next());
    EXPECT_TRUE(db.tableExists(QStringLiteral("t")));
    EXPECT_TRUE(db.columnExists(QStringLiteral("t"), QStringLiteral("N")));
    EXPECT_FALSE(db.columnExists(QStringLiteral("t"), QStringLiteral("missing")));
}

TEST_F(SqliteDatabaseTest, TransactionRollsBackUnlessCommitted)
{
    SqliteDatabase db(path("t.db"));
    ASSERT_EQ(db.open(), SqliteDatabase::OpenResult::Ok);
    ASSERT_TRUE(db.exec("CREATE TABLE t(k text)"));
    {
        // Leaving this block without a commit destroys tx, which must undo the insert of 'a'.
        SqliteDatabase::Transaction tx(db);
        ASSERT_TRUE(tx.isActive());
        db.exec("INSERT INTO t VALUES('a')");
    }
    {
        SqliteDatabase::Transaction tx(db);
        db.exec("INSERT INTO t VALUES('b')");
        EXPECT_TRUE(tx.commit());
    }
    // Joins all rows into one text, so a surviving 'a' would give "a,b" instead of "b".
    SqliteStatement st = db.prepare(QStringLiteral("SELECT group_concat(k) FROM t"));
    ASSERT_TRUE(st.next());
    EXPECT_EQ(st.text(0), QStringLiteral("b"));
    EXPECT_FALSE(db.inTransaction());
}

TEST_F(SqliteDatabaseTest, DamagedFileIsMovedAsideAndKept)
{
    const QString file = path("bad.db");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    SqliteDatabase probe(file);
    // A plain open only reports the damage; the file stays in place for openOrRecover to move.
    EXPECT_EQ(probe.open(), SqliteDatabase::OpenResult::NotADatabase);

    SqliteDatabase db(file);
    ASSERT_TRUE(db.openOrRecover());
    ASSERT_FALSE(db.movedAsidePath().isEmpty());
    QFile aside(db.movedAsidePath());
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), QByteArray(4096, 'x'));
    EXPECT_TRUE(db.exec("CREATE TABLE t(k text)"));
}

TEST_F(SqliteDatabaseTest, SoundFileIsNotMoved)
{
    // Nothing exists at this path yet, so a newly created database must count as sound.
    SqliteDatabase db(path("ok.db"));
    ASSERT_TRUE(db.openOrRecover());
    EXPECT_TRUE(db.movedAsidePath().isEmpty());
}

} // namespace
