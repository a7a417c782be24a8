// The interface language: the language file, the flag, the captions of the player screens.
#include "players_fixture.h"

#include <QFileInfo>

using platform::form;
using platform::loaded;
using players::Form_joueurs;
using players::Form_nouveau_joueur;

namespace {

using LanguageTest = players_test::PlayersTest;

// The language file in the program folder. The cases below show that "1", "2" and "3" pick French,
// English and Spanish, and that any other content falls back to French.
const char* const kFile = "langue.tvo";

// The expected captions of three controls in one language: the player screen's next button, and
// the new-player dialog's confirm button and name label.
struct Captions {
    const char* suivant;
    const char* valider;
    const char* nom;
};
const Captions kFrench{"Suivant", "Valider", "Indique ton nom"};
const Captions kEnglish{"Next", "Confirm", "Write your name"};
const Captions kSpanish{"Siguiente", "Confirmar", "Escriba su nombre"};

// Checks one language everywhere it shows: the language label, the flag, the captions of both
// player screens and the language the program reports.
void expectLanguage(Form_joueurs& f, const char* code, const Captions& captions)
{
    EXPECT_EQ(f.Label_langue.caption(), code);
    // Any code other than "anglais" or "espagnol" expects the French flag.
    platform::Image* flag = QString(code) == "anglais"    ? &f.Image_anglais
                            : QString(code) == "espagnol" ? &f.Image_espagnol
                                                          : &f.Image_francais;
    EXPECT_FALSE(f.Image_langue.picture().isNull());
    // Equal cache keys mean the shown flag is that language's own picture, not merely some
    // picture.
    EXPECT_EQ(f.Image_langue.picture().cacheKey(), flag->picture().cacheKey());
    EXPECT_EQ(f.Label_jouer.caption(), captions.suivant);
    EXPECT_EQ(form<Form_nouveau_joueur>().Command_save.caption(), captions.valider);
    EXPECT_EQ(form<Form_nouveau_joueur>().Label_nom.caption(), captions.nom);
    EXPECT_EQ(media::langue_en_vigueur(), code);
}

TEST_F(LanguageTest, TheFileChoosesTheLanguageAtLoadAndIsRewrittenAtUnload)
{
    struct Case {
        std::optional<QByteArray> file;  // nothing: no file
        const char* language;
        const Captions* captions;
        QByteArray afterUnload;
    };
    // Anything but 1 to 3 starts in French and is rewritten at unload as "1\r\n". For example,
    // "0", "4", "abc", an empty file and no file all end as "1\r\n". " 2" still reads as English,
    // so a leading blank is tolerated.
    const Case cases[] = {
        {QByteArray("1\r\n"), "francais", &kFrench, "1\r\n"},
        {QByteArray("2\r\n"), "anglais", &kEnglish, "2\r\n"},
        {QByteArray("3\r\n"), "espagnol", &kSpanish, "3\r\n"},
        {QByteArray("0\r\n"), "francais", &kFrench, "1\r\n"},
        {QByteArray("4\r\n"), "francais", &kFrench, "1\r\n"},
        {QByteArray(" 2"), "anglais", &kEnglish, "2\r\n"},
        {QByteArray("abc"), "francais", &kFrench, "1\r\n"},
        {QByteArray(""), "francais", &kFrench, "1\r\n"},
        {std::nullopt, "francais", &kFrench, "1\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file->toStdString() : "missing");
        // A new run for each case, so the file is read again when the player screen loads.
        restart();
        QFile::remove(path(kFile));
        if (c.file)
            players_test::writeBytes(path(kFile), *c.file);
        Form_joueurs& f = playerScreen();
        expectLanguage(f, c.language, *c.captions);
        platform::unload(f);
        EXPECT_EQ(players_test::fileBytes(path(kFile)), c.afterUnload);
    }
}

// Each click moves to the next language: French, English, Spanish, then French again. The fourth
// click lands on English, so the file holds "2\r\n" only once the screen unloads.
TEST_F(LanguageTest, ThreeFlagClicksComeBackAndTheFileChangesOnlyAtUnload)
{
    players_test::writeBytes(path(kFile), "1\r\n");
    Form_joueurs& f = playerScreen();
    const struct {
        const char* language;
        const Captions* captions;
    } turns[] = {{"anglais", &kEnglish}, {"espagnol", &kSpanish}, {"francais", &kFrench}};
    for (const auto& turn : turns) {
        f.Image_langue.userClick();
        expectLanguage(f, turn.language, *turn.captions);
        EXPECT_EQ(players_test::fileBytes(path(kFile)), "1\r\n");
    }
    f.Image_langue.userClick();
    EXPECT_EQ(players_test::fileBytes(path(kFile)), "1\r\n");
    platform::unload(f);
    EXPECT_EQ(players_test::fileBytes(path(kFile)), "2\r\n");
}

// Opening the new-player dialog unloads the player screen, which writes English to the file.
// Cancelling loads the screen again, and it reads English back.
TEST_F(LanguageTest, TheLanguageGoesThroughTheFileWhileThePlayerScreenIsAway)
{
    playerScreen().Image_langue.userClick();
    loaded<Form_joueurs>()->Command_nouveau.userClick();
    ASSERT_EQ(loaded<Form_joueurs>(), nullptr);
    EXPECT_EQ(media::langue_en_vigueur(), "anglais") << "read from the file";
    form<Form_nouveau_joueur>().Label_cancel.userClick();
    expectLanguage(*loaded<Form_joueurs>(), "anglais", kEnglish);
}

// The language is the program's state, not a replaceable service: a reset of the services keeps it.
TEST_F(LanguageTest, AResetOfTheServicesKeepsTheLanguage)
{
    playerScreen().Image_langue.userClick();
    platform::restoreDefaultServices();
    EXPECT_EQ(media::langue_en_vigueur(), "anglais");
}

// A folder named langue.tvo can be neither read nor written. The program starts in French, shows
// no message, and the folder survives the click and the unload.
TEST_F(LanguageTest, AFileThatCannotBeReadOrWrittenStartsInFrenchAndIsLeftAlone)
{
    ASSERT_TRUE(QDir(path("")).mkdir(kFile));
    Form_joueurs& f = playerScreen();
    expectLanguage(f, "francais", kFrench);
    f.Image_langue.userClick();
    platform::unload(f);
    EXPECT_TRUE(QFileInfo(path(kFile)).isDir());
    EXPECT_TRUE(screens.messages.isEmpty());
}

// Spanish is set and no player is chosen, so the refusal notice comes in Spanish.
TEST_F(LanguageTest, MessagesComeInTheCurrentLanguage)
{
    players_test::writeBytes(path(kFile), "3\r\n");
    Form_joueurs& f = playerScreen();
    f.Label_jouer.userClick();
    EXPECT_EQ(notices, QStringList{"Ud debe escoger un nombre"});
}

} // namespace
