/*
 * Drives PlayerCursor, which keeps one row of a PlayerStore in memory, against a real file that
 * SetUp opens. A cursor stands on a stored row (its bookmark is set) or holds a pending new row
 * after addNew. setValue changes only the row in memory; save writes it, inserting a pending row
 * and updating a stored one, and cancel drops unsaved changes. Two cursors on one store play the
 * player list and the record holder, and the tests check that one bookmark gives both of them the
 * same row.
 */
#include "platform/store/player_cursor.h"
#include "store_fixture.h"

using namespace platform;

namespace {

// The program's two data sources on one store: the player list and the record holder.
class PlayerCursorTest : public store_test::StoreFixture {
protected:
    void SetUp() override
    {
        // Every test starts from a fresh player file in the fixture's temporary folder; the ASSERT
        // ends the test at once when the file cannot be opened.
        ASSERT_TRUE(store_.open(dbPath())) << store_.error().toStdString();
    }

    // Creates a player the way the new-player dialog does.
    PlayerBookmark addPlayer(PlayerCursor& cursor, const QString& name)
    {
        // addNew fills the row with blankPlayerRow; the values set here are what turn it into
        // newPlayerRow, which the tests compare with.
        cursor.addNew();
        cursor.setValue(u"imgnotes", QStringLiteral("6"));
        for (const char* game : {"nn", "nn2", "pn", "pp", "pp2", "pp3"})
            cursor.setValue(QString::fromLatin1(game), QStringLiteral("1"));
        cursor.setValue(u"Nom", name);
        EXPECT_TRUE(cursor.save()) << cursor.error().toStdString();
        // After the save the cursor stands on the row it inserted, so its bookmark names the new
        // player.
        return cursor.bookmark().value_or(-1);
    }

    PlayerStore store_;
};

} // namespace

TEST_F(PlayerCursorTest, OnAnEmptyTableThereIsNoRowAndSavingWritesNothing)
{
    // A cursor on an empty table stands on no row, so save has no row to update and must fail with
    // a reason rather than insert one.
    PlayerCursor holder(store_);
    EXPECT_FALSE(holder.bookmark());
    EXPECT_FALSE(holder.isPending());
    holder.setValue(u"pp", QStringLiteral("2"));
    EXPECT_FALSE(holder.save());
    EXPECT_FALSE(holder.error().isEmpty());
    EXPECT_TRUE(store_.rows().isEmpty());
}

TEST_F(PlayerCursorTest, NewRowHasTheDatabaseDefaultsAndIsWrittenOnlyBySave)
{
    PlayerCursor holder(store_);
    holder.addNew();
    EXPECT_TRUE(holder.isPending());
    EXPECT_FALSE(holder.bookmark());
    // Until save, the new row lives only in the cursor: it holds the database defaults, and the
    // table stays empty.
    EXPECT_EQ(holder.values(), blankPlayerRow());
    EXPECT_TRUE(store_.rows().isEmpty());

    const PlayerBookmark bookmark = addPlayer(holder, QStringLiteral("Léa"));
    PlayerRow expected = newPlayerRow();
    expected.setValue(u"Nom", QStringLiteral("Léa"));
    EXPECT_EQ(*store_.read(bookmark), expected);
}

TEST_F(PlayerCursorTest, SavedNewRowIsInsertedOnce)
{
    PlayerCursor holder(store_);
    const PlayerBookmark bookmark = addPlayer(holder, QStringLiteral("Tom"));
    EXPECT_FALSE(holder.isPending());
    EXPECT_EQ(holder.bookmark(), bookmark);

    holder.setValue(u"pp", QStringLiteral("2"));
    holder.setValue(u"duree", QStringLiteral("16"));
    // Two saves in a row must not insert twice: after the first save the cursor stands on the row,
    // and the second save is an update of it.
    ASSERT_TRUE(holder.save());
    ASSERT_TRUE(holder.save());
    EXPECT_EQ(store_.rows(), (QList<PlayerListEntry>{{bookmark, QStringLiteral("Tom")}}));
    EXPECT_EQ(store_.read(bookmark)->value(u"pp"), QStringLiteral("2"));
    EXPECT_EQ(store_.read(bookmark)->value(u"duree"), QStringLiteral("16"));
}

TEST_F(PlayerCursorTest, DroppedNewRowLeavesNoRowAndReturnsToTheCurrentRow)
{
    PlayerCursor holder(store_);
    const PlayerBookmark tom = addPlayer(holder, QStringLiteral("Tom"));
    holder.addNew();
    holder.setValue(u"Nom", QStringLiteral("Ghost"));
    // cancel on a pending row drops it and puts the cursor back on the row it stood on before
    // addNew, here Tom.
    holder.cancel();
    EXPECT_FALSE(holder.isPending());
    EXPECT_EQ(holder.bookmark(), tom);
    EXPECT_EQ(holder.value(u"Nom"), QStringLiteral("Tom"));
    EXPECT_EQ(store_.rows().size(), 1);

    // On an empty table the dropped row leaves the cursor on no row.
    PlayerStore other;
    ASSERT_TRUE(other.open(folder() + QStringLiteral("/other.db")));
    PlayerCursor empty(other);
    // With no row to go back to, the cancel leaves the cursor on none, and a later save fails as
    // it does on a fresh empty table.
    empty.addNew();
    empty.cancel();
    EXPECT_FALSE(empty.isPending());
    EXPECT_FALSE(empty.bookmark());
    EXPECT_FALSE(empty.save());
    EXPECT_TRUE(other.rows().isEmpty());
}

TEST_F(PlayerCursorTest, CancelDropsUnsavedChanges)
{
    PlayerCursor holder(store_);
    addPlayer(holder, QStringLiteral("Tom"));
    holder.setValue(u"pp", QStringLiteral("9"));
    // cancel on a stored row puts back the stored values, so the unsaved 9 gives way to the 1 that
    // addPlayer saved.
    holder.cancel();
    EXPECT_EQ(holder.value(u"pp"), QStringLiteral("1"));
}

TEST_F(PlayerCursorTest, OneBookmarkIsTheSameRowInBothCursors)
{
    PlayerCursor holder(store_);
    const PlayerBookmark ana = addPlayer(holder, QStringLiteral("Ana"));
    const PlayerBookmark bob = addPlayer(holder, QStringLiteral("Bob"));
    const PlayerBookmark bob2 = addPlayer(holder, QStringLiteral("Bob"));

    // A data source opened now stands on the first row.
    PlayerCursor list(store_);
    EXPECT_EQ(list.bookmark(), ana);

    // Each bookmark, moved to in both cursors, must give the same values, and this includes the
    // two rows both named Bob.
    for (PlayerBookmark bookmark : {bob, bob2, ana}) {
        ASSERT_TRUE(list.moveTo(bookmark));
        ASSERT_TRUE(holder.moveTo(bookmark));
        EXPECT_EQ(list.values(), holder.values());
    }

    // What the record holder stores is what the list reads for the same bookmark, and only there.
    ASSERT_TRUE(holder.moveTo(bob2));
    holder.setValue(u"pp", QStringLiteral("3"));
    holder.setValue(u"sons2", QStringLiteral("0"));
    ASSERT_TRUE(holder.save());
    ASSERT_TRUE(list.moveTo(bob2));
    EXPECT_EQ(list.value(u"pp"), QStringLiteral("3"));
    EXPECT_EQ(list.value(u"sons2"), QStringLiteral("0"));
    // The first Bob keeps the defaults 1 and 1, so the save changed only the row of its own
    // bookmark.
    ASSERT_TRUE(list.moveTo(bob));
    EXPECT_EQ(list.value(u"pp"), QStringLiteral("1"));
    EXPECT_EQ(list.value(u"sons2"), QStringLiteral("1"));
}

TEST_F(PlayerCursorTest, MovingToNoRowChangesNothing)
{
    PlayerCursor holder(store_);
    const PlayerBookmark tom = addPlayer(holder, QStringLiteral("Tom"));
    holder.setValue(u"pp", QStringLiteral("2"));
    // Only Tom's row exists, so tom + 7 is no row; moveTo fails with a reason and leaves both the
    // position and the unsaved pp = 2 as they were.
    EXPECT_FALSE(holder.moveTo(tom + 7));
    EXPECT_FALSE(holder.error().isEmpty());
    EXPECT_EQ(holder.bookmark(), tom);
    EXPECT_EQ(holder.value(u"pp"), QStringLiteral("2"));
}

TEST_F(PlayerCursorTest, SavingARowThatWasRemovedFailsAndWritesNothing)
{
    PlayerCursor holder(store_);
    PlayerCursor list(store_);
    const PlayerBookmark ana = addPlayer(list, QStringLiteral("Ana"));
    const PlayerBookmark bob = addPlayer(list, QStringLiteral("Bob"));
    ASSERT_TRUE(holder.moveTo(bob));
    store_test::execSql(dbPath(), "DELETE FROM tastevolo WHERE Nom = 'Bob'");  // another program

    holder.setValue(u"pp", QStringLiteral("4"));
    // The row under the holder is gone, so the update finds nothing to change; save must report
    // this rather than write the values as a new row, and Ana keeps pp = 1.
    EXPECT_FALSE(holder.save());
    EXPECT_FALSE(holder.error().isEmpty());
    EXPECT_EQ(store_.rows(), (QList<PlayerListEntry>{{ana, QStringLiteral("Ana")}}));
    EXPECT_EQ(store_.read(ana)->value(u"pp"), QStringLiteral("1"));
}
