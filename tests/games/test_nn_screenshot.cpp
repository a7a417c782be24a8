// The scripted mid-round states of the name-to-keyboard screenshots: reached through the
// level-choice screen, the longest Spanish name on show, readable; TV_SHOT_DIR set saves them.
#include "nn_fixture.h"
#include "support/shot_states/nn_shot.h"

#include <QFontMetrics>

namespace nn_test {
namespace {

class NnShot : public NnScreen {
protected:
    void TearDown() override
    {
        // The shots switch the language.
        setLanguage(QStringLiteral("francais"));
        NnScreen::TearDown();
    }
};

TEST_F(NnShot, ScreenshotStatesAreMidRound)
{
    // Four cases: each of the games "nn" and "nn2", with one player and with two.
    for (const auto& [game, two] : {std::pair{"nn", false}, {"nn", true}, {"nn2", false}, {"nn2", true}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(game).arg(two).toStdString());
        // Each case starts from unloaded forms, so nothing from the case before carries into the
        // prepared screen.
        testing_support::unloadAll();
        // Each case chooses a player of its own, named after the game and flag, e.g. "Lucas nn2
        // true".
        choosePlayer(QStringLiteral("Lucas %1 %2").arg(game).arg(two));
        platform::Form& f = shots::prepareNnScreenshot(game, two);
        ASSERT_EQ(&f, platform::loaded<Form_nn>());
        // Game "nn" shows level choice "1", and "nn2" shows "2".
        EXPECT_EQ(nn().Label_choix_jeu.caption(), std::string(game) == "nn" ? "1" : "2");
        EXPECT_EQ(nn().Label_nom2.visible(), two);
        EXPECT_EQ(nn().Label_nom_note.caption(), "sol sostenido");
        EXPECT_TRUE(nn().Label_nom_note.visible());
        EXPECT_TRUE(nn().Timer1.enabled());
        EXPECT_EQ(nn().Label_jouer.caption(), "Juego/Rejuego");
        // The note name must fit its label: its pixel advance in the label's font is compared with
        // the label width, which is converted from twips.
        const QFontMetrics metrics(nn().Label_nom_note.widget()->font());
        EXPECT_LE(metrics.horizontalAdvance(nn().Label_nom_note.caption()),
                  platform::twipsToPixels(nn().Label_nom_note.width()));
        EXPECT_EQ(screens_.messages, QStringList());
        const QByteArray dir = qgetenv("TV_SHOT_DIR");
        if (!dir.isEmpty()) {
            // Pending events are handled before the grab so the image shows the current state.
            testing_support::processEvents();
            // For example, a two-player "nn2" case saves Form_nn_nn2_two_players.png.
            EXPECT_TRUE(f.grab().save(QStringLiteral("%1/Form_nn_%2_%3.png")
                                          .arg(QString::fromLocal8Bit(dir), game, two ? "two_players" : "one_player")));
        }
    }
}

} // namespace
} // namespace nn_test
