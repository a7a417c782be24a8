// The interface-text store in the three languages.
#include <gtest/gtest.h>

#include "media/form_traduction.h"
#include "platform/forms.h"
#include "support/test_support.h"

using media::Form_traduction;
using platform::form;

namespace {

// Lets each test choose the language the store reads, through source_, which returns language_.
class TextStoreTest : public ::testing::Test {
protected:
    void language(const QString& code) { language_ = code; }
    // Starts as "francais"; language() changes what the store sees at its next switch.
    QString language_ = QStringLiteral("francais");
    // The store reads language_ for as long as the test runs.
    testing_support::Replacement<std::function<QString()>> source_{media::source_de_langue(),
                                                                   [this] { return language_; }};
    testing_support::ScreenTest screens;
};

TEST_F(TextStoreTest, EachLanguageFillsItsTexts)
{
    // Each case gives a language, a pointer to a label member of Form_traduction and the caption
    // expected after switching to that language.
    struct Case {
        const char* language;
        platform::Label Form_traduction::*label;
        QString text;
    };
    const Case cases[] = {
        {"francais", &Form_traduction::passe_incorret, "Mot de passe incorrect"},
        {"anglais", &Form_traduction::passe_incorret, "Wrong password"},
        {"anglais", &Form_traduction::score, "SCORE"},
        {"espagnol", &Form_traduction::score, "TANTEO"},
        {"espagnol", &Form_traduction::mot_de_passe, "Contraseña"},
        {"francais", &Form_traduction::utilisation_midi, "Utilisation d'un  instrument MIDI"},
        {"anglais", &Form_traduction::Label_aide_suivant,
         "You obtain more than 200 points.  Click on Next to do the upper level or click on "
         "Play/Replay to restart this level.  "},
        {"anglais", &Form_traduction::temps_restant, "TIME LEFT"},
        {"espagnol", &Form_traduction::temps_restant, "TIEMPO RESTANTE"},
        {"francais", &Form_traduction::temps_restant, "TEMPS RESTANT"},
        {"espagnol", &Form_traduction::Label_version, "Versión 2.00"},
        {"francais", &Form_traduction::a_propos, "A propos de Tastevolo"},
    };
    for (const Case& c : cases) {
        language(c.language);
        // Setting Command_langue to true is what makes the form apply the language currently
        // returned by the source.
        form<Form_traduction>().Command_langue.setValue(true);
        EXPECT_EQ((form<Form_traduction>().*c.label).caption(), c.text) << c.language;
    }
}

TEST_F(TextStoreTest, EveryLabelGetsATextInEveryLanguage)
{
    for (const char* l : {"francais", "anglais", "espagnol"}) {
        language(l);
        form<Form_traduction>().Command_langue.click();
        const auto labels = form<Form_traduction>().etiquettes();
        // Each language must give all 65 labels a caption that is not empty.
        EXPECT_EQ(labels.size(), 65u);
        for (auto* label : labels)
            EXPECT_FALSE(label->caption().isEmpty()) << l << ' ' << label->name().toStdString();
    }
    language("anglais");
    form<Form_traduction>().Command_langue.click();
    EXPECT_TRUE(form<Form_traduction>().Label_directx.caption().contains("piano.sgt"));
}

TEST_F(TextStoreTest, AnUnknownLanguageChangesNothing)
{
    language("anglais");
    form<Form_traduction>().Command_langue.click();
    // Codes are matched exactly, so a capitalised "Francais", an empty string and "english" are
    // not recognised and the English caption "Exit" stays.
    for (const char* other : {"Francais", "", "english"}) {
        language(other);
        form<Form_traduction>().Command_langue.click();
        EXPECT_EQ(form<Form_traduction>().quitter.caption(), "Exit") << other;
    }
}

TEST_F(TextStoreTest, TheStoreFillsItselfWhenItIsCreated)
{
    language("espagnol");
    // unload discards the form so that form<> creates it anew, and the new form takes the Spanish
    // texts without any click.
    platform::unload<Form_traduction>();
    EXPECT_EQ(form<Form_traduction>().bienvenue.caption(), "Bienvenido");
}

} // namespace
