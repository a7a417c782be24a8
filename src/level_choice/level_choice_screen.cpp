/*
 * Base of the level-choice screens. The constructor lays out the widgets every game shares. A
 * subclass then calls poser_cases to hand over its level entries and its SCORE entry, and it must
 * do so before Form_Load, since charger_textes writes through score_. Form_Load sets the
 * background and the level-1 picture, loads the texts and unlocks levels from the stored progress.
 * The raised 3D look alone marks the chosen entry. "Suivant" turns the choice into a call to the
 * virtual lancer; choosing SCORE launches the last level with scoredRun_ set for that call only.
 */
#include "level_choice/level_choice_screen.h"

#include "media/form_image.h"
#include "media/form_traduction.h"
#include "media/res_picture.h"
#include "platform/resources.h"
#include "platform/vb.h"
#include "shell/looks.h"

namespace level_choice {

namespace {
constexpr quint32 kRed = 0x0000FF;
constexpr double kEntryPoints = 20.25;
} // namespace

// Pads the level with zeros to pictureDigits: prefix "b" with 2 digits gives "b03" for level 3. A
// longer number is not cut, so 1 digit gives "b14".
QString nom_image_niveau(const GameLevels& game, int level)
{
    return game.picturePrefix() + QStringLiteral("%1").arg(level, game.pictureDigits, 10, QLatin1Char('0'));
}

// Returns the first image on Form_image named "Metronome_droite_" plus the colour, or an empty
// pixmap if no image has that name.
QPixmap metronome_du_magasin(const QString& colour)
{
    const QString name = QStringLiteral("Metronome_droite_") + colour;
    for (platform::Image* image : platform::form<media::Form_image>().images())
        if (image->name() == name)
            return image->picture();
    return {};
}

LevelChoiceScreen::LevelChoiceScreen(const QString& formName, const GameLevels& game)
    : Form(formName), game_(game)
{
    setBorderStyle(platform::kBorderNone);
    setCaption(QStringLiteral("Tastevolo"));
    setClientSize(12000, 9000);

    panneau_blanc(Shape1);

    Image_niveau.setStretch(true);
    Metronome_stop.setStretch(true);
    // The still metronome of the screen's design.
    Metronome_stop.setPicture(platform::designPicture(formName, QStringLiteral("Metronome_stop")));

    shell::faire_bouton_texte(Label_retour);
    shell::faire_bouton_texte(Label_jouer);
    Label_retour.place(120, 8520, 1935, 375);
    Label_retour.onClick = [this] { Label_retour_Click(); };
    Label_jouer.onClick = [this] { Label_jouer_Click(); };
    // Closing from the desktop unloads the screen, the same as "Retour".
    onDesktopClose = [this] { Label_retour_Click(); };

    // Placed at x 12600, beyond the 12000-wide client area, and disabled. Form_Load calls its
    // click handler directly.
    Command_niveau.setCaption(QStringLiteral("Command1"));
    Command_niveau.place(12600, 120, 1215, 495);
    Command_niveau.setEnabled(false);
    Command_niveau.onClick = [this] { Command_niveau_Click(); };
}

void LevelChoiceScreen::panneau_blanc(platform::Shape& panel)
{
    panel.setFillStyle(platform::kFillSolid);
    panel.setFillColor(platform::colors::kWhite);
    panel.setBorderColor(platform::colors::kBlack);
    panel.zOrder(platform::kSendToBack);
}

// Keeps the entries for niveau_choisi and choisir. Only level 1 starts enabled;
// Command_niveau_Click enables the others.
void LevelChoiceScreen::poser_cases(std::vector<platform::Label*> levels, platform::Label& score)
{
    levels_ = std::move(levels);
    score_ = &score;
    auto entryLook = [](platform::Label& entry) {
        entry.setFont(QStringLiteral("MS Sans Serif"), kEntryPoints, true);
        entry.setAlignment(platform::kAlignCentre);
        entry.setBorderStyle(platform::kBorderFixedSingle);
        entry.setBackColor(platform::colors::kWindowBackground);
        entry.setForeColor(platform::colors::kBlack);
        entry.setAppearance(platform::kAppearanceFlat);
        shell::donner_pointeur_main(entry);
    };
    for (int level = 1; level <= nombre_de_niveaux(); ++level) {
        platform::Label& entry = case_niveau(level);
        entryLook(entry);
        entry.setCaption(platform::str(level));
        entry.setEnabled(level == 1);
        entry.onClick = [this, level] { Label_niveau_Click(level); };
    }
    // Level 1 starts raised, so niveau_choisi returns 1 before any click. It is the only entry
    // ever shown on white.
    platform::Label& first = case_niveau(1);
    first.setAppearance(platform::kAppearance3D);
    first.setBackColor(platform::colors::kWhite);
    first.setForeColor(kRed);
    entryLook(score);
    score.onClick = [this] { Label_score_Click(); };
}

void LevelChoiceScreen::Form_Load()
{
    centre();
    // The background is the "fond" resource in the game's colour.
    setPicture(media::loadResourcePicture(QStringLiteral("fond"), game_.colour));
    montrer_image_niveau(1);
    charger_textes(platform::form<media::Form_traduction>());
    // Run here rather than through the named action, so that a failure fails the load and
    // the screen is never shown half-built.
    Command_niveau_Click();
}

void LevelChoiceScreen::charger_textes(const media::Form_traduction& texts)
{
    score_->setCaption(texts.score.caption());
    Label_retour.setCaption(texts.retour.caption());
    Label_jouer.setCaption(texts.suivant.caption());
}

// Returns the first raised entry, or 0 when none is raised, which is the case once SCORE is
// chosen.
int LevelChoiceScreen::niveau_choisi() const
{
    for (int level = 1; level <= nombre_de_niveaux(); ++level)
        if (est_choisie(case_niveau(level)))
            return level;
    return 0;
}

bool LevelChoiceScreen::est_choisie(const platform::Label& entry)
{
    return entry.appearance() == platform::kAppearance3D;
}

QString LevelChoiceScreen::nom_image(int level) const { return nom_image_niveau(game_, level); }

void LevelChoiceScreen::montrer_image_niveau(int level)
{
    Image_niveau.setPicture(media::loadResourcePicture(QStringLiteral("niveaux"), nom_image(level)));
}

// With progress "14" and kFourteenLevels, the fourth pair matches and levels 2 to 14 are enabled.
// Only the first matching text counts.
void LevelChoiceScreen::Command_niveau_Click()
{
    // Exact text comparison: " 4", "04" or "4.0" unlock nothing.  Levels are only ever enabled.
    const QString progress = game_.progress().caption();
    for (const auto& [text, highest] : game_.unlocks) {
        if (progress != text)
            continue;
        for (int level = 2; level <= highest; ++level)
            case_niveau(level).setEnabled(true);
        return;
    }
}

// Choosing never restores the old colours: an entry chosen earlier keeps red text.
void LevelChoiceScreen::choisir(platform::Label& entry)
{
    entry.setAppearance(platform::kAppearance3D);
    entry.setBackColor(platform::colors::kWindowBackground);
    entry.setForeColor(kRed);
    // Only the raised look goes: an entry selected before keeps its colours.
    for (platform::Label* other : levels_)
        if (other != &entry)
            other->setAppearance(platform::kAppearanceFlat);
    if (score_ != &entry)
        score_->setAppearance(platform::kAppearanceFlat);
}

// Clicking the entry already chosen changes nothing and does not reload the picture.
void LevelChoiceScreen::Label_niveau_Click(int level)
{
    platform::Label& entry = case_niveau(level);
    if (est_choisie(entry))
        return;
    choisir(entry);
    montrer_image_niveau(level);
}

void LevelChoiceScreen::Label_score_Click()
{
    if (est_choisie(*score_))
        return;
    choisir(*score_);
    // SCORE shows the last level's picture.
    montrer_image_niveau(nombre_de_niveaux());
}

void LevelChoiceScreen::Label_retour_Click() { platform::unload(*this); }

// When neither a level nor SCORE is raised, nothing is launched.
void LevelChoiceScreen::Label_jouer_Click()
{
    const int level = niveau_choisi();
    if (level != 0) {
        lancer(level);
        return;
    }
    if (!est_choisie(*score_))
        return;
    // SCORE: a scored run, played at the screen's last level.
    struct ScoredLaunch {
        bool& flag;
        explicit ScoredLaunch(bool& f) : flag(f) { flag = true; }
        ~ScoredLaunch() { flag = false; }
    } scored(scoredRun_);
    lancer(nombre_de_niveaux());
}

// Shows save_score only while a SCORE launch is running, so a plain level launch hides it.
void LevelChoiceScreen::marquer_partie_notee(platform::Label& save_score) const { save_score.setVisible(scoredRun_); }

// The screens whose game screen is not built yet launch nothing.
void LevelChoiceScreen::lancer(int) {}

} // namespace level_choice
