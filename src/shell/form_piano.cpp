/*
 * The main menu screen. The constructor places its pictures and text buttons at fixed positions
 * and wires their clicks. Form_Load fills the captions from the translation form, swaps in English
 * pictures, hides the taskbar at a width of 800 and looks up the browser. Form_Unload undoes this
 * and unloads the session's screens. The player screens are disabled while the menu is loaded and
 * enabled again only by Form_Unload. Documents, the order page and the web site open through
 * platform calls; on failure these log the reason and show a message in the current language.
 */
#include "shell/form_piano.h"

#include "media/form_bruitage.h"
#include "media/form_image.h"
#include "media/form_instrument.h"
#include "media/form_traduction.h"
#include "media/res_picture.h"
#include "platform/document_opener.h"
#include "platform/file_failure.h"
#include "platform/resources.h"
#include "platform/taskbar.h"
#include "platform/vb.h"
#include "players/form_joueurs.h"
#include "players/form_nouveau_joueur.h"
#include "players/dialog_look.h"
#include "players/form_bulles.h"
#include "players/form_options.h"
#include "shell/browser.h"
#include "shell/form_propos.h"
#include "shell/form_resolution.h"
#include "shell/level_choice_links.h"
#include "shell/looks.h"

namespace shell {

using platform::form;

Form_piano::Form_piano() : Form(QStringLiteral("Form_piano"))
{
    setBorderStyle(platform::kBorderNone);
    setCaption(QStringLiteral("Tastevolo"));
    setClientSize(12000, 9000);

    Label_bienvenue.place(480, 600, 6615, 495);
    Label_bienvenue.setFont(QStringLiteral("Arial"), 20.25, true);
    Label_bienvenue.setForeColor(0xFF0000);
    Label_bienvenue.setBackStyle(platform::kBackTransparent);

    struct Pic {
        platform::Image& image;
        double left, top;
    };
    // The four *us pictures sit beyond the 12000 client width, out of view; they hold the English
    // pictures that Form_Load copies in.
    const Pic pictures[] = {
        {Image1, 6720, 450},       {Metronome_stop, 11040, 360}, {Image_pp2, 480, 1920},
        {Image_pp, 4200, 1920},    {Image_pp3, 7920, 1920},      {Image_nn, 480, 4680},
        {Image_nn2, 4200, 4680},   {Image_pn, 7920, 4680},       {Image_pp2us, 12840, 5040},
        {Image_nnus, 13320, 6960}, {Image_nn2us, 13200, 7560},   {Image_pnus, 12600, 7680},
    };
    for (const Pic& p : pictures) {
        p.image.setPicture(platform::designPicture(formName(), p.image.name()));
        p.image.setLeft(p.left);
        p.image.setTop(p.top);
    }
    enveloppe.setPicture(platform::designPicture(QStringLiteral("Form_image"), QStringLiteral("enveloppenoir")));
    enveloppe.setLeft(11040);
    enveloppe.setTop(7920);
    donner_pointeur_main(enveloppe);
    // While the envelope is pressed, it shows Form_image's enveloppe picture, and on release its
    // enveloppenoir picture.
    enveloppe.onMouseDown = [this](platform::MouseButton, platform::ShiftState, double, double) {
        enveloppe.setPicture(form<media::Form_image>().enveloppe.picture());
    };
    enveloppe.onMouseUp = [this](platform::MouseButton, platform::ShiftState, double, double) {
        enveloppe.setPicture(form<media::Form_image>().enveloppenoir.picture());
    };
    enveloppe.onClick = [this] { enveloppe_Click(); };

    struct Button {
        platform::Label& label;
        double left, width;
    };
    const Button buttons[] = {
        {Label_quitter, 120, 1935}, {Label_changer_utilisateur, 2160, 2295},
        {Label_propos, 4560, 2775}, {Label_web, 7440, 2775}, {Label_aide, 10320, 1575},
    };
    for (const Button& b : buttons) {
        // All five text buttons share one row at top 8520 with height 375, differing only in left
        // and width.
        b.label.place(b.left, 8520, b.width, 375);
        faire_bouton_texte(b.label);
    }
    Label_quitter.onClick = [this] { Label_quitter_Click(); };
    // Closing the window from the desktop acts as the quit button.
    onDesktopClose = [this] { Label_quitter_Click(); };
    Label_changer_utilisateur.onClick = [this] { Label_changer_utilisateur_Click(); };
    Label_propos.onClick = [this] { Label_propos_Click(); };
    Label_web.onClick = [this] { Label_web_Click(); };
    Label_aide.onClick = [this] { Label_aide_Click(); };

    for (platform::Image* game : {&Image_pp, &Image_pp2, &Image_pp3, &Image_pn, &Image_nn, &Image_nn2})
        faire_bouton_image(*game);
    // Each game picture passes its own game code to afficher_choix_niveau.
    Image_pp.onClick = [] { afficher_choix_niveau(QStringLiteral("pp")); };
    Image_pp2.onClick = [] { afficher_choix_niveau(QStringLiteral("pp2")); };
    Image_pp3.onClick = [] { afficher_choix_niveau(QStringLiteral("pp3")); };
    Image_pn.onClick = [] { afficher_choix_niveau(QStringLiteral("pn")); };
    Image_nn.onClick = [] { afficher_choix_niveau(QStringLiteral("nn")); };
    Image_nn2.onClick = [] { afficher_choix_niveau(QStringLiteral("nn2")); };
}

namespace {

// The player screen and the new-player dialog take no input while a menu is loaded: the
// session owns the player record until the menu goes.
void ecrans_joueurs_actifs(bool on)
{
    if (auto* joueurs = platform::loaded<players::Form_joueurs>())
        joueurs->setEnabled(on);
    if (auto* fiche = platform::loaded<players::Form_nouveau_joueur>())
        fiche->setEnabled(on);
}

} // namespace

void Form_piano::Form_Load()
{
    // Done first, so no player screen takes input from the moment the menu starts loading.
    ecrans_joueurs_actifs(false);
    players::centrer_sur_fond_bleu(*this);
    form<media::Form_image>();
    auto& texts = form<media::Form_traduction>();
    // The greeting joins the translated welcome word and the name shown in the player combo, with
    // a blank between them.
    Label_bienvenue.setCaption(texts.bienvenue.caption() + QLatin1Char(' ') +
                               form<players::Form_joueurs>().DBCombo1.text());
    Label_quitter.setCaption(texts.quitter.caption());
    Label_changer_utilisateur.setCaption(texts.changer_utilisateur.caption());
    Label_propos.setCaption(texts.a_propos.caption());
    Label_web.setCaption(texts.corvalent_web.caption());
    Label_aide.setCaption(texts.aide.caption());
    // Only "anglais" changes pictures; the French and Spanish menus keep the design pictures.
    if (form<players::Form_joueurs>().Label_langue.caption() == QLatin1String("anglais")) {
        Image_pp2.setPicture(Image_pp2us.picture());
        Image_nn.setPicture(Image_nnus.picture());
        Image_nn2.setPicture(Image_nn2us.picture());
        Image_pn.setPicture(Image_pnus.picture());
    }
    if (lire_resolution().largeur == 800) {
        // The menu covers the whole display, the desktop's panels included.
        platform::hideTaskbar();
        // Recorded so that Form_Unload shows the taskbar again only when this menu hid it.
        taskbarHidden_ = true;
        setWindowState(platform::kWindowMaximised);
    }
    Show();
    // Looked up once per load, after Show; Label_web_Click relies on this value.
    chemin_navigateur = lire_navigateur_defaut();
    // Any exception while loading the instrument form is swallowed, so the menu stays usable even
    // when that form fails.
    try {
        form<media::Form_instrument>();
    } catch (...) {
        // The note player reports its own failures.
    }
}

void Form_piano::Form_Unload()
{
    // Nothing of this session may outlive it and write into the next player's record.
    decharger_choix_niveau_et_jeux();
    if (taskbarHidden_) {
        platform::showTaskbar();
        taskbarHidden_ = false;
    }
    platform::unload<media::Form_instrument>();
    platform::unload<media::Form_bruitage>();
    platform::unload<media::Form_traduction>();
    platform::unload<players::Form_bulles>();
    platform::unload<media::Form_image>();
    platform::unload<players::Form_options>();
    decharger_ecran_score();
    // Re-enabled last, once every session screen is gone.
    ecrans_joueurs_actifs(true);
}

namespace {

// What a document or page that could not be shown does: the player is told with that text of
// the text store, read in the language of that moment, and the reason goes to the log.
std::function<void(const QString&)> signaler_echec_par(platform::Label media::Form_traduction::*text)
{
    // The text is read when the failure happens, not when the handler is built, so the message
    // follows the language of that moment.
    return [text](const QString& reason) {
        platform::logFailure(reason);
        platform::msgBox((form<media::Form_traduction>().*text).caption(), platform::kMsgBoxExclamation);
    };
}

// Opens a document beside the program; when it cannot be shown (the file is missing, or no
// program on the computer shows it) the player is told with that text.
void montrer_document(const QString& file, platform::Label media::Form_traduction::*text)
{
    platform::openDocument(file, signaler_echec_par(text));
}

} // namespace

void Form_piano::Label_aide_Click() { montrer_document(QStringLiteral("aide.chm"), &media::Form_traduction::aide_non_ouverte); }

void Form_piano::enveloppe_Click()
{
    const QString language = form<players::Form_joueurs>().Label_langue.caption();
    QString page;
    // The page is chosen by language; any other language opens nothing.
    if (language == QLatin1String("anglais"))
        page = QStringLiteral("order.htm");
    else if (language == QLatin1String("francais"))
        page = QStringLiteral("bon_de_commande.htm");
    else if (language == QLatin1String("espagnol"))
        page = QStringLiteral("pedido.htm");
    if (!page.isEmpty())
        montrer_document(page, &media::Form_traduction::commande_non_ouverte);
}

void Form_piano::Label_propos_Click()
{
    // Command2 is clicked before the about box is shown modally, so its click handler has run by
    // the time the box appears.
    form<Form_propos>().Command2.click();
    form<Form_propos>().Show(platform::kModal);
}

void Form_piano::decharger_ecrans_de_session()
{
    for (platform::Form* f : platform::loadedForms()) {
        // Besides this menu, only the two player screens are kept.
        if (f != this && f != platform::loaded<players::Form_joueurs>() &&
            f != platform::loaded<players::Form_nouveau_joueur>())
            platform::unload(*f);
    }
}

void Form_piano::Label_changer_utilisateur_Click()
{
    // Unloading the menu runs Form_Unload, which enables the player screens again before the
    // player list is shown with an empty password field.
    platform::unload(*this);
    auto& players = form<players::Form_joueurs>();
    players.Text_password_test.setText(QString());
    players.Show();
}

void Form_piano::Label_quitter_Click()
{
    // The player screens are unloaded before the menu, so Form_Unload finds them gone and enables
    // nothing.
    platform::unload<players::Form_nouveau_joueur>();
    platform::unload<players::Form_joueurs>();
    platform::unload(*this);
    // Quitting ends the program: no other screen outlives the menu.
    decharger_ecrans_de_session();
}

void Form_piano::Label_web_Click()
{
    QString command;
    // With no browser found, the player gets a fixed French message and nothing is started, since
    // command stays empty.
    if (!chemin_navigateur.isEmpty()) {
        command = chemin_navigateur + QLatin1Char(' ') + QLatin1String(kMakerWebSite);
    } else {
        platform::msgBox(QStringLiteral("Le navigateur ne peut pas être trouvé. Veuillez le lancer depuis le menu Démarrer!"),
                         platform::kMsgBoxExclamation, QStringLiteral("Erreur!"));
    }
    // A browser that cannot be started, or that gives up at once, is told like a page that
    // cannot be shown.
    if (!command.isEmpty())
        platform::startProgram(command, signaler_echec_par(&media::Form_traduction::site_non_ouvert));
}

} // namespace shell
