/*
 * Builds the note appearance dialog, where the images' borders are the only record of the choice:
 * a bordered image is a chosen style. Clicks set or clear borders under the classic versus fun
 * rule. Closing makes sure some style is chosen, saves it, refreshes the staff screen named in
 * Label_form if that screen is loaded, and hides the dialog.
 */
#include "players/form_bulles.h"

#include "games/staff_keyboard/form_pp.h"
#include "games/staff_keyboard/module_pp.h"
#include "games/staff_name/form_pn.h"
#include "games/staff_name/module_pn.h"
#include "media/form_traduction.h"
#include "platform/resources.h"
#include "players/dialog_look.h"
#include "players/module2.h"
#include "shell/looks.h"

namespace players {

namespace {
// The apparence of the bulle style, bordered on close when no style is chosen.
constexpr int kBulle = 6;
} // namespace

bool style_classique(int apparence)
{
    // Apparences 1, 3, 4 and 5 are classic; 2, 6, 7 and 8 are fun.
    return apparence == 1 || apparence == 3 || apparence == 4 || apparence == 5;
}

// styles_ is ordered by apparence, so styles_[a - 1] is style a: index 1 is smiley, not blanche.
Form_bulles::Form_bulles()
    : Form(QStringLiteral("Form_bulles")),
      styles_{&Image_ronde, &Image_smiley, &Image_blanche, &Image_noire,
              &Image_croche, &Image_bulle, &Image_foot, &Image_basket}
{
    setBorderStyle(platform::kBorderNone);
    setClientSize(4095, 3015);
    Shape1.place(0, 0, 4095, 3015);
    Shape2.place(240, 240, 3495, 975);
    Shape3.place(240, 1320, 3495, 975);

    // The classic styles on the top row, the fun styles on the bottom row.
    const std::array<platform::Image*, 8> places{&Image_ronde, &Image_blanche, &Image_noire,
                                                  &Image_croche, &Image_bulle, &Image_smiley,
                                                  &Image_foot, &Image_basket};
    for (int i = 0; i < 8; ++i) {
        platform::Image& image = *places[i];
        image.setStretch(true);
        // Four columns 840 twips apart, with the first four images on the upper row: i = 5
        // (smiley) goes to x = 360 + 840 = 1200, y = 1440.
        image.place(360 + 840 * (i % 4), i < 4 ? 360 : 1440, 750, 750);
        image.setPicture(platform::designPicture(QStringLiteral("Form_bulles"), image.name()));
    }
    // Handlers are bound by apparence, not by layout position.
    for (int a = 1; a <= 8; ++a)
        image_du_style(a).onClick = [this, a] { Image_Click(a); };

    Label_fermer.place(1320, 2400, 1575, 375);
    shell::faire_bouton_texte(Label_fermer);
    Label_fermer.onClick = [this] { Label_fermer_Click(); };
    // Closing from the desktop goes through the close label, so the choice is still saved and
    // applied.
    onDesktopClose = [this] { Label_fermer_Click(); };

    Label_form.setCaption(QStringLiteral("Label1"));
    // Placed beyond the 4095 twip client width and hidden; it only carries the opener's code.
    Label_form.place(5000, 0, 1000, 255);
    Label_form.setVisible(false);
}

void Form_bulles::Form_Load()
{
    centrer_sur_fond_bleu(*this);
    Label_fermer.setCaption(platform::form<media::Form_traduction>().fermer.caption());
}

void Form_bulles::Image_Click(int apparence)
{
    platform::Image& image = image_du_style(apparence);
    // Clicking a chosen style unchecks it, which can leave no style chosen; closing then restores
    // bulle.
    if (style_choisi(apparence)) {
        image.setBorderStyle(platform::kBorderNone);
        return;
    }
    // A classic click keeps the other classic choices and clears only the fun ones. With ronde and
    // noire chosen, clicking croche leaves three classic styles bordered.
    if (style_classique(apparence)) {
        image.setBorderStyle(platform::kBorderFixedSingle);
        for (int other = 1; other <= 8; ++other) {
            if (!style_classique(other))
                image_du_style(other).setBorderStyle(platform::kBorderNone);
        }
    } else {
        // A fun click clears all seven others, classic ones included, so it stands alone.
        for (int other = 1; other <= 8; ++other) {
            if (other != apparence)
                image_du_style(other).setBorderStyle(platform::kBorderNone);
        }
        image.setBorderStyle(platform::kBorderFixedSingle);
    }
}

void Form_bulles::Label_fermer_Click()
{
    // Stays true only when none of the eight images has a border.
    bool noneChosen = true;
    for (int a = 1; a <= 8; ++a)
        noneChosen = noneChosen && !style_choisi(a);
    if (noneChosen)
        image_du_style(kBulle).setBorderStyle(platform::kBorderFixedSingle);
    // Runs after the default is applied, so at least one image is bordered when the choice is
    // stored.
    enregistrer_apparence_notes();
    // The choice goes to the game screen that opened the dialog, if it is still there.
    if (Label_form.caption() == QLatin1String("pp")) {
        // Only a screen already loaded is refreshed; the choice applies to it and nothing else is
        // opened.
        if (platform::loaded<games::staff_keyboard::Form_pp>()) {
            games::staff_keyboard::colorer_touches_niveau_pp();
            games::staff_keyboard::choisir_apparence_note_pp();
        }
    }
    if (Label_form.caption() == QLatin1String("pn")) {
        if (platform::loaded<games::staff_name::Form_pn>())
            games::staff_name::choisir_apparence_note_pn();
    }
    // Hidden, not unloaded: the borders persist as the setting for the next opening.
    Hide();
}

} // namespace players
