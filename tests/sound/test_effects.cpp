// The sound-effect dialog and player: which effects a wrong answer can play, the test pictures,
// stopping, the close label, a sound output that cannot open, and the eight recordings through
// the real mixer on SDL's dummy driver.
#include "sound_fixture.h"

#include "media/form_bruitage.h"
#include "platform/audio/sdl_effect_player.h"
#include "platform/resources.h"
#include "platform/store/player_store.h"
#include "platform/vb.h"
#include "players/form_nouveau_joueur.h"

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <set>

using media::Form_bruitage;
using media::kEffectNames;

namespace {

// Looks up effect index by its name from kEffectNames among the embedded DMSEG resources; an empty
// array when none is found, which SetUp refuses for all eight.
QByteArray effectBytes(int index)
{
    platform::ResourceModule* module = platform::ResourceModule::embedded();
    const auto where = module->find(QStringLiteral("DMSEG"), QLatin1String(kEffectNames.at(std::size_t(index))));
    return where ? module->bytes(*where) : QByteArray();
}

// The effect a recording is, by its bytes: "ah" ... "rire", "?" for none of them.
QString effectName(const QByteArray& wav)
{
    // Compares the whole bytes against each of the eight recordings in turn; the first equal one
    // names it.
    for (int i = 0; i < 8; ++i) {
        if (wav == effectBytes(i))
            return QLatin1String(kEffectNames.at(std::size_t(i)));
    }
    return QStringLiteral("?");
}

// Effect tests with every player recording its calls and the random draws set by the test.
class Effects : public sound_test::SoundTest {
protected:
    void SetUp() override
    {
        SoundTest::SetUp();
        for (int i = 0; i < 8; ++i)
            ASSERT_FALSE(effectBytes(i).isEmpty()) << kEffectNames.at(std::size_t(i));
        // Every player created from here on records into log.
        log = platform::RecordingEffectPlayer::installFactory();
        // Every draw the dialog makes returns next and adds one to draws, so a test fixes the
        // value and counts the draws.
        platform::services().randomSource = [this] {
            ++draws;
            return next;
        };
    }

    // The dialog, loaded, with what its load did already taken.
    Form_bruitage& dialog()
    {
        Form_bruitage& f = platform::form<Form_bruitage>();
        // Drops the calls made by the load (init and volume), so the test sees only what follows.
        take();
        return f;
    }
    // "10210000": Check1 .. Check8, unchecked (0), checked (1) or grey (2).
    static void setSwitches(Form_bruitage& f, const QString& values)
    {
        // The digit of each character becomes the check value, so values needs at least eight
        // characters.
        for (int k = 1; k <= 8; ++k)
            f.Check(k).setValue(static_cast<platform::CheckValueCode>(values[k - 1].digitValue()));
    }
    // What the player received since the last take, plays named by their effect.
    QStringList take()
    {
        QStringList calls;
        for (const platform::EffectPlayerCall& call : *log)
            calls << (call.kind == platform::EffectPlayerCall::Kind::Play ? QStringLiteral("play ") + effectName(call.wav)
                                                                           : describe(call));
        // Clearing makes each take return only the calls since the one before.
        log->clear();
        return calls;
    }
    static QStringList played(const QString& effect)
    {
        // A successful play is followed by the master volume being set 10 dB down again.
        return {QStringLiteral("play ") + effect, QStringLiteral("setMasterVolumeDb -10")};
    }

    std::shared_ptr<platform::RecordingEffectPlayer::Log> log;
    // Value every draw returns; the cases keep it in [0, 1).
    double next = 0;
    int draws = 0;
};

TEST_F(Effects, LoadOpensThePlayerTenDecibelsDownAndLaysOutTheDialog)
{
    Form_bruitage& f = platform::form<Form_bruitage>();
    // Load opens the player, then sets the master volume to -10 dB.
    EXPECT_EQ(take(), QStringList({QStringLiteral("init"), QStringLiteral("setMasterVolumeDb -10")}));
    EXPECT_TRUE(f.lecteur_pret());
    EXPECT_TRUE(screens.messages.isEmpty());
    EXPECT_EQ(f.Label_fermer_bruitages.caption(), platform::form<media::Form_traduction>().fermer.caption());
    EXPECT_FALSE(f.picture().isNull());
    // Each switch shares its row with its test picture; effects 3 and 4 swap rows.
    const double rows[] = {240, 600, 1320, 960, 1680, 2040, 2400, 2760};
    for (int k = 1; k <= 8; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(f.Check(k).top(), rows[k - 1]);
        EXPECT_EQ(f.Label_son(k).top(), rows[k - 1]);
        EXPECT_EQ(f.Label_son(k).left(), 720);
        EXPECT_EQ(f.Label_son(k).width(), 1335);
        EXPECT_EQ(f.Label_son(k).height(), 300);
    }
}

TEST_F(Effects, AWrongAnswerWithNoSwitchOnIsSilentAndDrawsNothing)
{
    Form_bruitage& f = dialog();
    // Grey (2) counts as off, so none of these patterns enables an effect and no draw is made.
    for (const char* values : {"00000000", "22222222", "02020202"}) {
        setSwitches(f, QLatin1String(values));
        f.Command_faux.click();
        EXPECT_EQ(take(), QStringList()) << values;
    }
    EXPECT_EQ(draws, 0);
    EXPECT_TRUE(screens.messages.isEmpty());
}

// One draw per wrong answer, among the switches that are on (value 1; the grey 2 is off).
TEST_F(Effects, AWrongAnswerPlaysOneOfTheEnabledEffectsInOneDraw)
{
    // Each case maps draw values to the effect expected, the enabled effects sharing [0, 1)
    // equally in switch order: with "01001001", aie, ou and rire take thirds, so 0.33 gives aie,
    // 0.34 ou and 0.67 rire; with "12100000" the grey switch drops out, leaving ah and buzzer
    // split at 0.5.
    const struct {
        const char* switches;
        std::map<double, const char*> byDraw;
    } cases[] = {
        {"00100000", {{0.0, "buzzer"}, {0.5, "buzzer"}, {0.999, "buzzer"}}},
        {"00000001", {{0.0, "rire"}, {0.999, "rire"}}},
        {"01001001", {{0.0, "aie"}, {0.33, "aie"}, {0.34, "ou"}, {0.66, "ou"}, {0.67, "rire"}, {0.999, "rire"}}},
        {"12100000", {{0.0, "ah"}, {0.49, "ah"}, {0.5, "buzzer"}, {0.999, "buzzer"}}},
        {"11111111", {{0.0, "ah"}, {0.125, "aie"}, {0.3, "buzzer"}, {0.4, "cri"}, {0.5, "ou"},
                      {0.7, "pouet"}, {0.8, "prof"}, {0.9, "rire"}}},
    };
    Form_bruitage& f = dialog();
    for (const auto& c : cases) {
        setSwitches(f, QLatin1String(c.switches));
        for (const auto& [draw, effect] : c.byDraw) {
            SCOPED_TRACE(std::string(c.switches) + " draw " + std::to_string(draw));
            next = draw;
            // Reset before each click, so exactly one draw per wrong answer is checked.
            draws = 0;
            f.Command_faux.click();
            EXPECT_EQ(draws, 1);
            EXPECT_EQ(take(), played(QLatin1String(effect)));
        }
    }
    EXPECT_TRUE(screens.messages.isEmpty());
}

TEST_F(Effects, EveryEnabledEffectComesEquallyOften)
{
    Form_bruitage& f = dialog();
    setSwitches(f, QStringLiteral("10010110"));
    std::map<QString, int> counts;
    // Draws at (i + 0.5) / 400, from 0.00125 to 0.99875, fall evenly over [0, 1); with ah, cri,
    // pouet and prof on, each takes a quarter, 100 draws.
    const int n = 400;
    for (int i = 0; i < n; ++i) {
        next = (i + 0.5) / n;
        f.Command_faux.click();
        const QStringList calls = take();
        // A play and the volume setting, never more, for each wrong answer.
        ASSERT_EQ(calls.size(), 2);
        // Drops "play " to keep the effect name.
        ++counts[calls[0].mid(5)];
    }
    EXPECT_EQ(counts, (std::map<QString, int>{{"ah", 100}, {"cri", 100}, {"pouet", 100}, {"prof", 100}}));
}

TEST_F(Effects, TestPicturesPlayTheirEffectWhateverTheSwitches)
{
    Form_bruitage& f = dialog();
    setSwitches(f, QStringLiteral("00000000"));
    f.Show();
    for (int k = 1; k <= 8; ++k) {
        SCOPED_TRACE(k);
        f.Label_son(k).userClick();
        // Clicking picture k puts k - 1 in Label_test_bruitages, the index the test button plays.
        EXPECT_EQ(f.Label_test_bruitages.caption(), platform::str(k - 1));
        EXPECT_EQ(take(), played(QLatin1String(kEffectNames.at(std::size_t(k - 1)))));
    }
    // Test pictures play directly, without a draw.
    EXPECT_EQ(draws, 0);
    // The raised look while the button is down.
    f.Label_son2.userMouseDown();
    EXPECT_EQ(f.Label_son2.appearance(), platform::kAppearance3D);
    f.Label_son2.userMouseUp();
    EXPECT_EQ(f.Label_son2.appearance(), platform::kAppearanceFlat);
}

TEST_F(Effects, AnIndexOutsideTheEffectsReplaysTheEffectLoadedLast)
{
    Form_bruitage& f = dialog();
    // Loads and plays pouet, index 5, which the out-of-range indexes below fall back on.
    f.Label_son6.userClick();
    take();
    for (const char* index : {"8", "-1", "12"}) {
        f.Label_test_bruitages.setCaption(QLatin1String(index));
        f.Command_test.click();
        EXPECT_EQ(take(), played(QStringLiteral("pouet"))) << index;
    }
}

TEST_F(Effects, StopSilencesTheEffectAndNeverComplains)
{
    Form_bruitage& f = dialog();
    // Stop reaches the player even when nothing has played.
    f.Command_stop.click();  // nothing played yet
    EXPECT_EQ(take(), QStringList{QStringLiteral("stop")});
    f.Label_son1.userClick();
    f.Command_stop.click();
    EXPECT_EQ(take(), played(QStringLiteral("ah")) << QStringLiteral("stop"));
    EXPECT_TRUE(screens.messages.isEmpty());
}

TEST_F(Effects, ASoundOutputThatCannotOpenSaysSoAtLoadAndAtEveryEffect)
{
    // Players from this factory fail to start: the load shows the no-sound text once and leaves
    // the player not ready.
    platform::RecordingEffectPlayer::installFactory(QStringLiteral("no sound"));
    Form_bruitage& f = platform::form<Form_bruitage>();
    EXPECT_EQ(screens.messages, QStringList{noSoundText()});
    EXPECT_FALSE(f.lecteur_pret());
    screens.messages.clear();

    setSwitches(f, QStringLiteral("00000000"));
    // With every switch off nothing is played, so nothing is said; stop stays silent too.
    f.Command_faux.click();  // nothing to play: nothing to say
    f.Command_stop.click();
    EXPECT_TRUE(screens.messages.isEmpty());

    setSwitches(f, QStringLiteral("01000000"));
    f.Command_faux.click();
    f.Command_faux.click();
    f.Label_son4.userClick();
    // Two wrong answers with aie on and one test picture: each attempt to play repeats the
    // message.
    EXPECT_EQ(screens.messages, QStringList({noSoundText(), noSoundText(), noSoundText()}));
}

TEST_F(Effects, APlayThatFailsSaysSoAndLeavesTheVolumeAlone)
{
    // Players from this factory start but refuse to play; the returned log is kept to inspect the
    // attempt.
    const auto refusing = platform::RecordingEffectPlayer::installFactory({}, QStringLiteral("refused"));
    Form_bruitage& f = platform::form<Form_bruitage>();
    EXPECT_TRUE(screens.messages.isEmpty());
    refusing->clear();
    f.Label_son3.userClick();
    EXPECT_EQ(screens.messages, QStringList{noSoundText()});
    // The refused play is the only call: no volume setting follows it, unlike played().
    ASSERT_EQ(refusing->size(), 1);
    EXPECT_EQ(refusing->front().kind, platform::EffectPlayerCall::Kind::Play);
}

TEST_F(Effects, UnloadClosesThePlayer)
{
    dialog();
    platform::unload<Form_bruitage>();
    EXPECT_EQ(take(), QStringList{QStringLiteral("close")});
}

TEST_F(Effects, TheCloseLabelHidesTheDialogAndStoresTheSwitches)
{
    // A player row is inserted in the database of the temporary folder and made current through
    // the new-player screen, giving the dialog a row to store its switches in.
    platform::PlayerStore store;
    ASSERT_TRUE(store.open(path(QLatin1String(platform::kPlayerDatabaseFile))));
    const std::optional<platform::PlayerBookmark> lina = store.insert(platform::newPlayerRow());
    ASSERT_TRUE(lina);
    ASSERT_TRUE(platform::form<players::Form_nouveau_joueur>().Data1.aller_a(*lina));

    Form_bruitage& f = dialog();
    setSwitches(f, QStringLiteral("10200011"));
    // While the dialog is shown modally, its close label is clicked, so Show returns.
    platform::services().modal = [](platform::Form& shown) {
        if (auto* d = dynamic_cast<Form_bruitage*>(&shown))
            d->Label_fermer_bruitages.userClick();
    };
    f.Show(platform::kModal);
    EXPECT_FALSE(f.isVisible());
    ASSERT_EQ(platform::loaded<Form_bruitage>(), &f);  // hidden, still loaded with its switches
    EXPECT_EQ(f.Check1.value(), platform::kChecked);
    const std::optional<platform::PlayerRow> row = store.read(*lina);
    ASSERT_TRUE(row);
    QString stored;
    for (int k = 1; k <= 8; ++k)
        stored += row->value(QStringLiteral("sons%1").arg(k));
    // The grey third switch of "10200011" is stored as 0, giving "10000011".
    EXPECT_EQ(stored, QStringLiteral("10000011"));
    EXPECT_TRUE(screens.messages.isEmpty()) << screens.messages.join('|').toStdString();
}

// The eight recordings through the real player: SDL2_mixer on SDL's dummy driver.
TEST_F(Effects, EveryRecordingPlaysThroughTheRealMixer)
{
    // The real SDL2_mixer player, here on SDL's dummy driver.
    platform::services().effectPlayer = [] { return std::make_unique<platform::SdlEffectPlayer>(); };
    Form_bruitage& f = platform::form<Form_bruitage>();
    ASSERT_TRUE(f.lecteur_pret()) << screens.messages.join('|').toStdString();
    for (int k = 1; k <= 8; ++k) {
        SCOPED_TRACE(k);
        f.Label_son(k).userClick();
        EXPECT_EQ(f.segment_bruitage(), effectBytes(k - 1));
        // Mix_Playing(-1) counts the channels playing: one while the effect sounds, none after
        // stop.
        EXPECT_EQ(Mix_Playing(-1), 1);
        f.Command_stop.click();
        EXPECT_EQ(Mix_Playing(-1), 0);
    }
    // With only the fifth switch on, a wrong answer plays index 4 whatever the draw.
    f.Check5.setValue(platform::kChecked);
    f.Command_faux.click();
    EXPECT_EQ(f.segment_bruitage(), effectBytes(4));
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_TRUE(screens.messages.isEmpty()) << screens.messages.join('|').toStdString();
}

} // namespace
