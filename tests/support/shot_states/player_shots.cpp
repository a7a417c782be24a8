/*
 * Sets up player screens for screenshots in a temporary folder of their own, made current, whose
 * player database holds two players. Each prepare function first enters that folder, so files
 * opened by relative name land there, then loads, fills and returns one form.
 */
#include "support/shot_states/player_shots.h"

#include "media/form_traduction.h"
#include "platform/forms.h"
#include "platform/store/password.h"
#include "players/form_bulles.h"
#include "players/form_joueurs.h"
#include "players/form_nouveau_joueur.h"
#include "players/form_options.h"
#include "players/form_password.h"
#include "players/player_database.h"

#include <QDir>
#include <QTemporaryDir>

#include <utility>

namespace shots {

using platform::form;
using namespace players;

namespace {

// The shots' folder, made once, with two players in its database.
void enterShotFolder()
{
    // Static, so the folder lasts as long as the program; each call makes it current again.
    static QTemporaryDir folder;
    static bool ready = false;
    QDir::setCurrent(folder.path());
    if (ready)
        return;
    // Marked before the store is opened, so the players are inserted at most once, and a missing
    // store is not tried again.
    ready = true;
    if (platform::PlayerStore* store = base_joueurs()) {
        // Lucas gets the hash of an empty password.
        for (const auto& [name, password] : {std::pair{"Zoé", "piano"}, std::pair{"Lucas", ""}}) {
            platform::PlayerRow row = platform::newPlayerRow();
            row.setValue(u"Nom", QString::fromUtf8(name));
            row.setValue(u"password", platform::hashPassword(QString::fromUtf8(password)));
            store->insert(row);
        }
    }
}

} // namespace

platform::Form& prepareJoueursScreenshot()
{
    enterShotFolder();
    Form_joueurs& f = form<Form_joueurs>();
    f.Show();
    // The first entry of the list is picked.
    f.DBCombo1.pick(0);
    f.Text_password_test.setText(QStringLiteral("piano"));
    return f;
}

platform::Form& prepareNouveauJoueurScreenshot()
{
    enterShotFolder();
    form<Form_joueurs>().Show();
    // The new-player dialog is opened through the player screen's button, as a user would open it.
    form<Form_joueurs>().Command_nouveau.click();
    Form_nouveau_joueur& f = form<Form_nouveau_joueur>();
    f.Text_nom.setText(QStringLiteral("Emma"));
    f.Option1.setValue(true);
    f.Text_password.setText(QStringLiteral("violon"));
    return f;
}

platform::Form& prepareOptionsScreenshot()
{
    enterShotFolder();
    Form_options& f = form<Form_options>();
    f.Show();
    return f;
}

platform::Form& prepareBullesScreenshot()
{
    enterShotFolder();
    Form_bulles& f = form<Form_bulles>();
    // A fixed single border marks a chosen style: ronde and noire.
    f.Image_ronde.setBorderStyle(platform::kBorderFixedSingle);
    f.Image_noire.setBorderStyle(platform::kBorderFixedSingle);
    f.Show();
    return f;
}

platform::Form& preparePasswordScreenshot()
{
    enterShotFolder();
    Form_password& f = form<Form_password>();
    // The message shown is the wrong-password text of the translation form, so it follows the
    // language.
    f.Label_password.setCaption(form<media::Form_traduction>().passe_incorret.caption());
    f.Show();
    return f;
}

} // namespace shots
