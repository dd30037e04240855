/*
 * Tests the box store and the start-up opening of boxes against a fresh temporary directory in
 * each test. Values must read back with their JSON types and insertion order, and keys holding SQL
 * must stay text. Box names are checked, and a collection's boxes share one file. A box file that
 * cannot be opened is kept aside and a new one takes its place, while a locked file is only waited
 * for and then used as it is.
 */
#include "core/boxes/box_store.h"
#include "core/boxes/damaged_box_file.h"
#include "core/boxes/open_boxes.h"
#include "testing/tree_builder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace qv {
namespace {

class BoxStoreTest : public ::testing::Test {
protected:
    qz::testing::TreeBuilder tree;
    // Members initialise in declaration order, so `tree` makes the temporary directory before
    // `dir` reads its path and `store` is built on it.
    QString dir = QString::fromStdString(tree.root().string());
    BoxStore store{dir};
};

TEST_F(BoxStoreTest, ABoxReopenedReadsBackItsValuesWithTheirTypes)
{
    const QJsonObject object{{"z", 1}, {"a", QJsonArray{true, "x"}}};
    {
        // This handle goes out of scope before the second open, so the values below are read
        // through a new open of the file.
        auto box = store.openBox(QStringLiteral("hashtable"));
        ASSERT_TRUE(box->putAll({
            {QStringLiteral("text"), QStringLiteral("zh_CN")},
            {QStringLiteral("empty"), QString()},
            {QStringLiteral("integer"), qint64(9007199254740993LL)},
            {QStringLiteral("real"), 2.5},
            {QStringLiteral("flag"), false},
            {QStringLiteral("nothing"), QJsonValue::Null},
            {QStringLiteral("list"), QJsonArray{1, "two"}},
            {QStringLiteral("object"), object},
        }));
    }
    auto box = store.openBox(QStringLiteral("hashtable"));
    EXPECT_EQ(box->get(QStringLiteral("text")), QJsonValue(QStringLiteral("zh_CN")));
    EXPECT_EQ(box->get(QStringLiteral("empty")), QJsonValue(QString()));
    // 9007199254740993 is 2^53 + 1, which a double cannot hold exactly; the value reports itself
    // as a number, yet toInteger must give back every digit.
    ASSERT_TRUE(box->get(QStringLiteral("integer"))->isDouble());
    EXPECT_EQ(box->get(QStringLiteral("integer"))->toInteger(), 9007199254740993LL);
    EXPECT_EQ(box->get(QStringLiteral("real")), QJsonValue(2.5));
    EXPECT_EQ(box->get(QStringLiteral("flag")), QJsonValue(false));
    EXPECT_EQ(box->get(QStringLiteral("nothing")), QJsonValue(QJsonValue::Null));
    EXPECT_EQ(box->get(QStringLiteral("list")), QJsonValue(QJsonArray{1, "two"}));
    EXPECT_EQ(box->get(QStringLiteral("object")), QJsonValue(object));
    // A missing key gives no value at all, unlike "nothing", which holds a JSON null.
    EXPECT_EQ(box->get(QStringLiteral("missing")), std::nullopt);
    // Keys come back in the order they were written, not sorted: "text" before "empty".
    EXPECT_EQ(box->keys(), (QStringList{"text", "empty", "integer", "real", "flag", "nothing", "list", "object"}));
}

TEST_F(BoxStoreTest, KeysAndValuesHoldingSqlAreStoredAsText)
{
    // Quotes, comment markers and whole statements in a key and a value; if any ran as SQL, the
    // table or the "plain" entry would be gone.
    const QString key = QStringLiteral("k'); DROP TABLE entries; --\"");
    const QString value = QStringLiteral("' OR '1'='1\"; DELETE FROM entries WHERE '' = '");
    {
        auto box = store.openBox(QStringLiteral("hashtable"));
        ASSERT_TRUE(box->put(QStringLiteral("plain"), 1));
        ASSERT_TRUE(box->put(key, value));
        // The value is used as a key and the key as a value, so both columns get the hostile text.
        ASSERT_TRUE(box->put(value, key));
    }
    auto box = store.openBox(QStringLiteral("hashtable"));
    EXPECT_EQ(box->get(key), QJsonValue(value));
    EXPECT_EQ(box->get(value), QJsonValue(key));
    EXPECT_EQ(box->get(QStringLiteral("plain")), QJsonValue(1));
    EXPECT_EQ(box->keys(), (QStringList{"plain", key, value}));
}

TEST_F(BoxStoreTest, WritingAKeyAgainReplacesItsValueInPlace)
{
    auto box = store.openBox(QStringLiteral("hashtable"));
    ASSERT_TRUE(box->put(QStringLiteral("a"), 1));
    ASSERT_TRUE(box->put(QStringLiteral("b"), 2));
    // Rewriting "a" keeps its place: the keys stay {"a", "b"}, not {"b", "a"}.
    ASSERT_TRUE(box->put(QStringLiteral("a"), QStringLiteral("one")));
    EXPECT_EQ(box->get(QStringLiteral("a")), QJsonValue(QStringLiteral("one")));
    EXPECT_EQ(box->keys(), (QStringList{"a", "b"}));
    ASSERT_TRUE(box->remove(QStringLiteral("a")));
    EXPECT_FALSE(box->contains(QStringLiteral("a")));
    ASSERT_TRUE(box->clear());
    EXPECT_TRUE(box->keys().isEmpty());
}

TEST_F(BoxStoreTest, NamesThatAreNotPlainWordsAreRefused)
{
    // A parent step, a separator, a space, an empty name, a dot and a semicolon; opening and
    // deleting must both refuse each of them.
    for (const char* name : {"../hashtable", "a/b", "a b", "", "box.sqlite", "x;y"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(store.openBox(QString::fromUtf8(name)), BoxError);
        EXPECT_THROW(store.deleteBoxFromDisk(QString::fromUtf8(name)), BoxError);
    }
}

TEST_F(BoxStoreTest, AFileThatIsNotABoxFileFailsToOpen)
{
    tree.file("hashtable.sqlite", std::string(4096, 'x'));
    // BoxStore itself only throws; keeping the file aside is done by openBoxes, tested below.
    EXPECT_THROW(store.openBox(QStringLiteral("hashtable")), BoxError);
}

TEST_F(BoxStoreTest, ACollectionsBoxesShareItsFileButNotTheirKeys)
{
    auto collection = openCrontabBoxCollection(store);
    EXPECT_EQ(collection->badKeys().name(), QStringLiteral("crontab_bad_keys"));
    ASSERT_TRUE(collection->box(QStringLiteral("vals"))->put(QStringLiteral("k"), QStringLiteral("vals")));
    ASSERT_TRUE(collection->box(QStringLiteral("http"))->put(QStringLiteral("k"), QStringLiteral("http")));
    EXPECT_EQ(collection->box(QStringLiteral("vals"))->get(QStringLiteral("k")), QJsonValue(QStringLiteral("vals")));
    // box() gives the same pointer on each call for a name, and a name outside the collection's
    // list throws.
    EXPECT_EQ(collection->box(QStringLiteral("vals")), collection->box(QStringLiteral("vals")));
    EXPECT_THROW(collection->box(QStringLiteral("other")), BoxError);
    EXPECT_TRUE(QFileInfo::exists(store.filePath(QStringLiteral("crontab"))));
    // The collection's boxes live in the "crontab" file; "vals" gets no file of its own.
    EXPECT_FALSE(QFileInfo::exists(store.filePath(QStringLiteral("vals"))));
}

TEST_F(BoxStoreTest, OpeningTheBoxesCleansTheCrontabOnlyWhenAsked)
{
    struct Case {
        const char* env;
        bool kept;
    };
    constexpr Case kCases[] = {
        {"", true},
        {"HIVE_CLEAN_CRONTAB=false", true},
        {"HIVE_CLEAN_CRONTAB=TRUE", false},
        {"HIVE_CLEAN_CRONTAB=1", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.env);
        // The key is written again before each case, so a case does not depend on whether the
        // previous one deleted the file.
        openCrontabBoxCollection(store)->badKeys().put(QStringLiteral("job"), QStringLiteral("bad"));
        auto boxes = openBoxes(EnvValues::parse(QString::fromUtf8(c.env)), dir);
        // "TRUE" and "1" both clean, so the flag is read without regard to case; an empty
        // environment and "false" keep the key.
        EXPECT_EQ(boxes->crontab()->badKeys().contains(QStringLiteral("job")), c.kept);
    }
    // "yes" is not read as a bool, so openBoxes throws instead of choosing a value.
    EXPECT_THROW(openBoxes(EnvValues::parse(QStringLiteral("HIVE_CLEAN_CRONTAB=yes")), dir), EnvValueError);
}

TEST_F(BoxStoreTest, TheHashtableOpensOnItsFirstRequest)
{
    auto boxes = openBoxes(EnvValues(), dir);
    // Opening the boxes makes only the crontab file; the hashtable file appears on the first call.
    EXPECT_FALSE(QFileInfo::exists(store.filePath(QStringLiteral("hashtable"))));
    const std::shared_ptr<Box> first = boxes->hashtable();
    EXPECT_TRUE(QFileInfo::exists(store.filePath(QStringLiteral("hashtable"))));
    EXPECT_EQ(boxes->hashtable(), first);
    EXPECT_EQ(first->name(), QStringLiteral("hashtable"));
}

TEST_F(BoxStoreTest, ABoxFileThatCannotBeOpenedIsKeptBesideANewOne)
{
    struct Case {
        const char* what;
        const char* name;
        bool directory;  // a directory in the file's place: a file that cannot be read as one
    };
    constexpr Case kCases[] = {
        {"crontab, not a database", "crontab", false},
        {"crontab, unreadable", "crontab", true},
        {"hashtable, not a database", "hashtable", false},
        {"hashtable, unreadable", "hashtable", true},
    };
    const std::string bytes(4096, '\x5a');
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own directory, so a file kept aside by one case is not counted in the
        // next.
        qz::testing::TreeBuilder damaged;
        const std::string file = std::string(c.name) + ".sqlite";
        if (c.directory)
            damaged.file(file + "/inside", bytes);
        else
            damaged.file(file, bytes);
        const QString mdbfile = QString::fromStdString(damaged.root().string());
        QStringList warnings;
        auto boxes = openBoxes(EnvValues(), mdbfile, [&](const QString& message) { warnings << message; });
        // The replacement box must take writes, whichever of the two boxes was damaged.
        std::shared_ptr<Box> box = QLatin1String(c.name) == QLatin1String("crontab")
                                       ? boxes->crontab()->box(QStringLiteral("vals"))
                                       : boxes->hashtable();
        ASSERT_TRUE(box->put(QStringLiteral("k"), 1));
        EXPECT_EQ(box->get(QStringLiteral("k")), QJsonValue(1));

        // AllEntries, not Files, because in the directory case what is kept aside is a directory.
        const QStringList kept = QDir(mdbfile).entryList({QString::fromStdString(file) + QStringLiteral(".damaged-*")},
                                                         QDir::AllEntries, QDir::Name);
        ASSERT_EQ(kept.size(), 1) << kept.join(", ").toStdString();
        const QString keptPath = QDir(mdbfile).filePath(kept[0]);
        // What is kept aside holds the damaged bytes unchanged; in the directory case that is the
        // file inside it.
        EXPECT_EQ(damaged.read(kept[0].toStdString() + (c.directory ? "/inside" : "")), bytes);
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_TRUE(warnings[0].contains(keptPath)) << warnings[0].toStdString();
        // The path as the store forms it, so that separators match the ones in the warning.
        const QString path = BoxStore(mdbfile).filePath(QString::fromLatin1(c.name));
        EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("Cannot open the box file ") + path))
            << warnings[0].toStdString();
    }
}

TEST_F(BoxStoreTest, ABoxFileLockedByAnotherWriterIsLeftInPlaceAndUsedOnceTheLockGoes)
{
    {
        QSqlDatabase locker = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("locker"));
        locker.setDatabaseName(store.filePath(QStringLiteral("crontab")));
        ASSERT_TRUE(locker.open());
        QSqlQuery query(locker);
        // The table creates the file; BEGIN EXCLUSIVE with an uncommitted insert keeps the lock
        // held while the boxes open.
        for (const char* statement : {"CREATE TABLE other (x)", "BEGIN EXCLUSIVE", "INSERT INTO other VALUES (1)"})
            ASSERT_TRUE(query.exec(QString::fromLatin1(statement))) << statement;

        QStringList warnings;
        // A 50 ms wait keeps the test short instead of waiting the default kBoxLockWait.
        auto boxes = openBoxes(
            EnvValues(), dir, [&](const QString& message) { warnings << message; }, std::chrono::milliseconds(50));
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("The box file ") + store.filePath(QStringLiteral("crontab")) +
                                           QStringLiteral(" is locked by another process (waited 50 ms)")))
            << warnings[0].toStdString();
        EXPECT_TRUE(warnings[0].endsWith(QStringLiteral("; it is left in place and used as it is.")));
        // Nothing is kept aside for a lock: no "*.damaged-*" file appears.
        EXPECT_TRUE(QDir(dir).entryList({QStringLiteral("*.damaged-*")}, QDir::Files).isEmpty());
        // While the lock is held a write fails and says so; once it is let go, writes go through
        // to the file the other process wrote.
        EXPECT_FALSE(boxes->crontab()->badKeys().put(QStringLiteral("k"), 1));
        // The locker creates the entries table with the layout the boxes write into, within its
        // own transaction, before it lets the lock go.
        ASSERT_TRUE(
            query.exec(QStringLiteral("CREATE TABLE entries (box TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT "
                                      "NULL, PRIMARY KEY (box, key))")));
        ASSERT_TRUE(locker.commit());
        EXPECT_TRUE(boxes->crontab()->badKeys().put(QStringLiteral("k"), 1));
        EXPECT_EQ(boxes->crontab()->badKeys().get(QStringLiteral("k")), QJsonValue(1));
        // The locker's own row is still there, so the store used the same file and did not replace
        // it.
        ASSERT_TRUE(query.exec(QStringLiteral("SELECT x FROM other")) && query.next());
        EXPECT_EQ(query.value(0).toInt(), 1);
        // The statement is finished before the connection closes, so none is left active.
        query.finish();
        locker.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("locker"));
}

TEST_F(BoxStoreTest, ABoxFileWithDamagedPagesIsKeptBesideANewOne)
{
    const QString path = store.filePath(QStringLiteral("hashtable"));
    {
        const std::shared_ptr<Box> box = store.openBox(QStringLiteral("hashtable"));
        // 200 values of 200 characters make roughly 40,000 bytes, more than the four 4096-byte
        // pages the check below asks for.
        for (int key = 0; key < 200; ++key)
            ASSERT_TRUE(box->put(QString::number(key), QString(200, QLatin1Char('v'))));
    }
    // A page of the table, overwritten: the file still opens and reads its schema.
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_GT(file.size(), 4 * 4096);
        // Offset 8192 is the third page; the first pages stay untouched, so only the integrity
        // check finds the damage.
        ASSERT_TRUE(file.seek(2 * 4096));
        ASSERT_EQ(file.write(QByteArray(4096, '\x5a')), 4096);
    }
    QStringList warnings;
    auto boxes = openBoxes(EnvValues(), dir, [&](const QString& message) { warnings << message; });
    ASSERT_TRUE(boxes->hashtable()->put(QStringLiteral("k"), 1));
    // The new box is empty: key "0" from the damaged file is not in it.
    EXPECT_FALSE(boxes->hashtable()->contains(QStringLiteral("0")));
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("Cannot open the box file ") + path +
                                       QStringLiteral(": it fails its integrity check: ")))
        << warnings[0].toStdString();
    EXPECT_EQ(QDir(dir).entryList({QStringLiteral("hashtable.sqlite.damaged-*")}, QDir::Files).size(), 1);
}

TEST_F(BoxStoreTest, AKeptBoxFileTakesItsCompanionsAlongAndNeverAnotherKeptOnesName)
{
    // A box file with a WAL and a journal companion; there is no "-shm" file, so none is moved.
    tree.file("crontab.sqlite", "first").file("crontab.sqlite-wal", "wal").file("crontab.sqlite-journal", "journal");
    const QString path = store.filePath(QStringLiteral("crontab"));
    const QString first = keepDamagedBoxFile(path);
    EXPECT_TRUE(first.startsWith(path + QStringLiteral(".damaged-"))) << first.toStdString();
    tree.file("crontab.sqlite", "second");
    // A second keep soon after the first may get the same time in its name, so it must still
    // choose a different one.
    const QString second = keepDamagedBoxFile(path);
    EXPECT_NE(second, first);

    const std::string firstName = QFileInfo(first).fileName().toStdString();
    EXPECT_EQ(tree.read(firstName), "first");
    EXPECT_EQ(tree.read(firstName + "-wal"), "wal");
    EXPECT_EQ(tree.read(firstName + "-journal"), "journal");
    EXPECT_EQ(tree.read(QFileInfo(second).fileName().toStdString()), "second");
    // Four files: the first kept file, its two companions and the second kept file. Nothing is
    // left under the original name.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files).size(), 4);
}

}  // namespace
}  // namespace qv
