/*
 * Copies a player's settings between the captions of the new-player record form and three option
 * screens. The note duration (1 to 16) goes with Form_options, the note-look code (1 to 19) with
 * Form_bulles, and the eight sound flags with Form_bruitage. Each charger_ function only sets a
 * screen from the captions. Each enregistrer_ function writes the captions, then calls
 * enregistrer_fiche so that the record is updated.
 */
#include "players/module2.h"

#include "media/form_bruitage.h"
#include "platform/vb.h"
#include "players/form_bulles.h"
#include "players/form_nouveau_joueur.h"
#include "players/form_options.h"

#include <vector>

namespace players {

using platform::form;

namespace {

// The styles of each imgnotes code, by apparence_note (1 ronde, 3 blanche, 4 noire, 5 croche).
// Codes 1 to 8 are the styles alone; 9 to 19 the sets of two, three and four classic styles.
const std::vector<std::vector<int>> kStylesOfCode{
    {1}, {2}, {3}, {4}, {5}, {6}, {7}, {8},
    {1, 3}, {1, 4}, {1, 5}, {3, 4}, {3, 5}, {4, 5},
    {1, 3, 4}, {1, 3, 5}, {1, 4, 5}, {3, 4, 5},
    {1, 3, 4, 5},
};

// Called last by each enregistrer_ function, once the captions hold the new values.
void enregistrer_fiche()
{
    form<Form_nouveau_joueur>().Command_UpdateRecord.setValue(true);
}

} // namespace

void charger_duree()
{
    const QString duree = form<Form_nouveau_joueur>().Label_duree.caption();
    Form_options& options = form<Form_options>();
    // A caption that matches no number from 1 to 16 leaves every option as it was.
    for (int k = 1; k <= 16; ++k) {
        if (duree == platform::str(k)) {
            options.Option(k).setValue(true);
            return;
        }
    }
}

void enregistrer_duree()
{
    Form_options& options = form<Form_options>();
    Form_nouveau_joueur& fiche = form<Form_nouveau_joueur>();
    // There is no early exit, so when several options are set the highest k wins. When none is
    // set, the caption keeps its old value, yet the record is still saved.
    for (int k = 1; k <= 16; ++k) {
        if (options.Option(k).value())
            fiche.Label_duree.setCaption(platform::str(k));
    }
    enregistrer_fiche();
}

void charger_apparence_notes()
{
    const double code = platform::val(form<Form_nouveau_joueur>().Label_imgnotes.caption());
    Form_bulles& bulles = form<Form_bulles>();
    // The caption is read as a number. For example, "10" gives the borders of ronde and noire a
    // fixed single style, since code 10 is {1, 4}. Images of other styles are not reset here.
    for (int c = 1; c <= 19; ++c) {
        if (code == c) {
            for (int style : kStylesOfCode[c - 1])
                bulles.image_du_style(style).setBorderStyle(platform::kBorderFixedSingle);
        }
    }
}

void enregistrer_apparence_notes()
{
    Form_bulles& bulles = form<Form_bulles>();
    // The highest code whose styles are all chosen; for a choice made by clicks it is the code
    // of exactly the chosen set.
    int code = 0;
    // Supersets come later in the table. If ronde, blanche and noire are chosen, codes 1, 3, 4, 9,
    // 10, 12 and 15 all match, and 15 is kept.
    for (int c = 1; c <= 19; ++c) {
        bool allChosen = true;
        for (int style : kStylesOfCode[c - 1])
            allChosen = allChosen && bulles.style_choisi(style);
        if (allChosen)
            code = c;
    }
    // With no style chosen, neither the caption nor the record changes.
    if (code == 0)
        return;
    form<Form_nouveau_joueur>().Label_imgnotes.setCaption(platform::str(code));
    enregistrer_fiche();
}

void charger_bruitages()
{
    Form_nouveau_joueur& fiche = form<Form_nouveau_joueur>();
    media::Form_bruitage& bruitage = form<media::Form_bruitage>();
    // Only the caption "1" checks a box; any other text, empty included, unchecks it.
    for (int k = 1; k <= 8; ++k)
        bruitage.Check(k).setValue(fiche.Label_sons(k).caption() == QLatin1String("1") ? platform::kChecked
                                                                                        : platform::kUnchecked);
}

void enregistrer_bruitages()
{
    Form_nouveau_joueur& fiche = form<Form_nouveau_joueur>();
    media::Form_bruitage& bruitage = form<media::Form_bruitage>();
    for (int k = 1; k <= 8; ++k)
        fiche.Label_sons(k).setCaption(bruitage.Check(k).value() == platform::kChecked ? QStringLiteral("1")
                                                                                       : QStringLiteral("0"));
    enregistrer_fiche();
}

} // namespace players
