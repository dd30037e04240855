/*
 * Tests how a notice is picked from the metadata, where each do-not-disturb period ends, and the
 * notice check. The check reads the stored metadata, picks a notice for the UI language, compares
 * it with the stored memo and shows the dialog, whose close button writes the memo under piNotif.
 * The fixture sets the clock to a Wednesday afternoon, stores notice 7 and collects errors that
 * escape the check through the uncaught sink.
 */
#include "core/base/uncaught.h"
#include "core/preferences/pref_keys.h"
#include "online/notices/notice_catalog.h"
#include "online/notices/notice_check.h"
#include "online/notices/notice_dialog.h"
#include "online/notices/notice_memo.h"
#include "online/notices/tests/notice_test_world.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>

namespace qv {
namespace {

TEST(NoticeCatalogTest, PicksTheFirstSentNoticeOfTheLanguageOrItsPrefix)
{
    // Only sent entries count. For zh_CN, entry 2 (zh_TW) does not match, so the prefix zh gives
    // 3. For en nothing matches, since entry 1 is not sent and entry 5 lists only en_US.
    const QString metadata = QStringLiteral(R"({"notif":[
        {"id":1,"title":"off","text":"t1","send":false,"locale":["zh","en"]},
        {"id":2,"title":"tw","text":"t2","send":true,"locale":["zh_TW"]},
        {"id":3,"title":"zh","text":"t3","send":true,"locale":["zh"]},
        {"id":4,"title":"zh again","text":"t4","send":true,"locale":["zh"]},
        {"id":5,"send":true,"locale":["en_US"]}]})");
    struct Case {
        const char* language;
        qint64 id;
    };
    const Case cases[] = {{"zh", 3}, {"zh_TW", 2}, {"zh_CN", 3}, {"en_US", 5}, {"en", 0}, {"fr", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(NoticeCatalog(metadata, QString::fromUtf8(c.language)).pick(QStringLiteral("notif")).id, c.id);
    }
    // ServerNotice holds the id, the text and the title, in that order.
    EXPECT_EQ(NoticeCatalog(metadata, QStringLiteral("zh")).pick(QStringLiteral("notif")),
              (ServerNotice{3, QStringLiteral("t3"), QStringLiteral("zh")}));
    EXPECT_EQ(NoticeCatalog(metadata, QStringLiteral("en_US")).pick(QStringLiteral("notif")),
              (ServerNotice{5, QString(), QString()}))
        << "absent title and text read as empty";
    // A notif member that is not an array, and no metadata at all, both give the empty notice with
    // id 0.
    EXPECT_EQ(NoticeCatalog(QStringLiteral(R"({"notif":{}})"), QStringLiteral("en")).pick(QStringLiteral("notif")),
              ServerNotice{});
    EXPECT_EQ(NoticeCatalog(std::nullopt, QStringLiteral("en")).pick(QStringLiteral("notif")), ServerNotice{});
}

TEST(NoticeCatalogTest, MalformedEntriesEndThePick)
{
    // A whole id this large is still read exactly.
    EXPECT_EQ(NoticeCatalog(QStringLiteral(R"({"notif":[{"id":9007199254740992,"send":true,"locale":["en"]}]})"),
                            QStringLiteral("en"))
                  .pick(QStringLiteral("notif"))
                  .id,
              9007199254740992);
    // Each list throws NoticeFormatError: an entry that is not an object, a send that is missing
    // or not a bool, a locale that is not a list, or an id that is fractional, a string, or a
    // whole number too large.
    for (const char* list :
         {R"([1])", R"([{"id":1,"locale":["en"]}])", R"([{"id":1,"send":"yes","locale":["en"]}])",
          R"([{"id":1,"send":true,"locale":"en"}])", R"([{"id":1.5,"send":true,"locale":["en"]}])",
          R"([{"id":"1","send":true,"locale":["en"]}])",
          // Whole numbers too large to name one notice (1e300 has no qint64 value at all).
          R"([{"id":1e300,"send":true,"locale":["en"]}])", R"([{"id":-1e19,"send":true,"locale":["en"]}])",
          R"([{"id":18014398509481984,"send":true,"locale":["en"]}])"}) {
        SCOPED_TRACE(list);
        const NoticeCatalog catalog(QStringLiteral(R"({"notif":%1})").arg(QString::fromUtf8(list)),
                                    QStringLiteral("en"));
        EXPECT_THROW(catalog.pick(QStringLiteral("notif")), NoticeFormatError);
    }
}

TEST(NoticePeriodTest, EndsOfThePeriods)
{
    struct Case {
        QDateTime now;
        const char* period;
        QDateTime end;
    };
    // An unknown period such as someday ends like today, at the next midnight; the month and the
    // year roll over where needed.
    const Case cases[] = {
        // A Wednesday: the coming Sunday at the same time.
        {QDateTime(QDate(2026, 1, 7), QTime(15, 0)), "thisweek", QDateTime(QDate(2026, 1, 11), QTime(15, 0))},
        // A Sunday: the period ends now.
        {QDateTime(QDate(2026, 1, 11), QTime(9, 30)), "thisweek", QDateTime(QDate(2026, 1, 11), QTime(9, 30))},
        {QDateTime(QDate(2026, 12, 31), QTime(23, 59)), "thismonth", QDateTime(QDate(2027, 1, 1), QTime(0, 0))},
        {QDateTime(QDate(2026, 2, 10), QTime(8, 0)), "thismonth", QDateTime(QDate(2026, 3, 1), QTime(0, 0))},
        {QDateTime(QDate(2026, 1, 31), QTime(12, 0)), "today", QDateTime(QDate(2026, 2, 1), QTime(0, 0))},
        {QDateTime(QDate(2026, 12, 31), QTime(12, 0)), "someday", QDateTime(QDate(2027, 1, 1), QTime(0, 0))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.period);
        EXPECT_EQ(noticePeriodEnd(c.now, QString::fromUtf8(c.period)), c.end);
    }
}

class NoticeCheckTest : public testing::NoticeTestWorld {
protected:
    void SetUp() override
    {
        NoticeTestWorld::SetUp();
        // On a Wednesday, thisweek ends four days later, on the Sunday at 15:00.
        clock.setNow(QDateTime(QDate(2026, 1, 7), QTime(15, 0)));  // a Wednesday
        storeNotice(7);
        previousSink = setUncaughtSink([this](const QString& where, std::exception_ptr error) {
            uncaught << where + QStringLiteral(": ") + describeException(error);
        });
    }
    void TearDown() override
    {
        setUncaughtSink(previousSink);
        NoticeTestWorld::TearDown();
    }

    void storeNotice(int id)
    {
        context().stores.metadata.write(
            QStringLiteral(
                R"({"notif":[{"id":%1,"title":"Maintenance","text":"The server *rests* on Sunday.","send":true,"locale":["en"]}]})")
                .arg(id));
    }
    // Runs the check on the current page for route and drains events; the pointer is null when no
    // dialog was shown.
    QPointer<NoticeDialog> check(const QString& route = QStringLiteral("home"))
    {
        QPointer<NoticeDialog> dialog = checkLastNotice(*root->app().router().currentPage(), context(), route);
        testing::drainEvents();
        return dialog;
    }
    // period is the combo index into kNoticePeriods: 0 today, 1 thisweek, 2 thismonth.
    void closeWith(NoticeDialog* dialog, bool dnd, int period)
    {
        dialog->findChild<QCheckBox*>()->setChecked(dnd);
        dialog->findChild<QComboBox*>()->setCurrentIndex(period);
        dialog->findChild<QPushButton*>(QStringLiteral("noticeClose"))->click();
        testing::drainEvents();
    }
    // The raw memo text; an empty optional means no memo was ever written.
    std::optional<QString> memoText() { return prefs.readText(prefkeys::piNotif); }

    UncaughtSink previousSink;
    QStringList uncaught;
};

TEST_F(NoticeCheckTest, DoNotDisturbHoldsUntilThePeriodEnds)
{
    QPointer<NoticeDialog> dialog = check();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->fields().title, QStringLiteral("Maintenance"));
    // Index 1 is thisweek, so the memo ends on Sunday at 15:00; the id is stored as text, and
    // title and text come from the notice.
    closeWith(dialog, true, 1);
    EXPECT_EQ(memoText(), QStringLiteral(R"({"id":"7","isDnd":true,"dndItemTitle":"Maintenance",)"
                                         R"("dndItemText":"The server *rests* on Sunday.",)"
                                         R"("dndExpried":"2026-01-11T15:00:00.000"})"));
    EXPECT_FALSE(check()) << "within the week";
    clock.setNow(QDateTime(QDate(2026, 1, 11), QTime(15, 0)));
    // The notice stays silent through the end instant itself, and shows again one second later.
    EXPECT_FALSE(check()) << "the end itself is not past";
    clock.setNow(QDateTime(QDate(2026, 1, 11), QTime(15, 0, 1)));
    dialog = check();
    EXPECT_TRUE(dialog);
}

TEST_F(NoticeCheckTest, ClosingWithTheBoxOffShowsTheNoticeAgain)
{
    closeWith(check(), false, 0);
    // A close with the box off still writes a memo, with isDnd false, and that memo silences
    // nothing.
    EXPECT_TRUE(memoText()->contains(QStringLiteral(R"("isDnd":false)")));
    EXPECT_TRUE(check());
}

TEST_F(NoticeCheckTest, ATapOutsideStoresNothing)
{
    QPointer<NoticeDialog> dialog = check();
    // finish(true) closes the dialog as a tap outside does, which writes no memo.
    dialog->finish(true);
    testing::drainEvents();
    EXPECT_FALSE(memoText());
}

TEST_F(NoticeCheckTest, AMemoWithoutEndSilencesTheNoticeUntilItsIdChanges)
{
    // With an empty end, notice 7 stays silent however late the clock runs; only a new id shows
    // again.
    prefs.writeText(prefkeys::piNotif,
                    QStringLiteral(R"({"id":"7","isDnd":true,"dndItemTitle":"","dndItemText":"","dndExpried":""})"));
    clock.setNow(QDateTime(QDate(2030, 1, 1), QTime(0, 0)));
    EXPECT_FALSE(check());
    storeNotice(8);
    EXPECT_TRUE(check());
}

TEST_F(NoticeCheckTest, NoNoticeOnAccountPagesOrWithoutARouteName)
{
    // Routes under /account and an empty route show no notice, while another route such as
    // /register does.
    EXPECT_FALSE(check(QStringLiteral("/account/profile")));
    EXPECT_FALSE(check(QString()));
    EXPECT_TRUE(check(QStringLiteral("/register")));
}

TEST_F(NoticeCheckTest, BadStoredDataEndsTheCheckWithAnUncaughtError)
{
    // An end that is not a date gives one error reported as coming from checkLastNotice, and no
    // dialog.
    prefs.writeText(
        prefkeys::piNotif,
        QStringLiteral(R"({"id":"7","isDnd":true,"dndItemTitle":"","dndItemText":"","dndExpried":"soon"})"));
    EXPECT_FALSE(check());
    ASSERT_EQ(uncaught.size(), 1);
    EXPECT_TRUE(uncaught.front().startsWith(QStringLiteral("checkLastNotice: ")));

    // A memo that is not a memo at all counts as none: the notice shows, and closing it mends it.
    prefs.writeText(prefkeys::piNotif, QStringLiteral("not json"));
    // Because the unreadable memo reads as empty, the notice shows; closing it writes a valid memo
    // over the old text.
    QPointer<NoticeDialog> dialog = check();
    ASSERT_TRUE(dialog);
    closeWith(dialog, true, 0);
    EXPECT_TRUE(memoText()->startsWith(QStringLiteral(R"({"id":"7","isDnd":true)")));

    // An entry without send makes the pick throw, which is the second error caught.
    context().stores.metadata.write(QStringLiteral(R"({"notif":[{"id":9,"locale":["en"]}]})"));
    EXPECT_FALSE(check());
    EXPECT_EQ(uncaught.size(), 2);
}

TEST_F(NoticeCheckTest, TheUiLanguageChoosesTheNotice)
{
    context().stores.metadata.write(QStringLiteral(
        R"({"notif":[{"id":3,"title":"en","send":true,"locale":["en"]},{"id":4,"title":"中文","send":true,"locale":["zh"]}]})"));
    // With a Chinese UI locale the zh entry, id 4, is chosen although the en entry comes first.
    root->app().setLocale(QLocale(QLocale::Chinese, QLocale::China));
    QPointer<NoticeDialog> dialog = check();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->fields().id, QStringLiteral("4"));
}

}  // namespace
}  // namespace qv
