// The level pictures the six screens ask for: exactly the catalogue's, and every one loads.
#include "level_choice_fixture.h"

#include "media/res_picture.h"
#include "platform/resources.h"
#include "support/shot_states/dialog_shots.h"

#include <QSet>

using level_choice::Game;
using level_choice::LevelChoiceScreen;
using level_choice_tests::codeOf;

namespace {

// The three language captions the tests cycle through; their order matches pp2Prefixes in the
// third test, which pairs both arrays by the same index l.
const char* const kLanguages[] = {"francais", "anglais", "espagnol"};

// The catalogue's level pictures: B01-B14, FR/US/ES01-14, VIDE01-14, PN01-14, NN1-4, VIDEN1-4.
QSet<QString> catalogueNames()
{
    // Builds 92 names: six two-digit series of 14 (84) and two one-digit series of 4 (8). For
    // example, "B" with level 3 gives "B03", while "NN" with level 3 gives "NN3".
    QSet<QString> names;
    for (const char* series : {"B", "FR", "US", "ES", "VIDE", "PN"})
        for (int level = 1; level <= 14; ++level)
            names << QStringLiteral("%1%2").arg(QLatin1String(series)).arg(level, 2, 10, QLatin1Char('0'));
    for (const char* series : {"NN", "VIDEN"})
        for (int level = 1; level <= 4; ++level)
            names << QStringLiteral("%1%2").arg(QLatin1String(series)).arg(level);
    return names;
}

// Keeps only entries whose type is "NIVEAUX"; the set is empty when the build embeds no level
// pictures, which is the case the second test skips on.
QSet<QString> embeddedLevelPictures()
{
    QSet<QString> names;
    for (const auto& [type, name] : platform::ResourceModule::embedded()->entries())
        if (type == QLatin1String("NIVEAUX"))
            names << name;
    return names;
}

class LevelPictures : public level_choice_tests::LevelChoiceTest {
protected:
    // Stores each game code's full level count, 14 for pp, pp2, pp3 and pn and 4 for nn and nn2,
    // the same counts catalogueNames loops over.
    void SetUp() override { choosePlayer(QStringLiteral("Zoé"), {{QStringLiteral("pp"), QStringLiteral("14")},
                                                                 {QStringLiteral("pp2"), QStringLiteral("14")},
                                                                 {QStringLiteral("pp3"), QStringLiteral("14")},
                                                                 {QStringLiteral("pn"), QStringLiteral("14")},
                                                                 {QStringLiteral("nn"), QStringLiteral("4")},
                                                                 {QStringLiteral("nn2"), QStringLiteral("4")}}); }
    void setLanguage(const char* language)
    {
        // The tests switch language only by writing this caption on the players form; every name
        // lookup and screen below runs after it.
        platform::form<players::Form_joueurs>().Label_langue.setCaption(QString::fromLatin1(language));
    }
};

TEST_F(LevelPictures, TheScreensAskForExactlyTheCataloguesNames)
{
    // Names from all three languages go into one set, so a name every language asks for, such as
    // B01, counts once, while each language's pp2 names must all appear.
    QSet<QString> asked;
    for (const char* language : kLanguages) {
        setLanguage(language);
        for (Game game : level_choice::kGames) {
            const level_choice::GameLevels& levels = level_choice::niveaux_du_jeu(game);
            for (int level = 1; level <= levels.levelCount; ++level) {
                const QString name = level_choice::nom_image_niveau(levels, level);
                // Names must arrive in lower case; they are upper-cased only to compare them with
                // the catalogue's spelling.
                EXPECT_EQ(name, name.toLower()) << "names are passed in lower case";
                asked << name.toUpper();
            }
        }
    }
    // Set equality fails both on a name the catalogue lacks and on a catalogue name no screen asks
    // for.
    EXPECT_EQ(asked, catalogueNames());
}

TEST_F(LevelPictures, EveryCatalogueNameLoadsThroughThePictureLoader)
{
    if (embeddedLevelPictures().isEmpty())
        GTEST_SKIP() << "no level pictures embedded in this build";
    // The embedded entries are checked against the catalogue too, so a build that embeds any level
    // pictures must embed exactly these 92.
    EXPECT_EQ(embeddedLevelPictures(), catalogueNames());
    for (const QString& name : catalogueNames()) {
        // A new loader for each name, pointed at the program file, so no load depends on an
        // earlier one.
        media::ResPicture loader;
        loader.setFileName(platform::programFile());
        // The loader gets the lower-case form, the same case the screens pass.
        EXPECT_FALSE(loader.LoadResPicture("niveaux", name.toLower()).isNull()) << name.toStdString();
    }
}

// Every entry of every screen, clicked, shows the picture of its level; SCORE the last one's.
TEST_F(LevelPictures, EveryEntryOfEveryScreenShowsItsLevelsPicture)
{
    // A null prefix marks pp2, whose prefix is taken from pp2Prefixes by language index; digits is
    // the zero-padded width of the level number.
    struct Series {
        Game game;
        const char* prefix;  // pp2: by language
        int digits;
    };
    const Series series[] = {{Game::pp, "b", 2},  {Game::pp2, nullptr, 2}, {Game::pp3, "vide", 2},
                             {Game::pn, "pn", 2}, {Game::nn, "nn", 1},     {Game::nn2, "viden", 1}};
    const char* pp2Prefixes[] = {"fr", "us", "es"};
    for (int l = 0; l < 3; ++l) {
        setLanguage(kLanguages[l]);
        for (const Series& s : series) {
            // Series with a fixed prefix run only for the first language; only pp2 repeats for all
            // three.
            if (!s.prefix && l > 0)
                continue;
            LevelChoiceScreen& screen = level_choice::ecran_choix_niveau(s.game);
            const QString prefix = QLatin1String(s.prefix ? s.prefix : pp2Prefixes[l]);
            // Builds the expected name and compares cache keys: pn at level 7 asks for "pn07", nn
            // at level 3 for "nn3", and pp2 in espagnol at level 12 for "es12".
            auto expected = [&](int level) {
                return media::loadResourcePicture(
                           "niveaux", prefix + QStringLiteral("%1").arg(level, s.digits, 10, QLatin1Char('0')))
                    .cacheKey();
            };
            // Clicking from the last level down leaves level 1 shown, so the SCORE click must
            // actually switch the picture to the last level's; an upward loop would leave that
            // picture in place and let the SCORE check pass untested.
            for (int level = screen.nombre_de_niveaux(); level >= 1; --level) {
                screen.case_niveau(level).userClick();
                EXPECT_EQ(screen.Image_niveau.picture().cacheKey(), expected(level))
                    << codeOf(s.game) << " level " << level;
            }
            screen.case_score().userClick();
            EXPECT_EQ(screen.Image_niveau.picture().cacheKey(), expected(screen.nombre_de_niveaux()))
                << codeOf(s.game) << " SCORE";
            // Unloads the screen before the next series or language.
            platform::unload(screen);
        }
    }
    // No message was raised across all languages and screens.
    EXPECT_TRUE(screens_.messages.isEmpty()) << screens_.messages.join('\n').toStdString();
}

TEST_F(LevelPictures, TheScreenshotStateShowsLevelThreeOfFourUnlocked)
{
    // game runs from 1 to 6 and is matched with kGames[game - 1] for the expected code.
    for (int game = 1; game <= 6; ++game) {
        // A dynamic_cast to a reference throws std::bad_cast, which fails the test, if the
        // prepared screen is not a LevelChoiceScreen.
        auto& screen = dynamic_cast<LevelChoiceScreen&>(shots::prepareLevelChoiceScreenshot(game));
        EXPECT_TRUE(screen.isVisible());
        EXPECT_EQ(screen.jeu().code, codeOf(level_choice::kGames[game - 1]));
        EXPECT_EQ(screen.niveau_choisi(), 3);
        EXPECT_TRUE(screen.case_niveau(4).enabled());
    }
}

} // namespace
