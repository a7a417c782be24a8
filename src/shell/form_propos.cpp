/*
 * An about box without a border: a full-size shape lies behind three transparent bold labels, and
 * a label styled as a text button hides the form. A desktop close hides it the same way.
 * Command2_Click refills all four captions from the like-named controls of Form_traduction.
 * Form_Load centres the box with centrer_sur_fond_bleu.
 */
#include "shell/form_propos.h"

#include "media/form_traduction.h"
#include "players/dialog_look.h"
#include "shell/looks.h"

namespace shell {

using platform::form;

Form_propos::Form_propos() : Form(QStringLiteral("Form_propos"))
{
    setBorderStyle(platform::kBorderNone);
    setClientSize(5295, 2655);
    Shape1.place(0, 0, 5295, 2655);
    Label_conception.place(120, 840, 3615, 255);
    Label_version.place(120, 1200, 3615, 255);
    Label_copyright.place(120, 1560, 5055, 255);
    // All three text labels get a transparent back, so the shape placed first shows through behind
    // them.
    for (platform::Label* l : {&Label_conception, &Label_version, &Label_copyright}) {
        l->setBackStyle(platform::kBackTransparent);
        l->setFont(QStringLiteral("MS Sans Serif"), 8.25, true);
    }
    Label_fermer.place(1860, 2040, 1575, 375);
    faire_bouton_texte(Label_fermer);
    Command2.place(6000, 3000, 600, 300);  // outside the client area, never seen
    Command2.onClick = [this] { Command2_Click(); };
    Label_fermer.onClick = [this] { Label_fermer_Click(); };
    // A desktop close only hides the box, as the close label does, rather than unloading it.
    onDesktopClose = [this] { Label_fermer_Click(); };
}

void Form_propos::Form_Load() { players::centrer_sur_fond_bleu(*this); }

void Form_propos::Command2_Click()
{
    auto& texts = form<media::Form_traduction>();
    Label_fermer.setCaption(texts.fermer.caption());
    Label_conception.setCaption(texts.Label_conception.caption());
    Label_version.setCaption(texts.Label_version.caption());
    Label_copyright.setCaption(texts.Label_copyright.caption());
}

void Form_propos::Label_fermer_Click() { Hide(); }

} // namespace shell
