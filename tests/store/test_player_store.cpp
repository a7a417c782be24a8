/*
 * Tests PlayerStore on real files: creating a missing or empty file, refusing files that are not
 * its own, rows read back as written, read-only files and, most of all, a file held by another
 * connection. The other program is played by plain SQLite connections (OtherProgramLock,
 * OtherProgramWriting) or by a second PlayerStore on a thread. QElapsedTimer measures the waits,
 * and Qt timers and the override pointer show what the store does while it waits. Failures are
 * checked through the text of error() and through failure(), whose kinds tell apart a file in use,
 * one that cannot be written, one that is not a player file and a damaged one.
 */
#include "platform/store/password.h"
#include "platform/store/player_cursor.h"
#include "platform/store/player_store.h"
#include "store_fixture.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>
#include <QRandomGenerator>
#include <QSet>

#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <tuple>
#include <vector>

using namespace platform;
using store_test::execSql;
using store_test::fileBytes;
using store_test::writeBytes;

namespace {

// Starts from newPlayerRow with only Nom set, so a row read back can be compared whole.
PlayerRow namedRow(const QString& name)
{
    PlayerRow row = newPlayerRow();
    row.setValue(u"Nom", name);
    return row;
}

class PlayerStoreTest : public store_test::StoreFixture {
protected:
    // An ASSERT inside a helper leaves only the helper, so a caller goes on after a failed open
    // and its own checks then fail.
    void openStore()
    {
        ASSERT_TRUE(store_.open(dbPath())) << store_.error().toStdString();
    }

    PlayerStore store_;
};

} // namespace

TEST(PlayerRowTest, ColumnsByName)
{
    PlayerRow row = newPlayerRow();
    // newPlayerRow holds imgnotes 6, 1 in each of the six game columns, sons8 1 and duree 3, with
    // Nom empty.
    EXPECT_EQ(row.value(u"imgnotes"), QStringLiteral("6"));
    for (const char* game : {"pp", "pp2", "pp3", "pn", "nn", "nn2"})
        EXPECT_EQ(row.value(QString::fromLatin1(game)), QStringLiteral("1")) << game;
    EXPECT_EQ(row.value(u"sons8"), QStringLiteral("1"));
    EXPECT_EQ(row.value(u"duree"), QStringLiteral("3"));
    EXPECT_EQ(row.value(u"Nom"), QString());
    // Column names must match exactly: nom is not Nom, and a name outside the table such as
    // Label_pp is refused, so setValue returns false and value gives empty text.
    EXPECT_FALSE(row.setValue(u"nom", QStringLiteral("x")));  // names are exact
    EXPECT_FALSE(row.setValue(u"Label_pp", QStringLiteral("x")));
    EXPECT_EQ(row.value(u"nope"), QString());
    // nn2 is the last of the columns, so its index is kPlayerColumnCount - 1.
    EXPECT_EQ(playerColumnIndex(u"nn2"), kPlayerColumnCount - 1);
}

TEST_F(PlayerStoreTest, MissingOrEmptyFileIsCreatedWithTheEmptyTable)
{
    // A missing file and a file of zero bytes must each become a fresh player file with no rows
    // and nothing beside it, and a row written there must still be there after a close and a new
    // open.
    for (const bool emptyFile : {false, true}) {
        SCOPED_TRACE(emptyFile ? "a file of 0 bytes" : "no file");
        QFile::remove(dbPath());
        if (emptyFile)
            writeBytes(dbPath(), QByteArray());
        openStore();
        EXPECT_TRUE(store_.rows().isEmpty());
        EXPECT_TRUE(store_.error().isEmpty());
        EXPECT_FALSE(store_.isReadOnly());
        // Only the database file itself: no journal or other file is left in the folder once the
        // open is over.
        EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("JOUEURS.MDB")});

        const std::optional<PlayerBookmark> added = store_.insert(namedRow(QStringLiteral("Léa")));
        ASSERT_TRUE(added);
        store_.close();

        PlayerStore again;
        ASSERT_TRUE(again.open(dbPath())) << again.error().toStdString();
        EXPECT_EQ(again.rows(), (QList<PlayerListEntry>{{*added, QStringLiteral("Léa")}}));
    }
}

TEST_F(PlayerStoreTest, MissingFolderIsReported)
{
    // The folder does not exist, so the file cannot be created; the failure is CannotWrite, and
    // nothing is created.
    EXPECT_FALSE(store_.open(folder() + QStringLiteral("/no/such/JOUEURS.MDB")));
    EXPECT_TRUE(store_.error().contains(QStringLiteral("cannot be created")))
        << store_.error().toStdString();
    EXPECT_EQ(store_.failure(), FileFailure::CannotWrite);
    EXPECT_FALSE(store_.isOpen());
    EXPECT_TRUE(folderEntries().isEmpty());
}

TEST_F(PlayerStoreTest, TextsComeBackAsWritten)
{
    openStore();
    // Quotes, an accent, blanks only, a leading zero, text shaped like SQL, another script and a
    // tab must all come back unchanged, and 05 and ' 5' must stay text rather than become numbers.
    const QStringList names = {
        QStringLiteral("O'Neil"),  QStringLiteral("Zoé"),      QStringLiteral("   "),
        QStringLiteral("05"),      QStringLiteral("x\"); DROP TABLE tastevolo; --"),
        QStringLiteral("日本"),    QStringLiteral("a\tb"),
    };
    QList<PlayerListEntry> expected;
    for (const QString& name : names) {
        PlayerRow row = namedRow(name);
        row.setValue(u"password", name);
        row.setValue(u"pp", QStringLiteral("05"));
        row.setValue(u"duree", QStringLiteral(" 5"));
        const std::optional<PlayerBookmark> added = store_.insert(row);
        ASSERT_TRUE(added) << store_.error().toStdString();
        expected.append({*added, name});
        const std::optional<PlayerRow> back = store_.read(*added);
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, row) << name.toStdString();
    }
    // The list gives the rows in the order they were inserted, each with its bookmark and name.
    EXPECT_EQ(store_.rows(), expected);
}

TEST_F(PlayerStoreTest, DuplicateNamesAreTwoRows)
{
    openStore();
    PlayerRow first = namedRow(QStringLiteral("Tom"));
    PlayerRow second = namedRow(QStringLiteral("Tom"));
    second.setValue(u"pp", QStringLiteral("4"));
    const auto a = store_.insert(first);
    const auto b = store_.insert(second);
    ASSERT_TRUE(a && b);
    // A name is not a key: the two Toms get two bookmarks and keep their own values.
    EXPECT_NE(*a, *b);
    EXPECT_EQ(store_.rows(), (QList<PlayerListEntry>{{*a, QStringLiteral("Tom")},
                                                     {*b, QStringLiteral("Tom")}}));
    EXPECT_EQ(store_.read(*a)->value(u"pp"), QStringLiteral("1"));
    EXPECT_EQ(store_.read(*b)->value(u"pp"), QStringLiteral("4"));
}

TEST_F(PlayerStoreTest, NullReadsAsEmpty)
{
    openStore();
    store_.close();
    // A row written by a plain connection has NULL in every column but Nom.
    execSql(dbPath(), "INSERT INTO tastevolo (Nom) VALUES ('Ana')");
    openStore();
    const QList<PlayerListEntry> rows = store_.rows();
    ASSERT_EQ(rows.size(), 1);
    const std::optional<PlayerRow> row = store_.read(rows.front().bookmark);
    ASSERT_TRUE(row);
    // A default PlayerRow has empty text in every column, so the read must turn NULL into empty
    // text and not into the file's defaults.
    PlayerRow expected;
    expected.setValue(u"Nom", QStringLiteral("Ana"));
    EXPECT_EQ(*row, expected);
}

TEST_F(PlayerStoreTest, UpdateTouchesOnlyItsRow)
{
    openStore();
    const auto a = store_.insert(namedRow(QStringLiteral("A")));
    const auto b = store_.insert(namedRow(QStringLiteral("B")));
    ASSERT_TRUE(a && b);
    PlayerRow changed = namedRow(QStringLiteral("A2"));
    changed.setValue(u"nn2", QStringLiteral("4"));
    // With no column set given, update writes every column of the row, the new name included.
    ASSERT_TRUE(store_.update(*a, changed)) << store_.error().toStdString();
    EXPECT_EQ(*store_.read(*a), changed);
    EXPECT_EQ(*store_.read(*b), namedRow(QStringLiteral("B")));

    // A row that is not there: nothing is written anywhere, and the failure has a reason.
    EXPECT_FALSE(store_.update(*b + 100, namedRow(QStringLiteral("ghost"))));
    EXPECT_FALSE(store_.error().isEmpty());
    EXPECT_EQ(store_.rows().size(), 2);
    // Reading the missing row fails too, and it sets an error.
    EXPECT_FALSE(store_.read(*b + 100));
    EXPECT_FALSE(store_.error().isEmpty());
}

TEST_F(PlayerStoreTest, TwoProgramsOnOneRowKeepBothProgressChanges)
{
    openStore();
    const auto zoe = store_.insert(namedRow(QStringLiteral("Zoé")));
    ASSERT_TRUE(zoe);
    PlayerStore other;  // the second program's own connection
    ASSERT_TRUE(other.open(dbPath())) << other.error().toStdString();
    // Each program has its own cursor on the same row, and both have read the row before either
    // one saves.
    PlayerCursor first(store_), second(other);
    ASSERT_TRUE(first.moveTo(*zoe));
    ASSERT_TRUE(second.moveTo(*zoe));

    first.setValue(u"pp", QStringLiteral("3"));
    ASSERT_TRUE(first.save()) << first.error().toStdString();
    second.setValue(u"pp2", QStringLiteral("2"));
    second.setValue(u"duree", QStringLiteral("7"));
    ASSERT_TRUE(second.save()) << second.error().toStdString();
    // The first program's next save of something else puts back none of its older values.
    first.setValue(u"sons4", QStringLiteral("0"));
    ASSERT_TRUE(first.save()) << first.error().toStdString();

    // The row ends up with every change: first's later save wrote only sons4, so second's pp2 and
    // duree stay, and first's earlier pp = 3 is kept.
    PlayerRow expected = namedRow(QStringLiteral("Zoé"));
    expected.setValue(u"pp", QStringLiteral("3"));
    expected.setValue(u"pp2", QStringLiteral("2"));
    expected.setValue(u"duree", QStringLiteral("7"));
    expected.setValue(u"sons4", QStringLiteral("0"));
    EXPECT_EQ(*store_.read(*zoe), expected);
    // Each program sees the row as stored after its save.
    EXPECT_EQ(first.values(), expected);
    EXPECT_EQ(second.value(u"pp"), QStringLiteral("3"));

    // A save with nothing changed writes nothing, and still fails on a row that is gone.
    other.close();
    EXPECT_TRUE(first.save());
    EXPECT_EQ(*store_.read(*zoe), expected);
    execSql(dbPath(), "DELETE FROM tastevolo");
    EXPECT_FALSE(first.save());
    EXPECT_FALSE(first.error().isEmpty());
}

TEST_F(PlayerStoreTest, PasswordIsNotInTheFile)
{
    openStore();
    PlayerRow row = namedRow(QStringLiteral("Max"));
    // The row carries the hash, so the file on disk must hold the name but not the typed text, and
    // the hash read back must still match that text.
    row.setValue(u"password", hashPassword(QStringLiteral("Hunter-Zebra-77")));
    const auto added = store_.insert(row);
    ASSERT_TRUE(added);
    store_.close();
    const QByteArray bytes = fileBytes(dbPath());
    ASSERT_TRUE(bytes.contains("Max"));
    EXPECT_FALSE(bytes.contains("Hunter-Zebra-77"));
    ASSERT_TRUE(store_.open(dbPath()));
    EXPECT_TRUE(passwordMatches(store_.read(*added)->value(u"password"),
                                QStringLiteral("Hunter-Zebra-77")));
}

// One kind of file that is not a usable player file: make writes it at the path, reason is looked
// for in error(), and kind is the expected failure().
struct ForeignFile {
    const char* label;
    std::function<void(const QString& path)> make;
    const char* reason;  // part of the error text
    FileFailure kind = FileFailure::NotPlayerFile;
};

TEST_F(PlayerStoreTest, ForeignFileIsRefusedAndLeftAsItWas)
{
    const std::vector<ForeignFile> cases = {
        {"random bytes",
         [](const QString& path) {
             // 5000 random bytes, which SQLite itself refuses as not a database.
             QByteArray noise(5000, '\0');
             for (char& c : noise)
                 c = char(QRandomGenerator::global()->bounded(256));
             writeBytes(path, noise);
         },
         "not a database"},
        {"text file", [](const QString& path) { writeBytes(path, "Nom;password\nTom;x\n"); },
         "not a database"},
        {"other table",
         [](const QString& path) { execSql(path, "CREATE TABLE scores (Nom TEXT, points TEXT)"); },
         "no table tastevolo"},
        {"column missing",
         [](const QString& path) {
             // Has the id key and every column but pp3, plus a row, so only the check for columns
             // can refuse it.
             execSql(path, "CREATE TABLE tastevolo (id INTEGER PRIMARY KEY, Nom TEXT, password TEXT,"
                           " sons1 TEXT, sons2 TEXT, sons3 TEXT, sons4 TEXT, sons5 TEXT, sons6 TEXT,"
                           " sons7 TEXT, sons8 TEXT, duree TEXT, imgnotes TEXT, pp TEXT, pp2 TEXT,"
                           " pn TEXT, nn TEXT, nn2 TEXT);"
                           "INSERT INTO tastevolo (Nom) VALUES ('Tom')");
         },
         "no column pp3"},
        {"number column",
         [](const QString& path) {
             // Every column is there but duree is declared INTEGER, and the error must name that
             // column.
             execSql(path, "CREATE TABLE tastevolo (Nom TEXT, password TEXT, sons1 TEXT, sons2 TEXT,"
                           " sons3 TEXT, sons4 TEXT, sons5 TEXT, sons6 TEXT, sons7 TEXT, sons8 TEXT,"
                           " duree INTEGER, imgnotes TEXT, pp TEXT, pp2 TEXT, pp3 TEXT, pn TEXT,"
                           " nn TEXT, nn2 TEXT)");
         },
         "duree"},
        {"view",
         [](const QString& path) {
             // A view with every column under the right name; it must be refused because it is a
             // view and not a table.
             execSql(path, "CREATE TABLE t (Nom TEXT);"
                           "CREATE VIEW tastevolo AS SELECT Nom, Nom AS password, Nom AS sons1,"
                           " Nom AS sons2, Nom AS sons3, Nom AS sons4, Nom AS sons5, Nom AS sons6,"
                           " Nom AS sons7, Nom AS sons8, Nom AS duree, Nom AS imgnotes, Nom AS pp,"
                           " Nom AS pp2, Nom AS pp3, Nom AS pn, Nom AS nn, Nom AS nn2 FROM t");
         },
         "view"},
        {"player file cut short", store_test::writeCutShortPlayerFile, "malformed", FileFailure::Damaged},
    };
    // The file and the folder are noted before the open, so the check can show that a refused open
    // changed neither and left no journal or new file.
    for (const ForeignFile& c : cases) {
        SCOPED_TRACE(c.label);
        QFile::remove(dbPath());
        c.make(dbPath());
        const QByteArray before = fileBytes(dbPath());
        const QStringList entries = folderEntries();

        PlayerStore store;
        EXPECT_FALSE(store.open(dbPath()));
        EXPECT_FALSE(store.isOpen());
        EXPECT_TRUE(store.error().contains(QLatin1StringView(c.reason))) << store.error().toStdString();
        EXPECT_EQ(store.failure(), c.kind);
        EXPECT_TRUE(store.rows().isEmpty());
        // A refused open leaves the store closed: insert fails, and failure() is CannotWrite
        // rather than the open's reason.
        EXPECT_FALSE(store.insert(namedRow(QStringLiteral("x"))));
        EXPECT_FALSE(store.error().isEmpty());
        EXPECT_EQ(store.failure(), FileFailure::CannotWrite) << "not open";

        EXPECT_EQ(fileBytes(dbPath()), before);
        EXPECT_EQ(folderEntries(), entries);
    }
}

TEST_F(PlayerStoreTest, ColumnsInAnyCaseAndOrderWithoutKeyColumnAreAccepted)
{
    // An upper-case table name, columns in reverse order and another case, a column with no type
    // (sons8), a VARCHAR column, an extra column and no id key: all are accepted, and a row
    // written there reads back whole.
    execSql(dbPath(), "CREATE TABLE TASTEVOLO (NN2 TEXT, nn TEXT, pn TEXT, pp3 TEXT, pp2 TEXT,"
                      " pp TEXT, imgnotes VARCHAR(10), duree TEXT, sons8, sons7 TEXT, sons6 TEXT,"
                      " sons5 TEXT, sons4 TEXT, sons3 TEXT, sons2 TEXT, sons1 TEXT, password TEXT,"
                      " nom TEXT, extra INTEGER)");
    openStore();
    PlayerRow row = namedRow(QStringLiteral("Ida"));
    row.setValue(u"sons8", QStringLiteral("05"));
    const auto added = store_.insert(row);
    ASSERT_TRUE(added) << store_.error().toStdString();
    EXPECT_EQ(*store_.read(*added), row);
}

TEST_F(PlayerStoreTest, WriteCutShortByACrashIsRolledBack)
{
    // A copy of the file and its journal taken in the middle of a write is what a crash leaves.
    openStore();
    const auto kept = store_.insert(namedRow(QStringLiteral("Kept")));
    ASSERT_TRUE(kept);
    store_.close();

    // A second folder takes the copies, so the file under test stays as the store left it.
    QTemporaryDir crashed;
    const QString copy = crashed.filePath(QStringLiteral("JOUEURS.MDB"));
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(dbPath()).constData(), &db), SQLITE_OK);
        // A small cache makes the write reach the file before the end of the transaction.
        ASSERT_EQ(sqlite3_exec(db,
                               "PRAGMA cache_size = 1; BEGIN; UPDATE tastevolo SET Nom = 'Half';"
                               " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
                               " WHERE i < 200) INSERT INTO tastevolo (Nom)"
                               " SELECT hex(randomblob(2000)) FROM n",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // While the transaction is still open, the journal holds the old pages and the file
        // already holds some new ones; copying both is what a crash would leave.
        ASSERT_TRUE(QFile::exists(dbPath() + QStringLiteral("-journal")));
        ASSERT_TRUE(QFile::copy(dbPath(), copy));
        ASSERT_TRUE(QFile::copy(dbPath() + QStringLiteral("-journal"), copy + QStringLiteral("-journal")));
        // The original file is rolled back; only the copy stays as the crash left it.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    // Opening the copy must use the journal to undo the write, so only Kept is there: no Half and
    // none of the 200 rows.
    ASSERT_TRUE(store_.open(copy)) << store_.error().toStdString();
    EXPECT_EQ(store_.rows(), (QList<PlayerListEntry>{{*kept, QStringLiteral("Kept")}}));
}

TEST_F(PlayerStoreTest, ReadOnlyFileIsReadAndSavesFail)
{
    openStore();
    const auto a = store_.insert(namedRow(QStringLiteral("Ana")));
    const auto b = store_.insert(namedRow(QStringLiteral("Bob")));
    ASSERT_TRUE(a && b);
    store_.close();
    // 0444 lets everyone read the file and no one write it, so the store must open it for reading
    // and report isReadOnly.
    ASSERT_EQ(::chmod(QFile::encodeName(dbPath()).constData(), 0444), 0);
    const QByteArray before = fileBytes(dbPath());

    openStore();
    EXPECT_TRUE(store_.isReadOnly());
    EXPECT_EQ(store_.rows().size(), 2);
    ASSERT_TRUE(store_.read(*b));

    EXPECT_FALSE(store_.update(*a, namedRow(QStringLiteral("Changed"))));
    // The reason is SQLite's own message for a file it may not write.
    EXPECT_TRUE(store_.error().contains(QStringLiteral("readonly"))) << store_.error().toStdString();
    EXPECT_EQ(store_.failure(), FileFailure::CannotWrite);
    EXPECT_FALSE(store_.insert(namedRow(QStringLiteral("New"))));
    EXPECT_FALSE(store_.error().isEmpty());

    PlayerCursor holder(store_);
    ASSERT_EQ(holder.bookmark(), a);
    holder.setValue(u"pp", QStringLiteral("3"));
    EXPECT_FALSE(holder.save());
    EXPECT_FALSE(holder.error().isEmpty());
    EXPECT_EQ(holder.failure(), FileFailure::CannotWrite);
    EXPECT_EQ(holder.value(u"pp"), QStringLiteral("3"));  // kept for another try
    holder.addNew();
    holder.setValue(u"Nom", QStringLiteral("New"));
    EXPECT_FALSE(holder.save());
    // The failed insert keeps the new row pending, so it can be saved again later.
    EXPECT_TRUE(holder.isPending());

    EXPECT_EQ(store_.rows(), (QList<PlayerListEntry>{{*a, QStringLiteral("Ana")},
                                                     {*b, QStringLiteral("Bob")}}));
    store_.close();
    // Nothing from the failed saves reached the file.
    EXPECT_EQ(fileBytes(dbPath()), before);
}

// ------------------------------------------------------------ a file held by another program

enum class Operation { Open, List, Read, Insert, Update };

// Names used in test output and in the names of the parameterized tests below.
const char* operationName(Operation operation)
{
    switch (operation) {
    case Operation::Open:
        return "Open";
    case Operation::List:
        return "List";
    case Operation::Read:
        return "Read";
    case Operation::Insert:
        return "Insert";
    case Operation::Update:
        return "Update";
    }
    return "?";
}

void PrintTo(Operation operation, std::ostream* os)
{
    *os << operationName(operation);
}

using store_test::Lock;
using store_test::OtherProgramLock;

// One test for each pair of a lock held by another connection and one store call; anna_ is the row
// that the calls read and update.
class HeldFileTest : public PlayerStoreTest,
                     public ::testing::WithParamInterface<std::tuple<Lock, Operation>> {
protected:
    // What the screens do: open at the start, the list of players, a player's row at the login,
    // a new player, a setting stored.
    bool perform(Operation operation)
    {
        switch (operation) {
        case Operation::Open:
            return store_.open(dbPath());
        case Operation::List:
            // At this point the file holds only Anna, so a list that works has one row.
            return store_.rows().size() == 1;
        case Operation::Read:
            return store_.read(anna_).has_value();
        case Operation::Insert:
            return store_.insert(namedRow(QStringLiteral("Bob"))).has_value();
        case Operation::Update: {
            PlayerRow row = namedRow(QStringLiteral("Anna"));
            row.setValue(u"duree", QStringLiteral("7"));
            // The column set names only duree, so that is the one value the update is asked to
            // write.
            return store_.update(anna_, row, PlayerColumns().set(playerColumnIndex(u"duree")));
        }
        }
        return false;
    }

    PlayerBookmark anna_ = 0;
};

TEST_P(HeldFileTest, IsToldAsInUseSoonAndLeftAsItWasAndTheNextCallWorks)
{
    const auto [lock, operation] = GetParam();
    // Only a reserved lock still lets others read, so only an open, a list or a read can work
    // under it; an insert or an update needs the file for writing and fails under every lock, and
    // every call fails under an exclusive or pending lock.
    const bool works = store_test::othersMayRead(lock) && operation != Operation::Insert
                       && operation != Operation::Update;
    openStore();
    anna_ = store_.insert(namedRow(QStringLiteral("Anna"))).value_or(0);
    ASSERT_NE(anna_, 0);
    // For Open the store starts closed, so the call made under the lock is the open itself.
    if (operation == Operation::Open)
        store_.close();
    // The file and the folder before the lock, to show that a refused call changes neither.
    const QByteArray before = fileBytes(dbPath());
    const QStringList entries = folderEntries();

    OtherProgramLock other(dbPath(), lock);
    QElapsedTimer clock;
    clock.start();
    const bool done = perform(operation);
    const qint64 waited = clock.elapsed();
    // The screen that asked waits a fraction of a second, not the five seconds it once did;
    // the bound leaves room for a loaded machine.
    EXPECT_LT(waited, 2000) << "ms";
    if (works) {
        EXPECT_TRUE(done) << store_.error().toStdString();
        EXPECT_EQ(store_.failure(), FileFailure::None);
    } else {
        EXPECT_FALSE(done);
        EXPECT_EQ(store_.failure(), FileFailure::InUse);
        // What goes to the log: SQLite's own reason, and nothing that calls the file foreign.
        EXPECT_TRUE(store_.error().contains(QStringLiteral("database is locked"))) << store_.error().toStdString();
        EXPECT_TRUE(store_.error().contains(dbPath())) << store_.error().toStdString();
        EXPECT_FALSE(store_.error().contains(QStringLiteral("not a player database"))) << store_.error().toStdString();
        // A refused open leaves the store closed; a refused list, read or write keeps it open for
        // the next call.
        EXPECT_EQ(store_.isOpen(), operation != Operation::Open);
    }
    other.release();
    if (!works) {
        // Once the other connection has rolled back, the file must be exactly as before, so the
        // refused call wrote nothing.
        EXPECT_EQ(fileBytes(dbPath()), before);
        EXPECT_EQ(folderEntries(), entries);
    }

    // The other program is done: the same call does its work.
    EXPECT_TRUE(perform(operation)) << store_.error().toStdString();
    EXPECT_EQ(store_.failure(), FileFailure::None);
    if (operation == Operation::Update) {
        EXPECT_EQ(store_.read(anna_)->value(u"duree"), QStringLiteral("7"));
    }
    if (operation == Operation::Insert) {
        EXPECT_EQ(store_.rows().size(), 2);
    }
}

// Fifteen tests, three locks by five calls, with names such as Pending_Update.
INSTANTIATE_TEST_SUITE_P(
    LocksAndCalls, HeldFileTest,
    ::testing::Combine(::testing::Values(Lock::Exclusive, Lock::Reserved, Lock::Pending),
                       ::testing::Values(Operation::Open, Operation::List, Operation::Read, Operation::Insert,
                                         Operation::Update)),
    [](const ::testing::TestParamInfo<HeldFileTest::ParamType>& info) {
        return std::string(store_test::lockName(std::get<0>(info.param))) + "_"
               + operationName(std::get<1>(info.param));
    });

TEST_F(PlayerStoreTest, AnotherProgramsShortWriteIsWaitedFor)
{
    // Another copy of the program holds the file for its own save, a few milliseconds; a save
    // here at that moment waits for it and succeeds. The other program lets go from within the
    // wait (its first step), however slow the computer is.
    openStore();
    const auto anna = store_.insert(namedRow(QStringLiteral("Anna")));
    ASSERT_TRUE(anna);
    for (const Lock lock : {Lock::Exclusive, Lock::Reserved, Lock::Pending}) {
        SCOPED_TRACE(store_test::lockName(lock));
        OtherProgramLock other(dbPath(), lock);
        bool letGo = false;
        // A zero timer fires only when the event loop runs, and the test runs none itself, so
        // letGo becomes true only if insert serves events while it waits; the release then lets
        // the insert go through.
        QTimer::singleShot(0, [&] {
            letGo = true;
            other.release();
        });
        EXPECT_TRUE(store_.insert(namedRow(QStringLiteral("Bob")))) << store_.error().toStdString();
        // A successful insert with letGo still false means the save never waited for the lock.
        EXPECT_TRUE(letGo) << "the save did not wait";
    }
    // Anna plus one Bob for each of the three locks gives four rows.
    EXPECT_EQ(store_.rows().size(), 4);
}

TEST_F(PlayerStoreTest, TwoProgramsWritingAtOnceKeepEveryRow)
{
    openStore();
    // Opened once and closed again, so the file and its table exist before either thread opens it.
    store_.close();
    constexpr int kRowsEach = 40;
    // Each thread plays a program of its own: its own PlayerStore, and 40 inserts, each followed
    // by an update of pp and a list. Failures go to the thread's own list, which is read only
    // after the join.
    const auto writer = [this](const QString& prefix, QStringList* failures) {
        PlayerStore store;
        if (!store.open(dbPath())) {
            failures->append(store.error());
            return;
        }
        for (int i = 0; i < kRowsEach; ++i) {
            const auto added = store.insert(namedRow(prefix + QString::number(i)));
            if (!added) {
                failures->append(store.error());
                continue;
            }
            PlayerRow row = namedRow(prefix + QString::number(i));
            row.setValue(u"pp", QString::number(i));
            if (!store.update(*added, row))
                failures->append(store.error());
            store.rows();
        }
    };
    QStringList failuresA, failuresB;
    std::thread a(writer, QStringLiteral("a"), &failuresA);
    std::thread b(writer, QStringLiteral("b"), &failuresB);
    a.join();
    b.join();
    EXPECT_TRUE(failuresA.isEmpty()) << failuresA.join(u'\n').toStdString();
    EXPECT_TRUE(failuresB.isEmpty()) << failuresB.join(u'\n').toStdString();

    openStore();
    const QList<PlayerListEntry> rows = store_.rows();
    // Every row from both threads is there; none was lost to the other thread's writes.
    ASSERT_EQ(rows.size(), 2 * kRowsEach);
    QSet<QString> names;
    for (const PlayerListEntry& entry : rows) {
        names.insert(entry.name);
        const std::optional<PlayerRow> row = store_.read(entry.bookmark);
        ASSERT_TRUE(row);
        // The names run a0 to a39 and b0 to b39, so the name without its first letter is the pp
        // the update wrote; b17, for example, must hold 17.
        EXPECT_EQ(row->value(u"pp"), entry.name.mid(1));
    }
    // 80 different names, so no row was written twice.
    EXPECT_EQ(names.size(), 2 * kRowsEach);
}

TEST_F(PlayerStoreTest, TwoProgramsCreatingTheFileAtOnceShareIt)
{
    // Six threads, each with its own PlayerStore, open a path where no file exists yet, all at
    // once; all six must open, insert and end up sharing one file.
    constexpr int kStores = 6;
    std::vector<std::optional<PlayerBookmark>> added(kStores);
    std::vector<QString> errors(kStores);
    std::vector<std::thread> threads;
    for (int i = 0; i < kStores; ++i) {
        threads.emplace_back([&, i] {
            PlayerStore store;
            if (!store.open(dbPath())) {
                errors[i] = store.error();
                return;
            }
            added[i] = store.insert(namedRow(QString::number(i)));
            errors[i] = store.error();
        });
    }
    for (std::thread& t : threads)
        t.join();
    for (int i = 0; i < kStores; ++i)
        EXPECT_TRUE(added[i]) << errors[i].toStdString();
    openStore();
    EXPECT_EQ(store_.rows().size(), kStores);
    // Only one file at the end: no journal left behind and no second file.
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("JOUEURS.MDB")});
}

// The windows go on while a call waits for a program that keeps writing the file: the timers
// (and so repaints and the desktop's pings, which run in the same loop) are served all along,
// the pointer says the program is busy, and the call then does its work.
TEST_F(PlayerStoreTest, AWaitForTheFileKeepsTheProgramGoing)
{
    openStore();
    ASSERT_TRUE(store_.insert(namedRow(QStringLiteral("Anna"))));
    QElapsedTimer clock;
    QList<qint64> ticks;
    std::optional<Qt::CursorShape> pointerDuringWait;
    QTimer timer;
    timer.setInterval(20);
    // Every 20 ms the timer notes the time since the insert began; after 400 ms, well inside the
    // wait, it records the pointer once.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ticks << clock.elapsed();
        if (clock.elapsed() > 400 && !pointerDuringWait && QGuiApplication::overrideCursor())
            pointerDuringWait = QGuiApplication::overrideCursor()->shape();
    });
    timer.start();
    std::optional<PlayerBookmark> bob;
    {
        // Writes for 800 ms, every 50 ms, then lets go at once; the constructor returns only once
        // the lock is held.
        store_test::OtherProgramWriting other(dbPath(), std::chrono::milliseconds(800), std::chrono::milliseconds(0));
        ASSERT_TRUE(other.held()) << other.error();
        clock.start();
        // The insert waits on the held file; the end of the block joins the other thread, which
        // lets go after its 800 ms.
        bob = store_.insert(namedRow(QStringLiteral("Bob")));
    }
    const qint64 waited = clock.elapsed();
    timer.stop();
    ASSERT_TRUE(bob) << store_.error().toStdString();
    // 700 ms rather than 800 leaves room for timing: the insert must have waited through most of
    // the other program's writing.
    EXPECT_GE(waited, 700) << "ms: the call did not wait for the other program";
    ASSERT_GE(ticks.size(), 5) << "the timers stood still for the " << waited << " ms of the wait";
    // Ticks come only from the wait, the one place where events are served, so the first gap runs
    // from the start of the insert.
    qint64 longestGap = ticks.front();
    for (qsizetype i = 1; i < ticks.size(); ++i)
        longestGap = std::max(longestGap, ticks[i] - ticks[i - 1]);
    // Each gap must be under 200 ms, ten timer intervals, so events were served all through the
    // wait and not only at its end.
    EXPECT_LT(longestGap, 200) << "ms without an event served during the wait";
    EXPECT_EQ(pointerDuringWait, Qt::WaitCursor);
    // The override pointer must be taken down when the call ends.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the wait pointer stayed";
    EXPECT_EQ(store_.rows().size(), 2);
}

// What the events served during a wait may do to the store that waits: its connection is in the
// middle of a statement, so nothing may run a statement on it or close it then.
TEST_F(PlayerStoreTest, ACallOnTheStoreDuringItsWaitIsRefusedAndTheWaitingCallDoesItsWork)
{
    // during runs inside the wait and returns whether the store refused it as it should; after
    // checks the store once the waiting insert is over.
    struct Case {
        const char* name;
        std::function<bool(PlayerStore&)> during;  // whether it was refused as it should be
        std::function<void(PlayerStore&)> after;
    };
    const PlayerRow carl = namedRow(QStringLiteral("Carl"));
    const Case cases[] = {
        {"another save",
         [&](PlayerStore& s) { return !s.insert(carl) && s.failure() == FileFailure::InUse; },
         [](PlayerStore& s) { EXPECT_TRUE(s.isOpen()); }},
        {"a read",
         [](PlayerStore& s) { return s.rows().isEmpty() && s.failure() == FileFailure::InUse; },
         [](PlayerStore& s) { EXPECT_TRUE(s.isOpen()); }},
        {"the store opened again",
         [this](PlayerStore& s) { return !s.open(dbPath()) && s.failure() == FileFailure::InUse; },
         [](PlayerStore& s) { EXPECT_TRUE(s.isOpen()); }},
        // Closed as the program ends: once the waiting call is over.
        {"the store closed",
         [](PlayerStore& s) {
             // A close during the wait must not close the connection under the running insert, so
             // isOpen is still true at that moment; after then checks that the store was closed
             // once the insert ended.
             s.close();
             return s.isOpen();
         },
         [](PlayerStore& s) { EXPECT_FALSE(s.isOpen()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new file holding Anna alone.
        QFile::remove(dbPath());
        openStore();
        ASSERT_TRUE(store_.insert(namedRow(QStringLiteral("Anna"))));
        std::optional<bool> refused;
        std::optional<PlayerBookmark> bob;
        {
            // Held until the call during the wait was made (at most 4 s, within the store's
            // longest wait: the insert then goes through and the test says nothing ran).
            store_test::OtherProgramWriting other(dbPath(), std::chrono::seconds(4), std::chrono::milliseconds(0));
            ASSERT_TRUE(other.held()) << other.error();
            // The timer in DuringTheWait acts only once the insert shows the wait pointer, then
            // has other let go, so the insert goes through right after the action.
            store_test::DuringTheWait during(other, [&] { refused = c.during(store_); });
            bob = store_.insert(namedRow(QStringLiteral("Bob")));
        }
        // Nothing ran means the insert never showed the wait pointer during the other program's
        // four seconds.
        ASSERT_TRUE(refused.has_value()) << "nothing ran during the wait";
        EXPECT_TRUE(*refused);
        EXPECT_TRUE(bob) << store_.error().toStdString();
        // The waiting call's outcome is its own.
        EXPECT_EQ(store_.failure(), FileFailure::None);
        // The refused call's error must not be left behind as the insert's error.
        EXPECT_EQ(store_.error(), QString());
        c.after(store_);

        // A separate store reads the file: Anna and Bob and nothing else, so no refused call wrote
        // a row such as Carl.
        PlayerStore file;
        ASSERT_TRUE(file.open(dbPath()));
        QStringList names;
        for (const PlayerListEntry& e : file.rows())
            names << e.name;
        EXPECT_EQ(names, (QStringList{QStringLiteral("Anna"), QStringLiteral("Bob")}));
        // Closed so that the next case can remove the file and start again.
        store_.close();
    }
}
